// What the fuzz targets share: a folder of their own for the files they write (one per process,
// so that targets fuzzing side by side do not meet), inputs cut into parts, and the report of a
// broken promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fuzz {

[[noreturn]] inline void Fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", target, what.c_str());
    std::abort();
}

// The process's folder under the temporary directory, with its trailing separator; emptied of
// what an earlier input left there.
inline std::string Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumek-fuzz-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return folder.string() + "/";
}

inline std::string WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    return path;
}

// The input cut at each occurrence of the separator, into at most `parts` parts (the last takes
// the rest); missing parts are empty.
inline std::vector<std::string> Split(const std::uint8_t* data, std::size_t size, const std::string& separator,
                                      std::size_t parts) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> out;
    std::size_t start = 0;
    while (out.size() + 1 < parts) {
        const std::size_t at = input.find(separator, start);
        if (at == std::string::npos)
            break;
        out.push_back(input.substr(start, at - start));
        start = at + separator.size();
    }
    out.push_back(input.substr(start));
    out.resize(parts);
    return out;
}

// The separator of the targets whose inputs hold several texts.
inline const std::string PartSeparator = "\n%%%%\n";

} // namespace fuzz
