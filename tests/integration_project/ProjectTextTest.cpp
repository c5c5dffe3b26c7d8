#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "PluginCopy.h"
#include "simhost/SimulatedHost.h"

namespace {

const char OutdatedMessage[] = "This KESP LUMEK PIE Project was created with an outdated version. It's will probably "
                               "won't work properly with the current version (version 2).";

// Items 6 to 18; every value tells where it landed.
const std::string Rest = "1.5 2.5 1 2 3 4 5 3.5 4.5 5.5 6 7 8 9 6.5 7.5 10 11 12 13 14 15 16 17 18 "
                         "8.5 9.5 10.5 11.5 12.5 13.5 14.5 15.5 16.5 4 NONE17.5 18.5 19.5 20.5 21.5 22.5 23.5 "
                         "24.5 25.5 26.5 27.5 28.5 19 20 21 22 29.5 30.5 23 31.5 ";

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
        const std::string result = saved ? saved : "";
        delete[] saved;
        return result;
    }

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
    EXPECT_EQ(Reopen("KESP-LUMEK 2 0 1 1 0 1 2 -4 2 ab3 cde" + Rest),
              "KESP-LUMEK 3 0 1 1 0 1 2 -4 2 ab3 cde0 " + Rest);
    const auto shown = host.CallsOf(60);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
    EXPECT_EQ(shown[0]->arguments.at(0), OutdatedMessage);
}

TEST_F(ProjectTextCallbacks, AnUntaggedTextGetsTheConfigurationOfAnInitialRecord) {
    EXPECT_EQ(Reopen("-4 2 ab3 cde" + Rest), "KESP-LUMEK 3 0 0 0 0 0 0 -4 2 ab3 cde0 " + Rest);
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(ProjectTextCallbacks, SaveWithoutARecordLeavesTheOutputUntouched) {
    char sentinel[] = "untouched";
    char* text = sentinel;
    project->saveProject(nullptr, nullptr, &text);
    EXPECT_EQ(text, sentinel);
}

} // namespace
