// Where the plug-in's own library file lies. The files beside the plug-in (LUMEK.INI, LUMEK.VAL,
// LUMEK.LAY, LUMEK.MET) are found from here, never from the host program's path.
#pragma once

#include <string>

namespace lumek {

// The longest path the plug-in works with, as the platform's module and short-path calls allow.
inline constexpr std::size_t MaxPathLength = 260;

// Full path of the library file that holds this code (LUMEK.DLL or libLUMEK.so; a test program
// that links the code statically gets its own path). Empty when the platform cannot tell.
std::string ModuleFilePath();

// Windows: the short (8.3) form of an existing path, empty when it cannot be had.
// Other systems have no short form and return the path unchanged.
std::string ShortPathName(const std::string& path);

// The path cut after its last backslash or slash, searched from the end down to the second
// character, keeping that separator; empty when there is none.
std::string DirectoryWithSeparator(const std::string& path);

} // namespace lumek
