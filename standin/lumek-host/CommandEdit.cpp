// lumek-host edit: the edit-project command through the plug-in's table on the
// current project. A UI script plays the user in the parameter sheet; without one it is answered
// with OK. The host calls and the dialogs, in order, go to edit-transcript.txt.
#include <cstdio>

#include "ScriptedCommand.h"

namespace standin {
namespace {

int EditProject(Session& session, const std::vector<std::string>& args) {
    ScriptedCommand command(session);
    std::vector<std::string> operands;
    if (!command.TakeArguments(args, 0, operands))
        return UsageWrong;
    const ProjectPIEDescriptor* type = session.plugin->Project();
    if (!command.ReadScript() || !command.HasProject("create or load one first") ||
        !command.Provides(type != nullptr && type->editProject != nullptr, "project type"))
        return WorkFailed;

    command.Start();
    const std::int32_t result = type->editProject(nullptr, static_cast<CProjectData*>(session.project));
    command.Finish();
    std::printf("edit project: %d (%s); host turns while the sheet was open: %d\n", result,
                result == 1 ? "accepted" : "cancelled", command.Turns());
    std::string transcript;
    if (!command.WriteTranscript("edit-transcript.txt", &transcript))
        return WorkFailed;
    std::printf("transcript: %s\n", transcript.c_str());
    return command.End(0);
}

const CommandRegistration registration(
    "edit", "edit [--script FILE]", "the edit-project command on the current project",
    "  --script FILE   the UI script that plays the user in the parameter sheet (without one it is\n"
    "                  answered with OK)\n"
    "edit-transcript.txt is written.\n",
    EditProject);

} // namespace
} // namespace standin
