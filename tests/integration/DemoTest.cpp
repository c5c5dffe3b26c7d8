// The main job: lumek-host demo runs the whole session and says so, step by step.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "integration/HostProgram.h"

#if !defined(_WIN32)

namespace {

using lumek::testing::RunResult;

// GoogleTest builds a new fixture for each test, so each one runs the complete demo again in a
// folder of its own and then examines the captured text and the files left behind.
class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("lumek-demo-" + std::to_string(std::random_device{}()));
        // The single quotes keep a path with spaces together as one shell word. The pipe carries
        // standard output only, so 2>&1 is needed for error text to reach result.output as well.
        result = lumek::testing::RunProgram(std::string("'") + LUMEK_HOST_PATH + "' demo '" + folder.string() + "' 2>&1");
    }
    void TearDown() override {
        // This overload reports through the error code instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    RunResult result;
};

TEST_F(Demo, EveryStepIsDoneAndTheSessionEndsWithSuccess) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<std::string> steps = {
        "load the plug-in and read its registration table", "new project", "save the project text",
        "reopen the project text", "edit the parameters once more", "run: export the model input",
        "FishNet mesh", "results import", "expression functions"};
    std::size_t at = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string header = "[" + std::to_string(i + 1) + "/" + std::to_string(steps.size()) + "] " + steps[i];
        // The search starts at the previous header, so a step printed too early is not found and
        // counts as out of order.
        at = result.output.find(header, at);
        ASSERT_NE(at, std::string::npos) << "step missing or out of order: " << header << "\n" << result.output;
        const std::size_t outcome = result.output.find("  -> ", at);
        ASSERT_NE(outcome, std::string::npos);
        // The compared text is 12 characters long, and the first arrow after the header must begin
        // with exactly it. Any other outcome, such as a failure, gives a nonzero comparison.
        EXPECT_EQ(result.output.compare(outcome, 12, "  -> done in"), 0) << header;
    }
    EXPECT_NE(result.output.find("\ndemo: success: 9 steps"), std::string::npos);
    EXPECT_EQ(result.output.find("FAILED"), std::string::npos);
}

TEST_F(Demo, WritesWhatTheHostReceivedAndThePictures) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* name : {"new-layer-template.txt", "demo-project.txt", "export.txt", "fishnet-mesh.txt",
                             "fishnet-mesh.svg", "postproc-charts.txt", "postproc-charts.svg", "postproc-d3.vtu",
                             "postproc-d4.vtu", "demo-transcript.txt"}) {
        const auto path = folder / name;
        ASSERT_TRUE(std::filesystem::exists(path)) << name;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << name;
        EXPECT_NE(result.output.find(path.string()), std::string::npos) << "not listed: " << name;
    }
    std::ifstream exportText(folder / "export.txt");
    const std::string text((std::istreambuf_iterator<char>(exportText)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("@NTOBS@"), std::string::npos) << "the export replaced every macro";
}

} // namespace
#endif
