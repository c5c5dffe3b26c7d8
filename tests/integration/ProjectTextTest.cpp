/*
 * Passes project texts through the plug-in's load, edit, save and release callbacks and compares
 * the saved text with the expected one. Loading creates a record, which is edited or saved and
 * must then be released; the saved text outlives the record. The samples cover the current format,
 * older texts that are brought up to it, infinite values and a save without a record.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "integration/PluginCopy.h"
#include "project/ProjectTextSamples.h"
#include "simhost/SimulatedHost.h"
#include "support/User.h"

namespace {

const std::string& Rest = lumek::testing::ItemsAfterTheTitles;

class ProjectTextCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        host.Install();
        ASSERT_TRUE(plugin.Library().Loaded()) << plugin.Library().Error();
        project = plugin.Library().Project();
        ASSERT_NE(project, nullptr);
    }

    // Opens a project from text and saves it again, as the host does; the record is released.
    std::string Reopen(const std::string& text) {
        CProjectData* record = nullptr;
        project->loadProject(host.Handle(), &record, text.c_str());
        EXPECT_NE(record, nullptr);
        char* saved = nullptr;
        project->saveProject(nullptr, record, &saved);
        project->releaseProject(nullptr, record);
        EXPECT_NE(saved, nullptr);
        // The expectation above does not stop the function, and a std::string must not be built
        // from a null pointer, hence the fallback to an empty text.
        const std::string result = saved ? saved : "";
        standin::KeepHandedOver(saved);
        return result;
    }

    standin::SimulatedHost host;
    // Each test loads a copy of its own, so state that one test leaves in the library cannot reach
    // the next.
    lumek::testing::PluginCopy plugin{"lumek-project-text"};
    const ProjectPIEDescriptor* project = nullptr;
};

TEST_F(ProjectTextCallbacks, AVersion3TextComesBackUnchanged) {
    // Titles are stored as a length, a space and that many characters, with nothing after them: "2
    // ab3 cde2 fg" holds ab, cde and fg.
    const std::string text = "KESP-LUMEK 3 0 1 1 0 1 2 -4 2 ab3 cde2 fg" + Rest;
    EXPECT_EQ(Reopen(text), text);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ProjectTextCallbacks, AVersion2TextIsSavedAsVersion3WithAnEmptySecondTitleAfterTheMessage) {
    EXPECT_EQ(Reopen("KESP-LUMEK 2 0 1 1 0 1 2 -4 2 ab3 cde" + Rest),
              "KESP-LUMEK 3 0 1 1 0 1 2 -4 2 ab3 cde0 " + Rest);
    const auto shown = host.CallsOf(60);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
    EXPECT_EQ(shown[0]->arguments.at(0), lumek::testing::OutdatedVersionMessage);
}

TEST_F(ProjectTextCallbacks, AnUntaggedTextGetsTheConfigurationOfAnInitialRecord) {
    // The six zeros after the version are the configuration, which the untagged text does not
    // carry.
    EXPECT_EQ(Reopen("-4 2 ab3 cde" + Rest), "KESP-LUMEK 3 0 0 0 0 0 0 -4 2 ab3 cde0 " + Rest);
    EXPECT_EQ(host.messages.size(), 1u);
}

// A project saved on the Windows runtime, which spells an infinity 1.#INF: DTMAX and TMAX
// infinite, the step length doubling every 10 steps from 1. The time overflows to an infinity at
// step 10205, which ends the walk, so the sheet's OK stores NTOBS 10205 / NOBCYC + 2.
TEST_F(ProjectTextCallbacks, ReopenedWithInfinitiesTheSheetCountsTheStepsUntilTheTimeOverflows) {
    const auto text = [](const char* ntobs, const char* infinity) {
        // The same text serves as input and as expected output; just the step count and the
        // spelling of infinity vary.
        return std::string("KESP-LUMEK 3 0 0 0 0 0 1 ") + ntobs +
               " 22 LUMEK SOLUTE TRANSPORT11 first title0 0.1 0.1 1 0 0 1 0 0 1 " + infinity +
               " 10 2147483647 1 1 2 " + infinity +
               " 0 0 0 0 0 0 0 1 1 0.001 0.001 4.47e-010 4182 0.7 1000 1e-009 0 0.001 10 NONE      "
               "0 0 1e-008 840 2650 0 0 -9.81 0 0 0 0 0 0 0 0 0 0 1 0 ";
    };
    CProjectData* record = nullptr;
    project->loadProject(host.Handle(), &record, text("0", "1.#INF").c_str());
    ASSERT_NE(record, nullptr);

    lumek::testing::User user("dialog \"LUMEK Non-Spatial Information (UNIT K1)\"\nok\n");
    EXPECT_EQ(project->editProject(nullptr, record), 1);
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();

    char* saved = nullptr;
    project->saveProject(nullptr, record, &saved);
    project->releaseProject(nullptr, record);
    ASSERT_NE(saved, nullptr);
    // NOBCYC is 1, so 10205 / 1 + 2 = 10207 is stored. The infinities are read as 1.#INF but
    // written as inf.
    EXPECT_EQ(std::string(saved), text("10207", "inf"));
    standin::KeepHandedOver(saved);
}

TEST_F(ProjectTextCallbacks, SaveWithoutARecordLeavesTheOutputUntouched) {
    // A pointer that is not null lets the test tell an untouched output from one set to null; the
    // comparison below is of addresses, not of characters.
    char sentinel[] = "untouched";
    char* text = sentinel;
    project->saveProject(nullptr, nullptr, &text);
    EXPECT_EQ(text, sentinel);
}

} // namespace
