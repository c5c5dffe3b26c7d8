// Files that lie beside the plug-in (LUMEK.INI, LUMEK.VAL, LUMEK.LAY, LUMEK.MET).
#pragma once

#include <string>

namespace lumek {

// The directory of the plug-in's own library file, with its trailing separator; empty when the
// platform cannot tell where the library lies.
std::string ModuleDirectory();

// Reads the file called name in the plug-in's directory into text. Returns 1 when the file could
// be opened (text then holds its content up to its first NUL or its end, each carriage return and
// line feed pair turned into one line feed) and 0 when not (text is left unchanged). The file is
// read on every call.
int ReadModuleFile(const std::string& name, std::string& text);

// The same for a given directory (ending with its separator), which plays the plug-in's
// directory. An empty directory, or a directory and name that together do not fit in
// MaxPathLength characters with their terminating NUL, are not openable.
int ReadModuleFile(const std::string& directory, const std::string& name, std::string& text);

} // namespace lumek
