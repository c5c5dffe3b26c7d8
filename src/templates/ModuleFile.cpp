#include "templates/ModuleFile.h"

#include <cstring>
#include <fstream>

#include "platform/ModulePath.h"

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
    std::string content;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount());
        const void* nul = std::memchr(buffer, '\0', count);
        content.append(buffer, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - buffer) : count);
        if (nul)
            break;
    }
    if (in.bad())
        return 0; // for example a directory of that name
    std::size_t out = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            continue;
        content[out++] = content[i];
    }
    content.resize(out);
    text = std::move(content);
    return 1;
}

} // namespace lumek
