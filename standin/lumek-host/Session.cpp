#include "Session.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace standin {
namespace {

std::vector<RegisteredCommand>& Commands() {
    static std::vector<RegisteredCommand> commands;
    return commands;
}

} // namespace

Session::~Session() {
    if (project == nullptr || plugin == nullptr)
        return;
    if (const ProjectPIEDescriptor* type = plugin->Project(); type && type->releaseProject)
        type->releaseProject(nullptr, static_cast<CProjectData*>(project));
    project = nullptr;
}

std::string Session::WriteFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(outputFolder);
    const std::string path = (std::filesystem::path(outputFolder) / name).string();
    std::ofstream out(path, std::ios::binary);
    out << text;
    filesWritten.push_back(path);
    return path;
}

bool Session::ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFunction function) {
    Commands().push_back({name, usage, std::move(function)});
}

const std::vector<RegisteredCommand>& RegisteredCommands() { return Commands(); }

const RegisteredCommand* FindCommand(const std::string& name) {
    for (const auto& command : Commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

bool LoadPlugin(Session& session, const std::string& pluginPath, std::string& error) {
    std::string path = pluginPath;
    if (!session.pluginFolder.empty()) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories(session.pluginFolder, ec);
        const auto copy = fs::path(session.pluginFolder) / fs::path(pluginPath).filename();
        // A copy from an earlier run is replaced; the overwrite option of copy_file is not used,
        // as the Windows runtime refuses it for an existing file. A plug-in that lies in the
        // folder already is loaded where it is.
        const bool inPlace = fs::exists(copy, ec) && fs::equivalent(pluginPath, copy, ec);
        if (!inPlace) {
            ec.clear();
            fs::remove(copy, ec);
            if (!ec)
                fs::copy_file(pluginPath, copy, ec);
        }
        if (ec) {
            error = "cannot copy the plug-in into " + session.pluginFolder + ": " + ec.message();
            return false;
        }
        path = fs::absolute(copy).string();
    }
    session.plugin = std::make_unique<PluginLibrary>(path);
    if (!session.plugin->Loaded()) {
        error = "cannot load " + path + ": " + session.plugin->Error();
        return false;
    }
    return true;
}

} // namespace standin
