// lumek-host call NAME [ARGS...]: calls an expression function through the table with the host's
// six-argument convention and prints its result. Each argument is read as the function declares
// it (an integer or a real). The scratch value and array carry over between commands of a session.
#include <cstdio>
#include <string>

#include "Session.h"
#include "platform/NumberFormat.h"
#include "platform/NumberScan.h"

namespace standin {
namespace {

// The whole argument as an integer or a real; false when it is not one.
bool ReadArgument(const std::string& text, std::int32_t type, double& value) {
    const char* first = text.c_str();
    const char* last = first + text.size();
    if (type == PIETypeInteger) {
        const auto scanned = lumek::ScanInteger(first, last);
        value = scanned.value;
        return scanned.ok && scanned.consumed == text.size();
    }
    const auto scanned = lumek::ScanReal(first, last);
    value = scanned.value;
    return scanned.ok && scanned.consumed == text.size();
}

int CallFunction(Session& session, const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs("usage: call NAME [ARGS...]\n", stderr);
        return 2;
    }
    const FunctionPIEDescriptor* function = session.plugin->Function(args[0]);
    if (function == nullptr) {
        std::fprintf(stderr, "call: the plug-in has no function %s\n", args[0].c_str());
        return 1;
    }
    if (args.size() - 1 != static_cast<std::size_t>(function->argumentCount)) {
        std::fprintf(stderr, "call: %s takes %d argument(s)\n", function->name, function->argumentCount);
        return 2;
    }
    std::vector<double> values(args.size() - 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!ReadArgument(args[i + 1], function->argumentTypes[i], values[i])) {
            std::fprintf(stderr, "call: %s is not %s for %s\n", args[i + 1].c_str(),
                         function->argumentTypes[i] == PIETypeInteger ? "an integer" : "a real",
                         function->argumentNames[i]);
            return 2;
        }
    }
    const ExpressionResult result = CallExpressionFunction(*function, session.host.Handle(), values);
    std::string shown = std::string(function->name) + "(";
    for (std::size_t i = 1; i < args.size(); ++i)
        shown += (i > 1 ? ", " : "") + args[i];
    shown += ") = ";
    if (!result.isText)
        shown += lumek::FormatGeneral(result.real, 15);
    else if (result.textIsNull)
        shown += "(no text)";
    else
        shown += "\"" + result.text + "\"";
    std::printf("%s\n", shown.c_str());
    return 0;
}

const CommandRegistration call("call", "call NAME [ARGS...]  call an expression function and print its result",
                               CallFunction);

} // namespace
} // namespace standin
