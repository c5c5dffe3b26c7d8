// lumek-host save: the current project's text, as the host receives it from the save callback,
// written to a file in the output folder.
// lumek-host load: a project text reopened through the load callback into a new record,
// which becomes the current project (the previous one is released).
#include <cstdio>

#include "CommandArguments.h"
#include "Session.h"

namespace standin {
namespace {

// The callback stores a text pointer through its last argument, and a pointer still null
// afterwards is the only sign of failure this command looks at.
int SaveProject(Session& session, const std::vector<std::string>& args) {
    CommandArguments arguments(args);
    std::vector<std::string> operands;
    if (!arguments.Operands(operands, 0, 1, ""))
        return session.UsageError(arguments.Error());
    if (session.project == nullptr) {
        session.Report("there is no current project");
        return WorkFailed;
    }
    const ProjectPIEDescriptor* project = session.plugin->Project();
    char* text = nullptr;
    project->saveProject(nullptr, static_cast<CProjectData*>(session.project), &text);
    if (text == nullptr) {
        session.Report("the plug-in stored no project text");
        return WorkFailed;
    }
    // This copy supplies both the bytes written and the length printed, so the steps below do not
    // read the plug-in's buffer.
    const std::string saved = text;
    KeepHandedOver(text);
    std::string path;
    if (!session.WriteFile(operands.empty() ? "project.txt" : operands[0], saved, &path))
        return WorkFailed;
    std::printf("project text: %s (%zu characters)\n", path.c_str(), saved.size());
    return 0;
}

// The new record stays in a local until the plug-in has stored one, so an unreadable file or a
// refused text leaves session.project as it was.
int LoadProject(Session& session, const std::vector<std::string>& args) {
    CommandArguments arguments(args);
    std::vector<std::string> operands;
    if (!arguments.Operands(operands, 1, 1, "the project text's file"))
        return session.UsageError(arguments.Error());
    std::string text;
    if (!Session::ReadFile(operands[0], text)) {
        session.Report("cannot read " + operands[0]);
        return WorkFailed;
    }
    const ProjectPIEDescriptor* project = session.plugin->Project();
    // The list may already hold messages of earlier commands: if it has 3 now, the loop below
    // prints from index 3 on.
    const std::size_t messagesBefore = session.host.messages.size();
    CProjectData* record = nullptr;
    project->loadProject(session.host.Handle(), &record, text.c_str());
    // Printed before the null test, so that what the plug-in said about a refused text is seen
    // even when the command fails.
    for (std::size_t i = messagesBefore; i < session.host.messages.size(); ++i)
        std::printf("message: %s\n", session.host.messages[i].c_str());
    if (record == nullptr) {
        session.Report("the plug-in handed over no project");
        return WorkFailed;
    }
    // The old record is released only once its replacement is in hand; with no current project
    // there is nothing to release.
    if (session.project != nullptr)
        project->releaseProject(nullptr, static_cast<CProjectData*>(session.project));
    session.project = record;
    std::printf("project loaded from %s\n", operands[0].c_str());
    return 0;
}

const CommandRegistration save("save", "save [NAME]", "write the current project's text to NAME (default project.txt)",
                               "  NAME   the file in the output folder that receives the project text\n", SaveProject);
const CommandRegistration load("load", "load FILE", "reopen a project text as the current project",
                               "  FILE   a project text, as save writes it\n", LoadProject);

} // namespace
} // namespace standin
