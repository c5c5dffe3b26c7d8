// ReplaceAll: replace every occurrence of one macro in a text, searching the replaced text again,
// as if the search restarted from the start of the text after each replacement. Used for the
// configuration entries (ApplySubstitutions) and for the parameter macros of the Run command.
//
// Two entries would be found again forever and change nothing: an empty key, and a value that
// contains its key. Every other entry runs to its end, unless its text cannot be held: when a
// replacement that lengthens the text would make it longer than lengthLimit (and never longer than
// a string can be), or memory for it cannot be had, ReplaceAll throws std::bad_alloc and leaves the
// text as it was. An entry whose replacements would go on without end (each one leaving a new
// occurrence behind it) grows the text at every step and so ends there too.
// Within these rules the result is exactly that of the plain definition (ReplaceAllPlain, which
// tests link from tests/support/).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lumek {

// The longest text a substitution builds, 512 MiB: the host is a 32-bit program, and a longer text
// could not lie twice in its address space (the plug-in's and the copy handed over) beside the
// template and the host itself. It also bounds the time an entry that grows the text without end
// takes before it is refused.
inline constexpr std::size_t MaxTextLength = std::size_t{1} << 29;

void ReplaceAll(std::string& text, const std::string& key, const std::string& value,
                std::size_t lengthLimit = MaxTextLength);

// True when an occurrence of key can overlap an inserted value in some text: the value is part of
// the key (the empty value too, whose neighbours meet), or a non-empty proper prefix of the key
// ends the value, or a non-empty proper suffix of the key begins it. When it is false, the
// occurrences ReplaceAll replaces are those of the text as it stands, left to right.
bool KeyCanFormAcrossValue(const std::string& key, const std::string& value);

// One replacement of a list: every occurrence of key becomes value.
struct ReplaceEntry {
    std::string key;
    std::string value;
};

// The entries one after another, each with ReplaceAll over the text the earlier ones left: text an
// entry inserts is searched by the later ones, not by the earlier ones. When an entry is refused
// (std::bad_alloc, see ReplaceAll), text is left as it was before the first entry.
void ReplaceEachInTurn(std::string& text, const std::vector<ReplaceEntry>& entries,
                       std::size_t lengthLimit = MaxTextLength);

// The same result as ReplaceEachInTurn, refusals included, reading the text once where it can
// (ReplaceInOnePass) and entry by entry where it cannot.
void ReplaceInOrder(std::string& text, const std::vector<ReplaceEntry>& entries,
                    std::size_t lengthLimit = MaxTextLength);

// The single reading alone. It takes entries whose keys are macros, @NAME@ with no @ inside the
// name, and a text in which no replacement can take part in another: no value it inserts holds an
// @, no two of its macros share an @, and every value with the texts beside it, up to the nearest
// @ on either side, is longer than any key, so that no macro can form across its edges. Otherwise
// it returns false and leaves text unchanged; true when text holds the result.
bool ReplaceInOnePass(std::string& text, const std::vector<ReplaceEntry>& entries,
                      std::size_t lengthLimit = MaxTextLength);

} // namespace lumek
