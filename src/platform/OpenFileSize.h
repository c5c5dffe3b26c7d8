// The size of a file that is open for reading.
#pragma once

#include <cstdint>
#include <cstdio>

namespace lumek {

// The size in bytes of the file that file reads, asked of the open file itself (so that it holds
// for any name the file was opened by, in whatever code page); UINT64_MAX when the system cannot
// tell (a pipe, a device).
std::uint64_t OpenFileSize(std::FILE* file);

} // namespace lumek
