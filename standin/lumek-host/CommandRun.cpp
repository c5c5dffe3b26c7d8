// lumek-host run [--script FILE] [NAME]: the Run command, called through the plug-in's table on
// the current project (from "load" or an earlier command). A UI script plays the user in the run
// dialog and in the parameter sheet opened from it; without one every dialog is answered with its
// default button. The plug-in reads LUMEK.MET from its own directory (see --folder). The text the
// host received is written to NAME (default "export.txt") in the output folder, the host calls and
// the dialogs, in order, to run-transcript.txt.
#include <cstdio>
#include <memory>

#include "Session.h"
#include "driver/ScriptDriver.h"
#include "driver/ScriptFile.h"

namespace standin {
namespace {

int Run(Session& session, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    UiScript script;
    std::string error;
    if (!TakeScriptOption(args, script, error)) {
        std::fprintf(stderr, "run: %s\n", error.c_str());
        return 1;
    }
    if (args.size() > 1 || (!args.empty() && args[0].rfind("--", 0) == 0)) {
        std::fputs("usage: run [--script FILE] [NAME]\n", stderr);
        return 2;
    }
    const std::string name = args.empty() ? "export.txt" : args[0];
    if (session.project == nullptr) {
        std::fputs("run: there is no current project (load or create one first)\n", stderr);
        return 1;
    }
    const ExportPIEDescriptor* command = session.plugin->ExportCommand();
    if (command == nullptr || command->callback == nullptr) {
        std::fputs("run: the plug-in has no Run command\n", stderr);
        return 1;
    }

    ScriptDriver driver(std::move(script), [&session](const std::string& line) {
        session.host.Note(line);
        std::printf("%s\n", line.c_str());
    });
    driver.Install();
    session.host.projectData = session.project;
    const std::size_t messagesBefore = session.host.messages.size();
    const int turnsBefore = session.host.yieldCount;
    char* text = nullptr;
    command->callback(session.host.Handle(), &text);
    driver.Finish();
    std::printf("host turns while the dialogs were open: %d\n", session.host.yieldCount - turnsBefore);
    for (std::size_t m = messagesBefore; m < session.host.messages.size(); ++m)
        std::printf("message: %s\n", session.host.messages[m].c_str());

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
    const std::string transcript = session.WriteFile("run-transcript.txt", session.host.Transcript());
    std::printf("transcript: %s\n", transcript.c_str());
    if (!driver.Failures().empty()) {
        std::fprintf(stderr, "run: %zu line(s) of the UI script failed\n", driver.Failures().size());
        return 1;
    }
    return result;
}

const CommandRegistration registration(
    "run", "run [--script FILE] [NAME]  the Run command on the current project (export text to NAME)", Run);

} // namespace
} // namespace standin
