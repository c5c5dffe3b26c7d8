// Loads the plug-in library as Argus ONE does and reads its registration table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Descriptors.h"

namespace standin {

class PluginLibrary {
public:
    // Loads the library at path; Loaded() tells whether that worked, Error() why not.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool Loaded() const { return getFunctions_ != nullptr; }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

    // Calls GetANEFunctions and returns the entries in table order.
    std::vector<const PIEDescriptor*> ReadTable(std::int32_t* count = nullptr) const;

    // The first entry of the given name and kind, null when there is none.
    const PIEDescriptor* Entry(const std::string& name, std::int32_t kind) const;
    const ProjectPIEDescriptor* Project() const;
    const ExportPIEDescriptor* ExportCommand() const;
    const ImportPIEDescriptor* ImportCommand(const std::string& name) const;
    const FunctionPIEDescriptor* Function(const std::string& name) const;

private:
    std::string path_;
    std::string error_;
    void* module_ = nullptr;
    GetANEFunctionsProc getFunctions_ = nullptr;
};

// The table as text, one line per entry and one per descriptor field.
std::string DescribeTable(const std::vector<const PIEDescriptor*>& entries);

// The default location of the plug-in: beside the running program; when it is not there but in
// the folder above (the release package, whose lumek-host.exe lies in tools/), that one.
std::string DefaultPluginPath();

} // namespace standin
