#include "templates/ReplaceAll.h"

#include <algorithm>
#include <cstring>

namespace lumek {
namespace {

// The replaced text is built from the left: `done` holds the text before the scan position, and
// what is still to be scanned is `pending` (a stack, its top the next character) followed by the
// untouched rest of the original text. An occurrence is detected when `done` ends with the key;
// since every occurrence has the key's length, the first one detected is the leftmost one. After
// a replacement the scan resumes key length - 1 characters before it: an occurrence starting
// further left would lie wholly in text that did not change and held none.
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

    std::string done(text, 0, start);
    std::string pending; // reversed: back() is the next character to scan
    std::size_t rest = start;
    std::size_t length = text.size();
    const std::size_t resume = key.size() - 1;
    for (;;) {
        char next;
        if (!pending.empty()) {
            next = pending.back();
            pending.pop_back();
        } else if (rest < text.size()) {
            next = text[rest++];
        } else {
            break;
        }
        done.push_back(next);
        if (!EndsWith(done, key))
            continue;
        length = length - key.size() + value.size();
        if (length > lengthLimit)
            return; // the entry would grow the text past the limit: text stays as it was
        done.resize(done.size() - key.size());
        const std::size_t back = std::min(resume, done.size());
        pending.append(value.rbegin(), value.rend());
        pending.append(done.rbegin(), done.rbegin() + static_cast<std::ptrdiff_t>(back));
        done.resize(done.size() - back);
    }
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
