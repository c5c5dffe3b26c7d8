/*
 * Asks the platform which file holds this code, and shortens or cuts paths; a failed system call
 * or a result that does not fit the buffer comes back as an empty string.
 */
#include "platform/ModulePath.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace lumek {

std::string ModuleFilePath() {
#if defined(_WIN32)
    HMODULE module = nullptr;
    // The function's own address selects the module, and the unchanged reference count means no
    // release is owed.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&ModuleFilePath), &module))
        return {};
    char buffer[MaxPathLength];
    const DWORD length = GetModuleFileNameA(module, buffer, sizeof buffer);
    // A truncated path returns the full buffer size, so that length counts as failure.
    if (length == 0 || length >= sizeof buffer)
        return {};
    return std::string(buffer, length);
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFilePath), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
#endif
}

std::string ShortPathName(const std::string& path) {
#if defined(_WIN32)
    char buffer[MaxPathLength];
    const DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer)
        return {};
    return std::string(buffer, length);
#else
    return path;
#endif
}

std::string DirectoryWithSeparator(const std::string& path) {
    // i is the length kept: "C:\a\b.dll" gives "C:\a\", while "/x" gives an empty string.
    for (std::size_t i = path.size(); i > 1; --i) {
        const char c = path[i - 1];
        if (c == '\\' || c == '/')
            return path.substr(0, i);
    }
    return {};
}

} // namespace lumek
