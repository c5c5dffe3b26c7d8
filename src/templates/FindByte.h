// The searches for a character and for a key in the texts the plug-in substitutes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lumek {

// The first c in [first, last), or last. Eight characters at a time: the C library's own search
// is a loop over single characters in some runtimes (the one the 32-bit build meets under Wine
// among them), and the runs between two @ of a template are short.
inline const char* FindByte(const char* first, const char* last, char c) {
    constexpr std::uint64_t ones = ~std::uint64_t{0} / 255;
    constexpr std::uint64_t highs = ones * 0x80;
    const std::uint64_t pattern = ones * static_cast<unsigned char>(c);
    while (last - first >= 8) {
        std::uint64_t word;
        std::memcpy(&word, first, sizeof word);
        const std::uint64_t x = word ^ pattern;
        if ((x - ones) & ~x & highs)
            break; // c is among these eight
        first += 8;
    }
    while (first != last && *first != c)
        ++first;
    return first;
}

// The first occurrence of key in text starting at from or after it, or npos: the first character
// found by FindByte, the rest compared in place, for the short keys of macros. An empty key is
// found at from.
inline std::size_t FindText(std::string_view text, std::size_t from, std::string_view key) {
    if (key.size() > text.size() || from > text.size() - key.size())
        return std::string_view::npos;
    if (key.empty())
        return from;
    const char* const data = text.data();
    const char* const stop = data + text.size() - key.size() + 1; // occurrences start before it
    for (const char* p = data + from; (p = FindByte(p, stop, key[0])) != stop; ++p) {
        std::size_t i = 1;
        while (i < key.size() && p[i] == key[i])
            ++i;
        if (i == key.size())
            return static_cast<std::size_t>(p - data);
    }
    return std::string_view::npos;
}

} // namespace lumek
