// lumek-host demo [FOLDER]: a whole session on built-in sample data. For now it loads the
// plug-in and prints its table; the other steps join as the commands are built.
#include <cstdio>

#include "Session.h"

namespace standin {
namespace {

int Demo(Session& session, const std::vector<std::string>&) {
    return FindCommand("table")->function(session, {});
}

const CommandRegistration registration("demo", "demo [FOLDER]        run a whole session on built-in sample data",
                                       Demo);

} // namespace
} // namespace standin
