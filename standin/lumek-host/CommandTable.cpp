// lumek-host table: load the plug-in and print its registration table.
#include <cstdio>

#include "CommandArguments.h"
#include "Session.h"

namespace standin {
namespace {

// The table is printed before the count is judged, so a plug-in with the wrong number of entries
// still shows what it registered.
int PrintTable(Session& session, const std::vector<std::string>& args) {
    CommandArguments arguments(args);
    std::vector<std::string> operands;
    if (!arguments.Operands(operands, 0, 0, ""))
        return session.UsageError(arguments.Error());
    std::int32_t count = 0;
    const auto entries = session.plugin->ReadTable(&count);
    std::printf("LUMEK version %s\n", LUMEK_VERSION);
    std::printf("plug-in %s: %d entries\n", session.plugin->Path().c_str(), count);
    std::fputs(DescribeTable(entries).c_str(), stdout);
    // A count of 10 or 12 gives WorkFailed, and that nonzero status also stops the commands that
    // follow in the same session.
    return count == 11 ? 0 : WorkFailed;
}

const CommandRegistration registration("table", "table", "print the plug-in's registration table (status 1 unless it has 11 entries)",
                                       "", PrintTable);

} // namespace
} // namespace standin
