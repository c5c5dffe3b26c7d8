#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/BlockWorkers.h"

namespace {

// Every block is worked on exactly once, by a thread whose number is below the count, for any
// number of threads and blocks, call after call.
TEST(BlockWorkers, WorksOnEveryBlockOnceWithAnyNumberOfThreads) {
    for (unsigned threads : {0u, 1u, 7u}) {
        standin::BlockWorkers workers(threads);
        EXPECT_EQ(workers.Count(), threads + 1);
        for (std::size_t count : {0u, 1u, 2u, 3u, 1000u, 5u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) + " blocks");
            std::vector<std::atomic<int>> done(count);
            std::atomic<bool> numbered{true};
            workers.ForEach(count, [&](std::size_t block, unsigned worker) {
                done[block].fetch_add(1);
                if (worker >= workers.Count())
                    numbered = false;
            });
            for (std::size_t b = 0; b < count; ++b)
                EXPECT_EQ(done[b].load(), 1) << "block " << b;
            EXPECT_TRUE(numbered);
        }
    }
}

// State kept per thread (as the zlib streams are) is never used by two threads at once.
TEST(BlockWorkers, AThreadsNumberIsItsOwnWhileItWorks) {
    standin::BlockWorkers workers(5);
    std::vector<std::atomic<int>> busy(workers.Count());
    std::atomic<int> clashes{0};
    for (int round = 0; round < 50; ++round)
        workers.ForEach(200, [&](std::size_t, unsigned worker) {
            if (busy[worker].fetch_add(1) != 0)
                ++clashes;
            std::this_thread::yield(); // room for another thread to take the same number, were it wrong
            busy[worker].fetch_sub(1);
        });
    EXPECT_EQ(clashes.load(), 0);
}

} // namespace
