// The new-project, edit-project and release-project callbacks of the project type: commands on
// top of the dialogs (ui/), the templates and the record.
#pragma once

#include "host/Descriptors.h"

namespace lumek {

std::int32_t LUMEK_CALL NewProjectCommand(HostHandle host, CProjectData** project, char** layerTemplate);
std::int32_t LUMEK_CALL EditProjectCommand(void* unused, CProjectData* project);
void LUMEK_CALL ReleaseProjectCommand(void* unused, CProjectData* project);

} // namespace lumek
