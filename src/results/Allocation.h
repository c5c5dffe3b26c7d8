// Allocations whose size comes from a result file. The plug-in is a 32-bit DLL sharing 2 to 4 GB
// of address space with the host, so a count read from a file may ask for more than can be had:
// these helpers report failure instead of throwing. They allocate through operator new, which a
// test program replaces to make them fail on purpose (tests/support/AllocationFailure.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace lumek::results {

// Runs step, which may allocate: false when it fails or the memory cannot be had, so that memory
// running out within a step is a failure of that step.
template <typename Step> bool Succeeds(Step&& step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return false;
}

// Replaces v by count copies of value; false (v empty) when count is negative, too large for
// the address space, or the memory cannot be had.
template <typename T> bool TryAssign(std::vector<T>& v, std::int64_t count, const T& value = T{}) {
    v.clear();
    if (count < 0 || static_cast<std::uint64_t>(count) > v.max_size())
        return false;
    if (Succeeds([&] {
            v.assign(static_cast<std::size_t>(count), value);
            return true;
        }))
        return true;
    v.clear();
    v.shrink_to_fit();
    return false;
}

// Replaces v by count default elements (for elements that cannot be copied); false as TryAssign.
template <typename T> bool TryResize(std::vector<T>& v, std::int64_t count) {
    v.clear();
    if (count < 0 || static_cast<std::uint64_t>(count) > v.max_size())
        return false;
    if (Succeeds([&] {
            v.resize(static_cast<std::size_t>(count));
            return true;
        }))
        return true;
    v.clear();
    return false;
}

// An array of count values left for the caller to fill; null when count is negative, too large
// for the address space, or the memory cannot be had.
template <typename T> std::unique_ptr<T[]> TryAllocate(std::int64_t count) {
    if (count < 0 || static_cast<std::uint64_t>(count) > SIZE_MAX / sizeof(T))
        return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<std::size_t>(count)]);
}

// Appends one element; false when the memory cannot be had.
template <typename T> bool TryAppend(std::vector<T>& v, T value) {
    return Succeeds([&] {
        v.push_back(std::move(value));
        return true;
    });
}

} // namespace lumek::results
