// Every configuration a project can have (General and the 48 Specific ones) against the tables of
// the built-in configuration text: its substitution list, the default values it forces, and the
// optional blocks and Density Layer of the substituted layer template.
#include <gtest/gtest.h>

#include <map>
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

using testing::TempFolder;

// The section bodies as the configuration tables give them.
const std::map<std::string, std::string> sectionBodies = {
    {"GENERAL", "\n@C or T@=C or T\n@C or degC@=C or degC\n@Energy or Solute@=Energy or Solute\n"
                "@energy or solute@=energy or solute\n@ENERGY_OR_SOLUTE@=ENERGY_OR_SOLUTE\n@(M or E)@=(M or E)\n"
                "@conc_or_temp@=conc_or_temp\n@CONC_OR_TEMP@=CONC_OR_TEMP\n@Conc or Temp@=Conc or Temp\n"
                "@Permeability@=Permeability\n@max_min_units@=L^2\n@fluid_source_units@=M/s\n"
                "@solute_source_units@=M/s\n@sources_of_e_or_s_units@=(M or E)\n@spec_pressure_units@=M/(L s^2)\n"
                "@Pressure@=Pressure\n@pressure@=pressure\n@PRESSURE@=PRESSURE\n"
                "@Pressure boundary condition factor@=Pressure boundary condition factor\n"
                "@initial_pressure_units@=M/(L s^2)\n@UNSATURATED PROPERTIES LAYER@=Layer\n"
                "@MESH DENSITY LAYER@=Layer\n@FISHNET MESH LAYOUT LAYER@=Layer\n@Mesh Density@=Mesh Density\n"
                "@THICKNESS LAYER@=Layer\n"},
    {"SOLUTE-VAR", "\n@C or T@=C\n@C or degC@=C\n@Energy or Solute@=Solute\n@energy or solute@=solute\n"
                   "@ENERGY_OR_SOLUTE@=SOLUTE\n@(M or E)@=M\n@conc_or_temp@=concentration\n"
                   "@CONC_OR_TEMP@=CONCENTRATION\n@Conc or Temp@=Concentration\n@Permeability@=Permeability\n"
                   "@max_min_units@=L^2\n@fluid_source_units@=M/s\n@sources_of_e_or_s_units@=M\n"
                   "@spec_pressure_units@=M/(L s^2)\n@Pressure@=Pressure\n@pressure@=pressure\n"
                   "@PRESSURE@=PRESSURE\n@Pressure boundary condition factor@=Pressure boundary condition factor\n"},
    {"SOLUTE-CONST", "\n@DRWDU@ = 0\n@RHOW0@ = 1\n@URHOW0@ = 0\n@VISCO@ = 1\n@GRAVX@ = 0\n@GRAVY@ = 0\n@CW@ = 1\n"
                     "@C or T@=C\n@C or degC@=C\n@Energy or Solute@=Solute\n@energy or solute@=solute\n"
                     "@ENERGY_OR_SOLUTE@=SOLUTE\n@(M or E)@=M\n@conc_or_temp@=concentration\n"
                     "@CONC_OR_TEMP@=CONCENTRATION\n@Conc or Temp@=Concentration\n"
                     "@Permeability@=Hydraulic Conductivity\n@max_min_units@=L/s\n@fluid_source_units@=L^3/s\n"
                     "@sources_of_e_or_s_units@=(C*L^3)\n@spec_pressure_units@=L\n@Pressure@=Hydraulic Head\n"
                     "@pressure@=hydraulic_head\n@PRESSURE@=HYDRAULIC_HEAD\n"
                     "@Pressure boundary condition factor@=Hydraulic Head\n"},
    {"ENERGY", "\n@SIMULA@ = LUMEK ENERGY TRANSPORT\n@C or T@=degC\n@C or degC@=degC\n@Energy or Solute@=Energy\n"
               "@energy or solute@=energy\n@ENERGY_OR_SOLUTE@=ENERGY\n@(M or E)@=E\n@conc_or_temp@=temperature\n"
               "@CONC_OR_TEMP@=TEMPERATURE\n@Conc or Temp@=Temperature\n@Permeability@=Permeability\n"
               "@max_min_units@=L^2\n@fluid_source_units@=M/s\n@sources_of_e_or_s_units@=E\n"
               "@spec_pressure_units@=M/(L s^2)\n@Pressure@=Pressure\n@pressure@=pressure\n@PRESSURE@=PRESSURE\n"
               "@Pressure boundary condition factor@=Pressure boundary condition factor\n"},
    {"USER_SPEC", "\n@THICK_VALUE@=Thickness\n@thickness value@=1\n@THICKNESS LAYER@=Layer\n"},
    {"CYLINDRICAL", "\n@THICK_VALUE@=2*3.14159265358979*x()\n@thickness value@=2*3.14159265358979*x()\n"
                    "@THICKNESS LAYER@=DontIncludeLayer\n"},
    {"SATURATED", "\n@UNSATURATED PROPERTIES LAYER@=DontIncludeLayer\n@IUNSAT@=0\n"},
    {"SAT_UNSAT", "\n@UNSATURATED PROPERTIES LAYER@=Layer\n@IUNSAT@=1\n"},
    {"FISHNET_MESH", "\n@MESH DENSITY LAYER@=DontIncludeLayer\n@FISHNET MESH LAYOUT LAYER@=Layer\n"
                     "@Mesh Density@=Domain Outline\n"},
    {"IRREGULAR_MESH", "\n@MESH DENSITY LAYER@=Layer\n@FISHNET MESH LAYOUT LAYER@=DontIncludeLayer\n"
                       "@Mesh Density@=Mesh Density\n"},
    {"AREAL", "\n@GRAVX@=0\n@GRAVY@=0\n@THICKNESS LAYER@=Layer\n"},
    {"CROSS_SECTIONAL", "\n"},
};

// One choice per section group, kept as an index into the name arrays below: 0 or 1, and 0 to 2
// for transport. With general set, the names and the expected list ignore the five indices.
struct Configuration {
    bool general = false;
    int orientation = 0, flow = 0, transport = 0, thickness = 0, mesh = 0;
};

// Builds the test name suffix, for example AREAL_SATURATED_SOLUTE_VAR_USER_SPEC_FISHNET.
// GoogleTest accepts letters, digits and underscores there, so the transport names are spelled
// with underscores, unlike the section keys SOLUTE-VAR and SOLUTE-CONST. The names must also
// differ from each other.
std::string Name(const Configuration& c) {
    if (c.general)
        return "GENERAL";
    static const char* const orientation[] = {"AREAL", "CROSS"};
    static const char* const flow[] = {"SATURATED", "SAT_UNSAT"};
    static const char* const transport[] = {"SOLUTE_VAR", "SOLUTE_CONST", "ENERGY"};
    static const char* const thickness[] = {"USER_SPEC", "CYLINDRICAL"};
    static const char* const mesh[] = {"FISHNET", "IRREGULAR"};
    return std::string(orientation[c.orientation]) + "_" + flow[c.flow] + "_" + transport[c.transport] + "_" +
           thickness[c.thickness] + "_" + mesh[c.mesh];
}

// GoogleTest finds this overload through the namespace of Configuration and prints the name
// instead of the raw bytes of the struct.
void PrintTo(const Configuration& c, std::ostream* os) { *os << Name(c); }

// The general configuration comes first, followed by 2 * 2 * 3 * 2 * 2 = 48 specific ones, 49 in
// all.
std::vector<Configuration> AllConfigurations() {
    std::vector<Configuration> all{Configuration{true}};
    for (int o = 0; o < 2; ++o)
        for (int f = 0; f < 2; ++f)
            for (int t = 0; t < 3; ++t)
                for (int th = 0; th < 2; ++th)
                    for (int m = 0; m < 2; ++m)
                        all.push_back(Configuration{false, o, f, t, th, m});
    return all;
}

CProjectData Project(const Configuration& c) {
    return testing::ConfiguredProject(c.general ? 1 : 0, c.orientation, c.flow, c.transport, c.thickness, c.mesh);
}

// Joins the section bodies in the order orientation, flow, transport, thickness, mesh. The order
// matters because the first entry for a key counts: AREAL with CYLINDRICAL holds @THICKNESS
// LAYER@=Layer before @THICKNESS LAYER@=DontIncludeLayer, so the layer stays. A section name
// missing from the map makes at() throw.
std::string ExpectedList(const Configuration& c) {
    if (c.general)
        return sectionBodies.at("GENERAL");
    // These arrays hold section keys, so their spelling differs from the arrays in Name; the index
    // order has to be the same in both.
    static const char* const orientation[] = {"AREAL", "CROSS_SECTIONAL"};
    static const char* const flow[] = {"SATURATED", "SAT_UNSAT"};
    static const char* const transport[] = {"SOLUTE-VAR", "SOLUTE-CONST", "ENERGY"};
    static const char* const thickness[] = {"USER_SPEC", "CYLINDRICAL"};
    static const char* const mesh[] = {"FISHNET_MESH", "IRREGULAR_MESH"};
    return sectionBodies.at(orientation[c.orientation]) + sectionBodies.at(flow[c.flow]) +
           sectionBodies.at(transport[c.transport]) + sectionBodies.at(thickness[c.thickness]) +
           sectionBodies.at(mesh[c.mesh]);
}

// The line before the block whose Name property is name: its keyword line.
std::string BlockKeyword(const std::string& layerTemplate, const std::string& name) {
    // The match starts at the line feed that ends the keyword line, so this position is also the
    // end of the keyword.
    const std::size_t at = layerTemplate.find("\n{\n\tName: \"" + name + "\"\n");
    // The marker equals neither of the two expected keywords, so a missing block fails the
    // comparison with a readable text.
    if (at == std::string::npos)
        return "(block missing)";
    // Searching back from at - 1 skips the line feed at the match itself and finds the one before
    // the keyword. In "a\nLayer:\n{..." the match is at 8 and the earlier line feed at 1, so six
    // characters from position 2 are returned: "Layer:".
    const std::size_t start = layerTemplate.rfind('\n', at - 1);
    return layerTemplate.substr(start == std::string::npos ? 0 : start + 1,
                                at - (start == std::string::npos ? 0 : start + 1));
}

// Counts occurrences that do not overlap, since each search resumes behind the last match. The
// searched text must not be empty, or the position would stay where it is and the loop would not
// end.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++n;
    return n;
}

// Carries no state of its own; each TEST_P below runs once per configuration, with a new folder
// and a new record.
class EveryConfiguration : public ::testing::TestWithParam<Configuration> {};

TEST_P(EveryConfiguration, SubstitutionListFromTheBuiltInText) {
    TempFolder folder;
    CProjectData project = Project(GetParam());
    LoadDefaultValues(project, folder.Directory());
    EXPECT_EQ(project.SubstitutionList, ExpectedList(GetParam()));
    // The load leaves the same list in the global, which is where ApplySubstitutions gets it, as
    // that call receives nothing but the text.
    EXPECT_EQ(CurrentSubstitutionList, project.SubstitutionList);
}

TEST_P(EveryConfiguration, ForcedDefaultValuesWinOverTheValuesFile) {
    const Configuration& c = GetParam();
    TempFolder folder;
    // Each key that some section forces gets 7 or FROM FILE here. The forced numbers are 0 or 1,
    // so a result of 7 can come only from this file.
    folder.Write("LUMEK.VAL", "@SIMULA@ FROM FILE\n@IUNSAT@ 7\n@CW@ 7\n@DRWDU@ 7\n@RHOW0@ 7\n@URHOW0@ 7\n"
                              "@VISCO@ 7\n@GRAVX@ 7\n@GRAVY@ 7\n@ITMAX@ 7\n");
    CProjectData project = Project(c);
    LoadDefaultValues(project, folder.Directory());

    // Transport 1 is SOLUTE-CONST and 2 is ENERGY; orientation 0 is AREAL. The general
    // configuration is excluded because its indices are 0 as well and would otherwise count as
    // AREAL.
    const bool soluteConst = !c.general && c.transport == 1;
    const bool energy = !c.general && c.transport == 2;
    const bool areal = !c.general && c.orientation == 0;
    EXPECT_EQ(project.SIMULA, energy ? "LUMEK ENERGY TRANSPORT" : "FROM FILE");
    // The flow index equals the forced value: SATURATED is index 0 with @IUNSAT@=0, SAT_UNSAT is
    // index 1 with @IUNSAT@=1. GENERAL has no such entry, so the 7 of the file remains.
    EXPECT_EQ(project.IUNSAT, c.general ? 7 : c.flow);
    EXPECT_EQ(project.DRWDU, soluteConst ? 0 : 7);
    EXPECT_EQ(project.RHOW0, soluteConst ? 1 : 7);
    EXPECT_EQ(project.URHOW0, soluteConst ? 0 : 7);
    EXPECT_EQ(project.VISCO, soluteConst ? 1 : 7);
    EXPECT_EQ(project.CW, soluteConst ? 1 : 7);
    // Two sections force gravity to 0, AREAL and SOLUTE-CONST. The 7 of the file is left for
    // GENERAL and for cross-sectional projects with SOLUTE-VAR or ENERGY.
    EXPECT_EQ(project.GRAVX, soluteConst || areal ? 0 : 7);
    EXPECT_EQ(project.GRAVY, soluteConst || areal ? 0 : 7);
    EXPECT_EQ(project.ITMAX, 7); // no section forces it
}

TEST_P(EveryConfiguration, OptionalBlocksAndDensityLayerOfTheLayerTemplate) {
    const Configuration& c = GetParam();
    TempFolder folder;
    CProjectData project = Project(c);
    // Has to run before ApplySubstitutions, because it sets the list that the substitution uses;
    // without it the list of an earlier test would be applied.
    LoadDefaultValues(project, folder.Directory());
    // A copy, since the substitution changes its argument in place.
    std::string layers = BuiltInLayerTemplate();
    ApplySubstitutions(layers);

    auto keyword = [](bool layer) { return std::string(layer ? "Layer:" : "DontIncludeLayer:"); };
    const bool fishnet = !c.general && c.mesh == 0;
    const bool irregular = !c.general && c.mesh == 1;
    // The two mesh blocks exclude each other in a specific configuration, while GENERAL keeps
    // both.
    EXPECT_EQ(BlockKeyword(layers, "FishNet Mesh Layout"), keyword(c.general || fishnet));
    EXPECT_EQ(BlockKeyword(layers, "Mesh Density"), keyword(c.general || irregular));
    // Reduces to one dropped case, CROSS_SECTIONAL with CYLINDRICAL. AREAL keeps the block even
    // with CYLINDRICAL because its entry stands earlier in the list.
    EXPECT_EQ(BlockKeyword(layers, "Thickness"),
              keyword(c.general || c.orientation == 0 || (c.orientation == 1 && c.thickness == 0)));
    EXPECT_EQ(BlockKeyword(layers, "Unsaturated Properties"), keyword(c.general || c.flow == 1));
    // FISHNET_MESH has no Mesh Density layer to refer to, so its entry points the density at the
    // domain outline. The other lists map the name to itself.
    EXPECT_EQ(Count(layers, fishnet ? "\tDensity Layer: \"Domain Outline\"\n" : "\tDensity Layer: \"Mesh Density\"\n"),
              1u);

    if (c.general) {
        // GENERAL has no entries for the thickness values: they reach the host unchanged.
        EXPECT_EQ(Count(layers, "@"), 4u);
        // These two macros, with two @ signs each, account for the four signs counted above.
        EXPECT_EQ(Count(layers, "\"@THICK_VALUE@\""), 1u);
        EXPECT_EQ(Count(layers, "\"@thickness value@\""), 1u);
    } else {
        // USER_SPEC and CYLINDRICAL both define the two thickness macros, so a specific
        // configuration has an entry for each macro of the template.
        EXPECT_EQ(Count(layers, "@"), 0u) << "a macro is left";
    }
}

// The generator supplies the suffix from Name, so a failing test tells its configuration without a
// lookup by index.
INSTANTIATE_TEST_SUITE_P(Table, EveryConfiguration, ::testing::ValuesIn(AllConfigurations()),
                         [](const auto& info) { return Name(info.param); });

} // namespace
} // namespace lumek
