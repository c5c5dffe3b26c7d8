// The project text: how a project's parameters are saved inside the host's project file, and
// the save-project and load-project callbacks of the project type.
//
// The reader (CProjectData::ReadProjectText) accepts any bytes up to the terminating NUL and
// never looks past it. A value it cannot read leaves its field at its initial value; the reader
// then skips the white space and the run of other characters at that place and goes on with the
// next value. A string whose stored length is negative keeps its initial value and takes no
// characters; one whose stored length is larger than what remains keeps its initial value and
// takes the rest of the text. A tag whose version cannot be read counts as version 0. Every
// version below 3 (untagged texts included) is read with the outdated-version message.
// Reals that are not finite are read in the writer's spelling ("inf", "-nan") and in that of the
// Windows C runtime ("1.#INF", "-1.#IND"), which texts saved by a build on that runtime hold.
// The end position is just after the last value read, before the blank that follows it.
#pragma once

#include "host/Descriptors.h"

namespace lumek {

// Stores a newly allocated (new[]) NUL-terminated project text in *projectText; leaves it
// untouched when anything fails.
void LUMEK_CALL SaveProjectCommand(void* unused, CProjectData* project, char** projectText);
// Stores a new record read from projectText in *project, as far as it was read when anything
// fails, or null when no record could be made.
void LUMEK_CALL LoadProjectCommand(HostHandle host, CProjectData** project, const char* projectText);

} // namespace lumek
