#include "run/RunCommand.h"

// Not built yet: no export template is given.
namespace lumek {

void LUMEK_CALL RunCommand(HostHandle, char**) {}

} // namespace lumek
