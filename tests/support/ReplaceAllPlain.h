// The plain definition that ReplaceAll (templates/ReplaceAll.h) is proven against.
#pragma once

#include <cstddef>
#include <string>

namespace lumek {

// Finds the first occurrence of key, replaces it by value, searches again from the start. Stops
// after maxReplacements and then returns false (the definition would have gone on); true when no
// occurrence is left. An empty key returns true at once.
bool ReplaceAllPlain(std::string& text, const std::string& key, const std::string& value,
                     std::size_t maxReplacements);

} // namespace lumek
