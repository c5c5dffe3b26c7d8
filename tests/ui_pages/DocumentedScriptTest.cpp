// The script of docs/ui-script-pages.md runs clean through the new-project command and stores what
// it typed, so the page a user reads stays true.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "dialog/headless/Headless.h"
#include "driver/ScriptDriver.h"
#include "project/ProjectData.h"
#include "newproject/ProjectCommands.h"

namespace {

TEST(DocumentedScript, WalksEveryPageOfANewProject) {
    // Binary mode hands the parser the bytes of the file as they are, without line-end
    // translation.
    std::ifstream file(LUMEK_SOURCE_DIR "/docs/scripts/new-project-pages.ui", std::ios::binary);
    ASSERT_TRUE(file) << "docs/scripts/new-project-pages.ui";
    std::stringstream text;
    text << file.rdbuf();

    std::vector<std::string> log;
    // The callback holds a reference to log, so log is declared first and outlives the driver.
    standin::ScriptDriver driver(standin::ParseUiScript(text.str()),
                                 [&log](const std::string& line) { log.push_back(line); });
    lumek::headless::SetDriver(&driver);
    CProjectData* project = nullptr;
    char* layerTemplate = nullptr;
    const std::int32_t result = lumek::NewProjectCommand(nullptr, &project, &layerTemplate);
    driver.Finish();
    // The backend was given a pointer to a local object, so it is taken back before the driver
    // goes out of scope.
    lumek::headless::SetDriver(nullptr);

    std::string transcript;
    for (const std::string& line : log)
        transcript += line + "\n";
    // Reported before the assertions below, which end the test, so a script failure is seen
    // together with its transcript.
    EXPECT_TRUE(driver.Failures().empty()) << transcript;
    ASSERT_EQ(result, 1) << transcript;
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->Orientation, 1);
    EXPECT_EQ(project->TransportConditions, 0);
    EXPECT_EQ(project->TITLE1, "Salt-water wedge");
    EXPECT_EQ(project->TITLE2, "Cross-section A-A'");
    EXPECT_EQ(project->IUNSAT, 1);
    EXPECT_EQ(project->ISSFLO, 0);
    EXPECT_EQ(project->UP, 0.5);
    EXPECT_EQ(project->DELT, 3600.0);
    EXPECT_EQ(project->TSTART, 0.0);
    EXPECT_EQ(project->KINCID, 1);
    EXPECT_EQ(project->NOBCYC, 10);
    EXPECT_EQ(project->ITRMAX, 5);
    EXPECT_EQ(project->RUMAX, 0.001);
    EXPECT_EQ(project->DRWDU, 700.0);
    // The model name is stored at a fixed width of ten, filled with blanks.
    EXPECT_EQ(project->ADSMOD, "LINEAR    ");
    EXPECT_EQ(project->CHI1, 1e-3);
    EXPECT_EQ(project->GRAVY, -9.81);
    // 100 steps at most, of 3600 s growing by 1.5 every 10 steps up to a day, to 360000 s.
    CProjectData recomputed = *project;
    // Recomputing from the stored fields shows that the count was brought up to date after the
    // last of them was stored.
    recomputed.UpdateNTOBS();
    EXPECT_EQ(project->NTOBS, recomputed.NTOBS);
    // Without this the comparison would also pass if both counts were trivially small.
    EXPECT_GT(project->NTOBS, 2);
    // The caller owns both results: the project goes back through its release command, the
    // template text through delete[].
    lumek::ReleaseProjectCommand(nullptr, project);
    delete[] layerTemplate;
}

} // namespace
