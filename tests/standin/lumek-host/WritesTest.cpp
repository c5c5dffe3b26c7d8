// Every write is checked: where the output cannot go, the command names the file or folder and
// the cause, lists as written only what it wrote, and ends with status 1; never with an
// exception that ends the program.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/TestFiles.h"
#include "standin/lumek-host/RunHost.h"

namespace {

namespace fs = std::filesystem;
using host_test::Outcome;
using host_test::HostRun;
using host_test::RunHost;

std::string Sample(const std::string& name) { return std::string(LUMEK_SOURCE_DIR) + "/standin/samples/" + name; }

// The paths a command says it wrote: "written: P", "transcript: P", "layer template: P (...)".
std::vector<std::string> Listed(const std::string& out) {
    std::vector<std::string> paths;
    for (const char* prefix : {"written: ", "transcript: ", "layer template: ", "project text: ", "export template: ",
                               "fishnet: mesh text written to ", "  "}) {
        for (std::string path : host_test::LinesAfter(out, prefix)) {
            path = path.substr(0, path.find(" ("));
            const bool absolute = !path.empty() && (path[0] == '/' || (path.size() > 2 && path[1] == ':'));
            if (absolute)
                paths.push_back(path);
        }
    }
    return paths;
}

std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file())
            files.insert(fs::weakly_canonical(it->path()).string());
    return files;
}

struct Place {
    const char* what;
    const char* cause; // part of the message
    bool posixOnly;
};

TEST(Writes, WhereTheOutputCannotGoTheCommandSaysSoAndListsOnlyWhatItWrote) {
    const Place places[] = {
        {"a folder under a file", "cannot create the folder", false},
        {"a folder that may not be written", "Permission denied", true},
        {"a disk that is full", "File too large", true},
    };
    struct Command {
        const char* what;
        std::vector<std::string> args; // after --out OUT; DEMO is replaced by a folder in OUT
    };
    const std::string d5 = Sample("demo-run/demo.D5");
    const Command commands[] = {
        {"postproc", {"postproc", d5, "--select", "all"}},
        {"postproc with a time series", {"postproc", d5, "--select", "all", "--vtk", "OUT"}},
        {"new project", {"new"}},
        {"save and run", {"load", Sample("run/project.txt"), "--", "save", "--", "run"}},
        {"fishnet", {"fishnet", Sample("fishnet/layout.txt")}},
        {"demo", {"demo", "OUT"}},
    };
    for (const Place& place : places) {
        if (place.posixOnly && !host_test::PosixRuns())
            continue;
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(command.what) + " into " + place.what);
            const results_test::TempFolder folder;
            fs::path out = folder.Path("out");
            HostRun run;
            if (place.what == places[0].what) {
                folder.Write("file", "x");
                out = folder.Path("file/out");
            } else if (place.what == places[1].what) {
                fs::create_directories(out);
                fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
                run.asNobody = true;
            } else {
                run.fileSizeLimit = 256; // smaller than every text the host received
            }
            run.args = {"--out", out.string()};
            for (const std::string& arg : command.args)
                run.args.push_back(arg == "OUT" ? out.string() : arg);

            const Outcome outcome = RunHost(run);
            EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
            EXPECT_NE(outcome.err.find(place.cause), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.err.find(fs::path(out).make_preferred().string()), std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.err.find("terminate"), std::string::npos) << outcome.err;
            // What is listed was written whole; what was not written whole is not there.
            std::set<std::string> listed;
            for (const std::string& path : Listed(outcome.out)) {
                EXPECT_TRUE(fs::exists(path)) << "listed but not written: " << path;
                listed.insert(fs::weakly_canonical(path).string());
            }
            std::set<std::string> found = FilesUnder(out);
            std::erase_if(found, [&](const std::string& p) {
                // The demo's own samples and the copy of the plug-in are not what the host received.
                return p.find(fs::path("/samples/").make_preferred().string()) != std::string::npos ||
                       p.find(fs::path("/plugin/").make_preferred().string()) != std::string::npos;
            });
            for (const std::string& file : found)
                EXPECT_EQ(listed.count(file), 1u) << "written but not listed, or not whole: " << file;
            std::error_code ignored;
            fs::permissions(out, fs::perms::owner_all, ignored);
        }
    }
}

TEST(Writes, AFolderForThePlugInThatCannotBeMadeIsSaid) {
    const results_test::TempFolder folder;
    folder.Write("file", "x");
    const Outcome outcome = RunHost({{"--folder", folder.Path("file/plugin"), "table"}});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err.rfind("lumek-host: cannot copy the plug-in into " +
                                    fs::path(folder.Path("file/plugin")).make_preferred().string() + ": ",
                                0),
              0u)
        << outcome.err;
}

// The paths a command prints are in the system's own form, whatever form the user gave.
TEST(Writes, PathsArePrintedWithOneKindOfSeparator) {
    const results_test::TempFolder folder;
    std::string out = folder.Path("out");
    for (char& c : out)
        if (c == '\\')
            c = '/';
    const Outcome outcome = RunHost({{"--out", out, "postproc", Sample("demo-run/demo.D5"), "--select", "all", "--vtk",
                                      out + "/series"}});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto paths = Listed(outcome.out);
    EXPECT_EQ(paths.size(), 13u) << outcome.out; // 7 files of the import, the collection, 5 grids
    for (const std::string& path : paths)
        EXPECT_FALSE(path.find('/') != std::string::npos && path.find('\\') != std::string::npos) << path;
}

} // namespace
