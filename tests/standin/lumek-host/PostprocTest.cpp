// postproc as a user meets it: periods and variables chosen on the command line, an import that
// fails named by its file, the pictures left out of a large import said, the host calls in
// order among the dialog's steps, memory that runs out, progress on a terminal.
#include <filesystem>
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
using results_test::ReadText;
using results_test::TempFolder;

std::string DemoRun(const std::string& extension) {
    return std::string(LUMEK_SOURCE_DIR) + "/standin/samples/demo-run/demo" + extension;
}

// The demo's run as folder/run.D5, .D3, .D4.
std::string CopyDemoRun(const TempFolder& folder) {
    // The three files share the name run because the import looks for the .D3 and .D4 beside the
    // .D5 it is given; only the path of the .D5 goes on the command line.
    for (const char* extension : {".D3", ".D4", ".D5"})
        folder.Write(std::string("run") + extension, ReadText(DemoRun(extension)));
    return folder.Path("run.D5");
}

// The data set names of the transcript's first call of operation, each in quotes, after the
// first skipped quoted arguments (the layer and the counts); empty when there was no such call.
std::string DataSetsOf(const std::string& transcript, const std::string& operation, std::size_t skipped) {
    const auto lines = host_test::LinesAfter(transcript, operation + " handle=");
    if (lines.empty())
        return "";
    std::vector<std::string> quoted;
    // Quotes are taken in pairs and kept: in 5 "a" "b" the first open is 2 and close is 4, so "a"
    // is stored with its quotes, and the search goes on behind it at 5.
    for (std::size_t open = lines[0].find('"'); open != std::string::npos;) {
        const std::size_t close = lines[0].find('"', open + 1);
        quoted.push_back(lines[0].substr(open, close + 1 - open));
        open = lines[0].find('"', close + 1);
    }
    std::string names;
    // With no more than skipped quoted arguments the loop adds nothing, and the result is as empty
    // as when there was no call. An expected empty text therefore covers both.
    for (std::size_t i = skipped; i < quoted.size(); ++i)
        names += (names.empty() ? "" : " ") + quoted[i];
    return names;
}

TEST(Postproc, PeriodsAndVariablesArePickedInTheResultsDialog) {
    // Each case needs at least two options, as options[1] is its label, and --no-overlay has to be
    // the last one, as options.back() is compared with it.
    struct Case {
        std::vector<std::string> options;
        std::string nodal, velocity; // the data sets the host received
        std::vector<const char*> grids;
    };
    // The expected names show the rules: periods come out ascending whatever the order asked for
    // (160,10 gives 10, then 160), the variables of one period stand together, pressure finds
    // Pressure, and Velocity goes to the host as an X and a Y data set for points, not for the
    // mesh.
    const Case cases[] = {
        {{"--periods", "40,160", "--variables", "Concentration,Velocity"},
         "\"Period 40 Concentration\" \"Period 160 Concentration\"",
         "\"Period 40 XVelocity\" \"Period 40 YVelocity\" \"Period 160 XVelocity\" \"Period 160 YVelocity\"",
         {"run_40.vtu", "run_160.vtu"}},
        {{"--periods", "10"},
         "\"Period 10 Pressure\" \"Period 10 Concentration\" \"Period 10 Saturation\"",
         "\"Period 10 XVelocity\" \"Period 10 YVelocity\"",
         {"run_10.vtu"}},
        // Period 160 carries no pressure: with all periods it is passed over.
        {{"--variables", "pressure"},
         "\"Period 10 Pressure\" \"Period 20 Pressure\" \"Period 40 Pressure\" \"Period 80 Pressure\"", "",
         {"run_10.vtu", "run_20.vtu", "run_40.vtu", "run_80.vtu"}},
        {{"--periods", "160,10", "--variables", "Saturation", "--no-overlay"},
         "\"Period 10 Saturation\" \"Period 160 Saturation\"", "", {"run_10.vtu", "run_160.vtu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[1]);
        // A new folder for each case, since the grids left by the case before would be counted
        // too.
        const TempFolder folder;
        const std::string d5 = CopyDemoRun(folder);
        HostRun run{{"--out", folder.Path("out"), "postproc", d5, "--vtk", folder.Path("series")}};
        run.args.insert(run.args.end(), c.options.begin(), c.options.end());
        const Outcome outcome = RunHost(run);
        ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
        const std::string transcript = ReadText(folder.Path("out/postproc-transcript.txt"));
        EXPECT_EQ(DataSetsOf(transcript, "host 53 HostImportMeshValues", 4), c.nodal) << transcript;
        EXPECT_EQ(DataSetsOf(transcript, "host 54 HostImportPointValues", 3), c.velocity);
        // The cells were clicked by a script, whose lines the transcript and the output show.
        EXPECT_NE(transcript.find("ui line 2: cell 1001 "), std::string::npos) << transcript;
        EXPECT_NE(outcome.out.find("ui line 2: cell 1001 "), std::string::npos);
        EXPECT_EQ(transcript.find("ui FAILED"), std::string::npos);
        // Both sides are truth values, so this checks two things: the click on 1003 is there with
        // --no-overlay, and it is missing in the cases without it.
        EXPECT_EQ(transcript.find("click 1003") != std::string::npos, c.options.back() == "--no-overlay");
        std::vector<std::string> grids;
        for (const auto& entry : fs::directory_iterator(folder.Path("series/run")))
            grids.push_back(entry.path().filename().string());
        // The directory gives its entries in no set order, and as text run_160.vtu sorts before
        // run_40.vtu, so the expected names are sorted in the same way.
        std::sort(grids.begin(), grids.end());
        std::vector<std::string> expected(c.grids.begin(), c.grids.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(grids, expected);
    }
}

// Each wrong choice must end in the same way: status 1, the one message on the standard error, the
// dialog closed with Cancel, no mesh values for the host and no folder for the series.
TEST(Postproc, APeriodOrVariableTheRunLacksIsSaidAndNothingIsImported) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // With 10,41,42 only the two missing steps are named, though 10 was asked for as well.
    // Pressure at 160 is an error here because the period was chosen by number; without --periods
    // that step is passed over.
    const Case cases[] = {
        {{"--periods", "41"}, "postproc: the run has no time step 41 (its time steps: 10, 20, 40, 80, 160)"},
        {{"--periods", "10,41,42", "--variables", "Velocity"},
         "postproc: the run has no time steps 41, 42 (its time steps: 10, 20, 40, 80, 160)"},
        {{"--variables", "Velcity"},
         "postproc: the run has no variable \"Velcity\" (its variables: Pressure, Concentration, Saturation, Velocity)"},
        {{"--periods", "160", "--variables", "Pressure,Saturation"}, "postproc: the run has no Pressure at time step 160"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const TempFolder folder;
        HostRun run{{"--out", folder.Path("out"), "postproc", CopyDemoRun(folder), "--vtk", folder.Path("series")}};
        run.args.insert(run.args.end(), c.options.begin(), c.options.end());
        const Outcome outcome = RunHost(run);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, c.message + "\n");
        const std::string transcript = ReadText(folder.Path("out/postproc-transcript.txt"));
        EXPECT_NE(transcript.find("closed with Cancel"), std::string::npos) << transcript;
        EXPECT_EQ(transcript.find("HostImportMeshValues"), std::string::npos);
        EXPECT_FALSE(fs::exists(folder.Path("series")));
    }
}

// Each case spoils a fresh copy of the run in one way and expects two texts: the plug-in's message
// on the standard output and a sentence naming the file on the standard error.
TEST(Postproc, AFailedImportNamesItsFile) {
    struct Case {
        const char* what;
        void (*damage)(const TempFolder&);
        std::string message; // RUN stands for the run's path without the extension
    };
    const Case cases[] = {
        {"no D3 file", [](const TempFolder& f) { fs::remove(f.Path("run.D3")); },
         "postproc: the import failed: there is no file RUN.D3 (the import reads run.D3 and run.D4 beside run.D5)"},
        {"no D4 file", [](const TempFolder& f) { fs::remove(f.Path("run.D4")); },
         "postproc: the import failed: there is no file RUN.D4 (the import reads run.D3 and run.D4 beside run.D5)"},
        {"no D5 file", [](const TempFolder& f) { fs::remove(f.Path("run.D5")); },
         "postproc: the import failed: there is no file RUN.D5"},
        {"a D3 file cut in its header",
         [](const TempFolder& f) { f.Write("run.D3", ReadText(f.Path("run.D3")).substr(0, 40)); },
         "postproc: the import failed on RUN.D3: Couldn't parse header of D3 file."},
        {"a D3 file cut in its data",
         [](const TempFolder& f) {
             // Half of the file keeps the header, which 40 bytes did not, so the reading gets on
             // to the data before it fails.
             const std::string d3 = ReadText(f.Path("run.D3"));
             f.Write("run.D3", d3.substr(0, d3.size() / 2));
         },
         "postproc: the import failed on RUN.D3: Couldn't parse required variables from D3 file."},
        {"a D4 file of another run",
         [](const TempFolder& f) { f.Write("run.D4", ReadText(std::string(LUMEK_FIXTURES_DIR) + "/results/dam.D4")); },
         "postproc: the import failed: Number of periods in D3 file differs from the number of periods in D4 file. "
         "Import aborted. (RUN.D3, RUN.D4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder folder;
        const std::string d5 = CopyDemoRun(folder);
        c.damage(folder);
        const Outcome outcome = RunHost(
            {{"--out", folder.Path("out"), "postproc", d5, "--select", "all", "--vtk", folder.Path("series")}});
        EXPECT_EQ(outcome.status, 1);
        std::string message = c.message;
        const std::string run = fs::path(folder.Path("run")).make_preferred().string();
        // Every RUN is replaced, as the last case names two files; the small run.D3 inside the
        // messages stays, since find tells upper from lower case.
        for (std::size_t at; (at = message.find("RUN")) != std::string::npos;)
            message.replace(at, 3, run);
        EXPECT_EQ(outcome.err, message + "\n");
        // One of the two plug-in messages has to begin a line of the output, in the cases of a
        // missing file too, where the standard error words it differently.
        EXPECT_NE(outcome.out.find("\nmessage: Couldn't parse ") != std::string::npos ||
                      outcome.out.find("\nmessage: Number of periods") != std::string::npos,
                  false)
            << "the plug-in's message is shown as it is: " << outcome.out;
        EXPECT_FALSE(fs::exists(folder.Path("series")));
    }
}

TEST(Postproc, PicturesLeftOutOfALargeImportAreSaidAndCanBeHad) {
    const TempFolder folder;
    const std::string d5 = folder.WriteGridRun(150, 150, 1, 1490, 1490); // 22,500 nodes
    struct Case {
        std::vector<std::string> options;
        std::string err;
        bool pictures;
    };
    // Without options the pictures are left out and that is said; --pictures writes them and
    // --summary does not, and both are silent.
    const Case cases[] = {
        {{}, "postproc: postproc-d3.vtu, postproc-d4.vtu and postproc-charts.svg are left out: the mesh has 22500 "
             "nodes, more than 20000 (--pictures writes them all the same)\n",
         false},
        {{"--pictures"}, "", true},
        {{"--summary"}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err.empty() ? c.options[0] : c.err);
        // &c - cases is the case's index, giving out-0 to out-2. Sharing a folder would let the
        // --summary case find the pictures that --pictures wrote.
        const std::string out = folder.Path("out-" + std::to_string(&c - cases));
        HostRun run{{"--out", out, "postproc", d5}};
        run.args.insert(run.args.end(), c.options.begin(), c.options.end());
        run.args.insert(run.args.end(), {"--periods", "100"});
        const Outcome outcome = RunHost(run);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(fs::exists(out + "/postproc-d3.vtu"), c.pictures);
        EXPECT_EQ(fs::exists(out + "/postproc-charts.svg"), c.pictures);
        EXPECT_TRUE(fs::exists(out + "/postproc-d3.txt"));
    }
}

TEST(Postproc, TheHostCallsAreShownInTheOrderTheyWereMade) {
    const std::string d5 = DemoRun(".D5");
    const TempFolder folder;
    const std::string script = folder.Write("pick.ui", "dialog \"Select LUMEK results to visualize\"\ncell 1001 0 1\nok\n");
    struct Case {
        std::vector<std::string> args;
        std::string dialog; // the line of the dialog's opening
    };
    // Three ways to answer the same dialog: --select all, a script, and options that name the
    // choice. The first has an opening line of its own; the other two open the dialog as a ui
    // step.
    const Case cases[] = {
        {{"postproc", d5, "--select", "all"}, "dialog \"Select LUMEK results to visualize\" opened"},
        {{"postproc", "--script", script, d5}, "ui dialog opened \"Select LUMEK results to visualize\" (template 129)"},
        {{"postproc", d5, "--periods", "10"}, "ui dialog opened \"Select LUMEK results to visualize\" (template 129)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        HostRun run{{"--out", folder.Path("out")}};
        run.args.insert(run.args.end(), c.args.begin(), c.args.end());
        const Outcome outcome = RunHost(run);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const std::size_t choose = outcome.out.find("host 31 HostChooseFile\n");
        const std::size_t dialog = outcome.out.find(c.dialog + "\n");
        const std::size_t import = outcome.out.find("host 53 HostImportMeshValues\n");
        ASSERT_NE(choose, std::string::npos) << outcome.out;
        // find gives npos for a missing dialog line. That is the largest value, so it would pass
        // this comparison but fail the next, where it would have to be smaller than import.
        EXPECT_LT(choose, dialog) << outcome.out;
        EXPECT_LT(dialog, import) << outcome.out;
    }
}

// Memory that runs out anywhere (in the plug-in's readers, in the host receiving the data sets,
// in what lumek-host writes) ends the command with a message and status 1.
TEST(Postproc, MemoryThatRunsOutIsSaid) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limits leave";
#endif
    if (!host_test::PosixRuns())
        GTEST_SKIP() << "a limit on the address space is POSIX only";
    const TempFolder folder;
    const std::string d5 = folder.WriteGridRun(150, 150, 6, 1490, 1490); // no pictures: 22,500 nodes
    // All limits share one run and one output folder. A shift by 20 turns megabytes into bytes: 8
    // becomes 8,388,608.
    const auto postproc = [&](long long megabytes) {
        HostRun run{{"--out", folder.Path("out"), "postproc", d5, "--select", "all", "--vtk", folder.Path("series")}};
        run.addressSpaceLimit = megabytes << 20;
        return RunHost(run);
    };
    // From the least in which the program starts and loads the plug-in, to enough.
    long long least = 8;
    // The table command is run with 8, 10, 12 MB and so on until it ends with status 0. At 512 the
    // loop stops without a run, and the assertion after it fails.
    for (;; least += 2) {
        HostRun table({"table"});
        table.addressSpaceLimit = least << 20;
        if (least >= 512 || RunHost(table).status == 0)
            break;
    }
    ASSERT_LT(least, 512) << "lumek-host does not start with 512 MB";
    int outOfMemory = 0;
    // These are 48 limits in steps of 1 MB: with least at 30 they go from 30 to 77.
    for (long long megabytes = least; megabytes < least + 48; ++megabytes) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const Outcome outcome = postproc(megabytes);
        // RunHost gives -1 for a program ended by a signal, as an uncaught exception does through
        // abort, so this line and the search for terminate both catch that.
        EXPECT_TRUE(outcome.status == 0 || outcome.status == 1) << outcome.status << "\n" << outcome.err;
        EXPECT_EQ(outcome.err.find("terminate"), std::string::npos) << outcome.err;
        if (outcome.status == 1) {
            EXPECT_NE(outcome.err, "");
            outOfMemory += outcome.err.find("ut of memory") != std::string::npos ? 1 : 0;
        } else {
            EXPECT_EQ(outcome.err.find("nothing was imported"), std::string::npos) << outcome.err;
        }
    }
    // Well above the limits tried, the same import has to succeed, which shows that the failures
    // before came from the limit.
    EXPECT_EQ(postproc(least + 100).status, 0) << "the run does not fit into " << least + 100 << " MB";
    // The host's part of the import needs little more than the plug-in's: a window of a few
    // megabytes, which the steps of one cannot miss.
    EXPECT_GT(outOfMemory, 0) << "no limit made memory run out";
}

TEST(Postproc, ProgressIsShownOnATerminalOnly) {
    if (!host_test::PosixRuns())
        GTEST_SKIP() << "pseudo-terminals are POSIX only";
    const TempFolder folder;
    struct Case {
        bool terminal;
        std::vector<std::string> args;
        std::vector<std::string> lines; // each the start of a line the standard error shows
    };
    const std::string out = folder.Path("out");
    // args[2] has to be the command's name, as it labels the case. The last case runs the first
    // one's command into a file and expects no line at all.
    const Case cases[] = {
        {true,
         {"--out", out, "postproc", DemoRun(".D5"), "--select", "all", "--vtk", out},
         {"postproc: import of " + fs::path(DemoRun(".D5")).make_preferred().string() +
              ", 5 of 5 periods' velocities written, done in ",
          "postproc: pictures, done in ", "postproc: time series, 5 of 5 grids written, done in "}},
        {true,
         {"--out", out, "fishnet", std::string(LUMEK_SOURCE_DIR) + "/standin/samples/fishnet/layout.txt"},
         {"fishnet: mesh, done in ", "fishnet: picture, done in "}},
        {false, {"--out", out, "postproc", DemoRun(".D5"), "--select", "all", "--vtk", out}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2] + (c.terminal ? " on a terminal" : " into a file"));
        HostRun run{c.args};
        run.terminal = c.terminal;
        run.environment = {{"LUMEK_HOST_PROGRESS_AFTER", "0"}};
        const Outcome outcome = RunHost(run);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        // Each stage's line is redrawn after "\r" and ended with its whole time.
        std::vector<std::string> ended;
        std::string line, err = outcome.err;
        // This comes first: a \r is taken below as the start of a redrawn line, so the one in \r\n
        // would clear the line just before its end is reached.
        for (std::size_t at; (at = err.find("\r\n")) != std::string::npos;)
            err.replace(at, 2, "\n"); // a terminal's line end
        // Plays the terminal: \r drops what was drawn, \n keeps it. From "a 1\ra 2 \n" only "a 2"
        // is stored.
        for (char ch : err) {
            if (ch == '\r') {
                line.clear();
            } else if (ch == '\n') {
                // Blanks cover the rest of a longer line drawn before.
                line.erase(line.find_last_not_of(' ') + 1);
                // A line of blanks is empty by now: find_last_not_of gives npos, npos + 1 is 0,
                // and erase(0) removes the whole.
                if (!line.empty())
                    ended.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        ASSERT_EQ(ended.size(), c.lines.size()) << outcome.err;
        for (std::size_t i = 0; i < ended.size(); ++i) {
            EXPECT_EQ(ended[i].rfind(c.lines[i], 0), 0u) << ended[i];
            // The time itself differs from run to run, so only the text before it and the unit
            // after it are compared.
            EXPECT_EQ(ended[i].substr(ended[i].size() - 2), " s") << ended[i];
        }
    }
}

} // namespace
