// The model input export: macro values, their order, and LUMEK.MET or the alert that replaces it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run/ModelInputExport.h"
#include "templates/TempFolder.h"
#include "run/SampleProject.h"

namespace lumek {
namespace {

using testing::SampleProject;

// Binary mode keeps the carriage returns, which text mode would drop on Windows and the test of a
// template without macros needs. A missing fixture reads as "".
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(LUMEK_FIXTURES_DIR) + "/run/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string ReadSample() {
    std::ifstream in(std::string(LUMEK_SOURCE_DIR) + "/standin/samples/LUMEK.MET", std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The export fills its text in place, so this works on a copy and leaves the caller's template as
// it was. The default choice 0 writes 1 for @RUNLUMEK@.
std::string Filled(std::string text, const CProjectData& project, std::int32_t runChoice = 0) {
    FillExportTemplate(text, project, runChoice);
    return text;
}

struct RealCase {
    double value;
    const char* text;
    // GoogleTest finds PrintTo by the argument's type and names the case by its text instead of
    // dumping the bytes of the struct.
    friend void PrintTo(const RealCase& c, std::ostream* os) { *os << c.text; }
};

class RealValueTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealValueTest, IsWrittenInItsForm) {
    std::string text;
    AppendRealMacroValue(text, GetParam().value);
    EXPECT_EQ(text, GetParam().text);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The general form has up to 15 significant digits: 123456789012345 just fits, while 1e15 would
// need 16 and goes to an exponent. From -2147483648 to -2147483647, both included, the form has 15
// decimals and an exponent instead. The neighbours made with nextafter pin that edge: one step
// below -2147483647 is still inside, one step above is not. Negative zero and a negative NaN keep
// their sign.
INSTANTIATE_TEST_SUITE_P(
    Values, RealValueTest,
    ::testing::Values(
        RealCase{0.0, "0"}, RealCase{-0.0, "-0"}, RealCase{1.0, "1"}, RealCase{-1.0, "-1"}, RealCase{0.1, "0.1"},
        RealCase{1.0 / 3.0, "0.333333333333333"}, RealCase{1e-5, "1e-05"}, RealCase{0.0001, "0.0001"},
        RealCase{1e-300, "1e-300"}, RealCase{1e300, "1e+300"}, RealCase{123456789012345.0, "123456789012345"},
        RealCase{1e15, "1e+15"}, RealCase{5e-324, "4.94065645841247e-324"},
        // The lower end of the 32-bit integers and what lies between its two values: exponent form.
        RealCase{-2147483648.0, "-2.147483648000000e+09"}, RealCase{-2147483647.0, "-2.147483647000000e+09"},
        RealCase{-2147483647.5, "-2.147483647500000e+09"},
        RealCase{std::nextafter(-2147483647.0, -Infinity), "-2.147483647000000e+09"},
        // Just outside it: general form.
        RealCase{std::nextafter(-2147483647.0, 0.0), "-2147483647"}, RealCase{-2147483646.0, "-2147483646"},
        RealCase{-2147483648.5, "-2147483648.5"}, RealCase{-2147483649.0, "-2147483649"},
        RealCase{2147483648.0, "2147483648"}, RealCase{Infinity, "inf"}, RealCase{-Infinity, "-inf"},
        RealCase{std::numeric_limits<double>::quiet_NaN(), "nan"},
        RealCase{-std::numeric_limits<double>::quiet_NaN(), "-nan"}));

TEST(ExportTest, SampleTemplateUsesEveryMacroOnce) {
    const std::string sample = ReadSample();
    ASSERT_FALSE(sample.empty());
    std::set<std::string> names{RunMacro};
    for (const auto& macro : ParameterMacros)
        names.insert(macro.name);
    // 59 parameter macros and the run macro. A name listed twice would collapse in the set and
    // make the count too small.
    EXPECT_EQ(names.size(), 60u);
    for (const auto& name : names) {
        // When the name is missing, first is npos and first + 1 wraps to 0. The second search then
        // covers the whole sample and finds nothing either, so only the first check fails.
        const std::size_t first = sample.find(name);
        EXPECT_NE(first, std::string::npos) << name;
        EXPECT_EQ(sample.find(name, first + 1), std::string::npos) << name;
    }
}

TEST(ExportTest, SampleTemplateFilledWithEveryField) {
    EXPECT_EQ(Filled(ReadSample(), SampleProject(), 0), ReadFixture("sample-create-and-run.txt"));
}

TEST(ExportTest, KindsOfTheMacros) {
    int integers = 0, reals = 0, strings = 0;
    for (const auto& macro : ParameterMacros) {
        // Each test adds 1 or 0, and a field has exactly one of the three types, so the sums add
        // up to the table's size: 24 + 31 + 4 = 59.
        integers += std::holds_alternative<std::int32_t CProjectData::*>(macro.field);
        reals += std::holds_alternative<double CProjectData::*>(macro.field);
        strings += std::holds_alternative<std::string CProjectData::*>(macro.field);
    }
    // With @RUNLUMEK@, 25 integer macros.
    EXPECT_EQ(integers, 24);
    EXPECT_EQ(reals, 31);
    EXPECT_EQ(strings, 4);
}

TEST(ExportTest, RunChoiceSelectsOneOrZero) {
    const CProjectData project;
    // Only 0 writes a 1. Other values, including -1 and 2, write 0, so the choice is not simply
    // negated or copied.
    const std::string text = "@RUNLUMEK@|@RUNLUMEK@|x@RUNLUMEK@x";
    EXPECT_EQ(Filled(text, project, 0), "1|1|x1x");
    EXPECT_EQ(Filled(text, project, 1), "0|0|x0x");
    EXPECT_EQ(Filled(text, project, -1), "0|0|x0x");
    EXPECT_EQ(Filled(text, project, 2), "0|0|x0x");
}

TEST(ExportTest, EveryOccurrenceIsReplaced) {
    CProjectData project;
    project.NTOBS = 12;
    project.DELT = 0.25;
    // A match takes just its own two @: @@NTOBS@@ keeps the outer pair and becomes @12@, and two
    // macros side by side give 1212 with nothing between.
    EXPECT_EQ(Filled("@NTOBS@@NTOBS@ @DELT@\n@NTOBS@ @@NTOBS@@ @DELT@@DELT@", project), "1212 0.25\n12 @12@ 0.250.25");
}

TEST(ExportTest, OtherTokensStayUnchanged) {
    CProjectData project;
    project.NTOBS = 3;
    // Near misses: an unknown name in the right form, other letter case, a blank inside, or an @
    // missing at one end. Matching is exact, so the text must come back unchanged.
    const std::string text = "@THICK_VALUE@ @ntobs@ @Ntobs@ @NTOBS @ NTOBS@ NTOBS @RUNLUMEK @runlumek@ @@ @";
    EXPECT_EQ(Filled(text, project), text);
}

TEST(ExportTest, IntegersWithSign) {
    CProjectData project;
    project.ISTORE = -1;
    project.NCHAPL = std::numeric_limits<std::int32_t>::min();
    project.NCHAPI = std::numeric_limits<std::int32_t>::max();
    project.KVEL = 0;
    EXPECT_EQ(Filled("@ISTORE@ @NCHAPL@ @NCHAPI@ @KVEL@", project), "-1 -2147483648 2147483647 0");
}

TEST(ExportTest, StringsExactlyAsStored) {
    CProjectData project;
    project.ADSMOD = "NONE      ";
    project.SIMULA = "  two  blanks  ";
    project.TITLE1 = "";
    project.TITLE2 = "\"quoted\" 'text'";
    // The brackets make leading and trailing blanks visible, and show that an empty string removes
    // the macro and leaves nothing in its place.
    EXPECT_EQ(Filled("[@ADSMOD@][@SIMULA@][@TITLE1@][@TITLE2@]", project),
              "[NONE      ][  two  blanks  ][][\"quoted\" 'text']");
}

// Text a string value inserts is searched by the macros after it, not by those before it.
struct OrderCase {
    // Points to the one string field that a case overrides; the rest of the project stays as in
    // SampleProject.
    std::string CProjectData::*field;
    const char* value;
    const char* expected;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.value; }
};

class InsertionOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(InsertionOrderTest, LaterMacrosSearchInsertedText) {
    CProjectData project = SampleProject();
    // The call and the .field bind tighter than .*, so this assigns to the member of project that
    // the case points to.
    project.*GetParam().field = GetParam().value;
    EXPECT_EQ(Filled("<@SIMULA@|@TITLE1@|@TITLE2@|@ADSMOD@>", project), GetParam().expected);
}

// The entries' order decides, not the place in the text. @KBUDG@ comes after TITLE1 and so turns
// "budget @KBUDG@" into "budget 1", while @NTOBS@ has had its turn and stays. Likewise ADSMOD lies
// between @VISCO@, which stays, and @CHI1@, which becomes 0.002. The values ending in @SIMULA and
// @ADSMOD lack the closing @ on purpose: with it they would hold their own macro, a case tested
// separately below.
INSTANTIATE_TEST_SUITE_P(
    Strings, InsertionOrderTest,
    ::testing::Values(
        OrderCase{&CProjectData::TITLE1, "budget @KBUDG@",
                  "<LUMEK SOLUTE TRANSPORT|budget 1|Sample title two|NONE      >"},
        OrderCase{&CProjectData::TITLE1, "obs @NTOBS@",
                  "<LUMEK SOLUTE TRANSPORT|obs @NTOBS@|Sample title two|NONE      >"},
        OrderCase{&CProjectData::TITLE2, "run @RUNLUMEK@ after @TSTART@ and @TITLE1@",
                  "<LUMEK SOLUTE TRANSPORT|Sample title one|run @RUNLUMEK@ after 0 and @TITLE1@|NONE      >"},
        OrderCase{&CProjectData::TITLE1, "then @TITLE2@",
                  "<LUMEK SOLUTE TRANSPORT|then Sample title two|Sample title two|NONE      >"},
        OrderCase{&CProjectData::SIMULA, "@TITLE1@/@SIMULA",
                  "<Sample title one/@SIMULA|Sample title one|Sample title two|NONE      >"},
        OrderCase{&CProjectData::ADSMOD, "@VISCO@ @CHI1@ @ADSMOD",
                  "<LUMEK SOLUTE TRANSPORT|Sample title one|Sample title two|@VISCO@ 0.002 @ADSMOD>"}));

// A title that holds its own macro would be found again after every replacement. Such a value
// changes nothing, as a configuration entry whose value holds its key changes nothing, and the
// export goes on with the next macro.
TEST(ExportTest, ValueHoldingItsOwnMacroEnds) {
    CProjectData project = SampleProject();
    project.TITLE1 = "again @TITLE1@ and @KBUDG@";
    EXPECT_EQ(Filled("@TITLE1@ / @TITLE2@ / @KBUDG@", project), "@TITLE1@ / Sample title two / 1");
}

// The replacement regrows the macro from the text around it, but ends.
TEST(ExportTest, ValueRebuildingTheMacroWithItsNeighbours) {
    CProjectData project;
    project.TITLE1 = "@TITLE1";
    // Each replacement uses up one @ of the text behind it: @TITLE1@@@ becomes @TITLE1@@, then
    // @TITLE1@, then @TITLE1, which no longer matches. After three rounds the search ends.
    EXPECT_EQ(Filled("@TITLE1@@@ x", project), "@TITLE1 x");
}

// Macros that the replacements themselves bring about: across the edge of an inserted value and
// the text beside it, and two macros that share an @.
struct EdgeCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* title;
    const char* text;
    const char* expected;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

class MacroAcrossAnEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MacroAcrossAnEdge, IsReplacedOnlyByALaterMacro) {
    CProjectData project;
    // Three different values, so the result shows which macro was formed and replaced.
    project.NTOBS = 1;
    project.KBUDG = 7;
    project.PRODF1 = 0.5;
    project.TITLE1 = GetParam().title;
    EXPECT_EQ(Filled(GetParam().text, project), GetParam().expected);
}

// With the title KBU, @@TITLE1@DG@ becomes @KBUDG@, whose turn is still to come, so it ends as 7.
// With NTOB, @@TITLE1@S@ becomes @NTOBS@, whose turn has passed, so it stays. In the last case
// NTOBS goes first although it stands second in the text: it takes the shared @ and leaves
// @TITLE11.
INSTANTIATE_TEST_SUITE_P(
    Table, MacroAcrossAnEdge,
    ::testing::Values(
        // @NTOBS@ becomes 1 and leaves @PRODF1@, replaced later.
        EdgeCase{"number_completes_a_later_macro", "", "<@PRODF@NTOBS@@>", "<0.5>"},
        EdgeCase{"title_completes_a_later_macro", "KBU", "<@@TITLE1@DG@>", "<7>"},
        EdgeCase{"title_completes_an_earlier_macro", "NTOB", "<@@TITLE1@S@>", "<@NTOBS@>"},
        EdgeCase{"title_with_an_at_completes_a_later_macro", "@KB", "<@TITLE1@UDG@>", "<7>"},
        // The first macro takes the @ the second one needed.
        EdgeCase{"macros_sharing_an_at", "t", "<@NTOBS@TITLE1@>", "<1TITLE1@>"},
        EdgeCase{"later_macro_sharing_an_at", "t", "<@TITLE1@NTOBS@>", "<@TITLE11>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The export against its entries taken in turn, on templates made of the sample and of pieces that
// form macros with the values beside them, and titles that hold macros, parts of macros and @.
TEST(ExportTest, SameTextAsTheMacrosInTurnOnGeneratedTemplates) {
    // A fixed seed gives the same templates on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(1224);
    const std::string sample = ReadSample();
    // The short pieces close macros that a title opens: "@", "@TITLE1@" and "DG@" form @KBUDG@
    // when the title is KBU. In the same way "S@" goes with NTOB and "1@" with PRODF.
    const std::vector<std::string> pieces = {sample, "@NTOBS@", "@TITLE1@", "@KBUDG@", "@PRODF@", "@@", "@", "DG@",
                                             "S@", "1@", "x", "\n"};
    const std::vector<std::string> titles = {"plain", "@KBUDG@", "@NTOBS@", "@TITLE1@", "@TITLE2@", "KBU", "@KB",
                                             "NTOB", "@", "", "PRODF"};
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < length; ++i)
            text += pick(pieces);
        CProjectData project = SampleProject();
        project.NTOBS = std::uniform_int_distribution<int>(-2, 12)(random);
        // Alternates between the two ways of writing a real: 1e300 takes the general form,
        // -2147483648 the one with 15 decimals.
        project.PRODF1 = round % 2 == 0 ? 1e300 : -2147483648.0;
        project.TITLE1 = pick(titles);
        project.TITLE2 = pick(titles);
        // Two titles joined can bring in two macros at once, or a macro with a stray @ beside it.
        project.SIMULA = pick(titles) + pick(titles);
        const std::int32_t runChoice = round % 3 == 0 ? 1 : 0;
        std::string expected = text;
        // The reference result: the same entries applied one after the other to a copy of the
        // template. FillExportTemplate must agree with it in each round, whatever way it takes to
        // the result.
        ReplaceEachInTurn(expected, ExportEntries(project, runChoice));
        ASSERT_EQ(Filled(text, project, runChoice), expected)
            << "template \"" << text << "\" titles \"" << project.TITLE1 << "\" \"" << project.TITLE2 << '"';
    }
}

// Far beyond 16 MiB every macro is still replaced: the sample repeated to 23 MB is the filled
// sample repeated.
TEST(ExportTest, LargeTemplateIsFilledWhole) {
    const std::string sample = ReadSample();
    const std::string filled = Filled(sample, SampleProject(), 0);
    std::string text, expected;
    // Appending the filled sample to the expected text is right only as long as the end of one
    // copy and the start of the next form no macro.
    for (int i = 0; i < 14000; ++i) {
        text += sample;
        expected += filled;
    }
    // Keeps the test meaningful: if the sample shrank, 14000 copies might no longer reach the size
    // it is about.
    ASSERT_GT(text.size(), 23000000u);
    // Compared with == inside EXPECT_TRUE, so that a failure doesn't print two texts of 23 MB.
    EXPECT_TRUE(Filled(text, SampleProject(), 0) == expected);
}

TEST(ExportTest, MissingTemplateGivesTheAlert) {
    const testing::TempFolder folder;
    const std::string text = ReadExportTemplate(folder.Directory());
    EXPECT_EQ(text, ReadFixture("missing-template.txt"));
    // The alert takes the template's place and goes through the same fill, so it must hold no text
    // that a macro matches.
    EXPECT_EQ(Filled(text, SampleProject(), 0), text);
}

TEST(ExportTest, TemplateWithoutMacrosLosesOnlyCarriageReturnsBeforeLineFeeds) {
    const testing::TempFolder folder;
    folder.Write("LUMEK.MET", ReadFixture("no-macros.MET"));
    EXPECT_EQ(Filled(ReadExportTemplate(folder.Directory()), SampleProject(), 1),
              ReadFixture("no-macros-expected.txt"));
}

// An empty file counts as a template: it gives the empty text, while a missing one gives the
// alert.
TEST(ExportTest, EmptyTemplateStaysEmpty) {
    const testing::TempFolder folder;
    folder.Write("LUMEK.MET", "");
    EXPECT_EQ(ReadExportTemplate(folder.Directory()), "");
}

} // namespace
} // namespace lumek
