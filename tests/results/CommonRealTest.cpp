// The short way for common reals against the plain field rules (ParseFieldReal) and against
// std::from_chars on the token's E form, bit for bit, on random tokens of every shape and on files
// of the forms result files are written in.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/CommonReal.h"
#include "results/LineReader.h"
#include "results/ResultReader.h"
#include "results/TestFiles.h"

namespace {

using lumek::results::CommonRealForm;
using lumek::results::LineReader;
using lumek::results::ParseFieldReal;
using lumek::results::ReadCommonReal;
using results_test::TempFolder;

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A token and the same number written with "E" (empty when there is none to compare with, for
// instance when the token has other characters: then only the field rules say what it is).
struct Token {
    std::string text, eForm;
};

// The short way may look beyond a token: it is given one with padding behind it, as the
// reader's block has.
struct Padded {
    std::vector<char> bytes;
    explicit Padded(const std::string& text, char after = ' ') : bytes(text.size() + 32, after) {
        std::memcpy(bytes.data(), text.data(), text.size());
    }
    const char* first() const { return bytes.data(); }
};

std::string Digits(std::mt19937_64& random, int count, bool firstNotZero = false) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += static_cast<char>('0' + (firstNotZero && i == 0 ? 1 + random() % 9 : random() % 10));
    return s;
}

// Random tokens of every shape the files could hold, many near the limits of the short way and
// of the double range.
std::vector<Token> RandomTokens(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    std::vector<Token> tokens;
    const char* letters[] = {"E", "e", "D", ""};
    for (int i = 0; i < count; ++i) {
        const std::string sign = random() % 3 == 0 ? "-" : "";
        const int pick = static_cast<int>(random() % 8);
        // Lengths of the integer and fraction parts: the usual ones, and 17 to 25 digits.
        const int whole = pick == 0 ? static_cast<int>(random() % 26) : static_cast<int>(random() % 4);
        const int fraction = pick == 1 ? 10 + static_cast<int>(random() % 16) : static_cast<int>(random() % 10);
        const bool point = fraction > 0 || whole == 0 || random() % 4 == 0;
        std::string mantissa = Digits(random, whole, random() % 2 == 0) + (point ? "." : "") + Digits(random, fraction);
        if (mantissa == "." || mantissa.empty())
            mantissa = "0";
        // Exponents: small, around the 22 of the exact powers, and at the edges of the range.
        int exponent;
        switch (random() % 4) {
        case 0: exponent = static_cast<int>(random() % 7) - 3; break;
        case 1: exponent = static_cast<int>(random() % 11) + 15; break;
        case 2: exponent = -static_cast<int>(random() % 40) - 10; break;
        default: exponent = (random() % 2 ? 1 : -1) * static_cast<int>(290 + random() % 50); break;
        }
        const bool withExponent = random() % 8 != 0;
        const std::string letter = letters[random() % 4];
        const std::string exponentSign = exponent < 0 ? "-" : (letter.empty() || random() % 2 ? "+" : "");
        std::string power = std::to_string(std::abs(exponent));
        while (power.size() < 2 + random() % 3 % 2)
            power = "0" + power;
        Token t;
        t.text = sign + mantissa;
        t.eForm = t.text;
        if (withExponent) {
            const bool mantissaEndsInDigit = mantissa.back() != '.';
            t.text += letter + exponentSign + power;
            // Without a letter, the sign opens an exponent only after a digit.
            if (letter == "e" || letter == "E" || letter == "D" || mantissaEndsInDigit)
                t.eForm += "E" + exponentSign + power;
        }
        if (random() % 10 == 0) {
            // Now and then one more character of any kind in any place, the neighbours of the
            // digits and of the signs among them.
            const char others[] = ":/;.,+-*EDd \t\x7f\x80\xb0";
            t.text.insert(random() % (t.text.size() + 1), 1, others[random() % (sizeof others - 1)]);
            t.eForm.clear();
        }
        tokens.push_back(t);
    }
    return tokens;
}

// Tokens at the edges: 2^53 and its neighbours, 19 and 20 digits, powers of ten of 22 and 23,
// halfway cases between doubles, subnormals and the ends of the double range.
const std::vector<Token> EdgeTokens = {
    {"9007199254740992", "9007199254740992"},
    {"9007199254740993", "9007199254740993"},
    {"9007199254740993E-1", "9007199254740993E-1"},
    {"9007199254740991D-22", "9007199254740991E-22"},
    {"9007199254740993-22", "9007199254740993E-22"},
    {"1234567890123456789", "1234567890123456789"},
    {"12345678901234567890", "12345678901234567890"},
    {"1234567890123456789.0E-10", "1234567890123456789.0E-10"},
    {"1.0E+22", "1.0E+22"},
    {"1.0D+23", "1.0E+23"},
    {"1.0+22", "1.0E+22"},
    {"3.0E-22", "3.0E-22"},
    {"3.0E-23", "3.0E-23"},
    {"1.00000000000000011102230246251565404236316680908203125", "1.00000000000000011102230246251565404236316680908203125"},
    {"1.0000000000000001110223024625156540423631668090820312", "1.0000000000000001110223024625156540423631668090820312"},
    {"9007199254740993.0", "9007199254740993.0"},
    {"4.9406564584124654E-324", "4.9406564584124654E-324"},
    {"2.4703282292062328D-324", "2.4703282292062328E-324"},
    {"2.2250738585072011-308", "2.2250738585072011E-308"},
    {"2.2250738585072014E-308", "2.2250738585072014E-308"},
    {"1.7976931348623157E+308", "1.7976931348623157E+308"},
    {"1.7976931348623158D+308", "1.7976931348623158E+308"},
    {"8.98846567431158E+307", "8.98846567431158E+307"},
    {"-0.000000E+00", "-0.000000E+00"},
    {"0.000000D+00", "0.000000E+00"},
    {"1E0022", "1E0022"},
    {"1E00022", "1E00022"},
    {"5.-3", "5."},
    {"1.5d+01", ""},
    {"+2.5", "+2.5"},
    {"1.5E", ""},
    {"1.5-3D", ""},
    {"1.5E+3-4", ""},
    {".5-3", ".5E-3"},
    {"-.5D+2", "-.5E+2"},
    {"1.5:3", ""},
    {"1.234567*02", ""},
    {"1.234567E/02", ""},
    {"1/5", ""},
};

// Where the short way takes a token, its value is the field rules' value, and from_chars' for
// the E form; it also says where the number ends, which for these tokens is their end.
void ExpectAgreement(const Token& t, double value, const char* what) {
    SCOPED_TRACE(std::string(what) + " " + t.text);
    double plain = 0;
    ASSERT_TRUE(ParseFieldReal(t.text.data(), t.text.data() + t.text.size(), plain));
    EXPECT_EQ(Bits(value), Bits(plain));
    if (t.eForm.empty())
        return;
    double expected = 0;
    const auto r = std::from_chars(t.eForm.data(), t.eForm.data() + t.eForm.size(), expected);
    ASSERT_EQ(r.ec, std::errc());
    EXPECT_EQ(Bits(value), Bits(expected));
}

TEST(CommonReal, ShortWayAgreesWithTheFieldRulesBitForBit) {
    std::vector<Token> tokens = RandomTokens(20261224, 200000);
    tokens.insert(tokens.end(), EdgeTokens.begin(), EdgeTokens.end());
    CommonRealForm form;
    for (const Token& t : tokens) {
        // Once alone, and twice more as a row of reals of one form is read.
        const Padded padded(t.text);
        const char* first = padded.first();
        const char* last = first + t.text.size();
        double value = 0;
        const char* end = nullptr;
        if (ReadCommonReal(first, last, value, end) && end == last)
            ExpectAgreement(t, value, "alone");
        for (int again = 0; again < 2; ++again)
            if (form.Read(first, last, value, end) && end == last)
                ExpectAgreement(t, value, "in a row");
        if (HasFailure())
            return;
    }
}

// The short way is the way taken for what the files hold: a checker that never took it would
// prove nothing.
TEST(CommonReal, CommonFormsTakeTheShortWay) {
    const Token common[] = {{"1.234567E+02", "1.234567E+02"},   {"-1.234567D-03", "-1.234567E-03"},
                            {"0.1234567+02", "0.1234567E+02"},  {"-0.1234567-12", "-0.1234567E-12"},
                            {"5.0", "5.0"},                      {"-0.000000E+00", "-0.000000E+00"},
                            {"1.0000000E-15", "1.0000000E-15"}, {"123.25", "123.25"},
                            {"7.5e+003", "7.5e+003"},            {"9.99D9", "9.99E9"}};
    for (const Token& t : common) {
        SCOPED_TRACE(t.text);
        const Padded padded(t.text, '\n');
        const char* last = padded.first() + t.text.size();
        double value = 0;
        const char* end = nullptr;
        ASSERT_TRUE(ReadCommonReal(padded.first(), last, value, end));
        EXPECT_EQ(end, last);
        ExpectAgreement(t, value, "alone");
        CommonRealForm form;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(form.Read(padded.first(), last, value, end));
            EXPECT_EQ(end, last);
            ExpectAgreement(t, value, "in a row");
        }
    }
}

// What the short way refuses, it must not half read: "1.5E" and "5.-3" end early and the
// reader then asks the field rules, so their values are the field rules' values.
TEST(CommonReal, TokensThatEndEarlyAreLeftToTheFieldRules) {
    const char* texts[] = {"1.5E", "5.-3", "1.5E+3-4", "1.5d+01", "1.5-3D", "2.0E+5x", "1.0E+1234"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string t = text;
        const Padded padded(t);
        double value = 0;
        const char* end = nullptr;
        CommonRealForm form;
        for (int i = 0; i < 2; ++i) {
            const bool taken = form.Read(padded.first(), padded.first() + t.size(), value, end);
            EXPECT_FALSE(taken && end == padded.first() + t.size());
        }
    }
}

// A file of data lines in one form, read by the reader, and every token read by the field rules
// and by from_chars on its E form.
struct FileForm {
    const char* name;
    const char* format; // printf format of a value
    int form;           // 0: as printed, 1: "E" becomes "D", 2: "E" dropped
    const char* blanks; // between the fields
};

// The token of a printed value in the file's form (without the blanks of a fixed column), and
// its E form.
std::string Written(const char* printed, const FileForm& f, std::string& eForm) {
    std::string s = printed + std::strspn(printed, " ");
    eForm = s;
    const auto e = s.find('E');
    if (e != std::string::npos && f.form == 1)
        s[e] = 'D';
    if (e != std::string::npos && f.form == 2)
        s.erase(e, 1);
    return s;
}

TEST(CommonReal, ReaderAgreesOnEveryTokenOfGeneratedFiles) {
    const FileForm forms[] = {
        {"six digits, E", "%.6E", 0, " "},         {"six digits, D", "%.6E", 1, " "},
        {"six digits, no letter", "%.6E", 2, " "}, {"fixed columns", "%14.6E", 0, ""},
        {"fifteen digits", "%.15E", 0, "  "},      {"fifteen digits, D", "%.15E", 1, " "},
        {"three digits, no letter", "%.3E", 2, " "}, {"plain decimals", "%.4f", 0, "   "},
        {"shortest", "%.17g", 0, " "},
    };
    std::mt19937_64 random(1224);
    for (const FileForm& f : forms) {
        SCOPED_TRACE(f.name);
        std::string text = "## header\n";
        std::vector<std::vector<Token>> lines;
        for (int line = 0; line < 4000; ++line) {
            std::vector<Token> tokens;
            std::string row = std::to_string(line + 1);
            for (int i = 0; i < 5; ++i) {
                // Values as a model writes them: coordinates, heads, small concentrations and
                // velocities, zeros, and now and then one at the ends of the range.
                double v;
                switch (random() % 6) {
                case 0: v = static_cast<double>(random() % 100000) / 100.0; break;
                case 1: v = std::ldexp(static_cast<double>(random() % (1u << 30)), -static_cast<int>(random() % 60)); break;
                case 2: v = -1e-7 * static_cast<double>(random() % 1000); break;
                case 3: v = 0.0; break;
                case 4: v = std::ldexp(1.0 + static_cast<double>(random() % 1000) / 1000.0, static_cast<int>(random() % 2040) - 1070); break;
                default: v = 100.0 + static_cast<double>(random() % 1000000) / 997.0; break;
                }
                char printed[64];
                std::snprintf(printed, sizeof printed, f.format, v);
                Token t;
                t.text = Written(printed, f, t.eForm);
                // A fixed column keeps its width: its blanks stand before the token.
                row += std::string(f.blanks[0] ? f.blanks : " ") + std::string(std::strspn(printed, " "), ' ') + t.text;
                tokens.push_back(t);
            }
            text += row + (line % 5 == 0 ? "\r\n" : "\n");
            lines.push_back(tokens);
        }
        TempFolder folder;
        LineReader reader;
        ASSERT_TRUE(reader.Open(folder.Write("values.txt", text)));
        reader.ReadLine();
        for (const auto& tokens : lines) {
            reader.ReadLine();
            ASSERT_GT(reader.ReadInt(0), 0);
            double values[5];
            ASSERT_TRUE(reader.ReadReals(values, 5)) << reader.Line();
            for (std::size_t i = 0; i < tokens.size(); ++i)
                ExpectAgreement(tokens[i], values[i], "file");
            if (HasFailure())
                return;
        }
    }
}

} // namespace
