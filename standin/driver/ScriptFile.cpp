#include "driver/ScriptFile.h"

#include "pictures/TextEncoding.h"

namespace standin {

bool ReadUiScriptFile(const std::string& path, UiScript& script, std::string& error) {
    std::string text;
    if (!ReadWholeFile(PathFromNative(path), text)) {
        error = "cannot read " + path;
        return false;
    }
    script = ParseUiScript(text);
    return true;
}

} // namespace standin

namespace standin {

bool TakeScriptOption(std::vector<std::string>& args, UiScript& script, std::string& error) {
    if (args.empty() || args[0] != "--script")
        return true;
    if (args.size() < 2) {
        error = "--script needs a file";
        return false;
    }
    const std::string path = args[1];
    // Both words go before the read, so args is already shortened when the read fails.
    args.erase(args.begin(), args.begin() + 2);
    return ReadUiScriptFile(path, script, error);
}

} // namespace standin
