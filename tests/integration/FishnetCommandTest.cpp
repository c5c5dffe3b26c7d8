// lumek-host fishnet LAYOUT [--quality]: the command through the plug-in's table, what it prints
// and what it writes.
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "integration/HostProgram.h"

#if !defined(_WIN32)

namespace {

namespace fs = std::filesystem;

class FishnetCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("lumek-fishnet-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    lumek::testing::RunResult Run(const std::string& layout, const std::string& options) {
        // The temporary stream is closed at the end of this statement, so the layout is complete
        // on disk before the program starts.
        std::ofstream(folder / "layout.txt") << layout;
        // RunProgram reads standard output alone, so 2>&1 brings the error output into the same
        // text. The options stay unquoted: the shell splits them, and an empty string adds no
        // argument.
        return lumek::testing::RunProgram("'" + std::string(LUMEK_HOST_PATH) + "' --out '" + folder.string() +
                                          "' fishnet '" + (folder / "layout.txt").string() + "' " + options + " 2>&1");
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

// Four corners, the first repeated to close the outline. The corner at (20, 20) lies inside the
// line from (100, 0) to (0, 100), since 20 + 20 < 100, so the quadrilateral is not convex there.
const char Dart[] = "5 10 10\n0 0\n100 0\n20 20\n0 100\n0 0\n";

TEST_F(FishnetCommand, QualityIsOneLineAfterTheMesh) {
    const auto result = Run(Dart, "--quality");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.rfind("message: FishNet: 15 of 100 elements are not convex; the first is element ", 0), 0u)
        << result.output;
    // The search starts before the final newline, so it finds the one that ends the line before
    // the last.
    const std::size_t last = result.output.rfind('\n', result.output.size() - 2) + 1;
    const std::string line = result.output.substr(last);
    // The minus sign is required: elements that are not convex make the smallest Jacobian
    // negative.
    const std::regex form("quality: elements 100, not convex 15, min angle [0-9.]+, max angle [0-9.]+, "
                          "max aspect [0-9.]+, min scaled Jacobian -[0-9.]+\n");
    EXPECT_TRUE(std::regex_match(line, form)) << line;
    EXPECT_NE(result.output.rfind("fishnet: mesh text written to "), std::string::npos);
    // 10 * 10 elements have 11 * 11 = 121 nodes.
    EXPECT_EQ(Read("fishnet-mesh.txt").substr(0, 12), "100 121 0 0\n");
    EXPECT_NE(Read("fishnet-mesh.svg").find("<g class=\"legend\""), std::string::npos);
}

TEST_F(FishnetCommand, WithoutTheOptionOrWithConvexElementsThereIsLess) {
    const auto plain = Run(Dart, "");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_EQ(plain.output.find("quality:"), std::string::npos) << plain.output;
    // The square is cut into 3 * 2 rectangles with sides 10 / 3 and 5, hence right angles and an
    // aspect of 1.5.
    const auto convex = Run("5 3 2\n0 0\n10 0\n10 10\n0 10\n0 0\n", "--quality");
    ASSERT_EQ(convex.exitCode, 0) << convex.output;
    EXPECT_EQ(convex.output.find("message:"), std::string::npos) << convex.output;
    EXPECT_NE(convex.output.find("quality: elements 6, not convex 0, min angle 90, max angle 90, max aspect 1.5, "
                                 "min scaled Jacobian 1\n"),
              std::string::npos)
        << convex.output;
    EXPECT_EQ(Run(Dart, "--qualities").exitCode, 2);
}

} // namespace

#endif
