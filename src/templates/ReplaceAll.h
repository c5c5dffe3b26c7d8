// ReplaceAll: replace every occurrence of one macro in a text, searching the replaced text again,
// as if the search restarted from the start of the text after each replacement. Used for the
// configuration entries (ApplySubstitutions) and for the parameter macros of the Run command.
//
// It always ends:
// - an empty key changes nothing;
// - a value that contains its key would be found again forever: such an entry changes nothing;
// - any other entry whose value is longer than its key and whose replacements would make the
//   text longer than lengthLimit changes nothing (the text is left as it was before the call).
//   Only such an entry can keep a search going without end (a shorter value shrinks the text,
//   one of the same length changes it in one lexicographic direction), so the limit catches
//   every endless case and no ending one whose texts stay within the limit; an entry that does
//   not grow the text is never stopped, however long the text.
// Within these rules the result is exactly that of ReplaceAllByRestarting.
#pragma once

#include <cstddef>
#include <string>

namespace lumek {

// 16 MiB: far beyond any template or export text, and small enough that an endless entry is
// given up within a fraction of a second.
inline constexpr std::size_t ReplaceAllLengthLimit = std::size_t{16} << 20;

void ReplaceAll(std::string& text, const std::string& key, const std::string& value,
                std::size_t lengthLimit = ReplaceAllLengthLimit);

// The plain definition, kept as the reference for ReplaceAll: find the first occurrence of key,
// replace it by value, search again from the start. Stops after maxReplacements and then returns
// false (the definition would have gone on); true when no occurrence is left. An empty key
// returns true at once.
bool ReplaceAllByRestarting(std::string& text, const std::string& key, const std::string& value,
                            std::size_t maxReplacements);

} // namespace lumek
