// Two results imports in one lumek-host session: the second finds the charts layer of the first,
// and the host asks whether to clear it. A UI script answers the question.
#include <gtest/gtest.h>

#include <string>

#include "integration/HostProgram.h"
#include "results/TestFiles.h"

#if !defined(_WIN32)

namespace {

using results_test::FixturePath;
using results_test::ReadText;

const std::string Question = "The Maps Layer \\\"LUMEK Post Processing Charts\\\" already exist. Do you want to "
                             "clear its content? Click Ok to clear, Cancel to add new Charts to layer.";

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// Runs "postproc" twice on the dam run in one session, each with the selection script followed
// by the lines given; what the host received goes to folder's "out".
lumek::testing::RunResult Session(const results_test::TempFolder& folder, const std::string& firstLines,
                                  const std::string& secondLines) {
    const std::string selection = ReadText(FixturePath("dam-select.ui"));
    const std::string first = folder.Write("first.ui", selection + firstLines);
    const std::string second = folder.Write("second.ui", selection + secondLines);
    const std::string run = FixturePath("dam.D5");
    return lumek::testing::RunProgram(std::string("'") + LUMEK_HOST_PATH + "' --out '" + folder.Path("out") +
                                      "' postproc --script '" + first + "' '" + run + "' -- postproc --script '" +
                                      second + "' '" + run + "' 2>&1");
}

TEST(HostQuestion, TheScriptAnswersWhetherTheChartsLayerIsCleared) {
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
        const results_test::TempFolder folder;
        const lumek::testing::RunResult result = Session(folder, c.first, c.second);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        const std::string charts = ReadText(folder.Path("out/postproc-charts.txt"));
        EXPECT_EQ(Count(charts, "*\nContours Chart:"), c.chartTexts) << charts;
        const std::string transcript = ReadText(folder.Path("out/postproc-transcript.txt"));
        EXPECT_EQ(Count(transcript, "HostAskOkCancel"), c.imports - 1);
        EXPECT_EQ(Count(transcript, "HostClearLayer"), c.cleared ? 1u : 0u);
        // Each import lists the files it wrote, and only those.
        EXPECT_EQ(Count(result.output, "written: " + folder.Path("out/postproc-charts.txt") + "\n"), c.imports)
            << result.output;
    }
}

} // namespace

#endif
