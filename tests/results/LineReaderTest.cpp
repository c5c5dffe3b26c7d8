#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/LineReader.h"
#include "results/TestFiles.h"

namespace {

using lumek::results::LineReader;
using results_test::TempFolder;

// A reader positioned on the first line of text.
struct OneLine {
    TempFolder folder;
    LineReader reader;
    explicit OneLine(const std::string& text) {
        reader.Open(folder.Write("line.txt", text));
        reader.ReadLine();
    }
};

struct RealCase {
    const char* line;
    int width;
    bool ok;
    double value;
    std::size_t cursor; // after the read, when ok
};

class RealField : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealField, ReadsAsTheFieldRulesSay) {
    const RealCase& c = GetParam();
    OneLine one(std::string(c.line) + "\n");
    const double value = one.reader.ReadReal(c.width);
    EXPECT_EQ(one.reader.IsGood(), c.ok);
    if (c.ok) {
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(one.reader.Cursor(), c.cursor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RealField,
    ::testing::Values(
        // the three exponent forms read alike, fixed and free
        RealCase{"  0.15D+01", 10, true, 1.5, 10}, RealCase{"  0.15E+01", 10, true, 1.5, 10},
        RealCase{"   0.15+01", 10, true, 1.5, 10}, RealCase{"0.15D+01", 0, true, 1.5, 8},
        RealCase{"0.15E+01", 0, true, 1.5, 8}, RealCase{"0.15+01", 0, true, 1.5, 7},
        RealCase{"1.5-3 x", 0, true, 1.5e-3, 5}, RealCase{"2.25+105", 0, true, 2.25e105, 8},
        RealCase{"  -4.0", 0, true, -4.0, 6}, RealCase{"1.0E-05", 0, true, 1.0e-5, 7},
        RealCase{"-1.5D-2", 0, true, -0.015, 7}, RealCase{"+2.5", 0, true, 2.5, 4},
        // only the first D changes; lower case d is no exponent letter
        RealCase{"1.5d+01", 0, true, 1.5, 7},
        // a number at the start of the field is enough; the cursor moves the whole width
        RealCase{"1.5abc    9", 10, true, 1.5, 10}, RealCase{"1.25 7.5", 3, true, 1.2, 3},
        // a blank or empty fixed field is an error, not a zero
        RealCase{"          2.0", 10, false, 0, 0}, RealCase{"", 10, false, 0, 0},
        RealCase{"abc", 0, false, 0, 0}, RealCase{"    ", 0, false, 0, 0}, RealCase{"inf", 0, false, 0, 0},
        RealCase{"nan", 10, false, 0, 0},
        // free format: blanks separate, a tab does not
        RealCase{"3.0\t4.0 5.0", 0, true, 3.0, 7}, RealCase{"\t3.0 5.0", 0, true, 3.0, 4},
        // free format after the token: the cursor stops at the blank
        RealCase{"   7.25   8", 0, true, 7.25, 7}));

struct IntCase {
    const char* line;
    int width;
    bool ok;
    std::int32_t value;
    std::size_t cursor;
};

class IntField : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntField, ReadsAsTheFieldRulesSay) {
    const IntCase& c = GetParam();
    OneLine one(std::string(c.line) + "\n");
    const std::int32_t value = one.reader.ReadInt(c.width);
    EXPECT_EQ(one.reader.IsGood(), c.ok);
    if (c.ok) {
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(one.reader.Cursor(), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(Forms, IntField,
                         ::testing::Values(IntCase{"   12   34", 5, true, 12, 5}, IntCase{"  -12", 5, true, -12, 5},
                                           IntCase{"123456", 5, true, 12345, 5}, IntCase{"12", 5, true, 12, 5},
                                           // failures leave the cursor where it was
                                           IntCase{"     ", 5, false, 0, 0}, IntCase{"", 5, false, 0, 0},
                                           IntCase{"  x12", 5, false, 0, 0}, IntCase{"  42 43", 0, true, 42, 4},
                                           IntCase{"-7x", 0, true, -7, 2}, IntCase{" x", 0, false, 0, 0}));

TEST(LineReaderFields, FieldsFollowOneAnotherAndPastTheEndAreEmpty) {
    OneLine one("    1    0  1.5       2.5D+00\n");
    EXPECT_EQ(one.reader.ReadInt(5), 1);
    one.reader.Skip(5);
    EXPECT_DOUBLE_EQ(one.reader.ReadReal(10), 1.5);
    EXPECT_DOUBLE_EQ(one.reader.ReadReal(10), 2.5);
    EXPECT_TRUE(one.reader.IsGood());
    one.reader.Skip(100);
    one.reader.ReadInt(5);
    EXPECT_FALSE(one.reader.IsGood());
}

TEST(LineReaderFields, LongFreeTokenIsReadFromItsFirst79Characters) {
    const std::string digits(100, '1');
    OneLine one(digits + " 2\n");
    const double value = one.reader.ReadReal(0);
    ASSERT_TRUE(one.reader.IsGood());
    EXPECT_DOUBLE_EQ(value, std::stod(std::string(79, '1')));
    EXPECT_EQ(one.reader.Cursor(), 100u);
    EXPECT_DOUBLE_EQ(one.reader.ReadReal(0), 2.0);
}

// The three exponent forms of the same numbers, in lines with runs of blanks, read back through
// every path of the free-format real (plain, "D" rewritten in the line, letter inserted in the
// line or in a copy when the token opens the line, tokens of every length across word bounds).
TEST(LineReaderFields, ExponentFormsReadAsTheirEForm) {
    std::mt19937 random(20261222);
    std::vector<std::vector<std::string>> lines(3);
    std::vector<std::vector<double>> expected;
    for (int line = 0; line < 400; ++line) {
        expected.emplace_back();
        std::string forms[3];
        const int tokens = 1 + static_cast<int>(random() % 9);
        for (int t = 0; t < tokens; ++t) {
            const int digits = 1 + static_cast<int>(random() % 17);
            std::string mantissa = (random() % 3 == 0 ? "-" : "") + std::to_string(random() % 10) + ".";
            for (int i = 0; i < digits; ++i) // a digit before the sign: "8.-272" is 8
                mantissa += static_cast<char>('0' + random() % 10);
            const int exponent = static_cast<int>(random() % 600) - 300;
            const std::string sign = exponent < 0 ? "-" : "+";
            const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
            const std::string e = mantissa + "E" + sign + power;
            double value = 0;
            std::from_chars(e.data(), e.data() + e.size(), value);
            expected.back().push_back(value);
            const std::string blanks(t == 0 ? random() % 2 : 1 + random() % 3, ' ');
            forms[0] += blanks + e;
            forms[1] += blanks + mantissa + "D" + sign + power;
            forms[2] += blanks + mantissa + sign + power;
        }
        for (int f = 0; f < 3; ++f)
            lines[static_cast<std::size_t>(f)].push_back(forms[f]);
    }
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        TempFolder folder;
        std::string text;
        for (const auto& line : lines[static_cast<std::size_t>(f)])
            text += line + "\n";
        const std::string path = folder.Write("forms.txt", text);
        LineReader one, row; // one real at a time, and a row of reals at once
        ASSERT_TRUE(one.Open(path));
        ASSERT_TRUE(row.Open(path));
        for (std::size_t l = 0; l < expected.size(); ++l) {
            const std::string& line = lines[static_cast<std::size_t>(f)][l];
            one.ReadLine();
            for (double value : expected[l])
                ASSERT_EQ(one.ReadReal(0), value) << line;
            ASSERT_EQ(one.Cursor(), line.size());
            row.ReadLine();
            std::vector<double> values(expected[l].size());
            ASSERT_TRUE(row.ReadReals(values.data(), static_cast<int>(values.size()))) << line;
            ASSERT_EQ(values, expected[l]) << line;
            ASSERT_EQ(row.Cursor(), line.size());
        }
        EXPECT_TRUE(one.IsGood());
        EXPECT_TRUE(row.IsGood());
    }
}

// The short way for plain decimal tokens against from_chars, around its limits (19 digits, 2^53,
// powers of ten of 22 either way, long and incomplete exponents) and on the files' usual form.
TEST(LineReaderFields, PlainTokensReadAsFromCharsReadsThem) {
    std::vector<std::string> tokens = {
        "9007199254740992",     "9007199254740993",     "9007199254740992E-22", "9007199254740993E-22",
        "1234567890123456789",  "12345678901234567890", "1.0E+22",              "1.0E+23",
        "3.0E-22",              "3.0E-23",              "1.000000E+16",         "4.000000E-16",
        "1E0022",               "1E00022",              "0.000000E+00",         "-0.000000E+00",
        "-0",                   "1.",                   ".5",                   "-.5",
        "000000000000000000001", "0.1",                 "0.3",                  "2.2250738585072014E-308",
        "1.7976931348623157E+308", "123456789012.345678E-10", "8.0e5",          "8.0e+05"};
    std::mt19937 random(1222);
    for (int i = 0; i < 20000; ++i) {
        std::string token = (random() % 4 == 0 ? "-" : "") + std::to_string(random() % 10) + ".";
        const int digits = 1 + static_cast<int>(random() % 16);
        for (int d = 0; d < digits; ++d)
            token += static_cast<char>('0' + random() % 10);
        const int exponent = static_cast<int>(random() % 61) - 30;
        token += (exponent < 0 ? "E-" : "E+") + std::string(std::abs(exponent) < 10 ? "0" : "") +
                 std::to_string(std::abs(exponent));
        tokens.push_back(token);
    }
    std::string text;
    for (const auto& token : tokens)
        text += "1 " + token + " " + token + "\n";
    TempFolder folder;
    const std::string path = folder.Write("plain.txt", text);
    LineReader one, row;
    ASSERT_TRUE(one.Open(path));
    ASSERT_TRUE(row.Open(path));
    for (const auto& token : tokens) {
        SCOPED_TRACE(token);
        double expected = 0;
        ASSERT_EQ(std::from_chars(token.data(), token.data() + token.size(), expected).ec, std::errc());
        one.ReadLine();
        row.ReadLine();
        double values[2];
        ASSERT_EQ(one.ReadInt(0), 1);
        ASSERT_EQ(row.ReadInt(0), 1);
        const double single = one.ReadReal(0);
        ASSERT_TRUE(row.ReadReals(values, 2));
        ASSERT_TRUE(one.IsGood());
        EXPECT_EQ(std::signbit(single), std::signbit(expected));
        EXPECT_EQ(single, expected);
        EXPECT_EQ(values[0], expected);
        EXPECT_EQ(values[1], expected);
        EXPECT_EQ(row.Cursor(), row.Line().size());
        double field = 0;
        ASSERT_TRUE(lumek::results::ParseFieldReal(token.data(), token.data() + token.size(), field));
        EXPECT_EQ(field, expected);
    }
}

// Odd tokens read alike one at a time and in a row, after a line that put the reader into
// the "D" and missing-letter ways, and as the field rules read the token alone.
TEST(LineReaderFields, OddTokensReadByTheFieldRulesInEveryWay) {
    const char* tokens[] = {"1DD5",   "1.D5D",   "D1",    "1D+D5",  "2.5D-3-4", "1-2-3",  "7.0D+1E2", "-3.5",
                            "4.0-",   "5.5D",    "6.E+3", "+2.0D1", "1e5D2",    "9.5-2D", "-.5D-1",   "1.0DE2",
                            "0.1+-2", "3.3D+-1", ".D5",   "1.",     "-",        "2.0D2x",
                            "1.5-3",  "-2.5+10", "1.5-3D", "5D-3-4", "1.2345678901234567890123-5",
                            "1e5-3",  ".5-3",    "-.5+2",  "5.-3",   "1.5-30000", "1.5-",    "12345678901234567890-3",
                            "1.5d+3", "7.25D2",  "-7.25D-0002", "3.5E+3D"};
    for (const char* token : tokens) {
        SCOPED_TRACE(token);
        double expected = 0;
        const bool ok = lumek::results::ParseFieldReal(token, token + std::strlen(token), expected);
        // The forms seen before the token: none, earlier on its line, or on the line before.
        const struct {
            const char* before; // a line read first, or null
            const char* opening;
            int reals; // on the token's line before it
        } ways[] = {{nullptr, "", 0}, {nullptr, "1.0D+00 2.0+01 ", 2}, {"1.0D+00 2.0+01", " 5.0 ", 1},
                    {"1.0D+00 2.0+01", "", 0}};
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.before ? way.before : "") + "|" + way.opening);
            TempFolder folder;
            std::string text = way.before ? std::string(way.before) + "\n" : std::string();
            text += std::string(way.opening) + token + " 8.0\n";
            const std::string path = folder.Write("odd.txt", text);
            LineReader one, row;
            ASSERT_TRUE(one.Open(path));
            ASSERT_TRUE(row.Open(path));
            if (way.before) {
                double two[2];
                one.ReadLine();
                one.ReadReal(0);
                one.ReadReal(0);
                row.ReadLine();
                ASSERT_TRUE(row.ReadReals(two, 2));
            }
            one.ReadLine();
            row.ReadLine();
            for (int i = 0; i < way.reals; ++i)
                one.ReadReal(0);
            std::vector<double> values(static_cast<std::size_t>(way.reals) + 2);
            const bool rowOk = row.ReadReals(values.data(), way.reals + 2);
            const double value = one.ReadReal(0);
            EXPECT_EQ(one.IsGood(), ok);
            EXPECT_EQ(rowOk, ok);
            if (ok) {
                EXPECT_EQ(value, expected);
                EXPECT_EQ(values[static_cast<std::size_t>(way.reals)], expected);
                EXPECT_EQ(one.ReadReal(0), 8.0);
                EXPECT_EQ(values.back(), 8.0);
            }
        }
    }
}

std::vector<std::string> AllLines(LineReader& reader, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        reader.ReadLine();
        lines.emplace_back(reader.Line());
    }
    return lines;
}

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines; // what the next reads give, the reads at the end included
};

TEST(LineReaderLines, SplitsAndEndsLinesAsText) {
    const std::string a254(254, 'a'), b(1, 'b');
    const LinesCase cases[] = {
        {"line feeds", "one\ntwo\n", {"one", "two", "", ""}},
        {"carriage return and line feed", "one\r\ntwo\r\n", {"one", "two", ""}},
        {"lone carriage return stays", "o\rne\r\r\n", {"o\rne\r", ""}},
        {"no final line end", "one\ntwo", {"one", "two", ""}},
        {"empty lines", "\n\nx\n", {"", "", "x", ""}},
        {"254 characters are one line", a254 + "\n" + "x\n", {a254, "x", ""}},
        {"254 characters before CR LF", a254 + "\r\nx\n", {a254, "x", ""}},
        {"255 characters are two lines", a254 + b + "\nx\n", {a254, b, "x", ""}},
        {"508 characters are two lines", a254 + a254 + "\nx\n", {a254, a254, "x", ""}},
        {"long line at the end", a254 + a254 + b, {a254, a254, b, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LineReader reader;
        ASSERT_TRUE(reader.Open(folder.Write("lines.txt", c.text)));
        EXPECT_EQ(AllLines(reader, static_cast<int>(c.lines.size())), c.lines);
        EXPECT_TRUE(reader.IsGood()); // reading at the end of the file is no error
    }
}

TEST(LineReaderLines, LinesAcrossBlockBoundariesAreWhole) {
    // Lines of growing length, so that block boundaries fall at every offset inside some line.
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; text.size() < (3u << 20); ++i) {
        std::string line(static_cast<std::size_t>(i % 240), static_cast<char>('a' + i % 26));
        line += std::to_string(i);
        expected.push_back(line);
        text += line + (i % 3 == 0 ? "\r\n" : "\n");
    }
    TempFolder folder;
    LineReader reader;
    ASSERT_TRUE(reader.Open(folder.Write("big.txt", text)));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        reader.ReadLine();
        ASSERT_EQ(reader.Line(), expected[i]) << "line " << i;
    }
    EXPECT_EQ(reader.RemainingBytes(), 0u);
}

TEST(LineReaderSize, TheSizeIsTheOpenFilesWhateverBytesItsNameHolds) {
    // Names as the host hands them over: in the ANSI code page on Windows, any bytes elsewhere.
    // The remaining bytes bound what a header may promise, so they must be known for every name
    // the file opens by.
    const char* const names[] = {"plain.D3", "\x80uro.D3", "pr\xFC" "fung.D3", "\xE2\x82\xAC.D3", "two words.D3"};
    const std::string text = "header line\n" + std::string(5000, 'x') + "\n";
    TempFolder folder;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = folder.Path("a");
        path.pop_back();
        path += name; // not through a path object, which would turn the bytes into another name
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
        std::fclose(file);

        LineReader reader;
        ASSERT_TRUE(reader.Open(path));
        EXPECT_EQ(reader.RemainingBytes(), text.size());
        reader.ReadLine();
        EXPECT_EQ(reader.RemainingBytes(), text.size() - 12);
        std::remove(path.c_str());
    }
}

TEST(LineReaderState, GoodStateRules) {
    LineReader fresh;
    EXPECT_FALSE(fresh.IsGood());
    fresh.ReadLine(); // does nothing
    EXPECT_EQ(fresh.Line(), "");
    EXPECT_FALSE(fresh.Open("/no/such/folder/file.D5"));
    EXPECT_FALSE(fresh.IsGood());

    OneLine one("x 1\nsecond\n");
    one.reader.ReadInt(0);
    EXPECT_FALSE(one.reader.IsGood());
    one.reader.ReadLine(); // a reader that failed reads no more
    EXPECT_EQ(one.reader.Line(), "x 1");
    one.reader.ReadInt(0);
    EXPECT_FALSE(one.reader.IsGood()); // and nothing sets the state again
}

} // namespace

// The counted text of a point number counts as to_chars writes, across every carry, and stops
// offering a word where its digits no longer fit one.
TEST(CountingText, CountsAsDecimalTextAcrossCarries) {
    const std::uint32_t starts[] = {1, 8, 95, 997, 9990, 99995, 999990, 9999990, 99999990, 4294967290u};
    for (const std::uint32_t start : starts) {
        lumek::results::CountingText text(start);
        for (std::uint32_t n = start; n - start < 12 && n >= start; ++n, text.Next()) {
            const std::string digits = std::to_string(n);
            SCOPED_TRACE(digits);
            ASSERT_EQ(text.Length(), digits.size());
            if (digits.size() >= 8) {
                EXPECT_EQ(text.Mask(), 0u);
                continue;
            }
            const std::string withBlank = digits + ' ';
            std::uint64_t word = 0;
            std::memcpy(&word, withBlank.data(), withBlank.size());
            EXPECT_EQ(text.Word() & text.Mask(), word);
            EXPECT_EQ(text.Mask(), ~std::uint64_t{0} >> (64 - 8 * withBlank.size()));
        }
    }
}

// A line's number is skipped only where ReadInt(0) would have read that number, with the
// cursor where ReadInt leaves it; anything else is left to ReadInt.
TEST(CountingText, SkipsANumberOnlyWhereReadIntReadsIt) {
    const struct {
        const char* line;
        std::uint32_t expected;
        bool skipped;
    } cases[] = {
        {"7 1.0", 7, true},       {"7  1.0", 7, true},     {"1234567 1.0", 1234567, true},
        {"7", 7, false},          {"7\t1.0", 7, false},    {"70 1.0", 7, false},
        {"07 1.0", 7, false},     {"+7 1.0", 7, false},    {" 7 1.0", 7, false},
        {"8 1.0", 7, false},      {"17 1.0", 7, false},    {"12345678 1.0", 12345678, false},
        {"7x 1.0", 7, false},     {"", 7, false},          {"-7 1.0", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        OneLine one(std::string(c.line) + "\n");
        const lumek::results::CountingText text(c.expected);
        const bool skipped = one.reader.SkipNumber(text);
        EXPECT_EQ(skipped, c.skipped);
        OneLine plain(std::string(c.line) + "\n");
        const std::int32_t number = plain.reader.ReadInt(0);
        if (skipped) {
            EXPECT_EQ(number, static_cast<std::int32_t>(c.expected));
            EXPECT_EQ(one.reader.Cursor(), plain.reader.Cursor());
        } else {
            EXPECT_EQ(one.reader.Cursor(), 0u);
        }
    }
}
