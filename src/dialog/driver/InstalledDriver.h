// The dialog driver installed through the stand-in callback library, null when there is none.
#pragma once

#include "dialog/driver/DialogDriver.h"
#include "host/HostApi.h"

namespace lumek::dialog {

DialogDriver* InstalledDriver();

} // namespace lumek::dialog
