/*
 * Holds what the commands of one process share: the list of registered commands, reports under the
 * running command's name, files in the output folder and the loading of the plug-in.
 * CommandRegistration objects fill the list that FindCommand and RegisteredCommands read.
 * WriteFile builds its path with OutputPath, makes the folder when needed and records the file
 * only once it has closed without an error.
 */
#include "Session.h"

#include <cstdio>
#include <filesystem>

#include "pictures/OutputFile.h"
#include "pictures/TextEncoding.h"

namespace standin {
namespace {

std::vector<RegisteredCommand>& Commands() {
    // Built on first use, so registrations made by static objects of other source files work in
    // whatever order those are initialised.
    static std::vector<RegisteredCommand> commands;
    return commands;
}

} // namespace

Session::~Session() {
    // This body runs before the members are destroyed, so the plug-in's library and the host still
    // exist while the record is released.
    if (project == nullptr || plugin == nullptr)
        return;
    if (const ProjectPIEDescriptor* type = plugin->Project(); type && type->releaseProject)
        type->releaseProject(nullptr, static_cast<CProjectData*>(project));
    project = nullptr;
}

void Session::Report(const std::string& what) const {
    std::fprintf(stderr, "%s: %s\n", command ? command->name.c_str() : "lumek-host", what.c_str());
}

int Session::UsageError(const std::string& what) const {
    Report(what);
    if (command != nullptr)
        std::fputs(CommandUsageLine(*command).c_str(), stderr);
    return UsageWrong;
}

std::filesystem::path Session::OutputPath(const std::string& name) const {
    // An absolute name replaces the output folder, as the path operator / does.
    return (PathFromNative(outputFolder) / PathFromNative(name)).make_preferred();
}

bool Session::MakeOutputFolder() const {
    std::error_code ec;
    std::filesystem::create_directories(PathFromNative(outputFolder), ec);
    // The error code decides, since create_directories also returns false for a folder that exists
    // already.
    if (!ec)
        return true;
    Report("cannot create the folder " + DisplayPath(outputFolder) + ": " + ec.message());
    return false;
}

bool Session::WriteFile(const std::string& name, std::string_view text, std::string* path) {
    const std::filesystem::path file = OutputPath(name);
    // Set before the first step that can fail, so the caller has the path even when the result is
    // false.
    if (path != nullptr)
        *path = NativeFromPath(file);
    if (!MakeOutputFolder())
        return false;
    OutputFile out(file);
    out.Write(text.data(), text.size());
    std::string error;
    if (!out.Close(error)) {
        Report(error);
        return false;
    }
    filesWritten.push_back(NativeFromPath(file));
    return true;
}

bool Session::ReadFile(const std::string& path, std::string& text) { return ReadWholeFile(PathFromNative(path), text); }

std::string DisplayPath(const std::filesystem::path& path) {
    return NativeFromPath(std::filesystem::path(path).make_preferred());
}

std::string DisplayPath(const std::string& path) { return DisplayPath(PathFromNative(path)); }

CommandRegistration::CommandRegistration(const char* name, const char* synopsis, const char* summary,
                                         const char* details, CommandFunction function) {
    Commands().push_back({name, synopsis, summary, details, std::move(function)});
}

const char* const ProgramSynopsis = "lumek-host [--plugin PATH] [--folder DIR] [--out DIR]";

std::string SynopsisAt(const RegisteredCommand& command, std::size_t column) {
    std::string text;
    // The indent covers the column, the name and one space: at column 28 a name of three letters
    // gives 32 spaces.
    const std::string indent(column + command.name.size() + 1, ' ');
    for (char c : command.synopsis)
        text += c == '\n' ? "\n" + indent : std::string(1, c);
    return text;
}

std::string CommandUsageLine(const RegisteredCommand& command) {
    const std::string start = "usage: lumek-host [OPTIONS] ";
    return start + SynopsisAt(command, start.size()) + "\n";
}

const std::vector<RegisteredCommand>& RegisteredCommands() { return Commands(); }

const RegisteredCommand* FindCommand(const std::string& name) {
    // The first of two commands with the same name wins. The pointer leads into the vector and
    // stays valid only until another registration makes it grow.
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
        const fs::path folder = PathFromNative(session.pluginFolder), plugin = PathFromNative(pluginPath);
        fs::create_directories(folder, ec);
        const auto copy = folder / plugin.filename();
        // A copy from an earlier run is replaced; the overwrite option of copy_file is not used,
        // as the Windows runtime refuses it for an existing file. A plug-in that lies in the
        // folder already is loaded where it is.
        const bool inPlace = fs::exists(copy, ec) && fs::equivalent(plugin, copy, ec);
        if (!inPlace) {
            // Drops what the checks above left in ec, so that only removing and copying count.
            // Removing a missing file is no error, and a folder that could not be created shows up
            // as a failed copy.
            ec.clear();
            fs::remove(copy, ec);
            if (!ec)
                fs::copy_file(plugin, copy, ec);
        }
        if (ec) {
            error = "cannot copy the plug-in into " + DisplayPath(session.pluginFolder) + ": " + ec.message();
            return false;
        }
        path = DisplayPath(fs::absolute(copy));
    }
    // Stored before it is checked, so after a failure the session still holds the library object,
    // whose Error() gives the cause.
    session.plugin = std::make_unique<PluginLibrary>(path);
    if (!session.plugin->Loaded()) {
        error = "cannot load " + path + ": " + session.plugin->Error();
        return false;
    }
    return true;
}

} // namespace standin
