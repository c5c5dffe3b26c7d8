// A thread of the stand-in host's own (the plug-in has none) with a small stack. Its work (blocks
// to compress and encode, texts to write) needs little, and there is a thread for nearly every
// core: at the system's default (8 MB on Linux, reserved whole for each thread) their stacks
// would take more of the address space than a large run leaves under a limit such as ulimit -v.
// On Windows the thread keeps the size the program was linked with, the least the system reserves.
#pragma once

#include <functional>
#include <memory>

#if defined(_WIN32)
#include <thread>
#else
#include <pthread.h>
#endif

namespace standin {

class SmallThread {
public:
    // Starts work, which must not throw; throws std::system_error when no thread can be started.
    explicit SmallThread(std::function<void()> work);
    ~SmallThread(); // waits for the work to end
    SmallThread(const SmallThread&) = delete;
    SmallThread& operator=(const SmallThread&) = delete;

private:
#if defined(_WIN32)
    std::thread thread_;
#else
    std::unique_ptr<std::function<void()>> work_;
    pthread_t thread_;
#endif
};

} // namespace standin
