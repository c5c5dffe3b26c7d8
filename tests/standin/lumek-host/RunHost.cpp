/*
 * Starts the lumek-host program in a process of its own and hands back its exit status and its two
 * output streams as an Outcome. RunHost is built on the Windows API there and on fork and execv
 * elsewhere, and PosixRuns tells a test which of the two it has. Both send the output into files
 * in a Scratch folder and read them with ReadAll once the program has ended; a terminal's standard
 * error is read while the program runs instead. Scratch lives until RunHost returns, so the files
 * outlast the reading.
 */
#include "standin/lumek-host/RunHost.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

namespace host_test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder for one run's output files, removed with the object.
struct Scratch {
    Scratch() {
        // Unique among the test programs that run at once, too.
        static int counter = 0;
        folder = fs::path(::testing::TempDir()) /
                 ("lumek-host-run-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                  "-" + std::to_string(counter++) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    // Takes the error code form, since an exception leaving a destructor would end the test
    // program; a folder that cannot be removed just stays.
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

} // namespace

// A variable that is set but empty counts as unset.
std::string HostPath() {
    const char* other = std::getenv("LUMEK_TEST_HOST");
    return other && *other ? other : LUMEK_HOST_PATH;
}

std::vector<std::string> LinesAfter(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line.substr(prefix.size()));
    }
    return lines;
}

#ifdef _WIN32

bool PosixRuns() { return false; }

namespace {

std::string Unix(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

Outcome RunHost(const HostRun& run) {
    Outcome outcome;
    if (run.asNobody || run.fileSizeLimit || run.addressSpaceLimit || run.terminal) {
        ADD_FAILURE() << "this kind of run is POSIX only";
        return outcome;
    }
    const Scratch scratch;
    std::string line = "\"" + HostPath() + "\"";
    for (const std::string& arg : run.args) {
        // Quoted as the runtime splits its command line: backslashes double only before a quote.
        line += " \"";
        std::size_t backslashes = 0;
        for (char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // One backslash before a quote becomes 2 * 1 + 1 = 3, then the quote: two stand for
            // the backslash, the third escapes the quote. One before an ordinary character stays
            // one.
            line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        // Trailing backslashes stand before the closing quote, so they double: an argument ending
        // in one gets two, and the quote still closes it.
        line.append(2 * backslashes, '\\');
        line += "\"";
    }
    // The program inherits this process's environment, so the variables are set here and removed
    // after the run, lest the next run see them.
    for (const auto& [name, value] : run.environment)
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const std::string outPath = (scratch.folder / "out.txt").string(), errPath = (scratch.folder / "err.txt").string();
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // Under Wine with many programs at once, a start fails now and then: it is tried again.
    bool started = false;
    DWORD error = 0;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                 &process) != 0;
        if (!started) {
            error = GetLastError();
            Sleep(500);
        }
    }
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        outcome.status = static_cast<int>(code);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    } else {
        ADD_FAILURE() << "cannot start " << line << ": error " << error;
    }
    // Closed whether or not the program started: Windows does not delete a file held open like
    // this, and Scratch removes the folder on return.
    CloseHandle(out);
    CloseHandle(err);
    for (const auto& [name, value] : run.environment)
        SetEnvironmentVariableA(name.c_str(), nullptr);
    // The program writes its lines in text mode, with the system's line ends.
    outcome.out = Unix(ReadAll(outPath));
    outcome.err = Unix(ReadAll(errPath));
    return outcome;
}

#else

bool PosixRuns() { return true; }

Outcome RunHost(const HostRun& run) {
    Outcome outcome;
    const Scratch scratch;
    const std::string outPath = (scratch.folder / "out.txt").string(), errPath = (scratch.folder / "err.txt").string();
    int terminal = -1;
    std::string terminalName;
    if (run.terminal) {
        terminal = posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0 || ptsname(terminal) == nullptr) {
            ADD_FAILURE() << "no pseudo-terminal";
            return outcome;
        }
        terminalName = ptsname(terminal);
    }
    std::vector<std::string> words = {HostPath()};
    words.insert(words.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Both outputs are opened here, before the limits and the change of user, so that the user
        // nobody needs no rights in the Scratch folder.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = run.terminal ? open(terminalName.c_str(), O_RDWR | O_NOCTTY)
                                     : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // Unlike exit, _exit leaves alone the test program's buffers and exit handlers, which fork
        // copied. Status 126 says that the setting up failed, 127 that execv did.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        for (const auto& [name, value] : run.environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (run.fileSizeLimit != 0) {
            const rlimit limit{static_cast<rlim_t>(run.fileSizeLimit), static_cast<rlim_t>(run.fileSizeLimit)};
            // An ignored signal stays ignored across execv, so a write beyond the limit fails with
            // EFBIG instead of ending the program by SIGXFSZ.
            signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (run.addressSpaceLimit != 0) {
            const rlimit limit{static_cast<rlim_t>(run.addressSpaceLimit), static_cast<rlim_t>(run.addressSpaceLimit)};
            setrlimit(RLIMIT_AS, &limit);
        }
        // The group goes first: after setuid the process no longer has the right to change it.
        // When the tests do not run as root, the program simply runs as their user.
        if (run.asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (run.terminal) {
        // What the terminal receives is read while the program runs, so that it never waits.
        std::string received;
        // Once the program is gone the loop goes on until a poll of up to 50 ms brings no more
        // input, so what was still in the terminal is not lost; only then is it left.
        for (bool exited = false;;) {
            pollfd readable{terminal, POLLIN, 0};
            if (poll(&readable, 1, 50) > 0 && (readable.revents & POLLIN)) {
                char buffer[4096];
                const ssize_t n = read(terminal, buffer, sizeof buffer);
                if (n > 0) {
                    received.append(buffer, static_cast<std::size_t>(n));
                    continue;
                }
            }
            if (exited)
                break;
            exited = waitpid(child, &status, WNOHANG) == child;
        }
        close(terminal);
        outcome.err = received;
    } else {
        waitpid(child, &status, 0);
        outcome.err = ReadAll(errPath);
    }
    outcome.out = ReadAll(outPath);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

#endif

} // namespace host_test
