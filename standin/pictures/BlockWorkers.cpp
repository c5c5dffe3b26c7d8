#include "pictures/BlockWorkers.h"

#include <chrono>
#include <thread>

namespace standin {
namespace {

// How long a thread stays awake for the next call before it sleeps.
constexpr std::chrono::microseconds AwakeFor{300};

constexpr int BlockBits = 40;
constexpr std::uint64_t BlockMask = (std::uint64_t{1} << BlockBits) - 1;
constexpr std::uint64_t JobMask = (std::uint64_t{1} << 24) - 1;

std::uint64_t JobOf(std::uint64_t word) { return word >> BlockBits; }

} // namespace

unsigned BlockWorkers::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 0;
}

BlockWorkers::BlockWorkers(unsigned threads) {
    try {
        threads_.reserve(threads);
        for (unsigned t = 0; t < threads; ++t)
            threads_.push_back(std::make_unique<SmallThread>([this, t] { Run(t + 1); }));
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
    threads_.clear(); // each waits for its thread
}

void BlockWorkers::Drain(unsigned worker) {
    for (;;) {
        std::uint64_t state = state_.load();
        const std::uint64_t job = job_.load();
        if (JobOf(state) != JobOf(job) || (state & BlockMask) >= (job & BlockMask))
            return;
        if (!state_.compare_exchange_weak(state, state + 1))
            continue;
        // The job cannot end before this block is completed, so its work stays.
        (*work_.load())(static_cast<std::size_t>(state & BlockMask), worker);
        completed_.fetch_add(1);
    }
}

void BlockWorkers::Run(unsigned worker) {
    std::uint64_t seen = 0;
    const auto news = [&] { return JobOf(state_.load()) != seen || stopping_.load(); };
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + AwakeFor;
        while (!news() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        if (!news()) {
            std::unique_lock<std::mutex> lock(mutex_);
            sleeping_.fetch_add(1);
            wake_.wait(lock, news);
            sleeping_.fetch_sub(1);
        }
        if (stopping_.load())
            return;
        seen = JobOf(state_.load());
        Drain(worker);
    }
}

void BlockWorkers::ForEach(std::size_t count, const Work& work) {
    if (threads_.empty() || count < 2 || count > BlockMask) {
        for (std::size_t b = 0; b < count; ++b)
            work(b, 0);
        return;
    }
    jobs_ = (jobs_ + 1) & JobMask;
    work_.store(&work);
    completed_.store(0);
    job_.store(jobs_ << BlockBits | count);
    state_.store(jobs_ << BlockBits);
    // A thread that goes to sleep looks at the job after it says so: either it sees this one, or
    // it is counted here and woken.
    if (sleeping_.load() != 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_all();
    }
    Drain(0);
    while (completed_.load() != count)
        std::this_thread::yield();
}

} // namespace standin
