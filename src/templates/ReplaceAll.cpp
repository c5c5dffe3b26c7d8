#include "templates/ReplaceAll.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "templates/FindByte.h"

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
        const std::size_t next = rest < text.size() ? FindText(text, rest - overlap, key) : std::string::npos;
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
    const std::size_t start = FindText(text, 0, key);
    if (start == std::string::npos)
        return;
    const std::size_t limit = std::min(lengthLimit, text.max_size());

    // The occurrences of the text as it stands, taken left to right, are replaced whatever else
    // the replacements leave behind: when the value lengthens the text, their number bounds the
    // result's length from below, so that a result that cannot be held is refused before it is
    // built.
    std::size_t count = 0;
    for (std::size_t at = start; at != std::string::npos; at = FindText(text, at + key.size(), key))
        ++count;
    std::size_t length = text.size() - count * key.size();
    if (value.size() > key.size() && (text.size() > limit || count > (limit - text.size()) / (value.size() - key.size())))
        throw std::bad_alloc();
    length += count * value.size();

    // Unless an occurrence can form across an inserted value and the text beside it, these are
    // all the occurrences there are. Where the key and the value allow it, the text the
    // restarting search would look at next (the end of what is built, the value, the untouched
    // rest) is looked into at each one, and the first that forms sends the entry to the resuming
    // scan.
    const bool mayForm = KeyCanFormAcrossValue(key, value);
    const std::size_t overlap = key.size() - 1;
    std::string window;
    std::string result;
    result.reserve(length);
    std::size_t from = 0;
    for (std::size_t at = start; at != std::string::npos; at = FindText(text, from, key)) {
        result.append(text, from, at - from);
        if (mayForm) {
            const std::size_t before = std::min(overlap, result.size());
            const std::size_t after = std::min(overlap, text.size() - at - key.size());
            window.resize(before + value.size() + after);
            std::memcpy(window.data(), result.data() + result.size() - before, before);
            std::memcpy(window.data() + before, value.data(), value.size());
            std::memcpy(window.data() + before + value.size(), text.data() + at + key.size(), after);
            if (FindText(window, 0, key) != std::string::npos) {
                ReplaceResuming(text, key, value, start, limit, length);
                return;
            }
        }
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
        int bits = 4;
        while (capacity < 2 * count) {
            capacity *= 2;
            ++bits;
        }
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 32 - bits;
    }
    // Keeps the first entry given for a name.
    void Add(std::string_view name, std::size_t entry) {
        const std::uint32_t hash = Hash(name);
        std::size_t i = hash >> shift_;
        for (; slots_[i].entry != None; i = (i + 1) & mask_)
            if (slots_[i].hash == hash && Equal(slots_[i].name, name))
                return;
        slots_[i] = Slot{hash, entry, name};
    }
    std::size_t Find(std::string_view name) const {
        const std::uint32_t hash = Hash(name);
        for (std::size_t i = hash >> shift_; slots_[i].entry != None; i = (i + 1) & mask_)
            if (slots_[i].hash == hash && Equal(slots_[i].name, name))
                return slots_[i].entry;
        return None;
    }
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

private:
    // From the length and three of the characters: enough to tell the names apart, and cheap for
    // the many runs that are no name at all.
    static std::uint32_t Hash(std::string_view name) {
        std::uint32_t key = static_cast<std::uint32_t>(name.size());
        if (!name.empty())
            key ^= static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 8 ^
                   static_cast<std::uint32_t>(static_cast<unsigned char>(name[name.size() / 2])) << 16 ^
                   static_cast<std::uint32_t>(static_cast<unsigned char>(name.back())) << 24;
        return key * 2654435769u;
    }
    // Inline, since the names are short and the C library's compare is a call.
    static bool Equal(std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    struct Slot {
        std::uint32_t hash = 0;
        std::size_t entry = None;
        std::string_view name;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 0; // the hash's high bits pick the slot
};

} // namespace

// Between two @ of the text lies a run; a macro is an @, a run that is a key's name, and an @. As
// long as no inserted value holds an @, a replacement only joins the run before the macro, the
// value and the run after it into one run; when that joined run is longer than every name, and
// the runs beside the macro are no names themselves, no later entry can find anything there that
// was not a macro of the text already. Each macro is then replaced by the first entry of its key,
// as the entries taken in turn replace it.
struct MacroNames {
    NameTable table;
    std::vector<unsigned char> valueHoldsAt; // by entry
    std::size_t longestName = 0;
    std::size_t longestGrowth = 0; // of a value over its key
};

// Hands each macro of text to found(first @, entry) from left to right; false as soon as one of
// them could take part in another replacement.
template <class Found>
bool ScanMacros(const std::string& text, const std::vector<ReplaceEntry>& entries, const MacroNames& names,
                Found&& found) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    constexpr std::size_t Nowhere = static_cast<std::size_t>(-1);
    std::size_t previous = Nowhere; // the @ before the current one
    std::size_t runBefore = 0; // the length of the run before `previous`
    std::size_t joined = 0; // the last macro's value and the run before it, its run after not yet seen
    std::size_t lastEnd = Nowhere; // after the last macro's closing @
    bool open = false;
    for (std::size_t at = 0;; ++at) {
        at = static_cast<std::size_t>(FindByte(data + at, data + size, '@') - data);
        const std::size_t run = at - (previous == Nowhere ? 0 : previous + 1);
        if (open && joined + run <= names.longestName)
            return false;
        open = false;
        if (at == size)
            return true;
        if (previous != Nowhere && run <= names.longestName) {
            const std::size_t entry = names.table.Find(std::string_view(data + previous + 1, run));
            if (entry != NameTable::None) {
                if (names.valueHoldsAt[entry] || lastEnd == previous + 1)
                    return false; // a value with an @, or two macros sharing this @
                found(previous, entry);
                lastEnd = at + 1;
                joined = runBefore + entries[entry].value.size();
                open = true;
            }
        }
        runBefore = run;
        previous = at;
    }
}

bool ReplaceInOnePass(std::string& text, const std::vector<ReplaceEntry>& entries, std::size_t lengthLimit) {
    if (entries.size() > (std::size_t{1} << 30))
        return false;
    MacroNames names{NameTable(entries.size()), std::vector<unsigned char>(entries.size(), 0)};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (entry.key.empty() || entry.value.find(entry.key) != std::string::npos)
            continue; // ReplaceAll changes nothing with it
        if (!IsMacro(entry.key))
            return false;
        names.table.Add(std::string_view(entry.key.data() + 1, entry.key.size() - 2), i);
        names.valueHoldsAt[i] = entry.value.find('@') != std::string::npos;
        names.longestName = std::max(names.longestName, entry.key.size() - 2);
        if (entry.value.size() > entry.key.size())
            names.longestGrowth = std::max(names.longestGrowth, entry.value.size() - entry.key.size());
    }
    const std::size_t limit = std::min(lengthLimit, text.max_size());
    const std::size_t size = text.size();
    std::string result;
    std::size_t from = 0;
    const auto replace = [&](std::size_t start, std::size_t entry) {
        result.append(text, from, start - from);
        result += entries[entry].value;
        from = start + entries[entry].key.size();
    };

    // Every macro takes two characters at least: when even a text of nothing but macros, each
    // grown the most, would fit, no entry can be refused and the result is built as it is read.
    const bool fits = names.longestGrowth == 0 ||
                      (size <= limit && size / 2 + 1 <= (limit - size) / names.longestGrowth);
    if (fits) {
        result.reserve(size);
        if (!ScanMacros(text, entries, names, replace))
            return false;
    } else {
        // Otherwise the macros are counted first, so that the refusal comes before the building.
        struct Macro {
            std::size_t start; // its first @
            std::size_t entry;
        };
        std::vector<Macro> macros;
        std::vector<std::size_t> counts(entries.size(), 0);
        if (!ScanMacros(text, entries, names, [&](std::size_t start, std::size_t entry) {
                macros.push_back({start, entry});
                ++counts[entry];
            }))
            return false;
        std::size_t length = size;
        for (std::size_t i = 0; i < entries.size(); ++i)
            length = LengthAfter(length, counts[i], entries[i], limit);
        result.reserve(length);
        for (const auto& macro : macros)
            replace(macro.start, macro.entry);
    }
    if (from == 0)
        return true; // no macro
    result.append(text, from, std::string::npos);
    text = std::move(result);
    return true;
}

void ReplaceInOrder(std::string& text, const std::vector<ReplaceEntry>& entries, std::size_t lengthLimit) {
    if (!ReplaceInOnePass(text, entries, lengthLimit))
        ReplaceEachInTurn(text, entries, lengthLimit);
}

} // namespace lumek
