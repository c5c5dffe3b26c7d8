// lumek-host demo: a whole session on the sample data that ships inside lumek-host,
// through the plug-in's library boundary as Argus ONE calls it. FOLDER (default: "demo" beside
// the build's bin folder) receives a copy of the plug-in with the sample LUMEK.MET beside it,
// the sample files and UI scripts, and everything the host received, with the imported results as
// a time series (demo.pvd).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CommandArguments.h"
#include "Session.h"
#include "pictures/OutputFile.h"
#include "pictures/TextEncoding.h"
#include "platform/NumberFormat.h"

namespace lumek::embedded {
// The arrays are defined elsewhere, so each sample needs both declarations: the bytes and, under
// the same name with _size added, their number. extern is required because a const at namespace
// scope would otherwise be local to this source file. The macro is undefined after its last use.
#define LUMEK_DEMO_SAMPLE(symbol)                                                                                      \
    extern const unsigned char symbol[];                                                                               \
    extern const std::size_t symbol##_size;
LUMEK_DEMO_SAMPLE(demo_layout)
LUMEK_DEMO_SAMPLE(demo_export_template)
LUMEK_DEMO_SAMPLE(demo_d5)
LUMEK_DEMO_SAMPLE(demo_d3)
LUMEK_DEMO_SAMPLE(demo_d4)
LUMEK_DEMO_SAMPLE(demo_new_script)
LUMEK_DEMO_SAMPLE(demo_edit_script)
LUMEK_DEMO_SAMPLE(demo_run_script)
LUMEK_DEMO_SAMPLE(demo_postproc_script)
#undef LUMEK_DEMO_SAMPLE
} // namespace lumek::embedded

namespace standin {
namespace {

namespace fs = std::filesystem;

// One sample to be written: the file name it gets in its folder, and a view of the embedded bytes.
// The bytes are not owned and live as long as the program.
struct Sample {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};

// The length comes from size and not from a terminator, so a zero byte within a sample would not
// cut it short.
std::string Text(const Sample& sample) { return std::string(reinterpret_cast<const char*>(sample.bytes), sample.size); }

// False, with error naming the file or folder and the cause, when the sample cannot be written.
bool WriteSample(const fs::path& folder, const Sample& sample, std::string& error) {
    // The error_code overload reports a failure instead of throwing, and a folder that already
    // exists is no error, so the demo can be repeated in the same folder.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder " + DisplayPath(folder) + ": " + ec.message();
        return false;
    }
    // The outcome of opening and writing is asked for once, at Close, which also supplies the
    // error text.
    OutputFile file(folder / sample.name);
    file.Write(Text(sample));
    return file.Close(error);
}

// "HostFindLayer x2, HostSetMesh x1" for the calls made since index first.
std::string HostCallsSince(const SimulatedHost& host, std::size_t first) {
    // Keyed by ordinal, so the text lists operations in ordinal order and not in the order of the
    // calls. Calls with the ordinals 5, 3, 5 give the operation of 3 with x1, then that of 5 with
    // x2.
    std::map<int, std::pair<std::string, int>> counts;
    for (std::size_t i = first; i < host.calls.size(); ++i) {
        auto& entry = counts[host.calls[i].ordinal];
        entry.first = host.calls[i].operation;
        ++entry.second;
    }
    std::string text;
    for (const auto& [ordinal, entry] : counts) {
        if (ordinal == 0)
            continue; // notes of the dialog driver, not host calls
        text += (text.empty() ? "" : ", ") + entry.first + " x" + lumek::FormatInteger(entry.second);
    }
    // Also the answer when the range held nothing but notes with ordinal 0.
    return text.empty() ? "no host call" : text;
}

// One numbered stage of the session. It counts as a single success or failure, however many
// commands it holds.
struct Step {
    std::string title;
    std::vector<std::vector<std::string>> commands; // lumek-host commands, run in order
};

// Writes the samples, loads the plug-in from its new place, then runs the steps in one shared
// session through the same command functions that the command line uses. Without FOLDER the target
// lies two levels above the default plug-in path: build/bin/x gives build/demo. The path is made
// absolute, so that later steps do not depend on how it was typed.
int Demo(Session& session, const std::vector<std::string>& args) {
    CommandArguments arguments(args);
    std::vector<std::string> operands;
    if (!arguments.Operands(operands, 0, 1, ""))
        return session.UsageError(arguments.Error());
    // What the folder held is left there: the demo's files replace only their namesakes.
    const fs::path folder =
        fs::absolute(operands.empty() ? PathFromNative(DefaultPluginPath()).parent_path().parent_path() / "demo"
                                      : PathFromNative(operands[0]))
            .make_preferred();
    const fs::path pluginFolder = folder / "plugin";
    const fs::path samples = folder / "samples";

    using namespace lumek::embedded;
    // These go to the samples folder, under the names that the steps use below. LUMEK.MET is kept
    // apart from them, because it has to lie beside the plug-in.
    const Sample sampleFiles[] = {
        {"layout.txt", demo_layout, demo_layout_size},      {"demo.D5", demo_d5, demo_d5_size},
        {"demo.D3", demo_d3, demo_d3_size},                  {"demo.D4", demo_d4, demo_d4_size},
        {"new-project.ui", demo_new_script, demo_new_script_size},
        {"edit-project.ui", demo_edit_script, demo_edit_script_size},
        {"run.ui", demo_run_script, demo_run_script_size},
        {"postproc.ui", demo_postproc_script, demo_postproc_script_size},
    };
    std::string error;
    bool samplesWritten = WriteSample(pluginFolder, {"LUMEK.MET", demo_export_template, demo_export_template_size}, error);
    // The && stops writing after the first failure, so error still describes that one when it is
    // reported.
    for (const Sample& sample : sampleFiles)
        samplesWritten = samplesWritten && WriteSample(samples, sample, error);
    if (!samplesWritten) {
        session.Report(error);
        return WorkFailed;
    }

    // The plug-in is loaded again from a copy in the folder that plays its directory, so that it
    // finds the sample LUMEK.MET beside itself.
    const std::string pluginPath = session.plugin->Path();
    // Both folders must be set before LoadPlugin, since the session's later work uses them.
    session.pluginFolder = NativeFromPath(pluginFolder);
    session.outputFolder = NativeFromPath(folder);
    if (!LoadPlugin(session, pluginPath, error)) {
        session.Report(error);
        return WorkFailed;
    }

    // Joining an empty name adds the trailing separator, so that s + "demo.D5" is a complete path.
    const std::string s = NativeFromPath(samples / "");
    // The order matters, because the steps share the session's current project: save needs the one
    // that new made, load reads the text that save wrote, and edit refuses to run without a
    // project. The stem of demo.D5 gives the time series its name, demo.pvd.
    const std::vector<Step> steps = {
        {"load the plug-in and read its registration table", {{"table"}}},
        {"new project (Specific, cross-sectional, saturated-unsaturated, solute variable-density, FishNet)",
         {{"new", "--script", s + "new-project.ui"}}},
        {"save the project text", {{"save", "demo-project.txt"}}},
        {"reopen the project text in a new record", {{"load", NativeFromPath(folder / "demo-project.txt")}}},
        {"edit the parameters once more", {{"edit", "--script", s + "edit-project.ui"}}},
        {"run: export the model input with the sample LUMEK.MET", {{"run", "--script", s + "run.ui"}}},
        {"FishNet mesh from the sample layout", {{"fishnet", s + "layout.txt"}}},
        {"results import of the sample run: a selection of periods and variables",
         {{"postproc", "--script", s + "postproc.ui", s + "demo.D5", "--vtk", NativeFromPath(folder)}}},
        {"expression functions",
         {{"call", "LUMEK_SetTemp", "2.5"},
          {"call", "LUMEK_GetTemp"},
          {"call", "LUMEK_InitArray", "3"},
          {"call", "LUMEK_ArraySet", "2", "7"},
          {"call", "LUMEK_ArrayGet", "2"},
          {"call", "LUMEK_GetDirectory"}}},
    };

    std::printf("demo: session in %s\n", NativeFromPath(folder).c_str());
    // The total time starts here, after the samples were written and the plug-in was loaded.
    const auto started = std::chrono::steady_clock::now();
    int failed = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        std::printf("\n[%zu/%zu] %s\n", i + 1, steps.size(), step.title.c_str());
        // Flushed so that the title is visible before a long step starts, also when the output
        // goes to a pipe or a file.
        std::fflush(stdout);
        // The host's calls and the list of files grow over the whole session. The sizes at the
        // start of the step mark where its own entries begin.
        const std::size_t firstCall = session.host.calls.size();
        const std::size_t firstFile = session.filesWritten.size();
        const auto stepStart = std::chrono::steady_clock::now();
        int rc = 0;
        // Each command runs with session.command set to its own registration; the demo's is put
        // back afterwards, also when a command failed.
        const RegisteredCommand* demo = session.command;
        for (const auto& command : step.commands) {
            session.command = FindCommand(command[0]);
            // The first word selects the command and the others become its arguments: {"call",
            // "LUMEK_ArraySet", "2", "7"} runs call with the last three.
            rc = session.command->function(session, std::vector<std::string>(command.begin() + 1, command.end()));
            std::fflush(stdout);
            // A failure skips the rest of this step only. The following steps still run, and the
            // step is counted once.
            if (rc != 0)
                break;
        }
        session.command = demo;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStart).count();
        std::string written;
        for (std::size_t f = firstFile; f < session.filesWritten.size(); ++f)
            written += (written.empty() ? "" : ", ") + NativeFromPath(PathFromNative(session.filesWritten[f]).filename());
        std::printf("  -> %s in %s ms; host calls: %s; written: %s\n", rc == 0 ? "done" : "FAILED",
                    lumek::FormatGeneral(ms, 3).c_str(), HostCallsSince(session.host, firstCall).c_str(),
                    written.empty() ? "nothing" : written.c_str());
        if (rc != 0)
            ++failed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("\nfiles written:\n");
    for (const auto& path : session.filesWritten)
        std::printf("  %s\n", path.c_str());
    std::string transcript;
    // The transcript covers the whole session, so it is written after the last step. Failing to
    // write it makes the demo fail too.
    if (session.WriteFile("demo-transcript.txt", session.host.Transcript(), &transcript))
        std::printf("  %s\n", transcript.c_str());
    else
        ++failed;
    if (failed == 0)
        std::printf("\ndemo: success: %zu steps in %s s\n", steps.size(), lumek::FormatGeneral(seconds, 3).c_str());
    else
        std::printf("\ndemo: FAILED: %d of %zu steps failed\n", failed, steps.size());
    return failed == 0 ? 0 : WorkFailed;
}

const CommandRegistration registration(
    "demo", "demo [FOLDER]", "run a whole session on built-in sample data",
    "  FOLDER   receives a copy of the plug-in, the sample files and UI scripts and everything the\n"
    "           host received (default: demo beside the build's bin folder); other files in it stay\n",
    Demo);

} // namespace
} // namespace standin
