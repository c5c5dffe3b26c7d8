// Every write is checked: where the output cannot go, the command names the file or folder and
// the cause, lists as written only what it wrote, and ends with status 1; never with an
// exception that ends the program.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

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

// A path as the system's text that a user types (on Windows in the ANSI code page), and back.
std::string NativeText(const fs::path& path) {
#ifdef _WIN32
    const std::wstring wide = path.wstring();
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
#else
    return path.string();
#endif
}

fs::path PathOfNative(const std::string& text) {
#ifdef _WIN32
    const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return fs::path(wide);
#else
    return fs::path(text);
#endif
}

// Folders and a run named beyond ASCII, given as a user types them: every file goes under those
// names, is listed by them, and the collection names grids that are there. The characters are
// those of Windows' code page 1252 (Wine's), the euro sign among them.
TEST(Writes, FoldersAndRunsNamedBeyondAsciiGetTheirFiles) {
#ifdef _WIN32
    if (GetACP() != 1252)
        GTEST_SKIP() << "the names are those of code page 1252, this system's is " << GetACP();
#endif
    const results_test::TempFolder folder;
    const fs::path root = fs::path(folder.Path("")) / fs::path(u8"Prüfung für € Ergebnisse");
    const fs::path runs = root / fs::path(u8"Läufe");
    fs::create_directories(runs);
    const std::u8string run = u8"Lauf-é";
    for (const char* extension : {".D3", ".D4", ".D5"}) {
        std::ofstream copy(runs / (run + std::u8string(extension, extension + 3)), std::ios::binary);
        copy << results_test::ReadText(Sample(std::string("demo-run/demo") + extension));
    }
    const fs::path d5 = runs / (run + u8".D5"), out = root / fs::path(u8"Ausgabe"), series = root / fs::path(u8"Série");
    struct Command {
        const char* what;
        std::vector<std::string> args;
        fs::path folder; // where everything listed lies
    };
    const Command commands[] = {
        {"postproc", {"--out", NativeText(out), "postproc", NativeText(d5), "--select", "all", "--vtk", NativeText(series)},
         root},
        {"demo", {"demo", NativeText(root / fs::path(u8"Démo"))}, root / fs::path(u8"Démo")},
        {"a plug-in folder", {"--folder", NativeText(root / fs::path(u8"Plug-in ä")), "--out", NativeText(out), "new"},
         out},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        const Outcome outcome = RunHost({command.args});
        ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
        const std::vector<std::string> listed = Listed(outcome.out);
        EXPECT_FALSE(listed.empty()) << outcome.out;
        const std::string under = NativeText(fs::path(command.folder).make_preferred());
        for (const std::string& path : listed) {
            EXPECT_EQ(path.rfind(under, 0), 0u) << path << " is not under " << under;
            EXPECT_TRUE(fs::is_regular_file(PathOfNative(path))) << "listed but not there: " << path;
        }
    }
    // The collection names its grids by the run's name in UTF-8, and they are there.
    std::ifstream pvd(series / (run + u8".pvd"), std::ios::binary);
    const std::string collection{std::istreambuf_iterator<char>(pvd), std::istreambuf_iterator<char>()};
    EXPECT_NE(collection.find("file=\"Lauf-\xC3\xA9/Lauf-\xC3\xA9_10.vtu\""), std::string::npos) << collection;
    EXPECT_TRUE(fs::is_regular_file(series / run / (run + u8"_10.vtu")));
}

} // namespace
