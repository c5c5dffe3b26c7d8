// A test facility that makes one allocation fail: while an AllocationFailure is alive, the Nth
// allocation through operator new (counted from its construction) throws std::bad_alloc, or
// gives null for the nothrow forms. The test program replaces the global operator new and
// delete for this (AllocationFailure.cpp), so every allocation of the code linked into it is
// counted, the standard library's included. Given a thread, only that thread's allocations
// count: for code that runs while another thread of the test plays its user.
#pragma once

#include <thread>

namespace lumek::testing {

class AllocationFailure {
public:
    explicit AllocationFailure(long nth);
    AllocationFailure(long nth, std::thread::id onlyOn);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    // Whether the Nth allocation was reached (and failed).
    bool Fired() const;

    // While a Pause is alive, allocations are neither counted nor failed: for code that plays
    // the plug-in's surroundings (the host, a C program that never throws into the plug-in).
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
    };
};

} // namespace lumek::testing
