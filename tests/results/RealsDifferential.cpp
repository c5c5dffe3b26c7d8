// The readers of reals on many millions of tokens, for a comparison with a correctly rounded
// reference made elsewhere (scripts/reals-differential.sh). Run by hand, on both builds: the
// Windows one under Wine.
//
//   reals_differential tokens FILE PER_KIND SEED   writes PER_KIND tokens of every kind of
//                                                   tests/platform/SlowReals.h, one a line:
//                                                   kind, the token, its E form (tab-separated)
//   reals_differential read FILE OUT                reads each token as the product does and
//                                                   writes five words a token to OUT (the bits
//                                                   of four doubles and a flag, little-endian)
//
// The four doubles: NumberScan's ScanReal on the E form (project texts, values texts, edit
// fields, FishNet's text); the result files' line reader on the token, in lines of free-format
// reals and in fixed-width fields by turns (only tokens of at most 79 characters, else NotRead);
// and, for comparison, the runtime's std::from_chars and strtod on the E form. The flag: 1 where
// the line reader's short way (ReadCommonReal) takes the token, so that it never reaches the
// general way.
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/ExactReals.h"
#include "platform/NumberScan.h"
#include "platform/SlowReals.h"
#include "results/CommonReal.h"
#include "results/RealLines.h"

namespace {

constexpr std::uint64_t NotRead = 0x7FF8DEADBEEF0001ull; // a NaN no reader gives
constexpr std::size_t Chunk = 100000;

int WriteTokens(const char* path, long perKind, std::uint64_t seed) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return 1;
    slow_reals::TokenGenerator generator(seed);
    // The kinds by turns, so that every chunk of the reading holds all of them.
    for (long i = 0; i < perKind; ++i)
        for (int kind = 0; kind < slow_reals::KindCount; ++kind) {
            const auto t = generator.Next(kind, kind == slow_reals::LongHalfway ? 1000 : real_lines::LongestToken);
            std::fprintf(out, "%d\t%s\t%s\n", kind, t.text.c_str(), t.eForm.c_str());
        }
    return std::fclose(out) == 0 ? 0 : 1;
}

struct Read {
    std::uint64_t scan = NotRead, results = NotRead, fromChars = NotRead, strtodValue = NotRead;
    std::uint64_t shortWay = 0; // 1 where the line reader's short way takes the token
};

// The tokens short enough for the line reader, through it.
bool ReadThroughResultFiles(const std::vector<slow_reals::Token>& tokens, std::vector<Read>& reads, const std::string& scratch) {
    std::vector<std::string> texts;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].text.size() <= real_lines::LongestToken) {
            texts.push_back(tokens[i].text);
            at.push_back(i);
        }
    std::vector<double> values;
    std::string refused;
    if (!real_lines::ReadThroughLineReader(texts, values, scratch, refused)) {
        std::fprintf(stderr, "line reader: %s\n", refused.c_str());
        return false;
    }
    for (std::size_t k = 0; k < at.size(); ++k)
        reads[at[k]].results = std::bit_cast<std::uint64_t>(values[k]);
    return true;
}

bool ReadChunk(const std::vector<slow_reals::Token>& tokens, std::FILE* out, const std::string& scratch) {
    std::vector<Read> reads(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& e = tokens[i].eForm;
        const char* first = e.data();
        const char* last = first + e.size();
        const auto scanned = lumek::ScanReal(first, last);
        if (scanned.ok && scanned.consumed == e.size())
            reads[i].scan = std::bit_cast<std::uint64_t>(scanned.value);
        // from_chars takes no sign but "-", and says "out of range" where ScanReal gives 0 or
        // infinity.
        const bool negative = e[0] == '-';
        double value = 0;
        const auto parsed = std::from_chars(first + (negative || e[0] == '+'), last, value);
        if (parsed.ec == std::errc::result_out_of_range)
            value = exact_reals::ParseDecimal(e).magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (parsed.ptr == last && (parsed.ec == std::errc() || parsed.ec == std::errc::result_out_of_range))
            reads[i].fromChars = std::bit_cast<std::uint64_t>(negative ? -value : value);
        std::string padded = tokens[i].text + std::string(lumek::results::CommonRealOverread, ' ');
        const char* shortEnd = nullptr;
        const char* tokenEnd = padded.data() + tokens[i].text.size();
        reads[i].shortWay = lumek::results::ReadCommonReal(padded.data(), tokenEnd, value, shortEnd) && shortEnd == tokenEnd;
        char* end = nullptr;
        const double viaStrtod = std::strtod(e.c_str(), &end);
        if (end == e.c_str() + e.size())
            reads[i].strtodValue = std::bit_cast<std::uint64_t>(viaStrtod);
    }
    if (!ReadThroughResultFiles(tokens, reads, scratch))
        return false;
    for (const Read& r : reads) {
        const std::uint64_t five[] = {r.scan, r.results, r.fromChars, r.strtodValue, r.shortWay};
        if (std::fwrite(five, sizeof five, 1, out) != 1)
            return false;
    }
    return true;
}

int ReadTokens(const char* path, const char* outPath) {
    std::ifstream in(path, std::ios::binary);
    std::FILE* out = std::fopen(outPath, "wb");
    if (!in || out == nullptr)
        return 1;
    const std::string scratch = std::string(outPath) + ".lines";
    std::vector<slow_reals::Token> tokens;
    std::string line;
    bool ok = true;
    for (;;) {
        const bool more = static_cast<bool>(std::getline(in, line));
        if (more) {
            const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
            if (a == std::string::npos || b == std::string::npos)
                return 1;
            tokens.push_back({line.substr(a + 1, b - a - 1), line.substr(b + 1), std::atoi(line.c_str())});
        }
        if (tokens.size() == Chunk || (!more && !tokens.empty())) {
            ok = ok && ReadChunk(tokens, out, scratch);
            tokens.clear();
        }
        if (!more)
            break;
    }
    std::remove(scratch.c_str());
    return std::fclose(out) == 0 && ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "tokens") == 0)
        return WriteTokens(argv[2], std::atol(argv[3]), std::strtoull(argv[4], nullptr, 10));
    if (argc == 4 && std::strcmp(argv[1], "read") == 0)
        return ReadTokens(argv[2], argv[3]);
    std::fprintf(stderr, "usage: reals_differential tokens FILE PER_KIND SEED | read FILE OUT\n");
    return 2;
}
