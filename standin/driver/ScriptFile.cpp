/*
 * Takes the script option off a command's arguments and parses the file it names. Only an
 * unreadable file or a missing name fails here; lines the parser rejects stay in script.errors for
 * the caller to look at.
 */
#include "driver/ScriptFile.h"

#include <fstream>
#include <sstream>

namespace standin {

bool ReadUiScriptFile(const std::string& path, UiScript& script, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = ParseUiScript(text.str());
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
