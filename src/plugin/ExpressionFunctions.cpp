#include "plugin/ExpressionFunctions.h"

// Not built yet: every function leaves its result untouched.
namespace lumek {

void LUMEK_CALL LUMEK_Run(void*, void*, void*, const void* const*, HostHandle, void*) {}
void LUMEK_CALL LUMEK_SetTemp(void*, void*, void*, const void* const*, HostHandle, void*) {}
void LUMEK_CALL LUMEK_GetTemp(void*, void*, void*, const void* const*, HostHandle, void*) {}
void LUMEK_CALL LUMEK_InitArray(void*, void*, void*, const void* const*, HostHandle, void*) {}
void LUMEK_CALL LUMEK_ArrayGet(void*, void*, void*, const void* const*, HostHandle, void*) {}
void LUMEK_CALL LUMEK_ArraySet(void*, void*, void*, const void* const*, HostHandle, void*) {}
void LUMEK_CALL LUMEK_GetDirectory(void*, void*, void*, const void* const*, HostHandle, void*) {}

} // namespace lumek
