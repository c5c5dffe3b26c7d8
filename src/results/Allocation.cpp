/*
 * Keeps the countdown behind deliberate allocation failures.
 */
#include "results/Allocation.h"

namespace lumek::results {
namespace {

int failAfter = 0;

} // namespace

void FailAllocationAfter(int n) { failAfter = n; }

bool AllocationShouldFail() {
    if (failAfter <= 0)
        return false;
    // From 2, the second call returns true and leaves 0, which disarms it.
    return --failAfter == 0;
}

} // namespace lumek::results
