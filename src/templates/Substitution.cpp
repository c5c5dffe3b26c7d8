#include "project/ProjectData.h"

// Not built yet: no configuration section is read.
void CProjectData::BuildSubstitutionList() {}
