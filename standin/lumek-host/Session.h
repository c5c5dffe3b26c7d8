// One lumek-host process is one host session: one simulated Argus ONE, one loaded plug-in, and
// the commands run in it one after the other (so process-wide plug-in state carries over).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"

namespace standin {

struct RegisteredCommand;

// Exit statuses: the work failed (a file missing or not written, a failed import); the command
// line was wrong.
constexpr int WorkFailed = 1;
constexpr int UsageWrong = 2;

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
    // The command that runs.
    const RegisteredCommand* command = nullptr;

    // "COMMAND: what" on the standard error.
    void Report(const std::string& what) const;
    // Reports what is wrong with the command line, then the command's usage; returns UsageWrong.
    int UsageError(const std::string& what) const;

    // outputFolder/name.
    std::filesystem::path OutputPath(const std::string& name) const;
    // Creates the output folder when it is missing; false after a report when it cannot be made.
    bool MakeOutputFolder() const;
    // Writes text to outputFolder/name and lists it as written; false after a report naming the
    // file and the cause. path receives the file's path either way.
    bool WriteFile(const std::string& name, std::string_view text, std::string* path = nullptr);
    // Reads a whole file; false when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& text);
};

// A path as the system writes it (on Windows with backslashes throughout, in the ANSI code page),
// of a path and of a system text.
std::string DisplayPath(const std::filesystem::path& path);
std::string DisplayPath(const std::string& path);

using CommandFunction = std::function<int(Session&, const std::vector<std::string>& args)>;

struct CommandRegistration {
    // Registers a command at start-up; each command lives in a file of its own. synopsis: the
    // command and its arguments as the usage shows them; summary: what it does, in a line;
    // details: what "COMMAND --help" says of the arguments and options, line by line.
    CommandRegistration(const char* name, const char* synopsis, const char* summary, const char* details,
                        CommandFunction function);
};

struct RegisteredCommand {
    std::string name;
    std::string synopsis, summary, details;
    CommandFunction function;
};
const std::vector<RegisteredCommand>& RegisteredCommands();
const RegisteredCommand* FindCommand(const std::string& name);

// The program and its own options, as the usage shows them.
extern const char* const ProgramSynopsis;
// The command's synopsis, its continued lines indented so that they line up after its name
// when it starts at column.
std::string SynopsisAt(const RegisteredCommand& command, std::size_t column);
// "usage: lumek-host [OPTIONS] SYNOPSIS" of a command, with a line break.
std::string CommandUsageLine(const RegisteredCommand& command);

// Loads the plug-in: from pluginPath, or, when pluginFolder is set, from a copy in that folder
// (replacing one left there earlier).
bool LoadPlugin(Session& session, const std::string& pluginPath, std::string& error);

} // namespace standin
