// The seven functions the plug-in adds to the host's expression language. All use the host's
// six-argument form: arguments[i] points at the i-th argument's value, result at the result.
#pragma once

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

} // namespace lumek
