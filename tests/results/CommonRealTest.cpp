// The short way for common reals against the plain field rules (ParseFieldReal) and against
// std::from_chars on the token's E form, bit for bit, on random tokens of every shape and on files
// of the forms result files are written in.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ExactReals.h"
#include "platform/SlowReals.h"
#include "results/CommonReal.h"
#include "results/LineReader.h"
#include "results/RealLines.h"
#include "results/ResultReader.h"
#include "results/TestFiles.h"

namespace {

using lumek::results::CommonRealForm;
using lumek::results::LineReader;
using lumek::results::ParseFieldReal;
using lumek::results::ReadCommonReal;
using exact_reals::IsNearest;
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

// Where the short way takes a token, its value is the field rules' value bit for bit (both give
// the nearest double on every build), and from_chars' for the E form; it also says where the
// number ends, which for these tokens is their end. Where the runtime's from_chars is not
// correctly rounded, as that of the 32-bit Windows build now and then is not, the short way's
// value must be.
void ExpectAgreement(const Token& t, double value, const char* what) {
    SCOPED_TRACE(std::string(what) + " " + t.text);
    double plain = 0;
    ASSERT_TRUE(ParseFieldReal(t.text.data(), t.text.data() + t.text.size(), plain));
    EXPECT_EQ(Bits(value), Bits(plain)) << "short way " << Bits(value) << ", field rules " << Bits(plain);
    if (t.eForm.empty())
        return;
    double expected = 0;
    const auto r = std::from_chars(t.eForm.data(), t.eForm.data() + t.eForm.size(), expected);
    ASSERT_EQ(r.ec, std::errc());
    if (Bits(value) != Bits(expected)) {
        EXPECT_TRUE(IsNearest(t.eForm, value) && !IsNearest(t.eForm, expected))
            << "short way " << Bits(value) << ", from_chars " << Bits(expected);
    }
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
        {"shortest", "%.17g", 0, " "},          {"one digit, D", "%.1E", 1, " "},
        {"eight digits", "%.8E", 0, " "},        {"five digits, no letter", "%.5E", 2, " "},
        {"seven digits, D", "%.7E", 1, " "},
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

// The forms the row reader is made for: a digit, the point, 1 to 8 fraction digits, "E", "e",
// "D" or no letter, the exponent's sign and 1 to 3 digits.
struct RowForm {
    int fraction, exponentDigits;
    const char* letter;
};

std::vector<RowForm> RowForms() {
    std::vector<RowForm> forms;
    for (int fraction = 1; fraction <= 8; ++fraction)
        for (int exponentDigits = 1; exponentDigits <= 3; ++exponentDigits)
            for (const char* letter : {"E", "e", "D", ""})
                forms.push_back({fraction, exponentDigits, letter});
    return forms;
}

std::string Describe(const RowForm& f) {
    return std::to_string(f.fraction) + " fraction digits, " + std::to_string(f.exponentDigits) +
           " exponent digits, letter \"" + f.letter + "\"";
}

// A text with the bytes that would not show written as \xhh.
std::string Printable(std::string_view s) {
    std::string out;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        }
    }
    return out;
}

// The tokens of a line as free format sees them: separated by blanks, and by nothing else.
std::vector<std::string> BlankSeparated(std::string_view line) {
    std::vector<std::string> tokens;
    for (std::size_t i = line.find_first_not_of(' '); i != std::string_view::npos; i = line.find_first_not_of(' ', i)) {
        const std::size_t end = std::min(line.find(' ', i), line.size());
        tokens.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// The token with "E" for its letter, or put before the sign that follows a digit, when
// from_chars reads it whole (a value it can hold); empty otherwise.
std::string EForm(std::string t) {
    const std::size_t sign = t.find_last_of("+-");
    if (sign != std::string::npos && sign > 0) {
        char& before = t[sign - 1];
        if (before == 'e' || before == 'D')
            before = 'E';
        else if (before >= '0' && before <= '9')
            t.insert(sign, 1, 'E');
    }
    double value;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() ? t : std::string();
}

// Characters that must not pass for the one they replace: the neighbours of the digits, of the
// point and of the signs, letters, white space that the field rules skip, a line end, a zero
// byte (what the padding holds) and bytes beyond ASCII.
constexpr char WrongCharacters[] = {',', '/', ':', '*', ')', '.', '+', '-', 'x', 'E', 'D', 'e',
                                    '\t', '\r', ' ', '\0', '\x80', '\xb0', '\xff'};

// What the reader gets as one line, and what follows it in the file: a line end, or nothing
// where the line is cut at its longest or the file ends.
struct Line {
    std::string text, end;
};

// Tokens of one form, near misses of it and lines of both.
class RowLines {
public:
    struct Shape {
        bool exact = true; // a power of ten within -22..22: the row may take it
        bool negative = false, negativeExponent = false, zero = false;
    };

    RowLines(const RowForm& form, std::mt19937_64& random) : form_(form), random_(random) {}

    std::string Token(const Shape& shape) {
        std::string t = shape.negative ? "-" : "";
        t += shape.zero ? "0." + std::string(static_cast<std::size_t>(form_.fraction), '0')
                        : Digits(random_, 1) + "." + Digits(random_, form_.fraction);
        int most = form_.exponentDigits == 1 ? 9 : form_.exponentDigits == 2 ? 99 : 999;
        if (shape.exact)
            most = std::min(most, shape.negativeExponent ? 22 - form_.fraction : 22 + form_.fraction);
        std::string exponent = std::to_string(random_() % static_cast<unsigned>(most + 1));
        exponent.insert(0, static_cast<std::size_t>(form_.exponentDigits) - exponent.size(), '0');
        return t + form_.letter + (shape.negativeExponent ? "-" : "+") + exponent;
    }

    std::string Clean() {
        return Token({random_() % 5 < 3, random_() % 2 == 0, random_() % 2 == 0, random_() % 8 == 0});
    }

    // One blank mostly, two to four now and then.
    std::string Blanks() { return std::string(random_() % 4 == 0 ? 2 + random_() % 3 : 1, ' '); }

    // A file of lines of clean tokens and near misses: each wrong character in each place of a
    // token (-1 the value's sign), tokens one character longer or shorter, a line cut at its
    // longest within a token; the file ends without a line end. No token the field rules refuse.
    std::vector<Line> Mixed() {
        std::vector<std::pair<int, char>> misses;
        const int length = 2 + form_.fraction + (*form_.letter != 0) + 1 + form_.exponentDigits;
        for (int at = -1; at < length; ++at)
            for (const char c : WrongCharacters)
                misses.emplace_back(at, c);
        std::shuffle(misses.begin(), misses.end(), random_);
        std::vector<Line> lines;
        for (std::size_t next = 0; next < misses.size() || lines.size() < 12;) {
            std::string text(random_() % 3, ' ');
            for (int slot = 0; slot < 8; ++slot) {
                std::string token;
                const auto pick = random_() % 8;
                if (pick < 4 && next < misses.size()) {
                    const auto [at, c] = misses[next++];
                    token = Token({random_() % 2 == 0, at < 0 || random_() % 2 == 0, random_() % 2 == 0, false});
                    token[static_cast<std::size_t>(at + (token[0] == '-'))] = c;
                } else if (pick == 4) {
                    token = Clean();
                    token.insert(random_() % (token.size() + 1), 1,
                                 random_() % 2 ? static_cast<char>('0' + random_() % 10)
                                               : WrongCharacters[random_() % sizeof WrongCharacters]);
                } else if (pick == 5) {
                    token = Clean();
                    token.erase(random_() % token.size(), 1);
                } else {
                    token = Clean();
                }
                if (Refused(token))
                    token = Clean();
                text += (slot == 0 ? "" : Blanks()) + token;
            }
            Add(lines, text);
            if (lines.size() == 5)
                AddCut(lines);
        }
        lines.back().end.clear();
        return lines;
    }

    // A file whose last line holds a token the field rules refuse, at token place at.
    std::vector<Line> EndingInRefusal(int at) {
        std::vector<Line> lines;
        for (int line = 0; line < 4; ++line) {
            std::string text;
            for (int slot = 0; slot < 6; ++slot) {
                if (line == 3 && slot == at) {
                    std::string token = "-";
                    if (random_() % 6 != 0) {
                        constexpr char Refusing[] = {',', '/', ':', '*', ')', '.', 'x', '\x80'};
                        token = Clean();
                        token[token[0] == '-'] = Refusing[random_() % sizeof Refusing];
                    }
                    text += Blanks() + token;
                } else {
                    text += Blanks() + Clean();
                }
            }
            Add(lines, text);
        }
        if (random_() % 2 == 0)
            lines.back().end.clear();
        return lines;
    }

private:
    static bool Refused(const std::string& text) {
        for (const std::string& t : BlankSeparated(text)) {
            double value;
            if (!ParseFieldReal(t.data(), t.data() + t.size(), value))
                return true;
        }
        return false;
    }

    // A line ending in "\r" keeps it only before "\r\n".
    void Add(std::vector<Line>& lines, const std::string& text) {
        lines.push_back({text, !text.empty() && text.back() == '\r' ? "\r\n" : random_() % 3 == 0 ? "\r\n" : "\n"});
    }

    // A line longer than the reader takes, cut within a token, whose rest is the next line.
    void AddCut(std::vector<Line>& lines) {
        std::string text;
        while (text.size() < 200)
            text += Blanks() + Clean();
        const std::string t = Clean();
        // Characters of t in the first line, both parts numbers for the field rules.
        std::size_t before;
        do
            before = 1 + random_() % (t.size() - 1);
        while (Refused(t.substr(0, before)) || Refused(t.substr(before)));
        text += std::string(LineReader::MaxLineLength - before - text.size(), ' ') + t + Blanks() + Clean();
        lines.push_back({text.substr(0, LineReader::MaxLineLength), ""});
        Add(lines, text.substr(LineReader::MaxLineLength));
    }

    RowForm form_;
    std::mt19937_64& random_;
};

// Reads the lines from a file, the tokens of each by one or two calls of ReadReals, and compares
// every value with the field rules' value of its token (and from_chars' of its E form). A token
// the rules refuse must fail the read, which ends the reader: refused tells whether one did.
void ExpectReaderAgrees(const std::vector<Line>& lines, const TempFolder& folder, std::mt19937_64& random, bool& refused) {
    refused = false;
    std::string text;
    for (const Line& line : lines)
        text += line.text + line.end;
    LineReader reader;
    ASSERT_TRUE(reader.Open(folder.Write("rows.txt", text)));
    for (const Line& line : lines) {
        SCOPED_TRACE("line \"" + Printable(line.text) + "\"");
        reader.ReadLine();
        ASSERT_EQ(reader.Line(), line.text);
        const std::vector<std::string> tokens = BlankSeparated(line.text);
        const int count = static_cast<int>(tokens.size());
        int good = 0; // tokens before the first refused one
        double value;
        while (good < count && ParseFieldReal(tokens[good].data(), tokens[good].data() + tokens[good].size(), value))
            ++good;
        std::vector<double> values(tokens.size());
        const int first = static_cast<int>(random() % static_cast<unsigned>(count + 1));
        const bool read = reader.ReadReals(values.data(), first) && reader.ReadReals(values.data() + first, count - first);
        EXPECT_EQ(read, good == count);
        for (int i = 0; i < good; ++i)
            ExpectAgreement({tokens[i], EForm(tokens[i])}, values[i], "row");
        if (!read) {
            refused = good < count;
            // A refusal ends the file it is in.
            EXPECT_EQ(&line, &lines.back());
            return;
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

// The row reader against the field rules on every form: tokens of random digits and signs, zeros
// of both signs, powers of ten within and beyond the exact ones, near misses of the form among
// them, and refused tokens.
TEST(CommonReal, RowReaderAgreesWithTheFieldRulesOnEveryForm) {
    std::mt19937_64 random(20261225);
    TempFolder folder;
    for (const RowForm& form : RowForms()) {
        SCOPED_TRACE(Describe(form));
        RowLines generator(form, random);
        bool refused = true;
        ExpectReaderAgrees(generator.Mixed(), folder, random, refused);
        EXPECT_FALSE(refused) << "the mixed file";
        // Refused as the first token of a line, and after tokens read in the row.
        for (const int at : {0, 1 + static_cast<int>(random() % 5)}) {
            ExpectReaderAgrees(generator.EndingInRefusal(at), folder, random, refused);
            EXPECT_TRUE(refused) << "token " << at << " of the last line";
        }
        if (HasFailure())
            return;
    }
}

// The row is the way taken for tokens of the learned form, of either sign and with either sign
// of the exponent: a check that never took it would prove nothing.
TEST(CommonReal, RowReaderTakesEveryTokenOfTheLearnedForm) {
    std::mt19937_64 random(1225);
    for (const RowForm& form : RowForms()) {
        SCOPED_TRACE(Describe(form));
        RowLines generator(form, random);
        std::vector<std::string> tokens;
        std::string line;
        for (int i = 0; i < 12; ++i) {
            tokens.push_back(generator.Token({true, i % 2 == 1, i / 2 % 2 == 1, i / 4 == 1}));
            line += (i == 0 ? "" : generator.Blanks()) + tokens.back();
        }
        SCOPED_TRACE(line);
        const Padded padded(line);
        const char* last = padded.first() + line.size();
        CommonRealForm reader;
        double values[12] = {};
        const char* done = nullptr;
        ASSERT_TRUE(reader.Read(padded.first(), last, values[0], done));
        EXPECT_EQ(reader.ReadRow(done, last, values + 1, 11), 11);
        EXPECT_EQ(done, last);
        for (std::size_t i = 0; i < tokens.size(); ++i)
            ExpectAgreement({tokens[i], EForm(tokens[i])}, values[i], "row");
        if (HasFailure())
            return;
    }
}

// What the short way leaves to the general conversion, the kinds of tests/platform/SlowReals.h
// in lines of free-format reals and in fixed-width fields, from a fixed seed: every value the
// nearest double to its token, by exact arithmetic.
TEST(CommonReal, GeneralWayGivesTheNearestDoubleOnEveryKind) {
    slow_reals::TokenGenerator generator(20261230);
    TempFolder folder;
    for (int kind = 0; kind < slow_reals::KindCount; ++kind) {
        if (kind == slow_reals::LongHalfway) // longer than a field
            continue;
        SCOPED_TRACE(slow_reals::KindName(kind));
        std::vector<std::string> tokens;
        for (int i = 0; i < 25000; ++i)
            tokens.push_back(generator.Next(kind, real_lines::LongestToken).text);
        std::vector<double> values;
        std::string refused;
        ASSERT_TRUE(real_lines::ReadThroughLineReader(tokens, values, folder.Write("slow.txt", ""), refused)) << refused;
        int wrong = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (!IsNearest(tokens[i], values[i]) && ++wrong <= 3)
                ADD_FAILURE() << tokens[i] << " gave " << std::hexfloat << values[i];
        EXPECT_EQ(wrong, 0) << "of " << tokens.size();
    }
}

} // namespace
