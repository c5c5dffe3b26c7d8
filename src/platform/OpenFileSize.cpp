/*
 * Asks the system for the status of the descriptor under the stream and returns its size, or
 * UINT64_MAX for a null stream, a failed query or anything but a regular file.
 */
#include "platform/OpenFileSize.h"

#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#endif

namespace lumek {

std::uint64_t OpenFileSize(std::FILE* file) {
    if (file == nullptr)
        return UINT64_MAX;
#ifdef _WIN32
    struct _stat64 status;
    if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
        return UINT64_MAX;
#else
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return UINT64_MAX;
#endif
    return status.st_size < 0 ? UINT64_MAX : static_cast<std::uint64_t>(status.st_size);
}

} // namespace lumek
