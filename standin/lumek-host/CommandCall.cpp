// lumek-host call: calls an expression function through the table with the host's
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

int CallFunction(Session& session, const std::vector<std::string>& words) {
    // The arguments are numbers, which may begin with "-": no word is read as an option.
    if (words.empty())
        return session.UsageError("the function's name is missing");
    const FunctionPIEDescriptor* function = session.plugin->Function(words[0]);
    if (function == nullptr)
        return session.UsageError("the plug-in has no function " + words[0]);
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (args.size() != static_cast<std::size_t>(function->argumentCount))
        return session.UsageError(std::string(function->name) + " takes " + std::to_string(function->argumentCount) +
                                  " argument(s), not " + std::to_string(args.size()));
    std::vector<double> values(args.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!ReadArgument(args[i], function->argumentTypes[i], values[i]))
            return session.UsageError(args[i] + " is not " +
                                      (function->argumentTypes[i] == PIETypeInteger ? "an integer" : "a real") +
                                      " for " + function->argumentNames[i]);
    }
    const ExpressionResult result = CallExpressionFunction(*function, session.host.Handle(), values);
    std::string shown = std::string(function->name) + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        shown += (i > 0 ? ", " : "") + args[i];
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

const CommandRegistration call("call", "call NAME [ARGS...]", "call an expression function and print its result",
                               "  NAME      an expression function of the plug-in's table (table lists them)\n"
                               "  ARGS...   a number for each argument the function declares, an integer or a real\n"
                               "            as it declares it\n",
                               CallFunction);

} // namespace
} // namespace standin
