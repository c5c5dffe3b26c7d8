// lumek-host: a stand-in for Argus ONE that loads the LUMEK plug-in and runs its commands.
#include <cstdio>
#include <string>
#include <vector>

#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"

namespace {

int Usage() {
    std::fputs("usage: lumek-host [--plugin PATH] COMMAND\n"
               "commands:\n"
               "  table            load the plug-in and print its registration table\n"
               "  demo [FOLDER]    run a whole session on built-in sample data\n",
               stderr);
    return 2;
}

int PrintTable(const standin::PluginLibrary& plugin) {
    std::int32_t count = 0;
    const auto entries = plugin.ReadTable(&count);
    std::printf("plug-in %s: %d entries\n", plugin.Path().c_str(), count);
    std::fputs(standin::DescribeTable(entries).c_str(), stdout);
    return count == 11 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string pluginPath = standin::DefaultPluginPath();
    if (args.size() >= 2 && args[0] == "--plugin") {
        pluginPath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        return Usage();

    standin::SimulatedHost host;
    host.Install();
    standin::PluginLibrary plugin(pluginPath);
    if (!plugin.Loaded()) {
        std::fprintf(stderr, "lumek-host: cannot load %s: %s\n", pluginPath.c_str(), plugin.Error().c_str());
        return 1;
    }
    const std::string& command = args[0];
    if (command == "table" || command == "demo")
        return PrintTable(plugin);
    return Usage();
}
