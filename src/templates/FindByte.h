// The search for one character in the texts the plug-in substitutes.
#pragma once

#include <cstdint>
#include <cstring>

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

} // namespace lumek
