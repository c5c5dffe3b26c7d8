/*
 * Runs the substitution functions on small inputs and compares results exactly. Tables of literal
 * lists and texts cover applying entries and cutting out sections, while tests that need files
 * write their own into a TempFolder and pass its directory to the readers. The later tests join
 * these steps: a project's field values select section names, and the section bodies read from
 * LUMEK.INI become the list kept in the record. CurrentSubstitutionList is shared by the whole
 * process, so the tests that set it clear it before they end.
 */
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>

#include "TempFolder.h"
#include "project/ProjectData.h"
#include "templates/BuiltInTexts.h"
#include "templates/ModuleFile.h"
#include "templates/Substitution.h"

namespace lumek {
namespace {

using testing::TempFolder;

struct ApplyCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string list;
    std::string text;
    std::string expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// place of the struct's raw bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ApplySubstitutionCases : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplySubstitutionCases, ReplacesTheMacros) {
    const auto& c = GetParam();
    std::string text = c.text;
    ApplySubstitutionList(c.list, text);
    EXPECT_EQ(text, c.expected);
}

// Entries act in list order, each on the text the earlier ones left. With @A@ listed first, "@A@"
// becomes "[@B@]" and then "[b]"; with @B@ listed first, its turn has passed when @A@ inserts
// "[@B@]", so that macro stays.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplySubstitutionCases,
    ::testing::Values(
        ApplyCase{"plain_entry", "@A@=alpha\n", "<@A@>", "<alpha>"},
        ApplyCase{"last_line_without_line_feed", "@A@=alpha\n@B@=beta", "@A@ @B@", "alpha beta"},
        ApplyCase{"key_and_value_trimmed", " \t@A@ \t= \t al pha \r\n", "<@A@>", "<al pha>"},
        ApplyCase{"value_after_first_equals", "@A@=x=y\n", "@A@", "x=y"},
        ApplyCase{"escaped_line_feed", "@A@=one\\ntwo\\nthree\n", "@A@", "one\ntwo\nthree"},
        // An escaped line feed at the very start or end of a value goes with the trimming.
        ApplyCase{"escaped_line_feed_at_the_edges", "@A@=\\nmid\\n\n", "<@A@>", "<mid>"},
        ApplyCase{"lines_without_equals_change_nothing", "comment\n\n]\n@A@=a\n", "comment ] @A@", "comment ] a"},
        // Two sections define the same macro: the first entry replaces every occurrence.
        ApplyCase{"first_of_duplicate_keys_wins", "@K@=first\n@K@=second\n", "@K@ @K@", "first first"},
        // Text inserted by an earlier entry is searched by the later ones.
        ApplyCase{"inserted_text_searched_later", "@A@=[@B@]\n@B@=b\n", "@A@", "[b]"},
        ApplyCase{"earlier_entry_not_applied_again", "@B@=b\n@A@=[@B@]\n", "@A@", "[@B@]"},
        ApplyCase{"empty_key_skipped", " =x\n=y\n@A@=a\n", "=@A@", "=a"},
        ApplyCase{"macro_without_entry_stays", "@A@=a\n", "@A@ @Z@", "a @Z@"},
        ApplyCase{"value_holding_its_key_skipped", "@A@=(@A@)\n@B@=b\n", "@A@ @B@", "@A@ b"},
        ApplyCase{"empty_value_removes_macro", "@A@=\n", "x@A@y", "xy"}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries each doubling the text: the first whose text cannot be held refuses the whole list,
// and the text stays as it was, none of its macros replaced.
TEST(ApplySubstitutions, DoublingEntriesAreRefusedWhole) {
    // This entry could be applied without trouble. Finding @X@ still in the text afterwards shows
    // that the refusal of a later entry also takes back the earlier ones.
    std::string list = "@X@=x\n";
    // Each entry turns one macro into two of the next number. Taken in turn, 17 of them give
    // 131072 copies of @A17@, 655360 characters; the next gives 262144 copies of @A18@, which
    // passes the limit of 1048576.
    for (int i = 0; i < 40; ++i)
        list += "@A" + std::to_string(i) + "@=@A" + std::to_string(i + 1) + "@@A" + std::to_string(i + 1) + "@\n";
    const std::string original = "<@X@ @A0@>";
    std::string text = original;
    EXPECT_THROW(ApplySubstitutionList(list, text, std::size_t{1} << 20), std::bad_alloc);
    EXPECT_EQ(text, original);
    // Within the limit the same list runs to its end.
    std::string shorter = "@X@=x\n@A0@=@A1@@A1@\n@A1@=@A2@@A2@\n@A2@=y\n";
    text = original;
    // The limit is met exactly on the way: "<x @A1@@A1@>" has 12 characters, and four copies of
    // @A2@ between "<x " and ">" make 20. The last entry then shrinks the text to 8.
    ApplySubstitutionList(shorter, text, 20);
    EXPECT_EQ(text, "<x yyyy>");
}

TEST(ApplySubstitutions, UsesTheCurrentList) {
    CurrentSubstitutionList = "@A@=current\n";
    std::string text = "@A@";
    ApplySubstitutions(text);
    EXPECT_EQ(text, "current");
    CurrentSubstitutionList.clear();
}

struct SectionCase {
    const char* name;
    std::string text;
    std::string section;
    // The expected return value: 1 when the header occurs in the text, otherwise 0.
    int found;
    // Starts right behind the header's closing bracket, so it usually begins with the header's own
    // line feed, and stops before the next "[" or at the end of the text.
    std::string body;
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class ConfigurationSectionCases : public ::testing::TestWithParam<SectionCase> {};

TEST_P(ConfigurationSectionCases, CutsTheBody) {
    const auto& c = GetParam();
    // Filled beforehand so that the rows without a match prove the body is emptied, not merely
    // left alone.
    std::string body = "left over";
    EXPECT_EQ(FindConfigurationSection(c.text, c.section, body), c.found);
    EXPECT_EQ(body, c.body);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigurationSectionCases,
    ::testing::Values(
        SectionCase{"middle_section", "[A]\na=1\n[B]\nb=2\n[C]\nc=3\n", "B", 1, "\nb=2\n"},
        SectionCase{"last_section_to_the_end", "[A]\na=1\n[B]\nb=2", "B", 1, "\nb=2"},
        SectionCase{"empty_last_section", "[A]\na=1\n[B]\n", "B", 1, "\n"},
        SectionCase{"missing_section", "[A]\na=1\n", "B", 0, ""},
        SectionCase{"case_matters", "[areal]\na=1\n", "AREAL", 0, ""},
        // The header includes both brackets: a longer bracketed name does not match.
        SectionCase{"longer_name_does_not_match", "[XAREAL]\nx=1\n[AREAL_2]\ny=2\n[AREAL]\nz=3\n", "AREAL", 1,
                    "\nz=3\n"},
        SectionCase{"header_anywhere_in_a_line", "junk[B]b=2\n", "B", 1, "b=2\n"},
        SectionCase{"first_header_counts", "[B]\none\n[B]\ntwo\n", "B", 1, "\none\n"},
        // A "[" inside a value ends the section there.
        SectionCase{"bracket_in_value_ends_section", "[B]\n@K@=a[1]\n@L@=b\n", "B", 1, "\n@K@=a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadModuleFile, ReadsBesideTheGivenDirectoryInTextMode) {
    TempFolder folder;
    // Only the pair of carriage return and line feed becomes one line feed; the lone carriage
    // return between b and c is kept.
    folder.Write("LUMEK.INI", "a\r\nb\rc\r\n\r\nd");
    std::string text = "unchanged";
    ASSERT_EQ(ReadModuleFile(folder.Directory(), "LUMEK.INI", text), 1);
    EXPECT_EQ(text, std::string("a\nb\rc\n\nd"));

    // An empty file still counts as read: the result is 1 and the text from the previous read is
    // replaced by nothing.
    folder.Write("EMPTY", "");
    ASSERT_EQ(ReadModuleFile(folder.Directory(), "EMPTY", text), 1);
    EXPECT_EQ(text, "");
}

TEST(ReadModuleFile, NotOpenableLeavesTheTextUnchanged) {
    TempFolder folder;
    // A directory exists under its name but cannot be read as a file, so it must give the same
    // result as a missing name.
    std::filesystem::create_directories(folder.Directory() + "ADIR");
    const std::string missing[] = {"MISSING.INI", "ADIR"};
    for (const auto& name : missing) {
        std::string text = "unchanged";
        EXPECT_EQ(ReadModuleFile(folder.Directory(), name, text), 0) << name;
        EXPECT_EQ(text, "unchanged") << name;
    }
    std::string text = "unchanged";
    EXPECT_EQ(ReadModuleFile("", "LUMEK.INI", text), 0);
    EXPECT_EQ(text, "unchanged");
}

TEST(ReadModuleFile, PathBeyondTheLimitIsNotOpenable) {
    TempFolder folder;
    // Directory and name together: 259 characters fit with the NUL, 260 do not.
    const std::string directory = folder.Directory();
    // The lengths below are unsigned differences; a longer directory would make them wrap round to
    // huge values. For a directory of 200 characters the names get 59 and 60.
    ASSERT_LT(directory.size() + 2, 259u);
    const std::string fits(259 - directory.size(), 'f');
    const std::string tooLong(260 - directory.size(), 'g');
    folder.Write(fits, "fits");
    // Written as well, so that the 0 expected for it comes from the path's length and not from an
    // absent file.
    folder.Write(tooLong, "too long");
    std::string text;
    EXPECT_EQ(ReadModuleFile(directory, fits, text), 1);
    EXPECT_EQ(text, "fits");
    EXPECT_EQ(ReadModuleFile(directory, tooLong, text), 0);
    // Still the content of the previous read, since a failed one does not touch the text.
    EXPECT_EQ(text, "fits");
}

TEST(ReadConfigurationSection, FileLackingASectionGivesNothingForIt) {
    TempFolder folder;
    folder.Write("LUMEK.INI", "[AREAL]\r\n@GRAVX@=9\r\n");
    std::string body;
    EXPECT_EQ(ReadConfigurationSection(folder.Directory(), "LUMEK.INI", "AREAL", body), 1);
    EXPECT_EQ(body, "\n@GRAVX@=9\n");
    // The built-in text has GENERAL, but an existing file that lacks it is not completed from it.
    EXPECT_EQ(ReadConfigurationSection(folder.Directory(), "LUMEK.INI", "GENERAL", body), 0);
    // Emptied, although the call before had left the AREAL section in it.
    EXPECT_EQ(body, "");
}

TEST(ReadConfigurationSection, MissingFileTakesTheBuiltInText) {
    TempFolder folder;
    std::string body;
    // The folder holds no file at all, which is the case where the built-in text steps in and the
    // section is found there.
    EXPECT_EQ(ReadConfigurationSection(folder.Directory(), "LUMEK.INI", "SAT_UNSAT", body), 1);
    EXPECT_EQ(body, "\n@UNSATURATED PROPERTIES LAYER@=Layer\n@IUNSAT@=1\n");
}

TEST(BuildSubstitutionList, ListAlreadyBuiltIsNotReadAgain) {
    TempFolder folder;
    folder.Write("LUMEK.INI", "[GENERAL]\n@A@=first\n");
    CProjectData project;
    project.ProjectType = 1;
    BuildSubstitutionList(project, folder.Directory());
    // The list is the GENERAL body as cut, with the line feed that followed its header.
    EXPECT_EQ(project.SubstitutionList, "\n@A@=first\n");
    EXPECT_EQ(CurrentSubstitutionList, project.SubstitutionList);

    folder.Write("LUMEK.INI", "[GENERAL]\n@A@=second\n");
    // A foreign list stands in the shared variable, as after work on another project. The second
    // call must put this record's list back even though it does not read the file again.
    CurrentSubstitutionList = "another project's list";
    BuildSubstitutionList(project, folder.Directory());
    EXPECT_EQ(project.SubstitutionList, "\n@A@=first\n");
    EXPECT_EQ(CurrentSubstitutionList, "\n@A@=first\n");

    // A record created afterwards sees the changed file.
    CProjectData later;
    later.ProjectType = 1;
    BuildSubstitutionList(later, folder.Directory());
    EXPECT_EQ(later.SubstitutionList, "\n@A@=second\n");
    CurrentSubstitutionList.clear();
}

TEST(BuildSubstitutionList, ValueOutsideItsSetSelectsNoSection) {
    CProjectData project;
    // Each of these five values lies outside its field's set, 0 for ModelThickness included, and
    // adds no name. ProjectType alone still gives one, because it only distinguishes 0 from the
    // rest.
    project.Orientation = 2;
    project.FlowConditions = -1;
    project.TransportConditions = 3;
    project.ModelThickness = 0;
    project.MeshDesign = 7;
    EXPECT_EQ(ConfigurationSectionNames(project), std::vector<std::string>{"USER_SPEC"});
    project.ProjectType = 5; // anything but 0 is General
    EXPECT_EQ(ConfigurationSectionNames(project), std::vector<std::string>{"GENERAL"});
}

} // namespace
} // namespace lumek
