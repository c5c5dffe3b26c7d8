#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "integration/PluginCopy.h"
#include "simhost/SimulatedHost.h"

namespace {

namespace fs = std::filesystem;

class ExpressionFunctions : public ::testing::Test {
protected:
    explicit ExpressionFunctions(const std::string& folder = "lumek-functions") : plugin(folder) {}

    void SetUp() override {
        host.Install();
        ASSERT_TRUE(plugin.Library().Loaded()) << plugin.Library().Error();
    }

    standin::ExpressionResult Call(const char* name, const std::vector<double>& arguments = {}) {
        const FunctionPIEDescriptor* function = plugin.Library().Function(name);
        EXPECT_NE(function, nullptr) << name;
        if (function == nullptr)
            return {};
        EXPECT_EQ(static_cast<std::size_t>(function->argumentCount), arguments.size()) << name;
        return standin::CallExpressionFunction(*function, host.Handle(), arguments);
    }
    double Real(const char* name, const std::vector<double>& arguments = {}) { return Call(name, arguments).real; }

    standin::SimulatedHost host;
    lumek::testing::PluginCopy plugin;
};

TEST_F(ExpressionFunctions, TheScratchValueStartsAt0AndKeepsWhatWasSet) {
    EXPECT_EQ(Real("LUMEK_GetTemp"), 0);
    EXPECT_EQ(Real("LUMEK_SetTemp", {2.5}), 0);
    EXPECT_EQ(Real("LUMEK_GetTemp"), 2.5);
    EXPECT_EQ(Real("LUMEK_SetTemp", {-1e300}), 0);
    EXPECT_EQ(Real("LUMEK_GetTemp"), -1e300);
    EXPECT_TRUE(host.calls.empty()) << host.Transcript();
}

TEST_F(ExpressionFunctions, TheArrayHoldsWhatWasSetUntilTheNextInit) {
    EXPECT_EQ(Real("LUMEK_InitArray", {3}), 0);
    EXPECT_EQ(Real("LUMEK_ArraySet", {2, 7}), 0);
    EXPECT_EQ(Real("LUMEK_ArraySet", {0, -1.25}), 0);
    EXPECT_EQ(Real("LUMEK_ArrayGet", {2}), 7);
    EXPECT_EQ(Real("LUMEK_ArrayGet", {0}), -1.25);
    EXPECT_EQ(Real("LUMEK_ArrayGet", {1}), 0) << "an element never set";
    EXPECT_EQ(Real("LUMEK_InitArray", {3}), 0);
    EXPECT_EQ(Real("LUMEK_ArrayGet", {2}), 0) << "a new array discards the earlier values";
}

TEST_F(ExpressionFunctions, TheArrayLimitsGiveZeroAndStoreNothing) {
    constexpr double IntMax = std::numeric_limits<std::int32_t>::max();
    constexpr double IntMin = std::numeric_limits<std::int32_t>::min();
    // Before any LUMEK_InitArray.
    EXPECT_EQ(Real("LUMEK_ArraySet", {0, 5}), 0);
    EXPECT_EQ(Real("LUMEK_ArrayGet", {0}), 0);

    EXPECT_EQ(Real("LUMEK_InitArray", {2}), 0);
    Real("LUMEK_ArraySet", {0, 11});
    Real("LUMEK_ArraySet", {1, 12});
    for (double index : {-1.0, 2.0, 3.0, IntMax, IntMin}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Real("LUMEK_ArraySet", {index, 99}), 0);
        EXPECT_EQ(Real("LUMEK_ArrayGet", {index}), 0);
    }
    EXPECT_EQ(Real("LUMEK_ArrayGet", {0}), 11);
    EXPECT_EQ(Real("LUMEK_ArrayGet", {1}), 12);

    // A negative length leaves an empty array.
    EXPECT_EQ(Real("LUMEK_InitArray", {-5}), 0);
    EXPECT_EQ(Real("LUMEK_ArrayGet", {0}), 0);
    Real("LUMEK_ArraySet", {0, 3});
    EXPECT_EQ(Real("LUMEK_ArrayGet", {0}), 0);

    if (sizeof(void*) == 4) { // only there is the largest block sure to be refused
        Real("LUMEK_InitArray", {2});
        Real("LUMEK_ArraySet", {1, 4});
        EXPECT_EQ(Real("LUMEK_InitArray", {IntMax}), 0);
        Real("LUMEK_ArraySet", {1, 5});
        EXPECT_EQ(Real("LUMEK_ArrayGet", {1}), 0);
    }
}

class DirectoryOfThePlugin : public ExpressionFunctions {
protected:
    DirectoryOfThePlugin() : ExpressionFunctions("LUMEK plug-in folder with a long name") {}
};

TEST_F(DirectoryOfThePlugin, IsTheModulesOwnFolderEndingInASeparatorInHostMemory) {
    const standin::ExpressionResult result = Call("LUMEK_GetDirectory");
    ASSERT_TRUE(result.isText);
    ASSERT_FALSE(result.textIsNull);
    const std::string& directory = result.text;
#if defined(_WIN32)
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), '\\');
    std::ofstream(plugin.Folder() / "marker.txt") << "here\n";
    EXPECT_TRUE(fs::exists(directory + "marker.txt")) << "the plug-in's folder: " << directory;
    const std::string last = fs::path(directory.substr(0, directory.size() - 1)).filename().string();
    EXPECT_LE(last.size(), 12u) << "the short form: " << directory;
    EXPECT_EQ(last.find(' '), std::string::npos) << "the short form: " << directory;
#else
    EXPECT_EQ(directory, plugin.Folder().string() + "/");
#endif
    const auto allocations = host.CallsOf(7);
    ASSERT_EQ(allocations.size(), 1u);
    EXPECT_EQ(allocations[0]->handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
    EXPECT_EQ(allocations[0]->arguments.at(0), std::to_string(directory.size() + 1));
}

#if !defined(_WIN32)
// A host that loads the plug-in by a relative path and then changes its current directory still
// gets the folder the plug-in lies in.
TEST(DirectoryOfAPluginLoadedByARelativePath, IsTheFullPathOfItsFolder) {
    const fs::path folder = fs::absolute(fs::temp_directory_path() /
                                         ("lumek-relative-load-" + std::to_string(std::random_device{}())));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path source(LUMEK_PLUGIN_PATH);
    fs::copy_file(source, folder / source.filename());
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    {
        standin::PluginLibrary plugin("./" + source.filename().string());
        fs::current_path(previous);
        ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
        standin::SimulatedHost host;
        host.Install();
        const FunctionPIEDescriptor* function = plugin.Function("LUMEK_GetDirectory");
        ASSERT_NE(function, nullptr);
        const standin::ExpressionResult result = standin::CallExpressionFunction(*function, host.Handle(), {});
        ASSERT_FALSE(result.text.empty());
        EXPECT_EQ(result.text.back(), '/');
        EXPECT_TRUE(fs::path(result.text).is_absolute()) << result.text;
        EXPECT_TRUE(fs::equivalent(result.text, folder)) << result.text;
    }
    fs::remove_all(folder);
}
#endif

// LUMEK_Run in a folder of its own that it makes the current directory.
class RunTheBatchFile : public ExpressionFunctions {
protected:
    void SetUp() override {
        ExpressionFunctions::SetUp();
        previous = fs::current_path();
        folder = plugin.Folder() / "work";
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    void TearDown() override { fs::current_path(previous); }

    static bool WaitFor(const fs::path& file) {
        // Bounded so that a batch file that never starts fails the test instead of hanging it.
        for (int i = 0; i < 600; ++i) {
            if (fs::exists(file))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    fs::path previous;
    fs::path folder;
};

TEST_F(RunTheBatchFile, StartsItFromTheCurrentDirectoryAndDoesNotWaitForIt) {
    // The batch file waits for "go", which appears only after LUMEK_Run has returned: a
    // LUMEK_Run that waited would never return.
    std::ofstream batch(folder / "runlumek.bat", std::ios::binary);
#if defined(_WIN32)
    batch << "@echo off\r\n:wait\r\nif not exist go goto wait\r\necho started> started\r\n";
#else
    batch << "while [ ! -f go ]; do sleep 0.05; done\nls /proc/$$/fd > descriptors\necho started > started\n";
    // A file the host holds open, not marked close-on-exec: the batch file must not inherit it.
    const int held = ::open((folder / "held").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(held, 0);
#endif
    batch.close();
    EXPECT_EQ(Real("LUMEK_Run"), 0);
    std::ofstream(folder / "go") << "go\n";
    EXPECT_TRUE(WaitFor(folder / "started"));
#if !defined(_WIN32)
    std::ifstream descriptors(folder / "descriptors");
    std::string descriptor;
    std::vector<std::string> inherited;
    while (descriptors >> descriptor)
        inherited.push_back(descriptor);
    EXPECT_NE(std::find(inherited.begin(), inherited.end(), "1"), inherited.end()) << "the host's output stays";
    EXPECT_EQ(std::find(inherited.begin(), inherited.end(), std::to_string(held)), inherited.end())
        << "descriptor " << held << " inherited";
    ::close(held);
    int status = 0;
    errno = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "no child left to collect";
    EXPECT_EQ(errno, ECHILD);
#endif
}

TEST_F(RunTheBatchFile, ReturnsZeroWhenThereIsNoBatchFile) {
    EXPECT_EQ(Real("LUMEK_Run"), 0);
    EXPECT_TRUE(host.calls.empty()) << host.Transcript();
}

} // namespace
