// lumek-host run [--script FILE] [NAME]: the Run command, called through the plug-in's table on
// the current project (from "load" or an earlier command). A UI script plays the user in the run
// dialog and in the parameter sheet opened from it; without one every dialog is answered with its
// default button. The plug-in reads LUMEK.MET from its own directory (see --folder). The text the
// host received is written to NAME (default "export.txt") in the output folder.
#include <cstdio>
#include <memory>

#include "Session.h"
#include "driver/ScriptDriver.h"

namespace standin {
namespace {

// The texts the plug-in handed over. The host never learns when it may release one (and the
// empty text of a cancelled run is the plug-in's own), so they are kept, never destroyed, until
// the process ends.
std::vector<char*>& HandedOver() {
    static auto* texts = new std::vector<char*>;
    return *texts;
}

int Usage() {
    std::fputs("usage: run [--script FILE] [NAME]\n", stderr);
    return 2;
}

int Run(Session& session, const std::vector<std::string>& args) {
    std::string scriptPath;
    std::string name = "export.txt";
    std::size_t i = 0;
    if (i + 1 < args.size() && args[i] == "--script") {
        scriptPath = args[i + 1];
        i += 2;
    }
    if (i < args.size())
        name = args[i++];
    if (i != args.size() || name.rfind("--", 0) == 0)
        return Usage();

    UiScript script;
    if (!scriptPath.empty()) {
        std::string text;
        if (!Session::ReadFile(scriptPath, text)) {
            std::fprintf(stderr, "run: cannot read %s\n", scriptPath.c_str());
            return 1;
        }
        script = ParseUiScript(text);
    }
    if (session.project == nullptr) {
        std::fputs("run: there is no current project (load one first)\n", stderr);
        return 1;
    }
    const ExportPIEDescriptor* command = session.plugin->ExportCommand();
    if (command == nullptr || command->callback == nullptr) {
        std::fputs("run: the plug-in has no Run command\n", stderr);
        return 1;
    }

    ScriptDriver driver(std::move(script), [](const std::string& line) { std::printf("%s\n", line.c_str()); });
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

    const bool scriptDone = driver.Failures().empty();
    if (text == nullptr) {
        std::fputs("run: the plug-in stored no text\n", stderr);
        return 1;
    }
    HandedOver().push_back(text);
    const std::string exported = text;
    const std::string path = session.WriteFile(name, exported);
    if (exported.empty())
        std::printf("export template: %s (the empty text: the run was not confirmed)\n", path.c_str());
    else
        std::printf("export template: %s (%zu characters)\n", path.c_str(), exported.size());
    if (!scriptDone) {
        std::fprintf(stderr, "run: %zu line(s) of the UI script failed\n", driver.Failures().size());
        return 1;
    }
    return 0;
}

const CommandRegistration registration(
    "run", "run [--script FILE] [NAME]  the Run command on the current project (export text to NAME)", Run);

} // namespace
} // namespace standin
