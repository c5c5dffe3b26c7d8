// The save-project and load-project callbacks of the project type.
#pragma once

#include "host/Descriptors.h"

namespace lumek {

void LUMEK_CALL SaveProjectCommand(void* unused, CProjectData* project, char** projectText);
void LUMEK_CALL LoadProjectCommand(HostHandle host, CProjectData** project, const char* projectText);

} // namespace lumek
