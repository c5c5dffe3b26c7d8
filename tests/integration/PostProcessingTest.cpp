/*
 * Runs the post-processing import command from the plug-in's table, with a script playing the user
 * and a simulated host recording the calls it receives. File choices and the script must be in
 * place before the command is called, because the dialogs run inside that call. The tests then
 * compare the order of host calls, the dialog transcript and the messages, for a full import and
 * for runs that end early.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/TestFiles.h"
#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"
#include "support/User.h"

namespace {

using lumek::testing::User;
using results_test::TempFolder;

class PostProcessing : public ::testing::Test {
protected:
    void SetUp() override {
        host.Install();
        ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
        const ImportPIEDescriptor* entry = plugin.ImportCommand("Lumek Post Proc...");
        ASSERT_NE(entry, nullptr);
        command = reinterpret_cast<PostProcessingCommandCallback>(entry->callback);
    }
    // Lists the recorded calls in order, so that a comparison catches a missing, extra or
    // misplaced call.
    std::vector<int> Ordinals() const {
        std::vector<int> ordinals;
        for (const auto& call : host.calls)
            ordinals.push_back(call.ordinal);
        return ordinals;
    }

    // Members are destroyed in reverse order, so the host outlives the plug-in library that calls
    // it.
    standin::SimulatedHost host;
    standin::PluginLibrary plugin{LUMEK_PLUGIN_PATH};
    PostProcessingCommandCallback command = nullptr;
    TempFolder folder;
};

TEST_F(PostProcessing, WholeImportWithCellAndHeaderClicks) {
    host.fileChoices.push_back(folder.CopyRun("heat"));
    User user("header IDC_RESULTS_LIST 1\n"     // Pressure, both periods
              "cell IDC_RESULTS_LIST 1 4\n"     // Velocity, second period
              "ok\n");
    command(host.Handle(), "C:\\runs\\heat.D5");
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
    EXPECT_EQ(user.Transcript(), "ui dialog opened \"Select LUMEK results to visualize\" (template 129)\n"
                                 "ui line 1: header IDC_RESULTS_LIST 1\n"
                                 "ui line 2: cell IDC_RESULTS_LIST 1 4\n"
                                 "ui line 3: ok\n"
                                 "ui dialog \"Select LUMEK results to visualize\" closed with OK\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 41, 40, 41, 53, 54, 40, 41, 43}));
    EXPECT_EQ(host.calls[0].arguments[2], "C:\\runs\\heat.D5");
    // The first argument is compared with itself, so only the others are tested. The 2 before the
    // names is the number of data sets, one for each period.
    EXPECT_EQ(host.CallsOf(53)[0]->arguments,
              std::vector<std::string>({host.CallsOf(53)[0]->arguments[0], "6", "4", "2", "Period 5 Pressure",
                                        "Period 15 Pressure"}));
    // One velocity cell becomes two data sets, its X and Y components, yet the chart checked below
    // has a single title for both.
    EXPECT_EQ(host.CallsOf(54)[0]->arguments,
              std::vector<std::string>({host.CallsOf(54)[0]->arguments[0], "2", "2", "Period 15 XVelocity",
                                        "Period 15 YVelocity"}));
    const auto& sets = host.FindLayerByName("D3 Data")->meshImports.at(0).dataSets;
    EXPECT_DOUBLE_EQ(sets.at(1).values.at(0), 9811.0);
    const std::string charts = host.CallsOf(43)[0]->arguments[1];
    EXPECT_EQ(charts.rfind("*\nContours Chart:{", 0), 0u);
    EXPECT_NE(charts.find("Head Title: \"Period 15 Velocity\""), std::string::npos);
}

TEST_F(PostProcessing, CancelledSelectionImportsNothing) {
    host.fileChoices.push_back(folder.CopyRun("dam"));
    // Something is selected before the cancel, so the test shows that a selection is dropped and
    // not imported.
    User user("header IDC_RESULTS_LIST 4\ncancel\n");
    command(host.Handle(), "");
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
    EXPECT_EQ(user.TranscriptLines().back(), "ui dialog \"Select LUMEK results to visualize\" closed with Cancel");
    EXPECT_EQ(Ordinals(), std::vector<int>({31}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PostProcessing, CancelledFileChoiceShowsNothing) {
    // A user without a script still keeps a transcript; if it stays empty, no dialog was opened.
    User user;
    command(host.Handle(), "");
    EXPECT_EQ(Ordinals(), std::vector<int>({31}));
    EXPECT_TRUE(user.TranscriptLines().empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PostProcessing, MissingD4FileEndsBeforeTheDialog) {
    const std::string d5 = folder.CopyRun("dam");
    // The host hands over just the D5 path, so the command has to look for the D4 file itself.
    // With that file gone it shows the message and never opens the selection dialog.
    std::filesystem::remove(folder.Path("run.D4"));
    host.fileChoices.push_back(d5);
    User user;
    command(host.Handle(), "");
    EXPECT_TRUE(user.TranscriptLines().empty());
    EXPECT_EQ(host.messages, std::vector<std::string>({"Couldn't parse header of D4 file."}));
}

} // namespace
