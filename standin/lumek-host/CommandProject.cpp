// lumek-host save [NAME]: the current project's text, as the host receives it from the save
// callback, written to NAME (default "project.txt") in the output folder.
// lumek-host load FILE: a project text reopened through the load callback into a new record,
// which becomes the current project (the previous one is released).
#include <cstdio>

#include "Session.h"

namespace standin {
namespace {

int SaveProject(Session& session, const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fputs("usage: save [NAME]\n", stderr);
        return 2;
    }
    if (session.project == nullptr) {
        std::fputs("save: there is no current project\n", stderr);
        return 1;
    }
    const ProjectPIEDescriptor* project = session.plugin->Project();
    char* text = nullptr;
    project->saveProject(nullptr, static_cast<CProjectData*>(session.project), &text);
    if (text == nullptr) {
        std::fputs("save: the plug-in stored no project text\n", stderr);
        return 1;
    }
    const std::string saved = text;
    KeepHandedOver(text);
    const std::string path = session.WriteFile(args.empty() ? "project.txt" : args[0], saved);
    std::printf("project text: %s (%zu characters)\n", path.c_str(), saved.size());
    return 0;
}

int LoadProject(Session& session, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fputs("usage: load FILE\n", stderr);
        return 2;
    }
    std::string text;
    if (!Session::ReadFile(args[0], text)) {
        std::fprintf(stderr, "load: cannot read %s\n", args[0].c_str());
        return 1;
    }
    const ProjectPIEDescriptor* project = session.plugin->Project();
    const std::size_t messagesBefore = session.host.messages.size();
    CProjectData* record = nullptr;
    project->loadProject(session.host.Handle(), &record, text.c_str());
    for (std::size_t i = messagesBefore; i < session.host.messages.size(); ++i)
        std::printf("message: %s\n", session.host.messages[i].c_str());
    if (record == nullptr) {
        std::fputs("load: the plug-in handed over no project\n", stderr);
        return 1;
    }
    if (session.project != nullptr)
        project->releaseProject(nullptr, static_cast<CProjectData*>(session.project));
    session.project = record;
    std::printf("project loaded from %s\n", args[0].c_str());
    return 0;
}

const CommandRegistration save("save", "save [NAME]          write the current project's text (default project.txt)",
                               SaveProject);
const CommandRegistration load("load", "load FILE            reopen a project text as the current project",
                               LoadProject);

} // namespace
} // namespace standin
