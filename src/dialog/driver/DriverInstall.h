// Where the headless backend finds its driver: two entries of the stand-in callback library, which
// the host program that plays the user provides beside the host's operations. The plug-in names
// them only here; on Windows it looks them up at run time (InstalledDriver), so that its import
// table keeps to the host's ordinals.
#pragma once

#include "host/HostApi.h"

extern "C" {
// Installs the driver (a lumek::dialog::DialogDriver*) that plays the user's actions; null: none.
ANECB_API void LUMEK_CALL AnecbInstallDialogDriver(void* driver);
ANECB_API void* LUMEK_CALL AnecbDialogDriver();
}
