/*
 * Sends project texts through the load, save and release callbacks of a privately loaded plug-in
 * copy and compares what comes back. The fixture installs the simulated host before it asks for
 * the callbacks, and Reopen turns a text into a record and back into text. The tests then check
 * that text together with the messages the host received.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "PluginCopy.h"
#include "project/ProjectTextSamples.h"
#include "simhost/SimulatedHost.h"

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
        // The text is copied before the plug-in's buffer is handed over, so the result does not
        // depend on that buffer.
        const std::string result = saved ? saved : "";
        standin::KeepHandedOver(saved);
        return result;
    }

    // Members are destroyed in reverse order, so the plug-in copy is unloaded while the host still
    // exists.
    standin::SimulatedHost host;
    lumek::testing::PluginCopy plugin{"lumek-project-text"};
    const ProjectPIEDescriptor* project = nullptr;
};

TEST_F(ProjectTextCallbacks, AVersion3TextComesBackUnchanged) {
    const std::string text = "KESP-LUMEK 3 0 1 1 0 1 2 -4 2 ab3 cde2 fg" + Rest;
    EXPECT_EQ(Reopen(text), text);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ProjectTextCallbacks, AVersion2TextIsSavedAsVersion3WithAnEmptySecondTitleAfterTheMessage) {
    // A title is written as its length, a space and its characters: "2 ab", then "3 cde". The
    // added empty title is therefore "0 ", with nothing after the space.
    EXPECT_EQ(Reopen("KESP-LUMEK 2 0 1 1 0 1 2 -4 2 ab3 cde" + Rest),
              "KESP-LUMEK 3 0 1 1 0 1 2 -4 2 ab3 cde0 " + Rest);
    const auto shown = host.CallsOf(60);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
    EXPECT_EQ(shown[0]->arguments.at(0), lumek::testing::OutdatedVersionMessage);
}

TEST_F(ProjectTextCallbacks, AnUntaggedTextGetsTheConfigurationOfAnInitialRecord) {
    // The six numbers after the version all become 0, while the text's own values from -4 onwards
    // are kept.
    EXPECT_EQ(Reopen("-4 2 ab3 cde" + Rest), "KESP-LUMEK 3 0 0 0 0 0 0 -4 2 ab3 cde0 " + Rest);
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(ProjectTextCallbacks, SaveWithoutARecordLeavesTheOutputUntouched) {
    char sentinel[] = "untouched";
    // Starting from a non-null pointer tells an untouched output from one set to null.
    char* text = sentinel;
    project->saveProject(nullptr, nullptr, &text);
    EXPECT_EQ(text, sentinel);
}

} // namespace
