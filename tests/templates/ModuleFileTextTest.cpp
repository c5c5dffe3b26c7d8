// The files beside the plug-in are texts that end at their first NUL, as the host sees every text
// the plug-in hands it: whatever follows a NUL in a file must not reach a record, a project text
// or a template.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "ConfiguredProject.h"
#include "TempFolder.h"
#include "project/ProjectData.h"
#include "project/ProjectTextRoundTrip.h"
#include "templates/BuiltInTexts.h"
#include "templates/DefaultValues.h"
#include "templates/ModuleFile.h"
#include "templates/Substitution.h"

namespace lumek {
namespace {

using namespace std::string_literals;
using testing::TempFolder;

struct ReadCase {
    const char* name;
    std::string content;
    std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ModuleFileEndsAtItsFirstNul : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ModuleFileEndsAtItsFirstNul, ForEveryFile) {
    const auto& c = GetParam();
    TempFolder folder;
    for (const char* name : {"LUMEK.INI", "LUMEK.VAL", "LUMEK.LAY", "LUMEK.MET"}) {
        folder.Write(name, c.content);
        std::string text = "unchanged";
        ASSERT_EQ(ReadModuleFile(folder.Directory(), name, text), 1) << name;
        EXPECT_EQ(text, c.expected) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModuleFileEndsAtItsFirstNul,
    ::testing::Values(
        ReadCase{"nul_in_a_line", "[A]\n@K@=va\0lue\n[B]\n"s, "[A]\n@K@=va"},
        ReadCase{"nul_first", "\0[A]\n@K@=v\n"s, ""},
        ReadCase{"nul_last", "a\nb\0"s, "a\nb"},
        ReadCase{"second_nul_changes_nothing", "a\0b\0c"s, "a"},
        ReadCase{"line_ends_converted_before_the_nul", "a\r\nb\r\n\0\r\nc\r\n"s, "a\nb\n"},
        // The carriage return's line feed lies behind the NUL: the pair is not in the text.
        ReadCase{"carriage_return_before_the_nul", "a\r\0\nb"s, "a\r"},
        ReadCase{"nul_beyond_the_first_block", std::string((1 << 20) + 3000, 'x') + "\r\n" + '\0' + "tail",
                 std::string((1 << 20) + 3000, 'x') + "\n"},
        ReadCase{"line_end_across_a_block_edge", std::string((1 << 20) - 1, 'x') + "\r\ny\0",
                 std::string((1 << 20) - 1, 'x') + "\ny"},
        ReadCase{"no_nul", "a\r\nb"s, "a\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new project whose LUMEK.VAL holds a NUL: the record holds what the text up to the NUL gives,
// and its project text, read back as the host hands it over, restores every field.
struct ValuesCase {
    const char* name;
    std::string values;
};

void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.name; }

class NewProjectWithNulInValues : public ::testing::TestWithParam<ValuesCase> {};

CProjectData LoadedProject(const std::string& values) {
    TempFolder folder;
    folder.Write("LUMEK.VAL", values);
    CProjectData project = testing::ConfiguredProject(0, 0, 1, 2, 0, 1);
    LoadDefaultValues(project, folder.Directory());
    CurrentSubstitutionList.clear();
    return project;
}

TEST_P(NewProjectWithNulInValues, ProjectTextReopensWithEveryField) {
    const std::string& values = GetParam().values;
    const CProjectData project = LoadedProject(values);
    const CProjectData expected = LoadedProject(values.substr(0, values.find('\0')));
    EXPECT_EQ(testing::FirstDifference(project, expected), "");

    std::string text;
    project.WriteProjectText(text);
    CProjectData reopened;
    std::size_t end = 0;
    reopened.ReadProjectText(nullptr, text.c_str(), end);
    EXPECT_EQ(std::strlen(text.c_str()), text.size());
    reopened.SubstitutionList = project.SubstitutionList; // built again from LUMEK.INI, not stored
    EXPECT_EQ(testing::FirstDifference(project, reopened), "");
    EXPECT_EQ(end + 1, text.size()) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewProjectWithNulInValues,
    ::testing::Values(
        ValuesCase{"inside_the_first_title", "@SIMULA@ Sim\n@TITLE1@ first\0 title\n@TITLE2@ second\n@DELT@ 2\n"s},
        ValuesCase{"inside_the_last_string",
                   "@TITLE1@ one\n@TITLE2@ two\n@ADSMOD@ LINEAR\0    \n@TSTART@ 4\n"s},
        ValuesCase{"after_a_title_line", "@TITLE1@ one\n\0@TITLE2@ two\n@NOBCYC@ 7\n"s},
        ValuesCase{"inside_a_number", "@TITLE1@ one\n@TITLE2@ two\n@DELT@ 2\0.5\n@ITMAX@ 9\n"s}),
    [](const auto& info) { return std::string(info.param.name); });

// A NUL in LUMEK.INI or LUMEK.LAY: the host receives the whole substituted template of the texts
// up to the NUL, none of it hidden behind a NUL.
struct LayerCase {
    const char* name;
    const char* file;
    std::string content;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerTemplateWithNul : public ::testing::TestWithParam<LayerCase> {};

std::string SubstitutedLayerTemplate(const TempFolder& folder) {
    CProjectData project = testing::ConfiguredProject(0, 0, 1, 2, 0, 1);
    LoadDefaultValues(project, folder.Directory());
    std::string layers;
    if (!ReadModuleFile(folder.Directory(), "LUMEK.LAY", layers))
        layers = BuiltInLayerTemplate();
    ApplySubstitutions(layers);
    CurrentSubstitutionList.clear();
    return layers;
}

TEST_P(LayerTemplateWithNul, ReachesTheHostWhole) {
    const auto& c = GetParam();
    TempFolder withNul;
    withNul.Write(c.file, c.content);
    TempFolder cut;
    cut.Write(c.file, c.content.substr(0, c.content.find('\0')));
    const std::string layers = SubstitutedLayerTemplate(withNul);
    EXPECT_EQ(std::strlen(layers.c_str()), layers.size());
    EXPECT_EQ(layers, SubstitutedLayerTemplate(cut));
}

std::string WithNulAfter(const std::string& text, const std::string& where) {
    std::string result = text;
    result.insert(result.find(where) + where.size(), 1, '\0');
    return result;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayerTemplateWithNul,
    ::testing::Values(
        LayerCase{"configuration_value", "LUMEK.INI",
                  WithNulAfter(BuiltInConfigurationText(), "@Conc or Temp@=Temp")},
        // Every section the project selects lies behind the NUL.
        LayerCase{"configuration_line_end", "LUMEK.INI", WithNulAfter(BuiltInConfigurationText(), "=Mesh Density\n")},
        LayerCase{"layer_template", "LUMEK.LAY", WithNulAfter(BuiltInLayerTemplate(), "\"Porosity\"")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumek
