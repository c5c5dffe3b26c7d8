/*
 * Checks the conversion between the text of a dialog's number fields and the numbers themselves,
 * in both directions. The parsers return whether they accept the text and write the number through
 * a reference. Most tests run a table of texts through them and fill the variable beforehand with
 * a value no row expects, so a refused text must also leave it alone. The last tests check the
 * text written for a number and that the real parser takes such text back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dialog/FieldText.h"

namespace {

using namespace lumek::dialog;

// The value counts only where accepted is true; the zeros in refused rows are filler.
struct RealCase {
    const char* text;
    bool accepted;
    double value;
};

// Each zero accepted here begins with the digit 0: "0", "00" and "0.0" pass, while ".0" and "-0"
// are refused, although ".5" and "-2.5" are fine.
TEST(FieldText, RealFieldAcceptsDecimalRealsOnly) {
    const RealCase cases[] = {
        {"0.0", true, 0.0},          {" \t1e-5 \t", true, 1e-5}, {"-2.5", true, -2.5},  {"+3", true, 3.0},
        {"12.", true, 12.0},         {"1.5E+3", true, 1500.0},  {"0", true, 0.0},      {"00", true, 0.0},
        {"", false, 0},              {"   ", false, 0},         {".0", false, 0},      {"-0", false, 0},
        {"abc", false, 0},           {"1.5x", false, 0},        {"1 2", false, 0},     {"1e", false, 0},
        {".5", true, 0.5},           {"1,5", false, 0},         {"0x10", false, 0},    {"inf", false, 0},
    };
    for (const RealCase& c : cases) {
        double value = -99;
        EXPECT_EQ(ParseRealField(c.text, value), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : -99) << '"' << c.text << '"';
    }
}

// The value has 64 bits because the signed and the unsigned test share this type and 4294967295
// does not fit a 32-bit signed integer.
struct IntegerCase {
    const char* text;
    bool accepted;
    std::int64_t value;
};

// Too large a number is accepted and held at the limit: 2147483648 is read as 2147483647. A sign
// before zero is refused.
TEST(FieldText, IntegerFieldsAcceptDecimalIntegersOnly) {
    const IntegerCase cases[] = {
        {"0", true, 0},       {" 42\t", true, 42},  {"-7", true, -7},   {"+7", true, 7},
        {"", false, 0},       {"-0", false, 0},     {"+0", false, 0},   {"4.5", false, 0},
        {"1e3", false, 0},    {"x1", false, 0},     {"12 3", false, 0}, {"2147483648", true, 2147483647},
    };
    for (const IntegerCase& c : cases) {
        std::int32_t value = -99;
        EXPECT_EQ(ParseIntegerField(c.text, value), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : -99) << '"' << c.text << '"';
    }
}

// The minus sign is refused even before a zero, and 99999999999 is held at 4294967295.
TEST(FieldText, UnsignedFieldRefusesAMinusSign) {
    const IntegerCase cases[] = {
        {"0", true, 0},   {" 17 ", true, 17}, {"+5", true, 5},    {"4294967295", true, 4294967295},
        {"-1", false, 0}, {" -0", false, 0},  {"-", false, 0},    {"99999999999", true, 4294967295},
        {"", false, 0},   {"5a", false, 0},
    };
    for (const IntegerCase& c : cases) {
        std::uint32_t value = 12345;
        EXPECT_EQ(ParseUnsignedField(c.text, value), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? static_cast<std::uint32_t>(c.value) : 12345u) << '"' << c.text << '"';
    }
}

// Only blanks and tabs may stand around a number, on every side of it, in every field kind; a
// real whose value is not finite is no number the field can hold.
TEST(FieldText, NumberFieldsRefuseOtherWhiteSpaceAndValuesThatAreNotFinite) {
    struct Case {
        const char* text;
        bool real;
        bool integer;
        bool positive;
    };
    // The C library's number functions skip a leading line feed or vertical tab, so refusing these
    // takes a check of its own. 1e400 overflows and 1e-400 shrinks to zero though its digits are
    // not zero; both are refused, but 0e400 is a true zero and passes.
    const Case cases[] = {
        {" \t1\t ", true, true, true},  {"\v1", false, false, false}, {"\f1", false, false, false},
        {"\r1", false, false, false},   {"\n1", false, false, false}, {" \n 1", false, false, false},
        {"1\v", false, false, false},   {"1\n", false, false, false}, {"1\r", false, false, false},
        {"\t\v0", false, false, false}, {"1e400", false, false, false}, {"-1e400", false, false, false},
        {"1e308", true, false, false},  {"1e-400", false, false, false}, {"0e400", true, false, false},
    };
    for (const Case& c : cases) {
        // PrintToString escapes control characters, so a failure names its case legibly.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        double real = -99;
        std::int32_t integer = -99;
        std::uint32_t positive = 99;
        EXPECT_EQ(ParseRealField(c.text, real), c.real);
        EXPECT_TRUE(c.real ? std::isfinite(real) : real == -99);
        EXPECT_EQ(ParseIntegerField(c.text, integer), c.integer);
        EXPECT_EQ(ParseUnsignedField(c.text, positive), c.positive);
    }
}

// Reals are written with at most 15 significant digits, so a third becomes a zero and fifteen
// threes.
TEST(FieldText, LoadFormats) {
    EXPECT_EQ(RealFieldText(0.1), "0.1");
    EXPECT_EQ(RealFieldText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(RealFieldText(1e-5), "1e-05");
    EXPECT_EQ(RealFieldText(123456789012345678.0), "1.23456789012346e+17");
    EXPECT_EQ(RealFieldText(-0.0), "-0");
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // plain int literal.
    EXPECT_EQ(IntegerFieldText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(UnsignedFieldText(4294967295u), "4294967295");
    EXPECT_EQ(TooLongRefused(80), "Please enter no more than 80 characters.");
}

TEST(FieldText, EveryLoadedRealIsAcceptedBack) {
    const double values[] = {0.0, 1.0, -1.0, 1e-300, 6.02214076e23, 0.1, 2.5e-7, 999999999999999.0};
    for (double v : values) {
        double back = std::nan("");
        ASSERT_TRUE(ParseRealField(RealFieldText(v), back)) << RealFieldText(v);
        // The texts are compared, not the doubles, because 15 digits do not restore every double
        // exactly.
        EXPECT_EQ(RealFieldText(back), RealFieldText(v));
    }
}

} // namespace
