// lumek-host table: load the plug-in and print its registration table.
#include <cstdio>

#include "Session.h"

namespace standin {
namespace {

int PrintTable(Session& session, const std::vector<std::string>&) {
    std::int32_t count = 0;
    const auto entries = session.plugin->ReadTable(&count);
    std::printf("LUMEK version %s\n", LUMEK_VERSION);
    std::printf("plug-in %s: %d entries\n", session.plugin->Path().c_str(), count);
    std::fputs(DescribeTable(entries).c_str(), stdout);
    return count == 11 ? 0 : 1;
}

const CommandRegistration registration("table", "table                print the plug-in's registration table",
                                       PrintTable);

} // namespace
} // namespace standin
