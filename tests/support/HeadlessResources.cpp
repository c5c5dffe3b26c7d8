/*
 * Passes a test's scripts to the headless backend's one shared resource store, and gives a copy of
 * its problem list.
 */
#include "support/HeadlessResources.h"

#include "dialog/headless/Resources.h"

namespace lumek::testing {

void AddResourceScript(const std::string& name, const std::string& text) {
    headless::detail::ReadResourceScript(headless::detail::Resources(), name, text);
}

std::vector<std::string> ResourceProblems() { return headless::detail::Resources().problems; }

} // namespace lumek::testing
