// lumek-host run: the Run command, called through the plug-in's table on
// the current project (from "load" or an earlier command). A UI script plays the user in the run
// dialog and in the parameter sheet opened from it; without one every dialog is answered with its
// default button. The plug-in reads LUMEK.MET from its own directory (see --folder). The text the
// host received is written to a file in the output folder, the host calls and the dialogs, in
// order, to run-transcript.txt.
#include <cstdio>
#include <memory>

#include "Progress.h"
#include "ScriptedCommand.h"

namespace standin {
namespace {

int Run(Session& session, const std::vector<std::string>& args) {
    ScriptedCommand command(session);
    std::vector<std::string> operands;
    if (!command.TakeArguments(args, 1, operands))
        return UsageWrong;
    const std::string name = operands.empty() ? "export.txt" : operands[0];
    const ExportPIEDescriptor* entry = session.plugin->ExportCommand();
    if (!command.ReadScript() || !command.HasProject("load or create one first") ||
        !command.Provides(entry != nullptr && entry->callback != nullptr, "Run command"))
        return WorkFailed;

    session.host.projectData = session.project;
    Progress progress(session);
    progress.Stage("export");
    command.Start();
    char* text = nullptr;
    entry->callback(session.host.Handle(), &text);
    command.Finish();
    progress.End();
    std::printf("host turns while the dialogs were open: %d\n", command.Turns());
    command.PrintMessages();

    int result = 0;
    std::string path;
    if (text == nullptr) {
        session.Report("the plug-in stored no text");
        result = WorkFailed;
    } else {
        KeepHandedOver(text);
        const std::string exported = text;
        if (!session.WriteFile(name, exported, &path))
            return WorkFailed;
        if (exported.empty())
            std::printf("export template: %s (the empty text: the run was not confirmed)\n", path.c_str());
        else
            std::printf("export template: %s (%zu characters)\n", path.c_str(), exported.size());
    }
    if (!command.WriteTranscript("run-transcript.txt", &path))
        return WorkFailed;
    std::printf("transcript: %s\n", path.c_str());
    return command.End(result);
}

const CommandRegistration registration(
    "run", "run [--script FILE] [NAME]", "the Run command on the current project; the export text goes to NAME",
    "  --script FILE   the UI script that plays the user in the run dialog and in the parameter sheet\n"
    "                  opened from it (without one every dialog takes its default button)\n"
    "  NAME            the file in the output folder that receives the export text (default\n"
    "                  export.txt); the plug-in reads LUMEK.MET from its directory (see --folder)\n"
    "run-transcript.txt is written.\n",
    Run);

} // namespace
} // namespace standin
