// lumek-host edit [--script FILE]: the edit-project command through the plug-in's table on the
// current project. A UI script plays the user in the parameter sheet; without one it is answered
// with OK. The host calls and the dialogs, in order, go to edit-transcript.txt.
#include <cstdio>

#include "Session.h"
#include "driver/CommandUser.h"

namespace standin {
namespace {

int EditProject(Session& session, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    CommandUser user(session.host);
    std::string error;
    if (!user.TakeScript(args, error)) {
        std::fprintf(stderr, "edit: %s\n", error.c_str());
        return 1;
    }
    if (!args.empty()) {
        std::fputs("usage: edit [--script FILE]\n", stderr);
        return 2;
    }
    if (session.project == nullptr) {
        std::fputs("edit: there is no current project (create or load one first)\n", stderr);
        return 1;
    }
    const ProjectPIEDescriptor* type = session.plugin->Project();
    if (type == nullptr || type->editProject == nullptr) {
        std::fputs("edit: the plug-in has no project type\n", stderr);
        return 1;
    }

    user.Start();
    const int turnsBefore = session.host.yieldCount;
    const std::int32_t result = type->editProject(nullptr, static_cast<CProjectData*>(session.project));
    const std::size_t failures = user.Finish();
    std::printf("edit project: %d (%s); host turns while the sheet was open: %d\n", result,
                result == 1 ? "accepted" : "cancelled", session.host.yieldCount - turnsBefore);
    const std::string transcript = session.WriteFile("edit-transcript.txt", session.host.Transcript());
    std::printf("transcript: %s\n", transcript.c_str());
    if (failures != 0) {
        std::fprintf(stderr, "edit: %zu line(s) of the UI script failed\n", failures);
        return 1;
    }
    return 0;
}

const CommandRegistration registration("edit", "edit [--script FILE] the edit-project command on the current project",
                                       EditProject);

} // namespace
} // namespace standin
