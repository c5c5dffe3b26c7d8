// lumek-host: a stand-in for Argus ONE that loads the LUMEK plug-in and runs its commands.
//
//   lumek-host [--plugin PATH] [--folder DIR] [--out DIR] COMMAND [ARGS...] [-- COMMAND [ARGS...]]...
//   lumek-host --help | --version | COMMAND --help
//
// Commands separated by "--" run one after the other in the same session. Exit status: 0 when
// every command did its work, 1 when one failed at it, 2 when the command line is wrong.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "CommandArguments.h"
#include "Session.h"

namespace standin {
namespace {

constexpr const char* ProgramOptions =
    "  --plugin PATH   the plug-in library (default: beside lumek-host, or in the folder above)\n"
    "  --folder DIR    a folder that plays the plug-in's directory (LUMEK.INI, LUMEK.VAL,\n"
    "                  LUMEK.LAY, LUMEK.MET); the plug-in is loaded from a copy there, which\n"
    "                  replaces the copy of an earlier run\n"
    "  --out DIR       where commands write what the host received (default: .)\n"
    "  --help, -h      this text; COMMAND --help tells more of a command\n"
    "  --version       the version of lumek-host and the plug-in it belongs to\n";

std::string ProgramUsageLine() {
    return std::string("usage: ") + ProgramSynopsis + " COMMAND [ARGS...] [-- COMMAND [ARGS...]]...\n";
}

void PrintUsage(std::FILE* to) {
    std::fputs(ProgramUsageLine().c_str(), to);
    std::fputs("       lumek-host --help | --version | COMMAND --help\n", to);
    std::fputs(ProgramOptions, to);
    std::fputs("commands:\n", to);
    for (const auto& command : RegisteredCommands())
        std::fprintf(to, "  %s\n      %s\n", SynopsisAt(command, 2).c_str(), command.summary.c_str());
    std::fputs("exit status: 0 when every command did its work, 1 when one failed at it, 2 when the command\n"
               "line is wrong\n",
               to);
}

void PrintCommandHelp(const RegisteredCommand& command) {
    std::fputs(CommandUsageLine(command).c_str(), stdout);
    std::printf("%s\n", command.summary.c_str());
    if (!command.details.empty())
        std::printf("%s", command.details.c_str());
    std::puts("OPTIONS: lumek-host's own, before the command (lumek-host --help lists them)");
}

int ProgramUsageError(const std::string& what) {
    std::fprintf(stderr, "lumek-host: %s\n", what.c_str());
    std::fputs(ProgramUsageLine().c_str(), stderr);
    std::fputs("(lumek-host --help lists the options and commands)\n", stderr);
    return UsageWrong;
}

bool IsHelp(const std::string& word) { return word == "--help" || word == "-h"; }

// Works in three passes: the program's options, then splitting and checking the commands, and only
// then loading the plug-in and running them. Help, version and the usage errors found here are
// therefore answered before a plug-in is loaded.
int Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        PrintUsage(stderr);
        return UsageWrong;
    }
    Session session;
    std::string pluginPath = DefaultPluginPath();
    std::size_t i = 0;
    // Stops at the first word that does not start with "-", or at "--", leaving i at the start of
    // the commands. Options after a command's name are left to that command.
    for (; i < args.size() && args[i].rfind("-", 0) == 0 && args[i] != "--"; ++i) {
        if (IsHelp(args[i])) {
            PrintUsage(stdout);
            return 0;
        }
        if (args[i] == "--version") {
            std::printf("lumek-host (LUMEK) %s\n", LUMEK_VERSION);
            return 0;
        }
        if (!IsProgramOption(args[i]))
            return ProgramUsageError("unknown option " + args[i]);
        // A following word that starts with "--" is taken as the next option, not as a value:
        // "--out --folder x" is refused, while a value such as "-x" is accepted.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
            return ProgramUsageError(args[i] + (args[i] == "--plugin" ? " needs a path" : " needs a folder"));
        // The increment steps onto the value, so the option's name is now at i - 1; what is
        // neither --plugin nor --folder sets the output folder.
        const std::string& value = args[++i];
        (args[i - 1] == "--plugin" ? pluginPath : args[i - 1] == "--folder" ? session.pluginFolder
                                                                           : session.outputFolder) = value;
    }
    if (i == args.size())
        return ProgramUsageError("no command is given");

    // Begins with one empty list and adds another at each "--": "load a -- table" becomes {load,
    // a} and {table}. A leading, trailing or doubled "--" leaves an empty list, which the check
    // below refuses.
    std::vector<std::vector<std::string>> commands(1);
    for (; i < args.size(); ++i) {
        if (args[i] == "--")
            commands.emplace_back();
        else
            commands.back().push_back(args[i]);
    }
    // The names are all looked up before a command runs, so a misspelt second command keeps the
    // first from doing its work.
    for (const auto& command : commands) {
        if (command.empty())
            return ProgramUsageError("a command is missing around \"--\"");
        const RegisteredCommand* registered = FindCommand(command[0]);
        if (registered == nullptr)
            return ProgramUsageError("there is no command \"" + command[0] + "\"");
        // Help asked for among a command's words wins over running: "table -- save --help" prints
        // the help of save and runs neither.
        for (std::size_t a = 1; a < command.size(); ++a)
            if (IsHelp(command[a])) {
                PrintCommandHelp(*registered);
                return 0;
            }
    }

    session.host.Install();
    std::string error;
    if (!LoadPlugin(session, pluginPath, error)) {
        session.Report(error);
        return WorkFailed;
    }
    for (const auto& command : commands) {
        // Set before the call, since Progress takes the command's name from the session when it is
        // constructed.
        session.command = FindCommand(command[0]);
        try {
            const int status =
                session.command->function(session, std::vector<std::string>(command.begin() + 1, command.end()));
            // The first nonzero status becomes the exit status, and later commands are not
            // started.
            if (status != 0)
                return status;
        } catch (const std::bad_alloc&) {
            // Standard output is flushed first so that lines already printed come out ahead of the
            // message.
            std::fflush(stdout);
            session.Report("out of memory");
            return WorkFailed;
        }
    }
    return 0;
}

} // namespace
} // namespace standin

int main(int argc, char** argv) {
    // No exception leaves the program: what escapes the commands ends it with a message.
    try {
        const int status = standin::Run(std::vector<std::string>(argv + 1, argv + argc));
        std::fflush(stdout);
        return status;
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fputs("lumek-host: out of memory\n", stderr);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "lumek-host: %s\n", error.what());
    } catch (...) {
        std::fflush(stdout);
        std::fputs("lumek-host: stopped by an unexpected error\n", stderr);
    }
    // Reached only from the handlers, as the normal path returns inside the try block.
    return standin::WorkFailed;
}
