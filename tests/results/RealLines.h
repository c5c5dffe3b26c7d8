// Tokens of reals written as the lines of a result file and read back by the line reader, as the
// D3 and D4 readers read them: free-format reals in every other line, fixed-width fields (one to
// three blanks before the token, at most 79 characters, what the field rules look at) in the
// lines between.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "results/LineReader.h"

namespace real_lines {

constexpr std::size_t LongestToken = 79;

// values[i] is what the reader gave for tokens[i] (each at most LongestToken characters). False
// when a line could not be written or read; refused then holds it.
inline bool ReadThroughLineReader(const std::vector<std::string>& tokens, std::vector<double>& values, const std::string& path,
                                  std::string& refused) {
    struct Field {
        std::size_t token, width; // width 0: free format
    };
    std::vector<std::vector<Field>> lines(1);
    std::string text, line;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        const std::size_t blanks = 1 + i % 3;
        if (line.size() + t.size() + blanks > lumek::results::LineReader::MaxLineLength) {
            text += line + "\n";
            line.clear();
            lines.emplace_back();
        }
        const bool fixed = lines.size() % 2 == 0;
        const std::size_t width = fixed ? std::max(t.size(), std::min(t.size() + blanks, LongestToken)) : t.size() + blanks;
        line += std::string(width - t.size(), ' ') + t;
        lines.back().push_back({i, fixed ? width : 0});
    }
    text += line + "\n";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool written = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f == nullptr || std::fclose(f) != 0 || !written) {
        refused = "cannot write " + path;
        return false;
    }
    lumek::results::LineReader reader;
    if (!reader.Open(path)) {
        refused = "cannot open " + path;
        return false;
    }
    values.assign(tokens.size(), 0.0);
    for (const auto& fields : lines) {
        reader.ReadLine();
        if (fields.empty())
            continue;
        std::vector<double> read(fields.size());
        bool good;
        if (fields[0].width == 0) {
            good = reader.ReadReals(read.data(), static_cast<int>(read.size()));
        } else {
            for (std::size_t k = 0; k < fields.size(); ++k)
                read[k] = reader.ReadReal(static_cast<int>(fields[k].width));
            good = reader.IsGood();
        }
        if (!good) {
            refused = std::string(reader.Line());
            return false;
        }
        for (std::size_t k = 0; k < fields.size(); ++k)
            values[fields[k].token] = read[k];
    }
    return true;
}

} // namespace real_lines
