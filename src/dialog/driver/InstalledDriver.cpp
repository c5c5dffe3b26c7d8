// The driver the host program installed in the stand-in callback library. On Windows it is
// looked up at run time, so that the plug-in's import table keeps to the host's ordinals; with
// the host's own callback library, which has no such entry, there is none.
#include "dialog/driver/InstalledDriver.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "dialog/driver/DriverInstall.h"
#endif

namespace lumek::dialog {

DialogDriver* InstalledDriver() {
#if defined(_WIN32)
    HMODULE callbacks = GetModuleHandleA("ANECB.dll");
    if (!callbacks)
        return nullptr;
    using Lookup = void*(LUMEK_CALL*)();
    FARPROC entry = GetProcAddress(callbacks, "AnecbDialogDriver");
    if (!entry)
        return nullptr;
    Lookup lookup = nullptr;
    static_assert(sizeof(lookup) == sizeof(entry));
    __builtin_memcpy(&lookup, &entry, sizeof(lookup));
    return static_cast<DialogDriver*>(lookup());
#else
    return static_cast<DialogDriver*>(AnecbDialogDriver());
#endif
}

} // namespace lumek::dialog
