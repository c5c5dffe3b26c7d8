#include "project/ProjectData.h"

// Not built yet: the parameter sheet is never shown and reports Cancel.
int CProjectData::EditParameters() { return 0; }
