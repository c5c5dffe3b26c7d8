#include "templates/ModuleFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/ModulePath.h"
#include "templates/FindByte.h"

namespace lumek {

std::string ModuleDirectory() { return DirectoryWithSeparator(ModuleFilePath()); }

int ReadModuleFile(const std::string& name, std::string& text) { return ReadModuleFile(ModuleDirectory(), name, text); }

int ReadModuleFile(const std::string& directory, const std::string& name, std::string& text) {
    // Without a directory the name would be looked for in the current directory, which is the
    // host's, not the plug-in's.
    if (directory.empty())
        return 0;
    const std::string path = directory + name;
    if (path.size() + 1 > MaxPathLength)
        return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    // The text ends at the first NUL, as every text the host receives from the plug-in does: what
    // follows it would reach records and templates and then be cut off by the host.
    constexpr std::size_t Chunk = std::size_t{1} << 20; // few reads: each one is a system call
    std::string content;
    // Room for the whole file at once where its size can be told: memory that is new to the
    // process is expensive on some systems, and growing the text step by step would take twice
    // the file's size of it.
    if (in.seekg(0, std::ios::end)) {
        const std::streamoff size = in.tellg();
        if (size > 0 && static_cast<std::uintmax_t>(size) < content.max_size() - Chunk)
            content.reserve(static_cast<std::size_t>(size) + Chunk);
    }
    in.clear();
    in.seekg(0, std::ios::beg);
    for (;;) {
        const std::size_t size = content.size();
        content.resize(size + Chunk);
        in.read(content.data() + size, static_cast<std::streamsize>(Chunk));
        const auto count = static_cast<std::size_t>(in.gcount());
        const char* const read = content.data() + size;
        const char* const nul = FindByte(read, read + count, '\0');
        content.resize(size + static_cast<std::size_t>(nul - read));
        if (nul != read + count || !in)
            break;
    }
    if (in.bad())
        return 0; // for example a directory of that name
    char* const first = content.data();
    char* const last = first + content.size();
    char* out = first;
    for (char* p = first; p != last;) {
        char* const cr = const_cast<char*>(FindByte(p, last, '\r'));
        std::memmove(out, p, static_cast<std::size_t>(cr - p));
        out += cr - p;
        if (cr == last)
            break;
        if (cr + 1 == last || cr[1] != '\n')
            *out++ = '\r';
        p = cr + 1;
    }
    content.resize(static_cast<std::size_t>(out - first));
    text = std::move(content);
    return 1;
}

} // namespace lumek
