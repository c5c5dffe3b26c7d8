/*
 * Starts the thread in the constructor and joins it in the destructor, with std::thread on Windows
 * and pthreads elsewhere.
 */
#include "pictures/SmallThread.h"

#include <system_error>

namespace standin {

#if defined(_WIN32)

SmallThread::SmallThread(std::function<void()> work) : thread_(std::move(work)) {}

SmallThread::~SmallThread() { thread_.join(); }

#else

namespace {

constexpr std::size_t StackSize = 512 * 1024;

void* Run(void* work) {
    (*static_cast<std::function<void()>*>(work))();
    return nullptr;
}

} // namespace

// The new thread gets a bare pointer to the function, so it is held on the heap at a fixed
// address. The destructor joins before work_ is released, which keeps that pointer valid while Run
// uses it.
SmallThread::SmallThread(std::function<void()> work)
    : work_(std::make_unique<std::function<void()>>(std::move(work))) {
    pthread_attr_t attributes;
    int error = pthread_attr_init(&attributes);
    if (error == 0) {
        pthread_attr_setstacksize(&attributes, StackSize); // where it is refused, the default
        error = pthread_create(&thread_, &attributes, Run, work_.get());
        pthread_attr_destroy(&attributes);
    }
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot start a thread");
}

SmallThread::~SmallThread() { pthread_join(thread_, nullptr); }

#endif

} // namespace standin
