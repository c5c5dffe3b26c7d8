// What the Win32 dialog backend offers beyond the dialog framework.
#pragma once

namespace lumek::win32 {

// The module whose resources hold the dialog templates: the one that contains the backend (the
// plug-in DLL, or a test program that links the backend itself). An HMODULE.
void* ResourceModule();

} // namespace lumek::win32
