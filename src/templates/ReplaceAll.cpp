#include "templates/ReplaceAll.h"

#include <algorithm>
#include <cstring>

namespace lumek {
namespace {

// The replaced text is built from the left: `done` holds the text before the scan position (it
// holds no occurrence of the key), and what is still to be scanned is `pending` (a stack, its top
// the next character) followed by the untouched rest of the original text. Scanning a character
// at a time, an occurrence is detected when `done` ends with the key; since every occurrence has
// the key's length, the first one detected is the leftmost one. After a replacement the scan
// resumes key length - 1 characters before it (those characters and the value go onto `pending`):
// an occurrence starting further left would lie wholly in `done`. Once `pending` is empty and the
// next key length - 1 characters of the rest have been scanned, an occurrence can only start in
// the rest itself, so the rest is searched with find and copied in bulk.
bool EndsWith(const std::string& done, const std::string& key) {
    return done.size() >= key.size() && done.back() == key.back() &&
           std::memcmp(done.data() + done.size() - key.size(), key.data(), key.size()) == 0;
}

} // namespace

void ReplaceAll(std::string& text, const std::string& key, const std::string& value, std::size_t lengthLimit) {
    if (key.empty() || value.find(key) != std::string::npos)
        return;
    std::size_t start = text.find(key);
    if (start == std::string::npos)
        return;

    std::string done(text, 0, start + key.size());
    std::string pending; // reversed: back() is the next character to scan
    std::size_t rest = start + key.size();
    std::size_t length = text.size();
    const std::size_t overlap = key.size() - 1;
    for (;;) {
        // Here `done` ends with the key: replace it.
        length = length - key.size() + value.size();
        if (value.size() > key.size() && length > lengthLimit)
            return; // the entry would grow the text past the limit: text stays as it was
        done.resize(done.size() - key.size());
        const std::size_t back = std::min(overlap, done.size());
        pending.append(value.rbegin(), value.rend());
        pending.append(done.rbegin(), done.rbegin() + static_cast<std::ptrdiff_t>(back));
        done.resize(done.size() - back);

        bool found = false;
        while (!found && !pending.empty()) {
            done.push_back(pending.back());
            pending.pop_back();
            found = EndsWith(done, key);
        }
        for (std::size_t i = 0; !found && i < overlap && rest < text.size(); ++i) {
            done.push_back(text[rest++]);
            found = EndsWith(done, key);
        }
        if (found)
            continue;
        const std::size_t next = rest < text.size() ? text.find(key, rest - overlap) : std::string::npos;
        if (next == std::string::npos)
            break;
        done.append(text, rest, next + key.size() - rest);
        rest = next + key.size();
    }
    done.append(text, rest, std::string::npos);
    text = std::move(done);
}

bool ReplaceAllByRestarting(std::string& text, const std::string& key, const std::string& value,
                            std::size_t maxReplacements) {
    if (key.empty())
        return true;
    std::size_t replacements = 0;
    for (std::size_t position = text.find(key); position != std::string::npos; position = text.find(key)) {
        if (replacements == maxReplacements)
            return false;
        text.replace(position, key.size(), value);
        ++replacements;
    }
    return true;
}

} // namespace lumek
