/*
 * Replaces one occurrence at a time, as the plain reference for tests.
 */
#include "support/ReplaceAllPlain.h"

namespace lumek {

bool ReplaceAllPlain(std::string& text, const std::string& key, const std::string& value,
                     std::size_t maxReplacements) {
    if (key.empty())
        return true;
    std::size_t replacements = 0;
    // Searching from the start also finds keys a replacement forms: removing "ab" from "aabb"
    // leaves "ab", which goes too.
    for (std::size_t position = text.find(key); position != std::string::npos; position = text.find(key)) {
        if (replacements == maxReplacements)
            return false;
        text.replace(position, key.size(), value);
        ++replacements;
    }
    return true;
}

} // namespace lumek
