/*
 * Makes a chosen allocation fail by counting down in the replaced global operator new. The
 * constructor of AllocationFailure sets the shared atomics, the operator new forms ask FailsNow
 * before they call malloc, and the destructor disarms the countdown. As this state is one per
 * program, a second AllocationFailure alive at the same time overwrites the first.
 */
#include "support/AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that fails; 0: none is armed.
std::atomic<long> Countdown{0};
std::atomic<bool> HasFired{false};
std::atomic<int> Pauses{0};
// The thread whose allocations count; no thread: every one.
std::atomic<std::thread::id> CountedThread{std::thread::id()};

// True when this allocation is the one that fails.
bool FailsNow() {
    if (Countdown == 0 || Pauses > 0)
        return false;
    if (const std::thread::id counted = CountedThread; counted != std::thread::id() && std::this_thread::get_id() != counted)
        return false;
    // With nth 3 the count goes 3, 2, 1, 0 and the third allocation fails; at 0 nothing is armed,
    // so the later ones succeed.
    if (--Countdown != 0)
        return false;
    HasFired = true;
    return true;
}

void* Allocate(std::size_t size) {
    if (FailsNow())
        throw std::bad_alloc();
    // malloc may give null for size 0, which operator new must not return.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void* AllocateOrNull(std::size_t size) noexcept {
    if (FailsNow())
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

namespace lumek::testing {

AllocationFailure::AllocationFailure(long nth) : AllocationFailure(nth, std::thread::id()) {}

AllocationFailure::AllocationFailure(long nth, std::thread::id onlyOn) {
    HasFired = false;
    CountedThread = onlyOn;
    // Armed last, so that counting starts with the thread already set; zero or less arms nothing.
    Countdown = nth > 0 ? nth : 0;
}

AllocationFailure::~AllocationFailure() {
    // Disarmed first, or allocations of other threads could count once the thread is cleared.
    Countdown = 0;
    CountedThread = std::thread::id();
}

bool AllocationFailure::Fired() const { return HasFired; }

// A count, so that pauses can nest; it holds for every thread, not just this one.
AllocationFailure::Pause::Pause() { ++Pauses; }

AllocationFailure::Pause::~Pause() { --Pauses; }

} // namespace lumek::testing

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
