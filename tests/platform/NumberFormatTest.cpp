// The formatter against the C library's own printf on many values: every build must write what
// glibc writes (with the exponent widened where three digits are asked for).
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/NumberFormat.h"

namespace {

using lumek::FormatExponent;
using lumek::FormatGeneral;

// Values where printf's choices are easy to get wrong: zeros, the ends of the range, subnormals,
// the switch between fixed and exponent form at 1e-4 and 1e<precision>, decimal rounding ties.
std::vector<double> EdgeValues() {
    // Some entries change form only after rounding: 9.99999e-5 at precision 5 rounds up to 1e-4,
    // so %g must turn to fixed form and write 0.0001, while at precision 6 it stays 9.99999e-05.
    // Likewise 999999.5 at precision 6 becomes 1e+06. A formatter that picks the form from the
    // unrounded exponent fails here.
    std::vector<double> v = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             0.5,
                             1.5,
                             2.5,
                             0.125,
                             0.375,
                             1e-4,
                             9.99999e-5,
                             0.0001,
                             0.00009999999999999999,
                             1e14,
                             1e15,
                             1e16,
                             1e17,
                             999999999999999.0,
                             999999999999999.5,
                             9999999999999998.0,
                             9.999999999999995e14,
                             9.9999999999999995e15,
                             123456789012345678.0,
                             999999.5,
                             9999995.0,
                             0.9999995,
                             1.0 / 3,
                             2.0 / 3,
                             DBL_MAX,
                             -DBL_MAX,
                             DBL_MIN,
                             DBL_TRUE_MIN,
                             -DBL_TRUE_MIN,
                             4.9406564584124654e-324,
                             2.2250738585072009e-308,
                             1e-310,
                             1e-320,
                             1e100,
                             1e-100,
                             1e99,
                             1e-99,
                             5e-5,
                             1e21,
                             1e22,
                             1e23,
                             9007199254740993.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
    // Exact binary halves: k + 0.5 scaled by powers of two are decimal ties at some precision.
    for (int k = 0; k < 40; ++k)
        v.push_back((k + 0.5) / 8);
    // Each power of ten goes in with its nearest double on either side. The one just below 1.0
    // prints as 1 at precision 6 but as 0.99999999999999989 at precision 17, so a carry through
    // all the digits is tested at every scale from 1e-30 to 1e30.
    for (int e = -30; e <= 30; ++e) {
        v.push_back(std::pow(10.0, e));
        v.push_back(std::nextafter(std::pow(10.0, e), 0.0));
        v.push_back(std::nextafter(std::pow(10.0, e), HUGE_VAL));
    }
    return v;
}

// Three families of 20000 values share one engine with a fixed seed, so a failing value comes back
// on the next run with the same standard library. Adding or moving a draw changes every value
// after it.
std::vector<double> RandomValues() {
    std::mt19937_64 random(20261222);
    std::vector<double> v;
    for (int i = 0; i < 20000; ++i) {
        // Raw bit patterns spread evenly over the binary exponents, so they bring very large and
        // very small values and now and then a NaN or subnormal, with either sign.
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        v.push_back(d);
    }
    // Raw bits seldom give everyday magnitudes, so this family keeps the decimal exponent between
    // -25 and 25.
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-25, 25);
    for (int i = 0; i < 20000; ++i)
        v.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Short decimals, which land on or next to rounding ties at small precisions.
    std::uniform_int_distribution<int> digits(0, 99999);
    // The remainder keeps the sign of the dividend, so the power runs from -7 + 5 = -2 to 7 + 5 =
    // 12. Digits 12345 with a drawn exponent of -25 give -1 + 5 = 4 and thus 1.2345.
    for (int i = 0; i < 20000; ++i)
        v.push_back(digits(random) / std::pow(10.0, exponent(random) % 8 + 5));
    return v;
}

// The format array leaves room for at most four characters of conversion after "%.*". A negative
// precision passed through the asterisk counts as none given, which means 6. The buffer must hold
// the longest text asked for, which is a little over 800 characters at precision 800.
std::string Printf(const char* conversion, int precision, double value) {
    char format[8] = "%.*";
    std::strcat(format, conversion);
    char buffer[1200];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return buffer;
}

// printf's text with its exponent widened to at least `digits` digits.
std::string WidenExponent(std::string text, std::size_t digits) {
    // Fixed forms, inf and nan hold no 'e' and pass through unchanged.
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    // The 2 skips the 'e' and the sign that printf always writes. For "1e+20" the width is 5 - 3 =
    // 2, so one zero goes in at index 3 and gives "1e+020"; "1e+100" already has three digits and
    // stays.
    const std::size_t width = text.size() - (e + 2);
    if (width < digits)
        text.insert(e + 2, digits - width, '0');
    return text;
}

// -1 stands for no precision, and %g treats 0 as 1. At 17 digits every double is told apart from
// its neighbours; 20 and 30 ask for more digits than that.
constexpr int Precisions[] = {-1, 0, 1, 2, 3, 5, 6, 7, 10, 14, 15, 16, 17, 20, 30};

// Asked at run time, so that the tests compile with every library and show up as skipped where the
// reference is absent.
bool LibraryIsTheReference() {
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

TEST(NumberFormat, GeneralAndExponentFormsAsTheCLibraryWritesThem) {
    if (!LibraryIsTheReference())
        GTEST_SKIP() << "glibc's printf is the reference";
    std::vector<double> values = EdgeValues();
    const std::vector<double> random = RandomValues();
    values.insert(values.end(), random.begin(), random.end());
    int failures = 0;
    for (double value : values)
        for (int precision : Precisions) {
            const std::string g = Printf("g", precision, value);
            const std::string e = Printf("e", precision, value);
            // Both widths are checked against one printf text: the plain call must match it as it
            // is, the call with 3 must match it after widening.
            const bool ok = FormatGeneral(value, precision) == g &&
                            FormatGeneral(value, precision, 3) == WidenExponent(g, 3) &&
                            FormatExponent(value, precision) == e &&
                            FormatExponent(value, precision, 3) == WidenExponent(e, 3);
            // The count goes up only for a mismatch, and after the first 20 the details are left
            // out while counting goes on. The value is shown with 13 hexadecimal digits, which
            // hold all 52 fraction bits, so the exact double can be rebuilt from the message.
            if (!ok && ++failures <= 20)
                ADD_FAILURE() << "value " << Printf("a", 13, value) << " precision " << precision << ": %g "
                              << g << " got " << FormatGeneral(value, precision) << "; %e " << e << " got "
                              << FormatExponent(value, precision);
        }
    EXPECT_EQ(failures, 0);
}

TEST(NumberFormat, LongPrecisionsAreWrittenInFull) {
    if (!LibraryIsTheReference())
        GTEST_SKIP() << "glibc's printf is the reference";
    // DBL_TRUE_MIN has 751 significant digits, so %e at precision 800 must end in a run of zeros,
    // which %g drops again.
    for (double value : {1.0 / 3, DBL_MAX, DBL_TRUE_MIN, -2.5e-300})
        for (int precision : {100, 390, 400, 767, 800}) {
            EXPECT_EQ(FormatExponent(value, precision), Printf("e", precision, value)) << precision;
            EXPECT_EQ(FormatGeneral(value, precision), Printf("g", precision, value)) << precision;
        }
}

// The project text's reals on every build, whatever the C library in use does.
TEST(NumberFormat, ProjectTextRealsHaveThreeExponentDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // With 15 digits the exponent form starts at 1e15, hence the pair 1e14 and 1e15. The expected
    // texts are literals, so this test needs no reference library and is never skipped.
    const Case cases[] = {
        {1e-5, "1e-005"},
        {-1e-5, "-1e-005"},
        {1e20, "1e+020"},
        {1e15, "1e+015"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {9999999999999999.0, "1e+016"},
        {1e100, "1e+100"},
        {-2.5e-300, "-2.5e-300"},
        {1e-4, "0.0001"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346e+017"},
        {0.0, "0"},
        {-0.0, "-0"},
        {4.9406564584124654e-324, "4.94065645841247e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, 15, 3), c.text);
}

TEST(NumberFormat, IntegersAsTheCLibraryWritesThem) {
    // The smallest 64-bit value has no positive counterpart, so a formatter that simply negates
    // its input would overflow on it.
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{7}, std::int64_t{-2147483648LL},
                               std::int64_t{2147483647}, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max()}) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%" PRId64, value);
        EXPECT_EQ(lumek::FormatInteger(value), buffer);
    }
    // 4294967295 would come out as -1 if it passed through a signed 32-bit type.
    for (std::uint32_t value : {0u, 1u, 4294967295u}) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%" PRIu32, value);
        EXPECT_EQ(lumek::FormatUnsigned(value), buffer);
    }
}

} // namespace
