// Threads of the stand-in host's own (the plug-in has none) for the blocks of large arrays: each
// call hands the block numbers out to the threads and to the calling thread, and returns when
// every block is done. The blocks are independent, so the result is the same with any number of
// threads. Between calls the threads wait a moment awake, as the next call tends to follow soon
// (the next array of a grid), then sleep.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "pictures/SmallThread.h"

namespace standin {

class BlockWorkers {
public:
    // Threads besides the caller's: one fewer than the machine's cores by default. Where a
    // thread cannot be started, the others (or the caller alone) do the work.
    explicit BlockWorkers(unsigned threads = DefaultThreads());
    ~BlockWorkers();
    BlockWorkers(const BlockWorkers&) = delete;
    BlockWorkers& operator=(const BlockWorkers&) = delete;

    // work(b, w) for every b from 0 to count - 1, each once, on any of the threads; w tells
    // which thread (0 the caller's, below Count()), so that work may keep state per thread. work
    // must not throw.
    using Work = std::function<void(std::size_t block, unsigned worker)>;
    void ForEach(std::size_t count, const Work& work);

    // The threads that work, the caller's included.
    unsigned Count() const { return static_cast<unsigned>(threads_.size()) + 1; }

    static unsigned DefaultThreads();

private:
    void Run(unsigned worker);
    void Drain(unsigned worker);

    std::vector<std::unique_ptr<SmallThread>> threads_;
    // A call is a job: its number (modulo 2^24) and its next block in state_, its number and block
    // count in job_. A thread claims a block by raising state_ while the numbers agree and blocks
    // are left, so that one late for a job never takes a block of the next; the caller returns
    // when every block is completed, without waiting for threads that had nothing left to take.
    std::atomic<const Work*> work_{nullptr};
    std::atomic<std::uint64_t> state_{0}, job_{0};
    std::atomic<std::size_t> completed_{0};
    std::uint64_t jobs_ = 0;
    std::atomic<unsigned> sleeping_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

} // namespace standin
