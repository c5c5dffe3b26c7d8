// The "Lumek Post Proc..." import command.
#pragma once

#include "host/Descriptors.h"

namespace lumek {

void LUMEK_CALL PostProcessingCommand(HostHandle host, const char* startingFile);

} // namespace lumek
