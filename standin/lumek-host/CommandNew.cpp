// lumek-host new: the new-project command through the plug-in's table. A UI
// script plays the user in the about box, the configuration dialog and the parameter sheet;
// without one every dialog is answered with its default button. A created project becomes the
// current one (the previous one is released); the layer template the host received goes to
// new-layer-template.txt, and the host makes a layer of each of its Layer blocks. The host calls
// and the dialogs, in order, go to new-transcript.txt.
#include <cstdio>

#include "ScriptedCommand.h"

namespace standin {
namespace {

int NewProject(Session& session, const std::vector<std::string>& args) {
    ScriptedCommand command(session);
    std::vector<std::string> operands;
    if (!command.TakeArguments(args, 0, operands))
        return UsageWrong;
    const ProjectPIEDescriptor* type = session.plugin->Project();
    if (!command.ReadScript() || !command.Provides(type != nullptr && type->newProject != nullptr, "project type"))
        return WorkFailed;

    command.Start();
    CProjectData* record = nullptr;
    char* layerTemplate = nullptr;
    const std::int32_t result = type->newProject(session.host.Handle(), &record, &layerTemplate);
    command.Finish();
    std::printf("new project: %d (%s); host turns while the dialogs were open: %d\n", result,
                result == 1 ? "created" : "not created", command.Turns());

    if (result == 1 && record != nullptr && layerTemplate != nullptr) {
        if (session.project != nullptr && type->releaseProject)
            type->releaseProject(nullptr, static_cast<CProjectData*>(session.project));
        session.project = record;
        const std::string text = layerTemplate;
        KeepHandedOver(layerTemplate);
        std::string path;
        const bool written = session.WriteFile("new-layer-template.txt", text, &path);
        if (written)
            std::printf("layer template: %s (%zu characters)\n", path.c_str(), text.size());
        for (const Layer* layer : session.host.MakeLayersFromTemplate(text)) {
            session.host.Note("host layer made: \"" + layer->name + "\"");
            std::printf("layer: %s\n", layer->name.c_str());
        }
        if (!written)
            return WorkFailed;
    } else if (result == 1) {
        session.Report("the plug-in reported success but handed over nothing");
        command.WriteTranscript("new-transcript.txt");
        return WorkFailed;
    }
    std::string transcript;
    if (!command.WriteTranscript("new-transcript.txt", &transcript))
        return WorkFailed;
    std::printf("transcript: %s\n", transcript.c_str());
    return command.End(0);
}

const CommandRegistration registration(
    "new", "new [--script FILE]", "the new-project command; a UI script plays the user",
    "  --script FILE   the UI script that plays the user in the about box, the configuration dialog\n"
    "                  and the parameter sheet (without one every dialog takes its default button)\n"
    "The project becomes the current one; new-layer-template.txt and new-transcript.txt are written.\n",
    NewProject);

} // namespace
} // namespace standin
