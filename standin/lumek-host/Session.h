// One lumek-host process is one host session: one simulated Argus ONE, one loaded plug-in, and
// the commands run in it one after the other (so process-wide plug-in state carries over).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"

namespace standin {

struct Session {
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Closes the session as the host closes a project: the plug-in releases the current record.
    ~Session();

    SimulatedHost host;
    std::unique_ptr<PluginLibrary> plugin;
    // The folder that plays the plug-in's directory (the plug-in is loaded from a copy there),
    // empty when the plug-in is loaded from where it was built.
    std::string pluginFolder;
    // Where commands write what the host received.
    std::string outputFolder = ".";
    // The current project's plug-in data, as the host keeps it (a CProjectData*).
    void* project = nullptr;
    // Every file a command wrote, in order.
    std::vector<std::string> filesWritten;

    // Writes text to outputFolder/name, remembers it and returns the full path.
    std::string WriteFile(const std::string& name, std::string_view text);
    // Reads a whole file; false when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& text);
};

using CommandFunction = std::function<int(Session&, const std::vector<std::string>& args)>;

struct CommandRegistration {
    // Registers a command at start-up; each command lives in a file of its own.
    CommandRegistration(const char* name, const char* usage, CommandFunction function);
};

struct RegisteredCommand {
    std::string name;
    std::string usage;
    CommandFunction function;
};
const std::vector<RegisteredCommand>& RegisteredCommands();
const RegisteredCommand* FindCommand(const std::string& name);

// Loads the plug-in: from pluginPath, or, when pluginFolder is set, from a copy in that folder.
bool LoadPlugin(Session& session, const std::string& pluginPath, std::string& error);

} // namespace standin
