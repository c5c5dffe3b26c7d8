#include "templates/ReplaceAll.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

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

void ReplaceResuming(std::string& text, const std::string& key, const std::string& value, std::size_t start,
                     std::size_t limit, std::size_t reserve) {
    std::string done;
    done.reserve(reserve);
    done.append(text, 0, start + key.size());
    std::string pending; // reversed: back() is the next character to scan
    std::size_t rest = start + key.size();
    std::size_t length = text.size();
    const std::size_t overlap = key.size() - 1;
    const bool grows = value.size() > key.size();
    for (;;) {
        // Here `done` ends with the key: replace it.
        if (grows && value.size() - key.size() > limit - length)
            throw std::bad_alloc();
        length = length - key.size() + value.size();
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

} // namespace

bool KeyCanFormAcrossValue(const std::string& key, const std::string& value) {
    if (key.find(value) != std::string::npos)
        return true;
    for (std::size_t n = 1; n < key.size() && n <= value.size(); ++n) {
        if (value.compare(value.size() - n, n, key, 0, n) == 0)
            return true;
        if (value.compare(0, n, key, key.size() - n, n) == 0)
            return true;
    }
    return false;
}

void ReplaceAll(std::string& text, const std::string& key, const std::string& value, std::size_t lengthLimit) {
    if (key.empty() || value.find(key) != std::string::npos)
        return;
    const std::size_t start = text.find(key);
    if (start == std::string::npos)
        return;
    const std::size_t limit = std::min(lengthLimit, text.max_size());

    // The occurrences of the text as it stands, taken left to right, are replaced whatever else
    // the replacements leave behind: when the value lengthens the text, their number bounds the
    // result's length from below, so that a result that cannot be held is refused before it is
    // built.
    std::size_t count = 0;
    for (std::size_t at = start; at != std::string::npos; at = text.find(key, at + key.size()))
        ++count;
    std::size_t length = text.size() - count * key.size();
    if (value.size() > key.size() && (text.size() > limit || count > (limit - text.size()) / (value.size() - key.size())))
        throw std::bad_alloc();
    length += count * value.size();

    if (KeyCanFormAcrossValue(key, value)) {
        ReplaceResuming(text, key, value, start, limit, length);
        return;
    }
    std::string result;
    result.reserve(length);
    std::size_t from = 0;
    for (std::size_t at = start; at != std::string::npos; at = text.find(key, from)) {
        result.append(text, from, at - from);
        result += value;
        from = at + key.size();
    }
    result.append(text, from, std::string::npos);
    text = std::move(result);
}

void ReplaceEachInTurn(std::string& text, const std::vector<ReplaceEntry>& entries, std::size_t lengthLimit) {
    std::string replaced = text;
    for (const auto& entry : entries)
        ReplaceAll(replaced, entry.key, entry.value, lengthLimit);
    text = std::move(replaced);
}

namespace {

bool IsMacro(const std::string& key) {
    return key.size() >= 2 && key.front() == '@' && key.back() == '@' &&
           key.find('@', 1) == key.size() - 1;
}

// The length after a replacement of count occurrences, refused as ReplaceAll refuses it.
std::size_t LengthAfter(std::size_t length, std::size_t count, const ReplaceEntry& entry, std::size_t limit) {
    if (count == 0)
        return length;
    if (entry.value.size() > entry.key.size()) {
        const std::size_t growth = entry.value.size() - entry.key.size();
        if (length > limit || count > (limit - length) / growth)
            throw std::bad_alloc();
        return length + count * growth;
    }
    return length - count * (entry.key.size() - entry.value.size());
}

} // namespace

namespace {

// The names of the macro entries, each with the first entry that applies to it: open addressing
// over a power of two, for the many short runs of a template that are looked up.
class NameTable {
public:
    explicit NameTable(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
    }
    // Keeps the first entry given for a name.
    void Add(std::string_view name, std::size_t entry) {
        const std::uint32_t hash = Hash(name);
        std::size_t i = hash & mask_;
        for (; slots_[i].entry != None; i = (i + 1) & mask_)
            if (slots_[i].hash == hash && slots_[i].name == name)
                return;
        slots_[i] = Slot{hash, entry, name};
    }
    std::size_t Find(std::string_view name) const {
        const std::uint32_t hash = Hash(name);
        for (std::size_t i = hash & mask_; slots_[i].entry != None; i = (i + 1) & mask_)
            if (slots_[i].hash == hash && slots_[i].name == name)
                return slots_[i].entry;
        return None;
    }
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

private:
    static std::uint32_t Hash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    }
    struct Slot {
        std::uint32_t hash = 0;
        std::size_t entry = None;
        std::string_view name;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

} // namespace

// Between two @ of the text lies a run; a macro is an @, a run that is a key's name, and an @. As
// long as no inserted value holds an @, a replacement only joins the run before the macro, the
// value and the run after it into one run; when that joined run is longer than every name, and
// the runs beside the macro are no names themselves, no later entry can find anything there that
// was not a macro of the text already. Each macro is then replaced by the first entry of its key,
// as the entries taken in turn replace it.
bool ReplaceInOnePass(std::string& text, const std::vector<ReplaceEntry>& entries, std::size_t lengthLimit) {
    NameTable names(entries.size());
    std::size_t longestName = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (entry.key.empty() || entry.value.find(entry.key) != std::string::npos)
            continue; // ReplaceAll changes nothing with it
        if (!IsMacro(entry.key))
            return false;
        names.Add(std::string_view(entry.key.data() + 1, entry.key.size() - 2), i);
        longestName = std::max(longestName, entry.key.size() - 2);
    }

    // Held small, for the text and its macros to stay in the caches together.
    if (text.size() > UINT32_MAX || entries.size() > UINT32_MAX)
        return false;
    struct Macro {
        std::uint32_t start; // its first @
        std::uint32_t entry;
    };
    std::vector<Macro> macros;
    macros.reserve(text.size() / 64);
    std::vector<std::size_t> counts(entries.size(), 0);
    const char* const data = text.data();
    const std::size_t size = text.size();
    constexpr std::size_t Nowhere = static_cast<std::size_t>(-1);
    std::size_t previous = Nowhere; // the @ before the current one
    std::size_t runBefore = 0; // the length of the run before `previous`
    std::size_t joined = 0; // the last macro's value and the run before it, its run after not yet seen
    bool open = false;
    for (std::size_t at = 0;; ++at) {
        const void* found = std::memchr(data + at, '@', size - at);
        at = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        const std::size_t run = at - (previous == Nowhere ? 0 : previous + 1);
        if (open && joined + run <= longestName)
            return false;
        open = false;
        if (!found)
            break;
        if (previous != Nowhere && run <= longestName) {
            const std::size_t entry = names.Find(std::string_view(data + previous + 1, run));
            if (entry != NameTable::None) {
                const std::string& value = entries[entry].value;
                if (value.find('@') != std::string::npos)
                    return false;
                if (!macros.empty() && macros.back().start + entries[macros.back().entry].key.size() == previous + 1)
                    return false; // two macros share this @
                macros.push_back({static_cast<std::uint32_t>(previous), static_cast<std::uint32_t>(entry)});
                ++counts[entry];
                joined = runBefore + value.size();
                open = true;
            }
        }
        runBefore = run;
        previous = at;
    }

    const std::size_t limit = std::min(lengthLimit, text.max_size());
    std::size_t length = text.size();
    for (std::size_t i = 0; i < entries.size(); ++i)
        length = LengthAfter(length, counts[i], entries[i], limit);
    if (macros.empty())
        return true;
    std::string result;
    result.reserve(length);
    std::size_t from = 0;
    for (const auto& macro : macros) {
        const auto& entry = entries[macro.entry];
        result.append(text, from, macro.start - from);
        result += entry.value;
        from = macro.start + entry.key.size();
    }
    result.append(text, from, std::string::npos);
    text = std::move(result);
    return true;
}

void ReplaceInOrder(std::string& text, const std::vector<ReplaceEntry>& entries, std::size_t lengthLimit) {
    if (!ReplaceInOnePass(text, entries, lengthLimit))
        ReplaceEachInTurn(text, entries, lengthLimit);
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
