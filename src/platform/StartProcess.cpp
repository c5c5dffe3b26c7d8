#include "platform/StartProcess.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lumek {

std::string BatchCommandLine(const std::string& batchFile, bool commandComExists, const std::string& comspec) {
    if (commandComExists)
        return "command.com /c " + batchFile;
    // Current Windows has no command.com; its interpreter is the one COMSPEC names.
    const std::string interpreter = comspec.empty() ? "cmd.exe" : comspec;
    return "\"" + interpreter + "\" /c " + batchFile;
}

#if defined(_WIN32)

namespace {

bool CommandComExists() {
    char path[MAX_PATH];
    const DWORD length = SearchPathA(nullptr, "command.com", nullptr, sizeof path, path, nullptr);
    return length > 0 && length < sizeof path;
}

std::string Comspec() {
    char value[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("COMSPEC", value, sizeof value);
    if (length == 0 || length >= sizeof value)
        return {};
    return std::string(value, length);
}

} // namespace

bool StartBatchFile(const std::string& batchFile) {
    const std::string commandLine = BatchCommandLine(batchFile, CommandComExists(), Comspec());
    return WinExec(commandLine.c_str(), SW_SHOWNORMAL) > 31;
}

#else

bool StartBatchFile(const std::string& batchFile) {
    // Everything the children need is prepared before fork: between fork and exec only
    // async-signal-safe calls are allowed.
    const char* const shell = "/bin/sh";
    const char* const file = batchFile.c_str();
    const long openMax = sysconf(_SC_OPEN_MAX);
    const int lastDescriptor = openMax > 0 && openMax < 65536 ? static_cast<int>(openMax) - 1 : 65535;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The child starts the shell as a grandchild and ends at once, so the shell is adopted
        // by init: the caller waits only for this short-lived child and is left no zombie.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            const int devNull = open("/dev/null", O_RDONLY);
            if (devNull >= 0)
                dup2(devNull, STDIN_FILENO);
            // The batch file keeps the host's output but none of its other files open.
            for (int fd = STDERR_FILENO + 1; fd <= lastDescriptor; ++fd)
                close(fd);
            execl(shell, "sh", file, static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif

} // namespace lumek
