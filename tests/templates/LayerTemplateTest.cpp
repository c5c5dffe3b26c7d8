/*
 * Compares the built-in texts with what the rest of the program relies on. Two configurations are
 * loaded and substituted into the layer template, and the result must equal a stored fixture byte
 * for byte. The remaining tests look at the raw texts: the line and block structure of the
 * template, the keys of the values text and their order, and the sequence of the configuration
 * sections. A change to a built-in text therefore usually needs a matching change to a fixture, a
 * count or a list here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "ConfiguredProject.h"
#include "TempFolder.h"
#include "project/ProjectData.h"
#include "templates/BuiltInTexts.h"
#include "templates/DefaultValues.h"
#include "templates/Substitution.h"

namespace lumek {
namespace {

// Reads in binary mode so that line ends are compared as stored. A file that cannot be opened
// gives an empty string, which the caller has to check for.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(LUMEK_FIXTURES_DIR) + "/templates/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The six numbers are passed to ConfiguredProject in this order; fixture is a file name below the
// templates folder of the fixtures.
struct WholeTemplateCase {
    const char* name;
    int projectType, orientation, flow, transport, thickness, mesh;
    const char* fixture;
};

void PrintTo(const WholeTemplateCase& c, std::ostream* os) { *os << c.name; }

class SubstitutedLayerTemplate : public ::testing::TestWithParam<WholeTemplateCase> {};

TEST_P(SubstitutedLayerTemplate, MatchesTheHandWrittenFixture) {
    const auto& c = GetParam();
    testing::TempFolder folder;
    CProjectData project =
        testing::ConfiguredProject(c.projectType, c.orientation, c.flow, c.transport, c.thickness, c.mesh);
    // Sets the substitution list that ApplySubstitutions uses, so it comes first.
    LoadDefaultValues(project, folder.Directory());
    std::string layers = BuiltInLayerTemplate();
    ApplySubstitutions(layers);
    const std::string expected = Fixture(c.fixture);
    // Stops at a missing fixture and names it, instead of printing the whole template as a
    // difference.
    ASSERT_FALSE(expected.empty()) << c.fixture;
    EXPECT_EQ(layers, expected);
}

// The first row drops optional blocks and replaces the thickness macros; the general row keeps the
// blocks and leaves those macros in the text.
INSTANTIATE_TEST_SUITE_P(Table, SubstitutedLayerTemplate,
                         ::testing::Values(WholeTemplateCase{"fishnet_solute_const_areal", 0, 0, 0, 1, 0, 0,
                                                             "areal-saturated-soluteconst-userspec-fishnet.lay"},
                                           WholeTemplateCase{"general", 1, 0, 0, 0, 0, 0, "general.lay"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltInLayerTemplate, NineteenBlocksEveryLineEndingInALineFeed) {
    const std::string& text = BuiltInLayerTemplate();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::size_t blocks = 0, parameters = 0, tabOnly = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Compares the whole line, so an indented brace is not counted as a block.
        if (line == "{")
            ++blocks;
        // The blank after the colon is part of the line; an editor that strips trailing blanks
        // would bring this count to 0.
        if (line == "\tParameter: ")
            ++parameters;
        if (line == "\t")
            ++tabOnly;
    }
    EXPECT_EQ(blocks, 19u);
    EXPECT_EQ(parameters, 53u);
    // One before every parameter but the second of the FishNet layout block, one before the template.
    EXPECT_EQ(tabOnly, 53u);
}

TEST(BuiltInValuesText, EveryKeyOnceInReadOrder) {
    // Lists 59 keys. The comparison below goes by position, so a key that is added, moved or
    // repeated in the values text shows up here.
    const char* const readOrder[] = {
        "NTOBS",  "SIMULA", "TITLE1", "TITLE2", "GNUP",   "GNUU",   "IREAD",  "ISSFLO", "ISSTRA", "ISTORE",
        "IUNSAT", "UP",     "DELT",   "DTMAX",  "ITCYC",  "ITMAX",  "NPCYC",  "NUCYC",  "DTMULT", "TMAX",
        "KBUDG",  "KELMNT", "KINCID", "KNODAL", "KPLOTP", "KPLOTU", "KVEL",   "NPRINT", "ITRMAX", "RPMAX",
        "RUMAX",  "COMPFL", "CW",     "DRWDU",  "RHOW0",  "SIGMAW", "URHOW0", "VISCO",  "ADSMOD", "CHI1",
        "CHI2",   "COMPMA", "CS",     "RHOS",   "SIGMAS", "GRAVX",  "GRAVY",  "PRODF0", "PRODF1", "PRODS0",
        "PRODS1", "IDIREC", "NCHAPI", "NCHAPL", "NLINPI", "PBASE",  "UBASE",  "NOBCYC", "TSTART"};
    const std::string& values = BuiltInValuesText();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), '\n');
    std::vector<std::string> keys;
    std::istringstream lines(values);
    for (std::string line; std::getline(lines, line);) {
        // Number readers skip line ends, so an empty value such as that of @CW@ would take a
        // number starting the next line. A key inside a comment could likewise be found before the
        // real one.
        if (line.empty() || line[0] != '@') {
            // A comment line: it must hold no key, and must not start like a number.
            EXPECT_EQ(line.find('@'), std::string::npos) << line;
            EXPECT_TRUE(line.empty() || line[0] == '#') << line;
            continue;
        }
        // Takes the text between the two @ signs: in "@CW@" the second sign is at 3, so 3 - 1 = 2
        // characters from position 1 give "CW".
        keys.push_back(line.substr(1, line.find('@', 1) - 1));
    }
    // Ends the test on a different count, which keeps the index below within readOrder.
    ASSERT_EQ(keys.size(), std::size(readOrder));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], readOrder[i]) << i;
    // The leading line feed ties the match to the start of a line, and the trailing one fixes the
    // number of blanks in the value.
    EXPECT_NE(values.find("\n@ADSMOD@ NONE      \n"), std::string::npos);
    EXPECT_NE(values.find("\n@ISTORE@ 9999\n"), std::string::npos);
}

TEST(BuiltInConfigurationText, SectionsInOrderEndingWithAnEmptyCrossSectional) {
    const std::string& configuration = BuiltInConfigurationText();
    const char* const order[] = {"GENERAL",   "SOLUTE-VAR", "SOLUTE-CONST", "ENERGY",         "USER_SPEC", "CYLINDRICAL",
                                 "SATURATED", "SAT_UNSAT",  "FISHNET_MESH", "IRREGULAR_MESH", "AREAL",     "CROSS_SECTIONAL"};
    std::size_t previous = 0;
    for (const char* name : order) {
        // Bracket and line feed are part of the search, so a name that merely begins another one
        // cannot match.
        const std::size_t at = configuration.find(std::string("[") + name + "]\n");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_TRUE(at == 0 || configuration[at - 1] == '\n') << name;
        // Equality has to be allowed for the first section, which may stand at 0, the start value
        // of previous.
        EXPECT_GE(at, previous) << name;
        previous = at;
    }
    // After the loop previous is the position of the last section, so this also shows that nothing
    // follows its header line. The body is then just the line feed of that line.
    EXPECT_EQ(configuration.substr(previous), "[CROSS_SECTIONAL]\n");
}

} // namespace
} // namespace lumek
