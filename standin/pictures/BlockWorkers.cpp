#include "pictures/BlockWorkers.h"


namespace standin {

unsigned BlockWorkers::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 0;
}

BlockWorkers::BlockWorkers(unsigned threads) {
    try {
        threads_.reserve(threads);
        for (unsigned t = 0; t < threads; ++t)
            threads_.emplace_back([this, t] { Run(t + 1); });
    } catch (const std::exception&) {
        // Fewer threads, or none: the caller's thread does what the others do not.
    }
}

BlockWorkers::~BlockWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void BlockWorkers::Drain(unsigned worker) {
    for (std::size_t b = next_.fetch_add(1); b < count_; b = next_.fetch_add(1))
        (*work_)(b, worker);
}

void BlockWorkers::Run(unsigned worker) {
    unsigned long long seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_)
                return;
            seen = generation_;
        }
        Drain(worker);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++idle_;
        }
        finished_.notify_one();
    }
}

void BlockWorkers::ForEach(std::size_t count, const Work& work) {
    if (threads_.empty() || count < 2) {
        for (std::size_t b = 0; b < count; ++b)
            work(b, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = &work;
        count_ = count;
        next_.store(0);
        idle_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Drain(0);
    // Every thread has seen this generation through before work goes out of scope.
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return idle_ == threads_.size(); });
    work_ = nullptr;
}

} // namespace standin
