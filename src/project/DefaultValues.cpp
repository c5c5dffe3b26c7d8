#include "project/ProjectData.h"

// Not built yet: no default value is loaded.
void CProjectData::LoadDefaultValues() {}
