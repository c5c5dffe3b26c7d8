#include "results/PostProcessingCommand.h"

// Not built yet: nothing is imported.
namespace lumek {

void LUMEK_CALL PostProcessingCommand(HostHandle, const char*) {}

} // namespace lumek
