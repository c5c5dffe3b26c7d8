// The resource scripts under src/ and the headers of ids they include, embedded at build time
// (the generated EmbeddedFiles.cpp in the build folder).
#pragma once

#include <cstddef>

namespace lumek::headless::embedded {

struct File {
    const char* name; // path below src/, with forward slashes: "ui/Dialogs.rc"
    const unsigned char* data;
    std::size_t size;
};

extern const File Files[];
extern const std::size_t FileCount;

} // namespace lumek::headless::embedded
