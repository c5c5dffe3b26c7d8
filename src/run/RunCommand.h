// The "Run &LUMEK" export command.
#pragma once

#include "host/Descriptors.h"

namespace lumek {

void LUMEK_CALL RunCommand(HostHandle host, char** exportTemplate);

} // namespace lumek
