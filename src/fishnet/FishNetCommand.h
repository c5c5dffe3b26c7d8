// The "FishNet Mesh..." import command.
#pragma once

#include "host/Descriptors.h"

namespace lumek {

void LUMEK_CALL FishNetCommand(HostHandle host);

} // namespace lumek
