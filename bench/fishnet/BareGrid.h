// The anchor of the FishNet benchmarks: the text of a structured grid of (cells + 1)^2 nodes over
// a square of side Extent, written by a plain writer with no meshing (header, node lines, element
// lines, each number through std::to_chars, the coordinates in the general form with six digits,
// as "%lg"), into a string, as the generator hands its text over.
#pragma once

#include <charconv>
#include <cstring>
#include <string>

namespace fishnet_bench {

constexpr double Extent = 1000.0;

inline char* StandardCoordinate(char* p, double v) { return std::to_chars(p, p + 32, v, std::chars_format::general, 6).ptr; }

// Its coordinates written by Coordinate.
template <char* (*Coordinate)(char*, double) = StandardCoordinate> std::string BareGridText(int cells) {
    const long side = cells + 1;
    const long nodes = side * side, elements = long{cells} * cells;
    std::string text;
    text.reserve(static_cast<std::size_t>(16 + nodes * 36 + elements * 44));
    char line[128];
    auto put = [&](char* end) { text.append(line, static_cast<std::size_t>(end - line)); };
    char* p = std::to_chars(line, line + 24, elements).ptr;
    *p++ = ' ';
    p = std::to_chars(p, p + 24, nodes).ptr;
    std::memcpy(p, " 0 0\n", 5);
    put(p + 5);
    const double step = Extent / cells;
    long number = 0;
    for (long i = 0; i < side; ++i)
        for (long j = 0; j < side; ++j) {
            p = line;
            *p++ = 'N';
            *p++ = ' ';
            p = std::to_chars(p, p + 24, ++number).ptr;
            *p++ = ' ';
            p = Coordinate(p, static_cast<double>(j) * step);
            *p++ = ' ';
            p = Coordinate(p, static_cast<double>(i) * step);
            *p++ = '\n';
            put(p);
        }
    number = 0;
    for (long i = 0; i < cells; ++i)
        for (long j = 0; j < cells; ++j) {
            const long first = i * side + j + 1;
            const long corners[4] = {first, first + 1, first + side + 1, first + side};
            p = line;
            *p++ = 'E';
            *p++ = ' ';
            p = std::to_chars(p, p + 24, ++number).ptr;
            for (long corner : corners) {
                *p++ = ' ';
                p = std::to_chars(p, p + 24, corner).ptr;
            }
            *p++ = '\n';
            put(p);
        }
    return text;
}

} // namespace fishnet_bench
