// The conversion of decimal texts to doubles (NearestDouble, through ScanReal as the project
// text, values texts, edit fields and FishNet's text read it) against exact arithmetic: the
// nearest double, ties to even, on every build alike.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ExactReals.h"
#include "platform/NearestDouble.h"
#include "platform/NumberScan.h"
#include "platform/SlowReals.h"

namespace {

using exact_reals::IsNearest;
using lumek::NearestDouble;
using lumek::ScanReal;

double Scan(const std::string& text) {
    const auto scanned = ScanReal(text.data(), text.data() + text.size());
    EXPECT_TRUE(scanned.ok && scanned.consumed == text.size()) << text;
    return scanned.value;
}

// The exact check itself, on neighbours of doubles, the halfway points between them, and the
// ends of the range.
TEST(ExactReals, NearestCheck) {
    const double Inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double x;
        bool nearest;
    } cases[] = {
        {"0.1", 0.1, true},
        {"0.1", std::nextafter(0.1, 1.0), false},
        {"9007199254740993", 9007199254740992.0, true}, // halfway, to the even mantissa
        {"9007199254740993", 9007199254740994.0, false},
        {"9007199254740995", 9007199254740996.0, true},
        {"1.00000000000000011102230246251565404236316680908203125", 1.0, true},
        {"1.00000000000000011102230246251565404236316680908203126", 1.0, false},
        {"4.9406564584124654D-324", 4.9406564584124654e-324, true},
        {"2.4703282292062328e-324", 4.9406564584124654e-324, true},
        {"2.4703282292062327e-324", 0.0, true},
        {"2.4703282292062328e-324", 0.0, false},
        {"-1e-400", -0.0, true},
        {"1e-400", -0.0, false},
        {"-2.5-1", -0.25, true},
        {"2.5-1", -0.25, false},
        {"1.7976931348623157E+308", 1.7976931348623157e308, true},
        {"1.7976931348623158e308", 1.7976931348623157e308, true},
        {"1.797693134862315807937289714053e308", 1.7976931348623157e308, true}, // just below halfway to 2^1024
        {"1.797693134862315807937289714053e308", Inf, false},
        {"1.797693134862315807937289714054e308", Inf, true},
        {"0", 0.0, true},
        {"0.000", 1e-300, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNearest(c.text, c.x), c.nearest) << c.text << " " << c.x;
}

// Tokens that the 10.5 million of scripts/reals-differential.sh found one unit off on the Windows
// build, whose runtime's conversion multiplied the exact digits by an exact power of ten in
// extended precision and so rounded twice, and the one that showed it first. The E form, as
// NumberScan reads it; the bits are the nearest double's.
const struct {
    const char* text;
    std::uint64_t bits;
} RoundedTwiceOnWindows[] = {
    {"433.30931106e23", 0x4541ebd73db3b963},
    {"-0.0262850173292E34", 0xc6a9eb456eb4e9c5},
    {"0000000000000000000062749937532506E+11", 0x4514c3205f363e91},
    {"+1890999781E22", 0x466dd5aff24c9d03},
    {"29955620293648E00018", 0x4677a17d4580a339},
    {"000000000000000000004.368877131657529E+021", 0x446d9acb317e0fd1},
    {"00000000000000000000875899325080510E+8", 0x44b28c427f58b883},
    {"+0.000063940436876E+30", 0x454a71f503a6ec2f},
    {"-000000000000000000003.564631297574522E+31", 0xc67c1eb7300a60f5},
    {"+3.302248118011334E27", 0x45a5571c7a5d0827},
    {"3.129742336673617E+024", 0x4504b5fd6054f8a1},
    {"-000000000000000000000.000021035285860584E+34", 0xc6053d7e7393985b},
    {"+5.9718851860E+29", 0x461e267b0ef9e76d},
    {"+0.0000132584903823247E+035", 0x4630bc0c9e9df919},
    {"-7.753720784546839E+27", 0xc5b90dba3df8fb4f},
    {"-0.0212985685438183E+00036", 0xc7106866ea7a5025},
    {"+3.995708819738E+031", 0x467f85450b0e1b71},
    {"-7345440620552094E+08", 0xc4e37176d41e3f4b},
    {"+0.00662351470857E32", 0x4620b858973d367f},
    {"00000000000000000000.4332563484387066E033", 0x46b55c76c3b1ab1f},
    {"-00000000000000000000630433989339839E+17", 0xc688ddc1aac7f645},
    {"+726736083597E+18", 0x4622586bff61f28d},
    {"2588.7118E+24", 0x45a0baaa17bff889},
    {"+82.32399191006E+032", 0x46f95e37c6d98eeb},
    {"-000000000000000000000.033597913749E33", 0xc67a810b6e01a51f},
    {"266488697206.4919E00016", 0x45a138af88744093},
    {"-000000000000000000002.31110702901945E+023", 0xc4c87844a5c22b0b},
    {"-392645288271E00012", 0xc4d4c955ffa3a507},
    {"0.0000062581418854879E+027", 0x44753412a47cb639},
    {"2.489647E+26", 0x4569be0a6dc78ed1},
    {"210656756193408E+00013", 0x459b3a0c216d6283},
    {"3835.467E+024", 0x45a8c93f7563bfd7},
    {"9.101630044837E25", 0x4552d25ce22b2f61},
};

TEST(NearestDouble, TokensTheWindowsRuntimeRoundedTwice) {
    for (const auto& c : RoundedTwiceOnWindows) {
        EXPECT_TRUE(IsNearest(c.text, std::bit_cast<double>(c.bits))) << c.text; // the table itself
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Scan(c.text)), c.bits) << c.text;
    }
}

// The ends of the range and of the subnormals, and halfway cases of few digits, where the 128
// bits of the second way lie closest to a halfway point.
TEST(NearestDouble, EdgesOfTheRangeAndShortHalfwayCases) {
    const struct {
        const char* text;
        std::uint64_t bits;
    } cases[] = {
        {"2.470328229206232721e-324", 0x0000000000000001}, // just above half the smallest subnormal
        {"2.470328229206232720e-324", 0x0000000000000000}, // just below it
        {"0.5e-323", 0x0000000000000001},
        {"4.9406564584124654e-324", 0x0000000000000001},
        {"7.4109846876186981e-324", 0x0000000000000001}, // just below 1.5 times the smallest
        {"2.2250738585072011e-308", 0x000fffffffffffff}, // the largest subnormal
        {"2.2250738585072012e-308", 0x0010000000000000}, // the smallest normal
        {"2.2250738585072014e-308", 0x0010000000000000},
        {"1.7976931348623157e308", 0x7fefffffffffffff},
        {"1.7976931348623158e308", 0x7fefffffffffffff},
        {"1.797693134862315807937289714053e308", 0x7fefffffffffffff}, // just below halfway to 2^1024
        {"1.797693134862315807937289714054e308", 0x7ff0000000000000}, // just above it
        {"8.98846567431158e307", 0x7fe0000000000000},
        {"9007199254740993", 0x4340000000000000}, // halfway, to the even one below
        {"9007199254740993.0000000000000000000001", 0x4340000000000001},
        {"4503599627370497.5", 0x4330000000000002}, // halfway, to the even one above
        {"4503599627370498.5", 0x4330000000000002}, // halfway, to the even one below
        {"1e23", 0x44b52d02c7e14af6},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsNearest(c.text, std::bit_cast<double>(c.bits))) << c.text; // the table itself
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Scan(c.text)), c.bits) << c.text;
    }
}

// The differential: every kind of token that the short ways leave to the general conversion,
// from a fixed seed, against exact arithmetic.
TEST(NearestDouble, EveryKindOfTokenIsTheNearestDouble) {
    slow_reals::TokenGenerator generator(20261231);
    for (int kind = 0; kind < slow_reals::KindCount; ++kind) {
        SCOPED_TRACE(slow_reals::KindName(kind));
        const int count = kind == slow_reals::LongHalfway ? 5000 : 25000;
        int wrong = 0;
        for (int i = 0; i < count; ++i) {
            const auto t = generator.Next(kind, kind == slow_reals::LongHalfway ? 1000 : 79);
            const double value = Scan(t.eForm);
            if (!IsNearest(t.eForm, value) && ++wrong <= 3)
                ADD_FAILURE() << t.eForm << " gave " << std::hexfloat << value;
        }
        EXPECT_EQ(wrong, 0) << "of " << count;
    }
}

// Digits beyond the 800 that decide every halfway case exactly: a halfway point's digits, then
// zeros, then (or not) a digit that is not 0, far behind. Points between 1 and 2^-1074, and
// subnormals, have up to 767 digits.
TEST(NearestDouble, DigitsFarBehindDecideHalfwayCases) {
    const double below[] = {0.0, 1.0, 0.1, 1e-300, 2.2250738585072014e-308, 4.9406564584124654e-324,
                            1.2345e-315, 1.7976931348623157e308, 8.98846567431158e307};
    for (const double d : below) {
        std::string digits;
        long power;
        exact_reals::Midpoint(d, digits, power);
        const double up = std::nextafter(d, std::numeric_limits<double>::infinity());
        const double even = (std::bit_cast<std::uint64_t>(d) & 1) == 0 ? d : up;
        for (const std::size_t zeros : {0, 1, 40, 2000}) {
            SCOPED_TRACE(std::to_string(zeros) + " zeros after the point's " + std::to_string(digits.size()) + " digits");
            const std::string exact = digits + std::string(zeros, '0');
            const long exponent = power - static_cast<long>(zeros);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble(exact.data(), exact.data() + exact.size(), exponent)), std::bit_cast<std::uint64_t>(even));
            const std::string above = exact + "1";
            EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble(above.data(), above.data() + above.size(), exponent - 1)), std::bit_cast<std::uint64_t>(up));
            // One unit less at the last of the point's digits, and nines behind: just below.
            std::string less = digits;
            std::size_t i = less.size();
            while (less[--i] == '0')
                less[i] = '9';
            --less[i];
            less += std::string(zeros, '9');
            EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble(less.data(), less.data() + less.size(), exponent)), std::bit_cast<std::uint64_t>(d));
        }
    }
}

// The point may stand anywhere, leading and trailing zeros any number, the exponent make up for
// them: the value stays the same.
TEST(NearestDouble, PointZerosAndExponentOnlyMoveTheDigits) {
    const std::string digits = "7205759403792793"; // 2^56 / 10, near a binade's end
    const double expected = NearestDouble(digits.data(), digits.data() + digits.size(), -300);
    EXPECT_TRUE(IsNearest(digits + "e-300", expected));
    for (const std::size_t zeros : {1, 25, 400, 100000}) {
        const std::string leading = "0." + std::string(zeros, '0') + digits;
        const std::string trailing = digits + std::string(zeros, '0') + ".";
        const auto shift = static_cast<std::int64_t>(zeros + digits.size());
        EXPECT_EQ(NearestDouble(leading.data(), leading.data() + leading.size(), -300 + shift), expected) << zeros;
        EXPECT_EQ(NearestDouble(trailing.data(), trailing.data() + trailing.size(), -300 - static_cast<std::int64_t>(zeros)), expected)
            << zeros;
    }
    // Exponents far beyond the range, with and without digits that bring the value back.
    const std::string one = "1";
    EXPECT_EQ(NearestDouble(one.data(), one.data() + 1, std::int64_t{1} << 40), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NearestDouble(one.data(), one.data() + 1, -(std::int64_t{1} << 40)), 0.0);
    const std::string zero = "0000.000";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble(zero.data(), zero.data() + zero.size(), std::int64_t{1} << 40)), std::bit_cast<std::uint64_t>(0.0));
}

} // namespace
