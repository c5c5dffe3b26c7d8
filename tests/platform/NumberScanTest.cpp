// The readers of "%ld" and "%lf": which characters they take, what value they give, and that they
// never read outside [first, last).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/NumberFormat.h"
#include "platform/NumberScan.h"

namespace {

using lumek::ScanInteger;
using lumek::ScanReal;

constexpr double Inf = std::numeric_limits<double>::infinity();

// The input in a heap block of exactly its size, without terminator, so that the address
// sanitizer sees any read past its end.
struct ExactBuffer {
    // The text is copied, so a temporary string may be passed. Empty text gives a block of no
    // bytes with first() equal to last(), and even one read there is out of bounds.
    explicit ExactBuffer(const std::string& text) : data(std::make_unique<char[]>(text.size())), size(text.size()) {
        std::memcpy(data.get(), text.data(), text.size());
    }
    const char* first() const { return data.get(); }
    const char* last() const { return data.get() + size; }
    std::unique_ptr<char[]> data;
    std::size_t size;
};

// The consumed count includes leading blanks and the sign: six blanks and "-17" make 9. When ok is
// false, both consumed and value must be 0, so even blanks that were skipped are not counted.
struct IntegerCase {
    std::string text;
    bool ok;
    std::size_t consumed;
    std::int32_t value;
};

// A number out of range still succeeds: all its digits are consumed and the value sticks at the
// nearer 32-bit limit, so "2147483648" gives 2147483647. Reading stops at the first character that
// cannot belong to an integer, as after the 1 of "1e5".
const IntegerCase IntegerCases[] = {
    {"0", true, 1, 0},
    {"42 ", true, 2, 42},
    {" \t\n\v\f\r-17x", true, 9, -17},
    {"+5", true, 2, 5},
    {"-0", true, 2, 0},
    {"007", true, 3, 7},
    {"2147483647", true, 10, 2147483647},
    {"-2147483648", true, 11, std::numeric_limits<std::int32_t>::min()},
    {"2147483648", true, 10, std::numeric_limits<std::int32_t>::max()},
    {"-2147483649", true, 11, std::numeric_limits<std::int32_t>::min()},
    {"99999999999999999999999", true, 23, std::numeric_limits<std::int32_t>::max()},
    {"12.5", true, 2, 12},
    {"1e5", true, 1, 1},
    {"", false, 0, 0},
    {"   ", false, 0, 0},
    {"-", false, 0, 0},
    {"+ 1", false, 0, 0},
    {"--1", false, 0, 0},
    {"x1", false, 0, 0},
};

TEST(NumberScan, IntegersTakeWhatFormattedInputTakes) {
    for (const IntegerCase& c : IntegerCases) {
        const ExactBuffer in(c.text);
        const auto scanned = ScanInteger(in.first(), in.last());
        EXPECT_EQ(scanned.ok, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(scanned.consumed, c.consumed) << '"' << c.text << '"';
        EXPECT_EQ(scanned.value, c.value) << '"' << c.text << '"';
    }
}

// The same contract as for integers, except that overflow gives an infinity and underflow a zero,
// both with ok true and with the sign of the text.
struct RealCase {
    std::string text;
    bool ok;
    std::size_t consumed;
    double value;
};

// An exponent mark without digits is handed back, so "1e+" consumes only the 1. In the long texts
// the mantissa and exponent must be weighed together: 300 zeros after the point and then "1e+600"
// mean 1e-301 times 1e600, which is 1e299, although the exponent alone is far out of range.
const RealCase RealCases[] = {
    {"0", true, 1, 0.0},
    {"-0", true, 2, -0.0},
    {"1.5 ", true, 3, 1.5},
    {"  +2.25e+2x", true, 10, 225.0},
    {"1e-005", true, 6, 1e-5},
    {"1e-5", true, 4, 1e-5},
    {"1E+020", true, 6, 1e20},
    {"1.", true, 2, 1.0},
    {".5", true, 2, 0.5},
    {"-.5e1", true, 5, -5.0},
    {"1.e3", true, 4, 1000.0},
    {"0.333333333333333", true, 17, 0.333333333333333},
    {"4.94065645841247e-324", true, 21, 4.94065645841247e-324},
    {"1e-310", true, 6, 1e-310},
    {"2.2250738585072e-308", true, 20, 2.2250738585072e-308},
    {"1.79769313486232e+308", true, 21, Inf}, // rounded up past the largest double
    {"1.7976931348623157e308", true, 22, 1.7976931348623157e308},
    {"1e400", true, 5, Inf},
    {"-1e400", true, 6, -Inf},
    {"1e-400", true, 6, 0.0},
    {"-1e-400", true, 7, -0.0},
    {"1e99999999999999999999", true, 22, Inf},
    {"1e-99999999999999999999", true, 23, 0.0},
    {"0e99999", true, 7, 0.0},
    {"0." + std::string(400, '0') + "1", true, 403, 0.0},
    {"-0." + std::string(400, '0') + "1", true, 404, -0.0},
    {"1" + std::string(400, '0') + "e-5", true, 404, Inf},
    {"1" + std::string(400, '0'), true, 401, Inf},
    {std::string(400, '0') + "1e-400", true, 406, 0.0},
    {"0." + std::string(300, '0') + "1e+600", true, 308, 1e299},
    {"1e", true, 1, 1.0},
    {"1e+", true, 1, 1.0},
    {"1e-x", true, 1, 1.0},
    {"5-3", true, 1, 5.0},
    {"0x10", true, 1, 0.0},
    {"", false, 0, 0.0},
    {" \n", false, 0, 0.0},
    {"-", false, 0, 0.0},
    {".", false, 0, 0.0},
    {"-.e5", false, 0, 0.0},
    {"e5", false, 0, 0.0},
    {"inf", false, 0, 0.0},
    {"nan", false, 0, 0.0},
    {"+-1", false, 0, 0.0},
};

TEST(NumberScan, RealsTakeTheDecimalFormsOnly) {
    for (const RealCase& c : RealCases) {
        // Keeps the texts with hundreds of zeros readable in messages: the first 20 and last 10
        // characters are shown.
        const std::string shown = c.text.size() > 40 ? c.text.substr(0, 20) + "..." + c.text.substr(c.text.size() - 10)
                                                    : c.text;
        const ExactBuffer in(c.text);
        const auto scanned = ScanReal(in.first(), in.last());
        EXPECT_EQ(scanned.ok, c.ok) << '"' << shown << '"';
        EXPECT_EQ(scanned.consumed, c.consumed) << '"' << shown << '"';
        EXPECT_EQ(scanned.value, c.value) << '"' << shown << '"';
        // -0.0 compares equal to 0.0, so the comparison above cannot notice a lost sign, as in
        // "-1e-400".
        EXPECT_EQ(std::signbit(scanned.value), std::signbit(c.value)) << '"' << shown << '"';
    }
}

// Each case cut at every length: the reader stays inside the cut and takes no more than it holds.
TEST(NumberScan, NeverReadsOutsideTheRange) {
    // Cuts fall in the middle of every construct: "1e-005" cut to three characters leaves "1e-",
    // where a reader looking for exponent digits must first check for the end. The stray read
    // itself shows only in a build with the address sanitizer; without it, only the consumed count
    // is tested.
    for (const RealCase& c : RealCases)
        for (std::size_t n = 0; n <= c.text.size(); ++n) {
            const ExactBuffer in(c.text.substr(0, n));
            EXPECT_LE(ScanReal(in.first(), in.last()).consumed, n);
            EXPECT_LE(ScanInteger(in.first(), in.last()).consumed, n);
        }
}

// What the formatter writes the reader gives back, and as the C library's own reader does.
TEST(NumberScan, ReadsBackWhatTheFormatterWritesAsStrtodDoes) {
    std::mt19937_64 random(7);
    int failures = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // The reader refuses "inf" and "nan", so such values cannot make the round trip.
        if (!std::isfinite(value))
            continue;
        for (int precision : {6, 15, 17}) {
            const std::string text = lumek::FormatGeneral(value, precision, 3);
            const auto scanned = ScanReal(text.data(), text.data() + text.size());
            const double expected = std::strtod(text.c_str(), nullptr);
            // Comparing bytes also tells -0.0 from 0.0. Seventeen digits identify a double, so at
            // that precision the original value must come back; at 6 and 15 digits only agreement
            // with strtod is asked.
            const bool ok = scanned.ok && scanned.consumed == text.size() &&
                            std::memcmp(&scanned.value, &expected, sizeof expected) == 0 &&
                            (precision != 17 || scanned.value == value);
            if (!ok && ++failures <= 10)
                ADD_FAILURE() << text << " read as " << lumek::FormatGeneral(scanned.value, 17);
        }
    }
    EXPECT_EQ(failures, 0);
}

// Random texts of the characters that matter, against the C library's readers in the "C" locale
// (a 64-bit long saturated to 32 bits, as the 32-bit strtol gives it).
TEST(NumberScan, TakesWhatStrtodAndStrtolTakeOnRandomTexts) {
    std::mt19937 random(11);
    // No 'x', 'i' or 'n' here: strtod also takes hexadecimal, inf and nan, which ScanReal refuses,
    // so those letters would bring differences that are intended.
    const char alphabet[] = "0123456789.eE+- \t";
    int failures = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        // At most 11 characters, so strtoll cannot overflow, and the clamp below alone does the
        // saturating: 99999999999 becomes 2147483647. The - 1 leaves out the terminator of the
        // alphabet.
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            text += alphabet[random() % (sizeof alphabet - 1)];
        const ExactBuffer in(text);
        char* end = nullptr;
        const double real = std::strtod(text.c_str(), &end);
        // Must be taken before strtoll runs, since that call overwrites end.
        const auto realLength = static_cast<std::size_t>(end - text.c_str());
        const auto scannedReal = ScanReal(in.first(), in.last());
        // A length of 0 means strtod found no number; then only the refusal is compared, not the
        // value.
        const bool realOk = realLength == 0 ? !scannedReal.ok
                                            : scannedReal.ok && scannedReal.consumed == realLength &&
                                                  std::memcmp(&scannedReal.value, &real, sizeof real) == 0;
        const long long integer =
            std::clamp<long long>(std::strtoll(text.c_str(), &end, 10), std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
        const auto integerLength = static_cast<std::size_t>(end - text.c_str());
        const auto scannedInteger = ScanInteger(in.first(), in.last());
        const bool integerOk = integerLength == 0 ? !scannedInteger.ok
                                                  : scannedInteger.ok && scannedInteger.consumed == integerLength &&
                                                        scannedInteger.value == integer;
        if ((!realOk || !integerOk) && ++failures <= 10)
            ADD_FAILURE() << '"' << text << "\": real " << scannedReal.consumed << " characters, integer "
                          << scannedInteger.consumed << " characters";
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
