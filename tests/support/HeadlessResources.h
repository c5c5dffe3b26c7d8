// The headless backend's templates as tests see them: scripts of a test's own beside the
// embedded ones, and what the reader reported for all of them.
#pragma once

#include <string>
#include <vector>

namespace lumek::testing {

// Reads a resource script of the test's own: its templates take precedence over those of the
// same id read before. Includes are looked up among the embedded files.
void AddResourceScript(const std::string& name, const std::string& text);
// What the reader reported for the embedded scripts and those added, "name: problem".
std::vector<std::string> ResourceProblems();

} // namespace lumek::testing
