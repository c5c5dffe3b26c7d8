// Each scenario runs the same lumek-host commands and UI scripts twice: with the Linux plug-in,
// whose dialogs are the headless backend's, and with the Windows plug-in under Wine, whose dialogs
// are real windows played by the Win32 driver. The transcripts must agree line by line once the
// differences that say nothing about the dialogs are taken out: the host's turns (one per action
// headless, one per dispatched message on real windows), the addresses of layers and of the
// project record, and the folder the run works in.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Scenario {
    const char* name;
    std::vector<std::string> commands; // after --folder and --out; paths relative to the sources
    std::vector<std::string> transcripts;
};

const Scenario Scenarios[] = {
    {"NewProjectEveryPage",
     {"new", "--script", "docs/scripts/new-project-pages.ui"},
     {"new-transcript.txt"}},
    {"NewProjectDefaultAnswers", {"new"}, {"new-transcript.txt"}},
    {"DemoNewEditRun",
     {"new", "--script", "standin/samples/demo/new-project.ui", "--", "edit", "--script",
      "standin/samples/demo/edit-project.ui", "--", "run", "--script", "standin/samples/demo/run.ui"},
     {"new-transcript.txt", "edit-transcript.txt", "run-transcript.txt"}},
    {"RunCreateOnly",
     {"load", "standin/samples/run/project.txt", "--", "run", "--script", "standin/samples/run/create-only.txt"},
     {"run-transcript.txt"}},
    {"ConfigurationClosed",
     {"new", "--script", "tests/win32_conformance/scripts/closed-configuration.ui"},
     {"new-transcript.txt"}},
    {"RefusedIntegerThenEscape",
     {"new", "--script", "tests/win32_conformance/scripts/refused-integer-then-escape.ui"},
     {"new-transcript.txt"}},
    {"RunEditThenCancel",
     {"load", "standin/samples/run/project.txt", "--", "run", "--script",
      "tests/win32_conformance/scripts/run-edit-then-cancel.ui"},
     {"run-transcript.txt"}},
    {"ResultsHeaderClicks",
     {"postproc", "standin/samples/demo-run/demo.D5", "--select", "all", "--summary"},
     {"postproc-transcript.txt"}},
    {"ResultsOverlayCleared",
     {"postproc", "standin/samples/demo-run/demo.D5", "--select", "none", "--no-overlay", "--summary"},
     {"postproc-transcript.txt"}},
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The first quoted argument of a host line, replaced by a placeholder.
std::string WithoutFirstArgument(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos)
        return line;
    return line.substr(0, open) + "\"<address>\"" + line.substr(close + 1);
}

std::vector<std::string> Normalised(std::string text, const fs::path& work) {
    ReplaceAll(text, "\r\n", "\n");
    for (std::string root : {"Z:" + work.string(), work.string()}) {
        ReplaceAll(text, root, "<work>");
        std::string backslashed = root;
        for (char& c : backslashed)
            if (c == '/')
                c = '\\';
        ReplaceAll(text, backslashed, "<work>");
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (StartsWith(line, "host 3 HostYield "))
            continue;
        // Layer handles are addresses of the host's layers; the project record's is an address too.
        for (const char* operation : {"HostGetContours", "HostClearLayer", "HostAddMapObjects",
                                      "HostImportMeshValues", "HostImportPointValues"})
            if (line.find(std::string(" ") + operation + " handle=") != std::string::npos)
                line = WithoutFirstArgument(line);
        if (line.find(" HostGetProjectData ") != std::string::npos && line.find(" -> ") != std::string::npos)
            line = line.substr(0, line.find(" -> ")) + " -> <address>";
        lines.push_back(line);
    }
    return lines;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string CommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words)
        line += Quoted(word) + " ";
    return line;
}

// Runs one side; the standard output and error go to a file of the output folder. The folder that
// plays the plug-in's directory stays from an earlier run, with its copy of the plug-in, which
// lumek-host replaces.
int RunSide(const std::string& program, const std::vector<std::string>& wrapper, const std::string& pathPrefix,
            const fs::path& side, const Scenario& scenario) {
    fs::remove_all(side / "out");
    fs::create_directories(side / "folder");
    fs::create_directories(side / "out");
    fs::copy_file(fs::path(LUMEK_SOURCE_DIR) / "standin/samples/LUMEK.MET", side / "folder/LUMEK.MET",
                  fs::copy_options::overwrite_existing);
    std::vector<std::string> words = wrapper;
    words.push_back(program);
    words.push_back("--folder");
    words.push_back(pathPrefix + (side / "folder").string());
    words.push_back("--out");
    words.push_back(pathPrefix + (side / "out").string());
    words.insert(words.end(), scenario.commands.begin(), scenario.commands.end());
    const std::string line = "cd " + Quoted(LUMEK_SOURCE_DIR) + " && " + CommandLine(words) + " >" +
                             Quoted((side / "output.txt").string()) + " 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The words that run a Windows program under Wine on a display of its own. One program at a time:
// the prefix's server serves one display, and a program started for another display would end it
// (the lock is not handed down to the server, which outlives the program).
std::vector<std::string> UnderWine() {
    const std::string prefix = (fs::path(LUMEK_CONFORMANCE_WORK_DIR) / "wineprefix").string();
    return {"flock", "-o", prefix + ".run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "bash",
            std::string(LUMEK_SOURCE_DIR) + "/scripts/wine-run.sh", "--prefix", prefix};
}

class BackendConformance : public testing::TestWithParam<Scenario> {
protected:
    void SetUp() override {
        const char* bin = std::getenv("LUMEK_WINDOWS_BIN_DIR");
        windowsBin_ = bin && *bin ? fs::path(bin) : fs::path(LUMEK_WINDOWS_BIN_DIR);
        const fs::path plugin = windowsBin_ / "LUMEK.DLL";
        if (!fs::exists(windowsBin_ / "lumek-host.exe") || !fs::exists(plugin))
            GTEST_SKIP() << "no Windows build in " << windowsBin_ << " (build the \"windows\" preset, or set "
                         << "LUMEK_WINDOWS_BIN_DIR)";
        if (ReadFile(plugin).find("CreateDialogIndirectParamA") == std::string::npos)
            GTEST_SKIP() << plugin << " has the headless dialog backend: its dialogs are no real windows "
                         << "(configure the Windows build with -DLUMEK_DIALOG_BACKEND=win32)";
        if (std::system("command -v wine >/dev/null && command -v xvfb-run >/dev/null && command -v flock >/dev/null") != 0)
            GTEST_SKIP() << "Wine, xvfb-run or flock is not installed";
    }

    fs::path windowsBin_;
};

TEST_P(BackendConformance, TranscriptsAgree) {
    const Scenario& scenario = GetParam();
    const fs::path work = fs::path(LUMEK_CONFORMANCE_WORK_DIR) / scenario.name;
    const fs::path headless = work / "headless";
    const fs::path win32 = work / "win32";
    const int headlessStatus = RunSide(LUMEK_HOST_PATH, {}, "", headless, scenario);
    const int win32Status = RunSide((windowsBin_ / "lumek-host.exe").string(), UnderWine(), "Z:", win32, scenario);
    // A scenario whose script fails headless compares nothing worth comparing.
    ASSERT_EQ(headlessStatus, 0) << ReadFile(headless / "output.txt");
    EXPECT_EQ(win32Status, 0) << "outputs in " << work;
    for (const std::string& name : scenario.transcripts) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(headless / "out" / name)) << "headless side wrote no " << name;
        ASSERT_TRUE(fs::exists(win32 / "out" / name))
            << "win32 side wrote no " << name << ": " << ReadFile(win32 / "output.txt");
        const auto expected = Normalised(ReadFile(headless / "out" / name), headless);
        const auto found = Normalised(ReadFile(win32 / "out" / name), win32);
        std::size_t line = 0;
        while (line < expected.size() && line < found.size() && expected[line] == found[line])
            ++line;
        if (line < expected.size() || line < found.size())
            ADD_FAILURE() << "first difference at line " << line + 1 << "\n  headless: "
                          << (line < expected.size() ? expected[line] : "(end)")
                          << "\n  win32:    " << (line < found.size() ? found[line] : "(end)");
    }
}

int HostTurns(const fs::path& transcript) {
    int turns = 0;
    std::istringstream in(ReadFile(transcript));
    for (std::string line; std::getline(in, line);)
        turns += StartsWith(line, "host 3 HostYield ") ? 1 : 0;
    return turns;
}

int ScriptActions(const fs::path& transcript) {
    int actions = 0;
    std::istringstream in(ReadFile(transcript));
    for (std::string line; std::getline(in, line);)
        actions += line.find("ui line ") != std::string::npos && line.find(": dialog \"") == std::string::npos ? 1 : 0;
    return actions;
}

// On real windows the new-project dialogs give the host a turn after every message they
// dispatch, more than one per action; the parameter sheet of edit-project gives none. The
// transcripts of one session grow from command to command.
TEST_F(BackendConformance, HostTurnsOnRealWindows) {
    const Scenario scenario{"HostTurns",
                            {"new", "--script", "standin/samples/demo/new-project.ui", "--", "edit", "--script",
                             "standin/samples/demo/edit-project.ui"},
                            {}};
    const fs::path side = fs::path(LUMEK_CONFORMANCE_WORK_DIR) / scenario.name;
    ASSERT_EQ(RunSide((windowsBin_ / "lumek-host.exe").string(), UnderWine(), "Z:", side, scenario), 0)
        << ReadFile(side / "output.txt");
    const fs::path created = side / "out/new-transcript.txt";
    const fs::path edited = side / "out/edit-transcript.txt";
    EXPECT_GT(HostTurns(created), ScriptActions(created));
    EXPECT_EQ(HostTurns(edited), HostTurns(created)) << "the host had turns while the sheet of edit-project was open";
    EXPECT_GT(ScriptActions(edited), ScriptActions(created)) << "edit-project performed no script line";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BackendConformance, testing::ValuesIn(Scenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

} // namespace
