/*
 * Drives OpenResultFiles and ReadResultData through a simulated host that supplies the chosen file
 * and collects the calls and messages. Most tests copy a fixture run into a temporary folder,
 * change some lines of its D5, D3 or D4 file, queue the copy as the host's file choice and compare
 * the outcome and the message text. Reading is tested only after an opening that returned Ready,
 * because it works on the readers which the opening left in ResultFiles. The tables damage several
 * files at once where they need to show which check comes first.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/ResultFiles.h"
#include "results/TestFiles.h"
#include "simhost/SimulatedHost.h"

namespace {

using lumek::results::OpenOutcome;
using lumek::results::OpenResultFiles;
using lumek::results::ReadResultData;
using lumek::results::ResultFiles;
using lumek::results::SiblingPath;
using results_test::ReadLines;
using results_test::TempFolder;

// SiblingPath swaps the final character whatever the extension is, so "dam.txt" leads to "dam.tx3"
// and not to a ".D3" file. The case of the rest is kept, and an empty path comes back empty, as
// there is no character to replace.
TEST(ResultFileNames, LastCharacterReplaced) {
    EXPECT_EQ(SiblingPath("C:\\runs\\dam.D5", '3'), "C:\\runs\\dam.D3");
    EXPECT_EQ(SiblingPath("C:\\runs\\dam.D5", '4'), "C:\\runs\\dam.D4");
    EXPECT_EQ(SiblingPath("dam.d5", '3'), "dam.d3");
    EXPECT_EQ(SiblingPath("dam.txt", '3'), "dam.tx3");
    EXPECT_EQ(SiblingPath("dam.txt", '4'), "dam.tx4");
    EXPECT_EQ(SiblingPath("", '3'), "");
}

class ResultFilesTest : public ::testing::Test {
protected:
    // The host has to be in place before a test body calls OpenResultFiles.
    void SetUp() override { host.Install(); }

    // Copies the run stem under the name "run" with the given changes and opens it.
    OpenOutcome Open(const std::string& stem, const std::function<void(std::vector<std::string>&)>& d5 = {},
                     const std::function<void(std::vector<std::string>&)>& d3 = {},
                     const std::function<void(std::vector<std::string>&)>& d4 = {}) {
        const std::string path = folder.CopyRun(stem);
        // Pointers to the functions avoid copying them. Each entry touches a different file, so
        // their order has no effect on the result.
        const std::pair<const char*, const std::function<void(std::vector<std::string>&)>*> changes[] = {
            {".D5", &d5}, {".D3", &d3}, {".D4", &d4}};
        for (const auto& [extension, change] : changes) {
            // An empty std::function means "leave this file as copied"; calling it would throw
            // std::bad_function_call.
            if (!*change)
                continue;
            auto lines = ReadLines(folder.Path(std::string("run") + extension));
            (*change)(lines);
            folder.WriteLines(std::string("run") + extension, lines);
        }
        // The choice must be queued before the opening asks for it; with nothing queued the host
        // acts like a user who cancels.
        host.fileChoices.push_back(path);
        // The start path is only handed on to the file dialog as its third argument. The file that
        // is opened is the one queued above.
        return OpenResultFiles(host.Handle(), "C:\\start\\here.D5", *files);
    }

    standin::SimulatedHost host;
    TempFolder folder;
    // Held by pointer so that the table tests can start each row with a new ResultFiles.
    std::unique_ptr<ResultFiles> files = std::make_unique<ResultFiles>();
};

TEST_F(ResultFilesTest, AsksForTheD5FileWithItsArguments) {
    // ASSERT stops the test here on failure, since d3 and d4 are dereferenced below.
    ASSERT_EQ(Open("dam"), OpenOutcome::Ready);
    ASSERT_EQ(host.calls.size(), 1u);
    const auto& call = host.calls[0];
    EXPECT_EQ(call.ordinal, 31);
    EXPECT_EQ(call.handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
    // The simulated host records arguments as text, so numbers are compared as strings. The third
    // one is the start path given by Open.
    EXPECT_EQ(call.arguments, std::vector<std::string>({"Please select D5 file:", "0", "C:\\start\\here.D5", "0",
                                                        "255", "*.D5", "LUMEK D5 file (*.D5)", "1413830740"}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(files->d3->PeriodCount(), 3);
    EXPECT_EQ(files->d4->PeriodCount(), 3);
}

TEST_F(ResultFilesTest, CancelledChoiceEndsWithoutMessage) {
    // No choice is queued. The null start path must reach the dialog as an empty string, which the
    // last check of this test confirms.
    EXPECT_EQ(OpenResultFiles(host.Handle(), nullptr, *files), OpenOutcome::Cancelled);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].arguments[2], "");
}

TEST_F(ResultFilesTest, OtherExtensionsLeadToTheirSiblings) {
    for (const char* extension : {".txt", ".tx3", ".tx4"}) {
        // The fourth character picks the source: ".txt" gets the contents of the D5 file, ".tx3"
        // those of D3 and ".tx4" those of D4. These are the names SiblingPath derives from
        // "dam.txt".
        const char* from = extension[3] == 't' ? ".D5" : extension[3] == '3' ? ".D3" : ".D4";
        folder.Write(std::string("dam") + extension, results_test::ReadText(results_test::FixturePath(std::string("dam") + from)));
    }
    host.fileChoices.push_back(folder.Path("dam.txt"));
    EXPECT_EQ(OpenResultFiles(host.Handle(), "", *files), OpenOutcome::Ready);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ResultFilesTest, VariableNamesComeFromLines1And14) {
    const struct {
        const char* name;
        const char* stem;
        std::function<void(std::vector<std::string>&)> d5;
        const char *first, *second;
    } runs[] = {
        {"solute, no gravity", "dam", {}, "Head", "Concentration"},
        {"energy, gravity", "heat", {}, "Pressure", "Temperature"},
        {"gravity in x", "dam", [](auto& l) { l[13] = "       1.0       0.0"; }, "Pressure", "Concentration"},
        {"energy without gravity", "dam", [](auto& l) { l[0] = "LUMEK ENERGY TRANSPORT"; }, "Head", "Temperature"},
        {"first 12 characters only", "dam", [](auto& l) { l[0] = "LUMEK ENERG"; }, "Head", "Concentration"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        files = std::make_unique<ResultFiles>();
        // Open copies the run afresh, so the changes of one row do not reach the next.
        ASSERT_EQ(Open(run.stem, run.d5), OpenOutcome::Ready);
        EXPECT_EQ(files->d3->VariableName(0), run.first);
        EXPECT_EQ(files->d3->VariableName(1), run.second);
    }
}

using Change = std::function<void(std::vector<std::string>&)>;

// Rows also damage the files that are checked later. In the first row all three files are broken,
// yet only the D5 message may appear, which fixes the order D5, D3 header, D4 header, period
// counts.
TEST_F(ResultFilesTest, OpeningMessagesInTheOrderOfTheChecks) {
    const Change brokenD5 = [](auto& l) { l[17].replace(0, 5, "    9"); };
    const Change missing = [](auto& l) { l.clear(); };
    const Change brokenHeader = [](auto& l) { l[4] = "   3"; };
    // The header stays valid but says 2 periods where the D3 file has 3. The three periods in the
    // body of the D4 file are not looked at during opening.
    const Change twoPeriods = [](auto& l) { l[4] = "## 2"; };
    const struct {
        const char* name;
        Change d5, d3, d4;
        const char* message;
    } cases[] = {
        {"D5", brokenD5, brokenHeader, brokenHeader, "Couldn't parse D5 file. Import aborted."},
        {"D3 header", {}, brokenHeader, brokenHeader, "Couldn't parse header of D3 file."},
        {"empty D3", {}, missing, {}, "Couldn't parse header of D3 file."},
        {"D4 header", {}, {}, brokenHeader, "Couldn't parse header of D4 file."},
        {"period counts", {}, {}, twoPeriods,
         "Number of periods in D3 file differs from the number of periods in D4 file. Import aborted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by all rows, so old messages would otherwise spoil the exact
        // comparison below.
        host.messages.clear();
        files = std::make_unique<ResultFiles>();
        EXPECT_EQ(Open("dam", c.d5, c.d3, c.d4), OpenOutcome::Failed);
        EXPECT_EQ(host.messages, std::vector<std::string>({c.message}));
    }
}

TEST_F(ResultFilesTest, MissingD3File) {
    const std::string path = folder.CopyRun("dam");
    // The file is removed after the copy and before the opening; a missing D3 file gives the same
    // message as an unreadable header.
    std::filesystem::remove(folder.Path("run.D3"));
    host.fileChoices.push_back(path);
    EXPECT_EQ(OpenResultFiles(host.Handle(), "", *files), OpenOutcome::Failed);
    EXPECT_EQ(host.messages, std::vector<std::string>({"Couldn't parse header of D3 file."}));
}

// The order is D3 data, node count, D4 data, element count. The "node count" row breaks the D4
// data as well, to show that the count is compared before the D4 values are read.
TEST_F(ResultFilesTest, ReadingMessagesInTheOrderOfTheChecks) {
    const Change brokenD3Data = [](auto& l) { l[12] = "  1  x"; };
    const Change brokenD4Data = [](auto& l) { l[7] = "  1  x"; };
    // Node 6 (D3) and element 2 (D4) taken out of every period.
    const Change fiveNodes = [](auto& l) {
        // The count is lowered together with the lines, so the D3 file stays consistent in itself
        // and only the comparison with the 6 nodes of the D5 file fails.
        l[3] = "##     5 Nodes";
        // Erasing from the back keeps the remaining indexes valid. Erasing 17 first would move
        // node 6 of the second period from 27 to 26.
        for (std::size_t line : {37u, 27u, 17u})
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(line));
    };
    const Change oneElement = [](auto& l) {
        l[3] = "##     1 Elements";
        // Periods are 6 lines apart here, and again the last one goes first so that the others do
        // not shift.
        for (std::size_t line : {20u, 14u, 8u})
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(line));
    };
    const struct {
        const char* name;
        Change d3, d4;
        const char* message; // none: ReadResultData succeeds
    } cases[] = {
        {"intact", {}, {}, nullptr},
        {"D3 data", brokenD3Data, brokenD4Data, "Couldn't parse required variables from D3 file."},
        {"node count", fiveNodes, brokenD4Data, "Number of nodes in D5 files differs from the number of nodes in D3 file."},
        {"D4 data", {}, brokenD4Data, "Couldn't parse requested variables from D4 file."},
        {"element count", {}, oneElement,
         "Number of elements in D5 files differs from the number of elements in D4 file."},
        // Headers that promise more than the files hold (a run that stopped early) pass the
        // opening checks; the shortage shows when the values are read.
        {"D3 promising more nodes than it holds", [](auto& l) { l[3] = "##  1000 Nodes"; }, {},
         "Couldn't parse required variables from D3 file."},
        {"D3 with a negative node count", [](auto& l) { l[3] = "##    -6 Nodes"; }, {},
         "Couldn't parse required variables from D3 file."},
        {"D4 promising more elements than it holds", {}, [](auto& l) { l[3] = "##  1000 Elements"; },
         "Couldn't parse requested variables from D4 file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        files = std::make_unique<ResultFiles>();
        // Damaged data must not hinder the opening, which looks only at the headers of the D3 and
        // D4 files.
        ASSERT_EQ(Open("dam", {}, c.d3, c.d4), OpenOutcome::Ready);
        EXPECT_EQ(ReadResultData(host.Handle(), *files), c.message == nullptr);
        EXPECT_EQ(host.messages, c.message ? std::vector<std::string>({c.message}) : std::vector<std::string>());
    }
}

} // namespace
