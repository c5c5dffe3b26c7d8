/*
 * Drives the plug-in's export command through its registered descriptors, as a host would, and
 * checks the text that comes back. A test opens a project by having the plug-in load it from text,
 * then Run plays scripted user steps against the dialogs while the command's callback executes.
 * The record belongs to the plug-in but is shared with the simulated host, which may close it
 * during a run, so the fixture compares the two pointers before releasing it. Saving the project
 * before and after a run shows whether the run changed it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "integration/PluginCopy.h"
#include "project/ProjectData.h"
#include "run/RunDialogIds.h"
#include "run/SampleProject.h"
#include "simhost/SimulatedHost.h"
#include "support/User.h"

namespace lumek {
namespace {

namespace fs = std::filesystem;
using testing::User;

// Binary mode keeps line ends as they are, so texts can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string Fixture(const std::string& name) { return ReadFile(fs::path(LUMEK_FIXTURES_DIR) / "run" / name); }

// Tests that need the template copy it into the plug-in's folder themselves; one test leaves it
// out to get the alert.
const fs::path SampleTemplate = fs::path(LUMEK_SOURCE_DIR) / "standin" / "samples" / "LUMEK.MET";

class RunThroughTheTable : public ::testing::Test {
protected:
    void SetUp() override {
        host.Install();
        ASSERT_TRUE(plugin.Library().Loaded()) << plugin.Library().Error();
        projectType = plugin.Library().Project();
        host.projectType = projectType;
        command = plugin.Library().ExportCommand();
        ASSERT_NE(projectType, nullptr);
        ASSERT_NE(command, nullptr);
        ASSERT_NE(command->callback, nullptr);
    }
    // This also runs after a failed SetUp, when projectType may be null; record is still null
    // then, so the condition stops before the call.
    void TearDown() override {
        // Unless the host has closed it meanwhile.
        if (record != nullptr && host.projectData == record)
            projectType->releaseProject(nullptr, record);
    }

    // The project as the host has it: reopened by the plug-in from the text of values.
    void Open(const CProjectData& values) {
        // The values are written to text and loaded again, so record is a separate object made by
        // the plug-in. Open overwrites the previous pointer without releasing it, so a test that
        // opens repeatedly must release first. The assertion below leaves only this function, not
        // the calling test.
        std::string text;
        values.WriteProjectText(text);
        projectType->loadProject(host.Handle(), &record, text.c_str());
        ASSERT_NE(record, nullptr);
        host.projectData = record;
    }

    // The text the host receives; "<none>" when nothing is stored.
    std::string Run(std::vector<User::Step> steps, std::vector<User::Step> sheetSteps = {},
                    std::vector<std::string>* log = nullptr) {
        // Gives the user a log to write to when the caller passed none.
        std::vector<std::string> ownLog;
        User user(std::move(steps), log != nullptr ? *log : ownLog);
        user.sheetSteps = std::move(sheetSteps);
        char* text = nullptr;
        command->callback(host.Handle(), &text);
        if (text == nullptr)
            return "<none>";
        // Copied before the pointer goes to KeepHandedOver, after which this function no longer
        // reads it.
        const std::string copy = text;
        standin::KeepHandedOver(text);
        return copy;
    }

    std::string Saved() {
        char* text = nullptr;
        projectType->saveProject(nullptr, record, &text);
        // A null text is read as an empty string, so a failed save shows up as a mismatch or a
        // missing title.
        const std::string copy = text != nullptr ? text : "";
        standin::KeepHandedOver(text);
        return copy;
    }

    standin::SimulatedHost host;
    lumek::testing::PluginCopy plugin{"lumek-run"};
    const ProjectPIEDescriptor* projectType = nullptr;
    const ExportPIEDescriptor* command = nullptr;
    CProjectData* record = nullptr;
};

TEST_F(RunThroughTheTable, SampleTemplateBesideThePlugin) {
    fs::copy_file(SampleTemplate, plugin.Folder() / "LUMEK.MET");
    Open(testing::SampleProject());
    EXPECT_EQ(Run({testing::Ok()}), Fixture("sample-create-and-run.txt"));
}

TEST_F(RunThroughTheTable, CreateOnly) {
    fs::copy_file(SampleTemplate, plugin.Folder() / "LUMEK.MET");
    Open(testing::SampleProject());
    std::string expected = Fixture("sample-create-and-run.txt");
    // The fixture for create and run is reused with one line changed. The pattern has 7
    // characters, counting both line ends, and so has its replacement. Without a match, replace
    // would throw on the position, hence the assertion.
    const std::size_t line = expected.find("\nIf: 1\n");
    ASSERT_NE(line, std::string::npos);
    expected.replace(line, 7, "\nIf: 0\n");
    EXPECT_EQ(Run({testing::Click(IDC_CREATE_ONLY), testing::Ok()}), expected);
}

TEST_F(RunThroughTheTable, MissingTemplateGivesTheAlert) {
    Open(testing::SampleProject());
    EXPECT_EQ(Run({testing::Ok()}), Fixture("missing-template.txt"));
    // The alert arrives as the exported text itself, not as a host message.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RunThroughTheTable, CancelGivesTheEmptyText) {
    fs::copy_file(SampleTemplate, plugin.Folder() / "LUMEK.MET");
    Open(testing::SampleProject());
    const std::string before = Saved();
    // A choice is made before cancelling, to show that neither the export nor the saved project
    // picks it up.
    EXPECT_EQ(Run({testing::Click(IDC_CREATE_ONLY), testing::Cancel()}), "");
    EXPECT_EQ(Saved(), before);
}

TEST_F(RunThroughTheTable, NoProjectStoresNothing) {
    // No project was opened and no steps are scripted: the command must return without giving the
    // host a turn.
    EXPECT_EQ(Run({}), "<none>");
    EXPECT_EQ(host.Transcript().find("HostYield"), std::string::npos) << host.Transcript();
}

TEST_F(RunThroughTheTable, HostTurnsWithItsHandle) {
    Open(testing::SampleProject());
    Run({testing::Click(IDC_CREATE_ONLY), testing::Click(IDC_CREATE_AND_RUN), testing::Ok()});
    // Three user steps are expected to give three host turns, the calls with ordinal 3.
    ASSERT_EQ(host.CallsOf(3).size(), 3u);
    for (const standin::HostCall* call : host.CallsOf(3))
        EXPECT_EQ(call->handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
}

// The sheet opened with "Edit Params >>" edits the host's project at once: a cancelled run
// leaves the project changed, as the next save shows.
TEST_F(RunThroughTheTable, CancelKeepsWhatTheSheetAccepted) {
    Open(testing::SampleProject());
    const std::string before = Saved();
    // The saved text puts the length before each title: "Sample title one" has 16 characters, and
    // the title typed below has 24.
    ASSERT_NE(before.find("16 Sample title one"), std::string::npos) << before;
    EXPECT_EQ(Run({testing::Click(IDC_EDIT_PARAMS), testing::Cancel()},
                  {testing::Type(1004, "Title typed in the sheet"), testing::Ok()}),
              "");
    const std::string after = Saved();
    EXPECT_EQ(after.find("16 Sample title one"), std::string::npos) << after;
    EXPECT_NE(after.find("24 Title typed in the sheet"), std::string::npos) << after;
}

// The host may close the project in any of its turns while the run dialog is open: the plug-in
// then neither edits nor exports the record it no longer has, and ends quietly.
TEST_F(RunThroughTheTable, ProjectClosedDuringAHostTurn) {
    struct Case {
        const char* name;
        std::vector<User::Step> steps;
        int closedAtTurn; // 0: the project stays
        const char* text; // what the host receives, "<none>" for nothing; null: the whole export
        int sheetsOpened;
    };
    // Compared with whole log lines, so the leading spaces and the page count are part of the
    // match.
    const std::string sheetOpened =
        "  ui property sheet opened \"LUMEK Non-Spatial Information (UNIT K1)\" (8 pages, first \"Headings\")";
    // Turns count from 1. With Edit Params as the first step, closing at turn 1 keeps the sheet
    // from opening, while closing at turn 2 comes after the sheet was used and before OK. Cancel
    // still stores the empty text when the project is gone.
    const Case cases[] = {
        {"stays open", {testing::Click(IDC_EDIT_PARAMS), testing::Ok()}, 0, nullptr, 1},
        {"closed, then OK", {testing::Click(IDC_CREATE_ONLY), testing::Ok()}, 1, "<none>", 0},
        {"closed, then Edit Params and OK", {testing::Click(IDC_EDIT_PARAMS), testing::Ok()}, 1, "<none>", 0},
        {"closed after the sheet, then OK", {testing::Click(IDC_EDIT_PARAMS), testing::Ok()}, 2, "<none>", 1},
        {"closed, then Cancel", {testing::Click(IDC_CREATE_ONLY), testing::Cancel()}, 1, "", 0},
    };
    fs::copy_file(SampleTemplate, plugin.Folder() / "LUMEK.MET");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(testing::SampleProject());
        // The host object serves all cases, so the count restarts for closedAtTurn to refer to
        // this case's own turns.
        host.yieldCount = 0;
        host.releaseProjectAtTurn = c.closedAtTurn;
        std::vector<std::string> log;
        const std::string text = Run(c.steps, {testing::Ok()}, &log);
        if (c.text == nullptr)
            EXPECT_NE(text.find("Sample title one"), std::string::npos) << text;
        else
            EXPECT_EQ(text, c.text);
        EXPECT_EQ(std::count(log.begin(), log.end(), sheetOpened), c.sheetsOpened);
        EXPECT_EQ(host.projectData == nullptr, c.closedAtTurn != 0);
        EXPECT_TRUE(host.messages.empty());
        if (host.projectData != nullptr)
            projectType->releaseProject(nullptr, record);
        // After a closing turn record points to a project that is gone, and otherwise it was just
        // released. Clearing both pointers keeps TearDown from releasing it again.
        host.projectData = record = nullptr;
    }
}

} // namespace
} // namespace lumek
