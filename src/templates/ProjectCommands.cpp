#include "templates/ProjectCommands.h"

#include "project/ProjectData.h"

// Not built yet: no project is created or edited; release destroys the record.
namespace lumek {

std::int32_t LUMEK_CALL NewProjectCommand(HostHandle, CProjectData**, char**) { return 0; }
std::int32_t LUMEK_CALL EditProjectCommand(void*, CProjectData*) { return 0; }
void LUMEK_CALL ReleaseProjectCommand(void*, CProjectData* project) { delete project; }

} // namespace lumek
