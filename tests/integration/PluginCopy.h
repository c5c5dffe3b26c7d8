// A copy of the plug-in in a folder of its own, loaded as the host loads it. A copy has its own
// process-wide state, and its directory is the folder it was copied to.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <random>
#include <string>

#include "simhost/PluginLibrary.h"

namespace lumek::testing {

class PluginCopy {
public:
    // folderName: a folder under the system's temporary directory, made afresh; the name gets a
    // random suffix, since CTest runs test processes side by side.
    explicit PluginCopy(const std::string& folderName)
        : folder_(std::filesystem::absolute(std::filesystem::temp_directory_path() /
                                            (folderName + "-" + std::to_string(std::random_device{}())))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const auto source = std::filesystem::path(LUMEK_PLUGIN_PATH);
        const auto copy = folder_ / source.filename();
        std::filesystem::copy_file(source, copy);
        library_ = std::make_unique<standin::PluginLibrary>(copy.string());
    }
    ~PluginCopy() {
        library_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PluginCopy(const PluginCopy&) = delete;
    PluginCopy& operator=(const PluginCopy&) = delete;

    const standin::PluginLibrary& Library() const { return *library_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    static std::string RandomSuffix() {
        std::random_device random;
        const unsigned value = random();
        const char digits[] = "0123456789abcdef";
        std::string suffix;
        for (int shift = 28; shift >= 0; shift -= 4)
            suffix += digits[(value >> shift) & 0xF];
        return suffix;
    }

    std::filesystem::path folder_;
    std::unique_ptr<standin::PluginLibrary> library_;
};

} // namespace lumek::testing
