// lumek-host: a stand-in for Argus ONE that loads the LUMEK plug-in and runs its commands.
//
//   lumek-host [--plugin PATH] [--folder DIR] [--out DIR] COMMAND [ARGS...] [-- COMMAND [ARGS...]]...
//
// Commands separated by "--" run one after the other in the same session.
#include <cstdio>
#include <string>
#include <vector>

#include "Session.h"

namespace {

// The exit code 2 stands for a wrong command line; main returns it unchanged.
int Usage() {
    std::fputs("usage: lumek-host [--plugin PATH] [--folder DIR] [--out DIR] COMMAND [ARGS...] [-- COMMAND ...]\n"
               "  --plugin PATH   the plug-in library (default: beside lumek-host)\n"
               "  --folder DIR    a folder that plays the plug-in's directory (LUMEK.INI, LUMEK.VAL,\n"
               "                  LUMEK.LAY, LUMEK.MET); the plug-in is loaded from a copy there\n"
               "  --out DIR       where commands write what the host received (default: .)\n"
               "commands:\n",
               stderr);
    for (const auto& command : standin::RegisteredCommands())
        std::fprintf(stderr, "  %s\n", command.usage.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    standin::Session session;
    std::string pluginPath = standin::DefaultPluginPath();
    std::size_t i = 0;
    // Options come in pairs of name and value, so i moves by two. An option that is the last
    // argument has no value, fails the i + 1 test and is then looked up as a command name.
    for (; i + 1 < args.size() && args[i].rfind("--", 0) == 0 && args[i] != "--"; i += 2) {
        if (args[i] == "--plugin")
            pluginPath = args[i + 1];
        else if (args[i] == "--folder")
            session.pluginFolder = args[i + 1];
        else if (args[i] == "--out")
            session.outputFolder = args[i + 1];
        else
            return Usage();
    }
    args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i));
    if (args.empty())
        return Usage();

    // One empty command is there from the start and "--" opens another: "load a.txt -- run" gives
    // {load, a.txt} and {run}. A leading, trailing or doubled "--" leaves an empty command, which
    // the next loop answers with the usage text.
    std::vector<std::vector<std::string>> commands(1);
    for (const auto& arg : args) {
        if (arg == "--")
            commands.emplace_back();
        else
            commands.back().push_back(arg);
    }
    // The names are checked before the plug-in is loaded, so a misspelt last command stops the
    // program before the first one has had an effect.
    for (const auto& command : commands)
        if (command.empty() || !standin::FindCommand(command[0]))
            return Usage();

    session.host.Install();
    std::string error;
    if (!standin::LoadPlugin(session, pluginPath, error)) {
        std::fprintf(stderr, "lumek-host: %s\n", error.c_str());
        return 1;
    }
    // The commands share one session, so a project loaded by one is there for the next. The first
    // nonzero result skips the rest and becomes the exit code.
    for (const auto& command : commands) {
        const std::vector<std::string> commandArgs(command.begin() + 1, command.end());
        const int rc = standin::FindCommand(command[0])->function(session, commandArgs);
        if (rc != 0)
            return rc;
    }
    return 0;
}
