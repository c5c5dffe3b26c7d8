#include "project/ProjectText.h"

#include "project/ProjectData.h"

// Not built yet: saving stores nothing, loading hands over no record.
namespace lumek {

void LUMEK_CALL SaveProjectCommand(void*, CProjectData*, char**) {}
void LUMEK_CALL LoadProjectCommand(HostHandle, CProjectData**, const char*) {}

} // namespace lumek

void CProjectData::WriteProjectText(std::string&) const {}
void CProjectData::ReadProjectText(HostHandle, const char*, std::size_t& endPosition) { endPosition = 0; }
