// lumek-host run [--script FILE] [NAME]: the Run command, called through the plug-in's table on
// the current project (from "load" or an earlier command). A UI script plays the user in the run
// dialog and in the parameter sheet opened from it; without one every dialog is answered with its
// default button. The plug-in reads LUMEK.MET from its own directory (see --folder). The text the
// host received is written to NAME (default "export.txt") in the output folder, the host calls and
// the dialogs, in order, to run-transcript.txt.
#include <cstdio>
#include <memory>

#include "ScriptedCommand.h"

namespace standin {
namespace {

int Run(Session& session, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    ScriptedCommand command(session, "run");
    if (!command.TakeScript(args))
        return 1;
    if (args.size() > 1 || (!args.empty() && args[0].rfind("--", 0) == 0)) {
        std::fputs("usage: run [--script FILE] [NAME]\n", stderr);
        return 2;
    }
    const std::string name = args.empty() ? "export.txt" : args[0];
    if (!command.HasProject("load or create one first"))
        return 1;
    const ExportPIEDescriptor* entry = session.plugin->ExportCommand();
    if (!command.Provides(entry != nullptr && entry->callback != nullptr, "Run command"))
        return 1;

    session.host.projectData = session.project;
    command.Start();
    char* text = nullptr;
    entry->callback(session.host.Handle(), &text);
    command.Finish();
    std::printf("host turns while the dialogs were open: %d\n", command.Turns());
    command.PrintMessages();

    int result = 0;
    if (text == nullptr) {
        std::fputs("run: the plug-in stored no text\n", stderr);
        result = 1;
    } else {
        KeepHandedOver(text);
        const std::string exported = text;
        const std::string path = session.WriteFile(name, exported);
        if (exported.empty())
            std::printf("export template: %s (the empty text: the run was not confirmed)\n", path.c_str());
        else
            std::printf("export template: %s (%zu characters)\n", path.c_str(), exported.size());
    }
    std::printf("transcript: %s\n", command.WriteTranscript("run-transcript.txt").c_str());
    return command.End(result);
}

const CommandRegistration registration(
    "run", "run [--script FILE] [NAME]  the Run command on the current project (export text to NAME)", Run);

} // namespace
} // namespace standin
