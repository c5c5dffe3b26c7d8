// The seven functions the plug-in adds to the host's expression language. All use the host's
// six-argument form: arguments[i] points at the i-th argument's value, result at the result.
//
// The scratch value and the scratch array are process-wide and outlive every call and project.
// The array never touches memory outside its block and never ends the host:
// - LUMEK_ArrayGet gives 0 for an index outside 0 .. Length - 1 and before any LUMEK_InitArray;
//   an element never set is 0;
// - LUMEK_ArraySet stores nothing for such an index;
// - LUMEK_InitArray with a negative Length, or one whose block cannot be allocated, leaves an
//   empty array (Length 0): the old contents are gone in every case, as after any new array.
// Every result is 0 except LUMEK_GetTemp's, LUMEK_ArrayGet's and LUMEK_GetDirectory's.
// No exception leaves any of them: LUMEK_Run's result is 0 whatever happens, and
// LUMEK_GetDirectory gives an empty text when the directory cannot be had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/Descriptors.h"

namespace lumek {

void LUMEK_CALL LUMEK_Run(void*, void*, void*, const void* const* arguments, HostHandle host, void* result);
void LUMEK_CALL LUMEK_SetTemp(void*, void*, void*, const void* const* arguments, HostHandle host, void* result);
void LUMEK_CALL LUMEK_GetTemp(void*, void*, void*, const void* const* arguments, HostHandle host, void* result);
void LUMEK_CALL LUMEK_InitArray(void*, void*, void*, const void* const* arguments, HostHandle host, void* result);
void LUMEK_CALL LUMEK_ArrayGet(void*, void*, void*, const void* const* arguments, HostHandle host, void* result);
void LUMEK_CALL LUMEK_ArraySet(void*, void*, void*, const void* const* arguments, HostHandle host, void* result);
void LUMEK_CALL LUMEK_GetDirectory(void*, void*, void*, const void* const* arguments, HostHandle host,
                                   void* result);

// The array behind LUMEK_InitArray, LUMEK_ArraySet and LUMEK_ArrayGet.
class CScratchArray {
public:
    // Returns a zeroed block of count elements of size bytes, or null.
    using Allocator = void* (*)(std::size_t count, std::size_t size);
    static void* ZeroedBlock(std::size_t count, std::size_t size);

    explicit CScratchArray(Allocator allocate = &ZeroedBlock) : allocate_(allocate) {}
    ~CScratchArray();
    CScratchArray(const CScratchArray&) = delete;
    CScratchArray& operator=(const CScratchArray&) = delete;

    // Replaces the array by length elements, all 0; false (and an empty array) for a negative
    // length or a block that cannot be allocated.
    bool Init(std::int32_t length);
    // 0 for an index outside the array.
    double Get(std::int32_t index) const;
    // false, storing nothing, for an index outside the array.
    bool Set(std::int32_t index, double value);
    std::int32_t Length() const { return length_; }

private:
    void Release();

    Allocator allocate_;
    double* block_ = nullptr;
    std::int32_t length_ = 0;
};

// The plug-in's own directory with its trailing separator: on Windows in its short form, or
// the long form when the short one cannot be had; empty when the module path is unknown.
std::string PluginDirectory();

} // namespace lumek
