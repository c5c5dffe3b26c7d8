// The dialog driver installed through the stand-in callback library, null when there is none.
#pragma once

#include "host/HostApi.h"
#include "platform/headless/DialogDriver.h"

namespace lumek::headless {

DialogDriver* InstalledDriver();

} // namespace lumek::headless
