/*
 * Checks how project values are read out of text, first by the single-value readers and then by
 * the complete load. The reader tests are tables of short texts, each run against one fixed key
 * and a field with a known start value, so an unchanged field shows that nothing was read. The
 * load tests use a temporary folder whose files decide which built-in texts are replaced. Section
 * entries take precedence over values entries, and within one text the first occurrence of a key
 * counts. Loading also sets a global substitution list that outlives the test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ConfiguredProject.h"
#include "TempFolder.h"
#include "project/ProjectData.h"
#include "templates/DefaultValues.h"
#include "templates/Substitution.h"

namespace lumek {
namespace {

using testing::TempFolder;

// The name becomes the test name suffix and so is limited to letters, digits and underscores. An
// expected -1 means that the field was left alone; the negative case therefore uses -3.
struct IntegerCase {
    const char* name;
    std::string text;
    std::int32_t expected; // the field starts at -1
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

class IntegerReader : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReader, Reads) {
    std::int32_t field = -1;
    ReadIntegerValue(GetParam().text, "@ITMAX@", field);
    EXPECT_EQ(field, GetParam().expected);
}

// After the key the reader passes blanks and tabs, at most one equals sign, and blanks again, then
// takes the longest integer: "+42x" gives 42 and "3.9" gives 3. In "== 5" the second sign stands
// where the number should start, so the field stays -1. The search settles on the first key even
// when its value is empty, and a later "@ITMAX@ 2" is not tried.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerReader,
    ::testing::Values(IntegerCase{"single_blank", "@ITMAX@ 12\n", 12}, IntegerCase{"equals_and_blanks", "@ITMAX@ = 12\n", 12},
                      IntegerCase{"equals_tabs", "@ITMAX@\t=\t12\n", 12}, IntegerCase{"no_blank", "@ITMAX@12\n", 12},
                      IntegerCase{"sign_and_stop", "@ITMAX@ +42x\n", 42}, IntegerCase{"negative", "@ITMAX@ -3\n", -3},
                      IntegerCase{"stops_at_point", "@ITMAX@ 3.9\n", 3},
                      IntegerCase{"no_final_line_feed", "@ITMAX@ 5", 5},
                      // The number reader skips line ends: an empty value takes a number on the next line.
                      IntegerCase{"number_on_next_line", "@ITMAX@\n\n  8\n", 8},
                      IntegerCase{"empty_value_before_key", "@ITMAX@\n@NPCYC@ 3\n", -1},
                      IntegerCase{"empty_value_before_comment", "@ITMAX@\n# 4 steps\n", -1},
                      IntegerCase{"empty_at_end", "@ITMAX@", -1}, IntegerCase{"missing_key", "@ITCYC@ 4\n", -1},
                      IntegerCase{"second_equals_not_skipped", "@ITMAX@ == 5\n", -1},
                      IntegerCase{"first_occurrence_counts", "@ITMAX@ 1\n@ITMAX@ 2\n", 1},
                      IntegerCase{"first_occurrence_even_empty", "@ITMAX@\n# none\n@ITMAX@ 2\n", -1},
                      IntegerCase{"case_matters", "@itmax@ 2\n", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Same layout and sentinel as the integer cases, with a double as the result.
struct RealCase {
    const char* name;
    std::string text;
    double expected; // the field starts at -1
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }

class RealReader : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealReader, Reads) {
    double field = -1;
    ReadRealValue(GetParam().text, "@RHOW0@", field);
    // The comparison is exact, so the reader has to arrive at the same double as the compiler does
    // for the literal, for example for -1.5e-3.
    EXPECT_EQ(field, GetParam().expected);
}

// The accepted form is plain decimal. "0x10" stops at the x and gives 0, "2e" drops the exponent
// without digits and gives 2, and "inf" leaves the field at -1. As with integers, a line end
// before the number is skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, RealReader,
    ::testing::Values(RealCase{"single_blank", "@RHOW0@ 1\n", 1}, RealCase{"equals_and_blanks", "@RHOW0@ = 1\n", 1},
                      RealCase{"fraction_exponent", "@RHOW0@ -1.5E-3\n", -1.5e-3}, RealCase{"leading_point", "@RHOW0@ .25\n", 0.25},
                      RealCase{"incomplete_exponent", "@RHOW0@ 2e\n", 2}, RealCase{"trailing_point", "@RHOW0@ 7.\n", 7},
                      RealCase{"number_on_next_line", "@RHOW0@\n1000.5\n", 1000.5},
                      RealCase{"empty_value_before_key", "@RHOW0@\n@VISCO@ 1\n", -1},
                      RealCase{"not_a_number", "@RHOW0@ abc\n", -1}, RealCase{"no_hex_form", "@RHOW0@ 0x10\n", 0},
                      RealCase{"no_infinity_form", "@RHOW0@ inf\n", -1},
                      RealCase{"first_occurrence_counts", "@RHOW0@ 3\n@RHOW0@ 4\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The start value "old" separates two outcomes: "old" means the field was not written, while an
// empty string means an empty value was read.
struct StringCase {
    const char* name;
    std::string text;
    std::string expected; // the field starts as "old"
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class StringReader : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringReader, Reads) {
    std::string field = "old";
    ReadStringValue(GetParam().text, "@TITLE1@", field);
    EXPECT_EQ(field, GetParam().expected);
}

// The value runs from the first character after the separator up to the line feed, so trailing
// blanks and a carriage return belong to it. Unlike the number readers, this one does not pass
// over the line end: "@TITLE1@\nnext line\n" gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, StringReader,
    ::testing::Values(StringCase{"single_blank", "@TITLE1@ A title\n", "A title"},
                      StringCase{"equals_and_blanks", "@TITLE1@ \t= \tA title\n", "A title"},
                      StringCase{"no_blank", "@TITLE1@=A\n", "A"},
                      StringCase{"trailing_blanks_kept", "@TITLE1@ NONE      \n", "NONE      "},
                      StringCase{"carriage_return_kept", "@TITLE1@ A\r\n", "A\r"},
                      StringCase{"empty_value", "@TITLE1@\nnext line\n", ""},
                      // Without a following line feed the field keeps its value.
                      StringCase{"no_final_line_feed", "@TITLE1@ last line", "old"},
                      StringCase{"missing_key", "@TITLE2@ x\n", "old"},
                      StringCase{"first_occurrence_counts", "@TITLE1@ one\n@TITLE1@ two\n", "one"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadDefaultValues, BuiltInTextsForAnArealConstantDensityProject) {
    TempFolder folder; // holds neither LUMEK.INI nor LUMEK.VAL
    // The indices select AREAL, SATURATED, SOLUTE-CONST, USER_SPEC and FISHNET_MESH.
    CProjectData p = testing::ConfiguredProject(0, 0, 0, 1, 0, 0);
    LoadDefaultValues(p, folder.Directory());

    // Of the transport sections ENERGY alone has a SIMULA entry, so here the text comes from the
    // built-in values.
    EXPECT_EQ(p.SIMULA, "LUMEK SOLUTE TRANSPORT");
    EXPECT_EQ(p.TITLE1, "Argus Numerical Environments Sample LUMEK Defaults");
    EXPECT_EQ(p.TITLE2, "KESP stuff");
    EXPECT_EQ(p.ADSMOD, "NONE      ");
    const std::pair<const char*, std::int32_t> integers[] = {
        {"NTOBS", p.NTOBS},   {"IREAD", p.IREAD},   {"ISSFLO", p.ISSFLO}, {"ISSTRA", p.ISSTRA}, {"ISTORE", p.ISTORE},
        {"IUNSAT", p.IUNSAT}, {"ITCYC", p.ITCYC},   {"ITMAX", p.ITMAX},   {"NPCYC", p.NPCYC},   {"NUCYC", p.NUCYC},
        {"KBUDG", p.KBUDG},   {"KELMNT", p.KELMNT}, {"KINCID", p.KINCID}, {"KNODAL", p.KNODAL}, {"KPLOTP", p.KPLOTP},
        {"KPLOTU", p.KPLOTU}, {"KVEL", p.KVEL},     {"NPRINT", p.NPRINT}, {"ITRMAX", p.ITRMAX}, {"IDIREC", p.IDIREC},
        {"NCHAPI", p.NCHAPI}, {"NCHAPL", p.NCHAPL}, {"NLINPI", p.NLINPI}, {"NOBCYC", p.NOBCYC}};
    // Matches the pairs above by position, 24 entries each. The loop takes its bound from the
    // pairs, so a new key needs its value at the same place here.
    const std::int32_t expectedIntegers[] = {0, 1, 1, 1, 9999, 0, 9999, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 9999, 1, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(integers); ++i)
        EXPECT_EQ(integers[i].second, expectedIntegers[i]) << integers[i].first;
    const std::pair<const char*, double> reals[] = {
        {"GNUP", p.GNUP},     {"GNUU", p.GNUU},     {"UP", p.UP},         {"DELT", p.DELT},     {"DTMAX", p.DTMAX},
        {"DTMULT", p.DTMULT}, {"TMAX", p.TMAX},     {"RPMAX", p.RPMAX},   {"RUMAX", p.RUMAX},   {"COMPFL", p.COMPFL},
        {"CW", p.CW},         {"DRWDU", p.DRWDU},   {"RHOW0", p.RHOW0},   {"SIGMAW", p.SIGMAW}, {"URHOW0", p.URHOW0},
        {"VISCO", p.VISCO},   {"CHI1", p.CHI1},     {"CHI2", p.CHI2},     {"COMPMA", p.COMPMA}, {"CS", p.CS},
        {"RHOS", p.RHOS},     {"SIGMAS", p.SIGMAS}, {"GRAVX", p.GRAVX},   {"GRAVY", p.GRAVY},   {"PRODF0", p.PRODF0},
        {"PRODF1", p.PRODF1}, {"PRODS0", p.PRODS0}, {"PRODS1", p.PRODS1}, {"PBASE", p.PBASE},   {"UBASE", p.UBASE},
        {"TSTART", p.TSTART}};
    // CW is 1 although the values text leaves @CW@ empty: SOLUTE-CONST forces it.
    const double expectedReals[] = {0.1, 1.0, 0, 1, 1, 1.0, 1.0, 0, 0, 0, 1, 0, 1, 0, 0, 1,
                                    0,   0,   0, 0, 0, 0,   0,   0, 0, 0, 0, 0, 0, 0, 0};
    // Prints the key with a mismatch, since the position alone would say little among 31 values.
    for (std::size_t i = 0; i < std::size(reals); ++i)
        EXPECT_EQ(reals[i].second, expectedReals[i]) << reals[i].first;
}

TEST(LoadDefaultValues, ValuesFileReplacesTheBuiltInText) {
    TempFolder folder;
    // CR LF line ends become line feeds; the last line has a string key but no line feed.
    folder.Write("LUMEK.VAL", "@ITMAX@ 25\r\n@ITMAX@ 26\r\n@TITLE1@ From the file  \r\n@TITLE2@ no line feed");
    CProjectData p;
    // Type 1 selects the GENERAL section, which has no entry for the keys checked below, so the
    // results show the values file alone.
    p.ProjectType = 1;
    LoadDefaultValues(p, folder.Directory());
    // The key occurs twice, with 25 and then 26; the first one counts.
    EXPECT_EQ(p.ITMAX, 25);
    // The two blanks survive, but the carriage return is gone. The string reader would keep it, so
    // the line ends must be converted before the values are read.
    EXPECT_EQ(p.TITLE1, "From the file  ");
    // Without a line feed after it the value is not taken, and the field keeps the empty text of a
    // new record.
    EXPECT_EQ(p.TITLE2, "");
    EXPECT_EQ(p.SIMULA, ""); // the built-in values text is not consulted
    // The start value of the record; the built-in values text would have given 9999.
    EXPECT_EQ(p.ISTORE, 0);
}

TEST(LoadDefaultValues, ConfigurationFileEntriesComeFirst) {
    TempFolder folder;
    folder.Write("LUMEK.INI", "[GENERAL]\n@ITMAX@ = 40\n@TITLE1@=From the sections\n");
    CProjectData p;
    p.ProjectType = 1;
    LoadDefaultValues(p, folder.Directory());
    // The built-in values text has 1 for this key, so 40 shows that the section entry is found
    // first.
    EXPECT_EQ(p.ITMAX, 40);
    EXPECT_EQ(p.TITLE1, "From the sections");
    EXPECT_EQ(p.TITLE2, "KESP stuff"); // from the built-in values text
    // The leading line feed is the one that ends the [GENERAL] line: a section body begins
    // directly behind the closing bracket.
    EXPECT_EQ(CurrentSubstitutionList, "\n@ITMAX@ = 40\n@TITLE1@=From the sections\n");
    // The list is global, so clearing it keeps these entries from tests that run later in the same
    // process.
    CurrentSubstitutionList.clear();
}

} // namespace
} // namespace lumek
