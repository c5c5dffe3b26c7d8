// Two results imports in one lumek-host session: the second finds the charts layer of the first,
// and the host asks whether to clear it. A UI script answers the question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "integration/HostProgram.h"

#if !defined(_WIN32)

namespace {

namespace fs = std::filesystem;

const std::string Question = "The Maps Layer \\\"LUMEK Post Processing Charts\\\" already exist. Do you want to "
                             "clear its content? Click Ok to clear, Cancel to add new Charts to layer.";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

class HostQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("lumek-host-question-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs "postproc" twice on the dam run, each with the selection script and the lines given.
    lumek::testing::RunResult Session(const std::string& firstLines, const std::string& secondLines) {
        fs::remove_all(folder / "out");
        const std::string selection = ReadFile(fs::path(LUMEK_FIXTURES_DIR) / "results" / "dam-select.ui");
        std::ofstream(folder / "first.ui") << selection << firstLines;
        std::ofstream(folder / "second.ui") << selection << secondLines;
        const std::string run = std::string(LUMEK_FIXTURES_DIR) + "/results/dam.D5";
        const std::string command = std::string("'") + LUMEK_HOST_PATH + "' --out '" + (folder / "out").string() +
                                    "' postproc --script '" + (folder / "first.ui").string() + "' '" + run +
                                    "' -- postproc --script '" + (folder / "second.ui").string() + "' '" + run +
                                    "' 2>&1";
        return lumek::testing::RunProgram(command);
    }

    fs::path folder;
};

TEST_F(HostQuestion, TheScriptAnswersWhetherTheChartsLayerIsCleared) {
    struct Case {
        const char* name;
        std::string first, second; // lines after the selection of each import's script
        int exitCode;              // 1: a script has a failure
        std::size_t imports;       // 1: the session ends after the first
        std::size_t chartTexts;    // in the charts layer at the end
        bool cleared;
    };
    const Case cases[] = {
        {"OK", "", "question ok\n", 0, 2, 1, true},
        {"Cancel", "", "question cancel\n", 0, 2, 2, false},
        {"no answer in the script: OK", "", "", 0, 2, 1, true},
        {"Cancel of the question asked", "", "question cancel \"" + Question + "\"\n", 0, 2, 2, false},
        {"Cancel of another question", "", "question cancel \"Clear it?\"\n", 1, 2, 2, false},
        {"neither ok nor cancel: the host's OK", "", "question maybe\n", 1, 2, 1, true},
        {"no question in the first import", "question cancel\n", "", 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lumek::testing::RunResult result = Session(c.first, c.second);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        const std::string charts = ReadFile(folder / "out" / "postproc-charts.txt");
        EXPECT_EQ(Count(charts, "*\nContours Chart:"), c.chartTexts) << charts;
        const std::string transcript = ReadFile(folder / "out" / "postproc-transcript.txt");
        EXPECT_EQ(Count(transcript, "HostAskOkCancel"), c.imports - 1);
        EXPECT_EQ(Count(transcript, "HostClearLayer"), c.cleared ? 1u : 0u);
        // Each import lists the files it wrote, and only those.
        EXPECT_EQ(Count(result.output, "written: " + (folder / "out" / "postproc-charts.txt").string() + "\n"),
                  c.imports)
            << result.output;
    }
}

} // namespace

#endif
