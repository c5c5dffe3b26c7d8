// UI scripts: one user action or expectation per line, read by the script driver (see
// docs/ui-scripts.md). The reader is safe on any bytes; lines it cannot read are reported.
#pragma once

#include <string>
#include <vector>

namespace standin {

struct ScriptArgument {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    int number = 0;          // line number in the script, from 1
    std::string verb;        // lower case: "click", "expect", ...
    std::vector<ScriptArgument> arguments;
    std::string source;      // the line as written
};

struct UiScript {
    std::vector<ScriptLine> lines;
    std::vector<std::string> errors; // "line N: ..."
};

UiScript ParseUiScript(const std::string& text);

} // namespace standin
