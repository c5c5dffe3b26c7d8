// lumek-host edit [--script FILE]: the edit-project command through the plug-in's table on the
// current project. A UI script plays the user in the parameter sheet; without one it is answered
// with OK. The host calls and the dialogs, in order, go to edit-transcript.txt.
#include <cstdio>

#include "ScriptedCommand.h"

namespace standin {
namespace {

int EditProject(Session& session, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    ScriptedCommand command(session, "edit");
    if (!command.TakeScript(args))
        return 1;
    if (!args.empty()) {
        std::fputs("usage: edit [--script FILE]\n", stderr);
        return 2;
    }
    if (!command.HasProject("create or load one first"))
        return 1;
    const ProjectPIEDescriptor* type = session.plugin->Project();
    if (!command.Provides(type != nullptr && type->editProject != nullptr, "project type"))
        return 1;

    command.Start();
    const std::int32_t result = type->editProject(nullptr, static_cast<CProjectData*>(session.project));
    command.Finish();
    std::printf("edit project: %d (%s); host turns while the sheet was open: %d\n", result,
                result == 1 ? "accepted" : "cancelled", command.Turns());
    std::printf("transcript: %s\n", command.WriteTranscript("edit-transcript.txt").c_str());
    return command.End(0);
}

const CommandRegistration registration("edit", "edit [--script FILE] the edit-project command on the current project",
                                       EditProject);

} // namespace
} // namespace standin
