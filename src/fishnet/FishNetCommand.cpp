#include "fishnet/FishNetCommand.h"

// Not built yet: no mesh is given.
namespace lumek {

void LUMEK_CALL FishNetCommand(HostHandle) {}

} // namespace lumek
