// Runs a program (lumek-host) through the shell and collects its output and exit status.
#pragma once

#if !defined(_WIN32)
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace lumek::testing {

struct RunResult {
    std::string output;
    int exitCode = -1;
};

inline RunResult RunProgram(const std::string& command) {
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace lumek::testing

#endif
