// The result readers read files: the fuzz targets of the results import write each input to a
// file of their own under the temporary directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline std::string WriteFuzzInput(const char* name, const std::uint8_t* data, std::size_t size) {
    static const std::string folder = std::filesystem::temp_directory_path().string();
    // ASLR makes the address differ between processes fuzzing side by side.
    const std::string path =
        (std::filesystem::path(folder) / (std::to_string(reinterpret_cast<std::uintptr_t>(&folder)) + name)).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
