// The conventions of a command-line tool: help and version on the standard output with status
// 0, a message that says what is wrong with a command line and status 2, status 1 when the work
// fails.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "standin/lumek-host/RunHost.h"

namespace {

using host_test::Outcome;
using host_test::RunHost;

// Both the help test and the usage test walk this list, so a name added here must have its own
// help beginning "usage: lumek-host [OPTIONS] NAME" and its own line in the general usage. The
// order does not matter.
const char* const Commands[] = {"call", "config", "demo", "edit", "fishnet", "new",
                                "postproc", "save", "load", "run", "table"};

// LUMEK_SOURCE_DIR has to come from the build. The path serves as a real argument and also as part
// of an expected message.
std::string DemoRun() { return std::string(LUMEK_SOURCE_DIR) + "/standin/samples/demo-run/demo.D5"; }

TEST(CommandLine, HelpAndVersionGoToTheStandardOutputWithStatusZero) {
    // begins is only a prefix of the standard output, so a row can stop before the text it does
    // not want to pin down.
    struct Case {
        std::vector<std::string> args;
        std::string begins;
    };
    // A vector rather than a fixed array, because the loop below appends one row for each command
    // to the seven written here.
    std::vector<Case> cases = {
        {{"--help"}, "usage: lumek-host [--plugin PATH] [--folder DIR] [--out DIR] COMMAND"},
        {{"-h"}, "usage: lumek-host [--plugin PATH] [--folder DIR] [--out DIR] COMMAND"},
        {{"--out", "x", "--help"}, "usage: lumek-host"},
        {{"--version"}, "lumek-host (LUMEK) "},
        // A command's help, wherever its arguments ask for it; the plug-in is not even loaded.
        {{"--plugin", "/no/such/plug-in", "postproc", "-h"}, "usage: lumek-host [OPTIONS] postproc "},
        {{"postproc", DemoRun(), "--help"}, "usage: lumek-host [OPTIONS] postproc "},
        {{"table", "--", "postproc", "--vtk", "x", "--help"}, "usage: lumek-host [OPTIONS] postproc "},
    };
    // With eleven commands this brings the table to eighteen rows. For "run" the row is the
    // arguments run --help and the prefix "usage: lumek-host [OPTIONS] run".
    for (const char* command : Commands)
        cases.push_back({{command, "--help"}, std::string("usage: lumek-host [OPTIONS] ") + command});
    for (const Case& c : cases) {
        // Calling front() and back() needs at least one argument in every row; a row with an empty
        // list would be undefined behaviour here.
        SCOPED_TRACE(c.args.back() + " after " + c.args.front());
        const Outcome outcome = RunHost({c.args});
        EXPECT_EQ(outcome.status, 0);
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // for a prefix and npos otherwise, without scanning the rest of the output.
        EXPECT_EQ(outcome.out.rfind(c.begins, 0), 0u) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(CommandLine, TheUsageListsEveryCommandWithEveryOption) {
    const Outcome outcome = RunHost({{"--help"}});
    // The line break and two spaces tie the name to the start of an indented line, so a mention of
    // "load" or "run" inside a sentence does not count.
    for (const char* command : Commands)
        EXPECT_NE(outcome.out.find(std::string("\n  ") + command), std::string::npos) << command;
    // These are looked for anywhere in the text, together with the placeholder of their value, so
    // renaming FILE or STEPS in the usage fails the test too.
    for (const char* option : {"--script FILE", "--select all|none", "--periods STEPS", "--variables NAMES",
                               "--no-overlay", "--summary", "--vtk DIR", "--pictures", "--start TEXT"})
        EXPECT_NE(outcome.out.find(option), std::string::npos) << option << "\n" << outcome.out;
    // The help test checks only how the version line begins; this checks that the version number
    // set by the build is in it.
    EXPECT_NE(host_test::RunHost({{"--version"}}).out.find(LUMEK_VERSION_FOR_TESTS), std::string::npos);
}

TEST(CommandLine, AWrongCommandLineSaysWhatIsWrongWithStatusTwo) {
    // Kept in a variable because the row with two files needs the same path again inside its
    // expected message.
    const std::string d5 = DemoRun();
    struct Case {
        std::vector<std::string> args;
        std::string message; // the first line of the standard error
    };
    // Messages quote the whole value, not just its bad part: for "40,1x0" the text ends in "not
    // 40,1x0". An option is not taken as the value of the one before it, so --vtk followed by
    // --summary reports a missing folder, not a forbidden combination. The first row has no
    // arguments at all, and there the usage line itself is the first line.
    const Case cases[] = {
        {{}, "usage: lumek-host [--plugin PATH] [--folder DIR] [--out DIR] COMMAND [ARGS...] [-- COMMAND [ARGS...]]..."},
        {{"--bogus", "table"}, "lumek-host: unknown option --bogus"},
        {{"--out"}, "lumek-host: --out needs a folder"},
        {{"--plugin", "--out", "x", "table"}, "lumek-host: --plugin needs a path"},
        {{"--out", "x"}, "lumek-host: no command is given"},
        {{"nosuch"}, "lumek-host: there is no command \"nosuch\""},
        {{"table", "--"}, "lumek-host: a command is missing around \"--\""},
        {{"table", "extra"}, "table: extra argument \"extra\""},
        {{"table", "--out", "x"}, "table: unknown option --out (lumek-host's own options go before the command)"},
        {{"postproc"}, "postproc: the D5 file is missing"},
        {{"postproc", d5, d5}, "postproc: extra argument \"" + d5 + "\""},
        {{"postproc", d5, "--summary", "--vtk", "out"}, "postproc: --summary cannot be combined with --vtk"},
        {{"postproc", d5, "--summary", "--pictures"}, "postproc: --summary cannot be combined with --pictures"},
        {{"postproc", d5, "--select", "some"}, "postproc: --select takes all or none, not some"},
        {{"postproc", d5, "--select"}, "postproc: --select needs all or none"},
        {{"postproc", d5, "--vtk", "--summary"}, "postproc: --vtk needs a folder"},
        {{"postproc", d5, "--vtk", "a", "--vtk", "b"}, "postproc: --vtk is given twice"},
        {{"postproc", d5, "--bogus"}, "postproc: unknown option --bogus"},
        {{"postproc", d5, "--periods", "40,1x0"},
         "postproc: --periods takes time step numbers separated by commas, not 40,1x0"},
        {{"postproc", d5, "--periods", "40,"}, "postproc: --periods takes time step numbers separated by commas, not 40,"},
        {{"postproc", d5, "--variables", "Velocity,,Saturation"},
         "postproc: --variables takes names separated by commas, not Velocity,,Saturation"},
        {{"postproc", d5, "--select", "all", "--periods", "10"}, "postproc: --select cannot be combined with --periods"},
        {{"postproc", d5, "--select", "none", "--variables", "Velocity"},
         "postproc: --select cannot be combined with --variables"},
        {{"postproc", "--script", "x.ui", d5, "--no-overlay"}, "postproc: --script cannot be combined with --no-overlay"},
        {{"postproc", "--script", "x.ui", d5, "--select", "all"}, "postproc: --script cannot be combined with --select"},
        {{"postproc", "--script", "x.ui", d5, "--periods", "10"}, "postproc: --script cannot be combined with --periods"},
        {{"new", "--script"}, "new: --script needs a file"},
        {{"new", "extra"}, "new: extra argument \"extra\""},
        {{"edit", "--script", "x.ui", "extra"}, "edit: extra argument \"extra\""},
        {{"run", "a.txt", "b.txt"}, "run: extra argument \"b.txt\""},
        {{"run", "--name", "a.txt"}, "run: unknown option --name"},
        {{"save", "a.txt", "b.txt"}, "save: extra argument \"b.txt\""},
        {{"load"}, "load: the project text's file is missing"},
        {{"fishnet"}, "fishnet: the layout's file is missing"},
        {{"fishnet", "a", "b"}, "fishnet: extra argument \"b\""},
        {{"demo", "a", "b"}, "demo: extra argument \"b\""},
        {{"config"}, "config: the configuration is missing"},
        {{"config", "AREAL"},
         "config: a Specific configuration takes one choice of each of the five kinds, not 1 choice(s)"},
        {{"config", "AREAL", "CROSS_SECTIONAL", "SATURATED", "ENERGY", "USER_SPEC"},
         "config: AREAL and CROSS_SECTIONAL are choices of the same kind"},
        {{"config", "AREAL", "SATURATED", "ENERGY", "USER_SPEC", "FISHNET"}, "config: \"FISHNET\" is no configuration section"},
        {{"call"}, "call: the function's name is missing"},
        {{"call", "LUMEK_NoSuch"}, "call: the plug-in has no function LUMEK_NoSuch"},
        {{"call", "LUMEK_SetTemp"}, "call: LUMEK_SetTemp takes 1 argument(s), not 0"},
        {{"call", "LUMEK_InitArray", "2.5"}, "call: 2.5 is not an integer for Length"},
    };
    for (const Case& c : cases) {
        // The message names the row because the first one has no arguments to take a name from.
        SCOPED_TRACE(c.message);
        const Outcome outcome = RunHost({c.args});
        EXPECT_EQ(outcome.status, 2);
        // The first line must match in full. If there is no line break, find gives npos and substr
        // takes the whole text, so a one-line output is still compared.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.message) << outcome.err;
        // The usage has to be on the standard error as well; in the row without arguments the
        // first line already satisfies this.
        EXPECT_NE(outcome.err.find("usage: lumek-host "), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST(CommandLine, AFailureOfTheWorkEndsWithStatusOne) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each command line here is well formed, so the failure comes only once the work starts. The
    // first row uses the same plug-in path as a help row above, which succeeds because help does
    // not load it. The last three rows rely on the host starting without a current project.
    const Case cases[] = {
        {{"--plugin", "/no/such/plug-in", "table"}, "lumek-host: cannot load /no/such/plug-in"},
        {{"load", "/no/such/project.txt"}, "load: cannot read /no/such/project.txt"},
        {{"fishnet", "/no/such/layout.txt"}, "fishnet: cannot read /no/such/layout.txt"},
        {{"new", "--script", "/no/such/script.ui"}, "new: cannot read /no/such/script.ui"},
        {{"postproc", "--script", "/no/such/script.ui", DemoRun()}, "postproc: cannot read /no/such/script.ui"},
        {{"edit"}, "edit: there is no current project (create or load one first)"},
        {{"save"}, "save: there is no current project"},
        {{"run"}, "run: there is no current project (load or create one first)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome outcome = RunHost({c.args});
        EXPECT_EQ(outcome.status, 1);
        // Only as many characters as the message has are compared, so further detail may follow
        // it. A shorter output gives a shorter string and fails the comparison.
        EXPECT_EQ(outcome.err.substr(0, c.message.size()), c.message) << outcome.err;
    }
}

} // namespace
