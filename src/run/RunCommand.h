// The "Run &LUMEK" export command.
#pragma once

#include <string>

#include "host/Descriptors.h"

namespace lumek {

// Shows the run dialog for the host's project; on OK stores into exportTemplate a new buffer
// (owned by the host from then on) with LUMEK.MET's text and the project's values in place of its
// macros, on anything else the empty text. Stores nothing when the host has no project data for
// the handle (before the dialog, or after it when the host closed the project in one of its
// turns) or when something fails inside.
void LUMEK_CALL RunCommand(HostHandle host, char** exportTemplate);

// The same with LUMEK.MET read from directory (ending with its separator), which plays the
// plug-in's directory.
void RunExportCommand(HostHandle host, char** exportTemplate, const std::string& directory);

} // namespace lumek
