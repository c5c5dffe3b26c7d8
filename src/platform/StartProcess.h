// Starting the model's batch file without waiting for it.
#pragma once

#include <string>

namespace lumek {

// Starts batchFile (a name looked up in the current directory) and returns at once; true when
// the command could be started. The command never becomes a child the caller has to wait for.
// Windows: "command.com /c <batchFile>" where command.com exists, otherwise the interpreter
// that COMSPEC names (cmd.exe when COMSPEC is unset) with "/c <batchFile>", window shown
// normally. Other systems: /bin/sh <batchFile>, detached from the caller.
bool StartBatchFile(const std::string& batchFile);

// The command line StartBatchFile uses on Windows, given whether command.com exists and what
// COMSPEC holds (empty: unset).
std::string BatchCommandLine(const std::string& batchFile, bool commandComExists, const std::string& comspec);

} // namespace lumek
