/*
 * Runs the plug-in's post-processing import from the file choice to the finished layers, with a
 * simulated host and a scripted dialog user. The host records each call with its ordinal and
 * arguments, and the tests compare that sequence to see how far an import got. Result files are
 * copied to a temporary folder, so a test can remove one of them. The file choice and the user's
 * steps have to be set up before the command is called.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/driver/DialogDriver.h"
#include "results/DialogUser.h"
#include "results/TestFiles.h"
#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"

namespace {

using lumek::dialog::DialogView;
using results_test::TempFolder;

constexpr int ResultsList = 1001;

using User = results_test::DialogUser;

class PostProcessing : public ::testing::Test {
protected:
    void SetUp() override {
        host.Install();
        ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
        const ImportPIEDescriptor* entry = plugin.ImportCommand("Lumek Post Proc...");
        ASSERT_NE(entry, nullptr);
        // The table stores the callback under a general type; it has to be cast to the real
        // signature before it can be called with a handle and a path.
        command = reinterpret_cast<PostProcessingCommandCallback>(entry->callback);
    }
    // Reduces the recorded calls to their order, so one comparison catches missing, extra and
    // misplaced calls.
    std::vector<int> Ordinals() const {
        std::vector<int> ordinals;
        for (const auto& call : host.calls)
            ordinals.push_back(call.ordinal);
        return ordinals;
    }

    standin::SimulatedHost host;
    standin::PluginLibrary plugin{LUMEK_PLUGIN_PATH};
    PostProcessingCommandCallback command = nullptr;
    TempFolder folder;
};

TEST_F(PostProcessing, WholeImportWithCellAndHeaderClicks) {
    // The queued path is what the host returns as the user's choice, whatever path the command was
    // given.
    host.fileChoices.push_back(folder.CopyRun("heat"));
    User user({[](DialogView& v) { v.ClickListHeader(ResultsList, 1); },   // Pressure, both periods
               [](DialogView& v) { v.ClickListCell(ResultsList, 1, 4); },  // Velocity, second period
               [](DialogView& v) { v.PressOk(); }});
    command(host.Handle(), "C:\\runs\\heat.D5");
    EXPECT_EQ(user.opened, std::vector<std::string>({"Select LUMEK results to visualize"}));
    EXPECT_EQ(user.results, std::vector<int>({1}));
    EXPECT_TRUE(host.messages.empty());
    // 31 is the file choice, 53 brings in the pressures, 54 the velocity components, and 43
    // carries the chart text. An import that stops early ends this sequence after 31.
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 41, 40, 41, 53, 54, 40, 41, 43}));
    // The path given to the command is passed on to the file choice.
    EXPECT_EQ(host.calls[0].arguments[2], "C:\\runs\\heat.D5");
    // The first argument is compared with itself, which leaves its value open. The header click
    // selected Pressure for both periods, so two titles follow.
    EXPECT_EQ(host.CallsOf(53)[0]->arguments,
              std::vector<std::string>({host.CallsOf(53)[0]->arguments[0], "6", "4", "2", "Period 5 Pressure",
                                        "Period 15 Pressure"}));
    EXPECT_EQ(host.CallsOf(54)[0]->arguments,
              std::vector<std::string>({host.CallsOf(54)[0]->arguments[0], "2", "2", "Period 15 XVelocity",
                                        "Period 15 YVelocity"}));
    const auto& sets = host.FindLayerByName("D3 Data")->meshImports.at(0).dataSets;
    EXPECT_DOUBLE_EQ(sets.at(1).values.at(0), 9811.0);
    const std::string charts = host.CallsOf(43)[0]->arguments[1];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(charts.rfind("*\nContours Chart:{", 0), 0u);
    EXPECT_NE(charts.find("Head Title: \"Period 15 Velocity\""), std::string::npos);
}

TEST_F(PostProcessing, CancelledSelectionImportsNothing) {
    host.fileChoices.push_back(folder.CopyRun("dam"));
    User user({[](DialogView& v) { v.ClickListHeader(ResultsList, 4); }, [](DialogView& v) { v.PressCancel(); }});
    command(host.Handle(), "");
    // The dialog ends with 2 when cancelled and with 1 after OK.
    EXPECT_EQ(user.results, std::vector<int>({2}));
    EXPECT_EQ(Ordinals(), std::vector<int>({31}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PostProcessing, CancelledFileChoiceShowsNothing) {
    User user;
    // No file choice was queued, which the host treats as a cancelled choice.
    command(host.Handle(), "");
    EXPECT_EQ(Ordinals(), std::vector<int>({31}));
    EXPECT_TRUE(user.opened.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PostProcessing, MissingD4FileEndsBeforeTheDialog) {
    const std::string d5 = folder.CopyRun("dam");
    // The D5 file stays and is still chosen; the import also needs the D4 file beside it and
    // reports its absence before opening the dialog.
    std::filesystem::remove(folder.Path("run.D4"));
    host.fileChoices.push_back(d5);
    User user;
    command(host.Handle(), "");
    EXPECT_TRUE(user.opened.empty());
    EXPECT_EQ(host.messages, std::vector<std::string>({"Couldn't parse header of D4 file."}));
}

} // namespace
