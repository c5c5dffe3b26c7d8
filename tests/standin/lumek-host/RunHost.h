// Runs lumek-host as a user does, from its own process: arguments, and optionally the user it
// runs as, a limit on the size of the files it may write or on its memory, its standard error on
// a terminal; collects the exit status and what it wrote to the standard output and error.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace host_test {

struct HostRun {
    HostRun(std::vector<std::string> arguments = {}) : args(std::move(arguments)) {}

    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> environment; // set for the program only
    // POSIX only (a test that needs one of them skips elsewhere):
    bool asNobody = false;             // run as the user nobody (root is not stopped by permissions)
    long long fileSizeLimit = 0;       // bytes, 0 for none: a write beyond fails as on a full disk
    long long addressSpaceLimit = 0;   // bytes, 0 for none
    bool terminal = false;             // the standard error is a pseudo-terminal
};

struct Outcome {
    int status = -1;      // the exit status; -1 when the program did not exit (a signal ended it)
    std::string out, err; // what it wrote to its standard output and error
};

// The lumek-host of this build, or the one LUMEK_TEST_HOST names (to try the tests on another).
std::string HostPath();
Outcome RunHost(const HostRun& run);
// Whether this system can run the POSIX-only kinds of HostRun.
bool PosixRuns();

// The lines of text that begin with prefix, without it.
std::vector<std::string> LinesAfter(const std::string& text, const std::string& prefix);

} // namespace host_test
