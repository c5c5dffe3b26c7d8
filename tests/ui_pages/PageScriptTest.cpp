// The eight pages driven through UI scripts on the headless backend: what each page shows for a
// project and its configuration, and what OK stores.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ui_pages/SheetScript.h"

namespace lumek::testing {
namespace {

// One run of the sheet: a new project is prepared, driven by the script and checked afterwards.
// The configuration file comes last and has a default, so rows that need none leave it out.
struct PageCase {
    const char* name;
    Configuration configuration;
    // Changes to the new project before the sheet opens; may be empty.
    std::function<void(CProjectData&)> prepare;
    // Lines after the sheet has opened on the Headings page.
    std::string script;
    // 1 when OK closes the sheet, 0 when it is cancelled.
    int result;
    // Checks of the stored project; may be empty.
    std::function<void(const CProjectData&)> check;
    // A LUMEK.INI beside the plug-in; empty for none (the built-in configuration text).
    std::string configurationFile = {};
};

// GoogleTest finds this by argument lookup and prints the case name instead of the bytes of the
// structure.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Empty on purpose: the cases share this one test, and each page instantiates it with a table of
// its own.
class PageScript : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageScript, ShowsAndStores) {
    const PageCase& c = GetParam();
    // Each case has a folder to itself, so a configuration file written for one case cannot reach
    // another.
    TempFolder folder;
    // The file has to exist before NewProject is given the folder.
    if (!c.configurationFile.empty())
        folder.Write("LUMEK.INI", c.configurationFile);
    CProjectData project = NewProject(c.configuration, folder);
    // Calling an empty std::function throws, and many rows leave this one empty.
    if (c.prepare)
        c.prepare(project);
    // Taken after the preparation, so a cancelled sheet is compared with the prepared values and
    // not with those of a new project.
    const CProjectData before = project;
    const SheetRun run = RunSheet(project, "dialog \"LUMEK Non-Spatial Information (UNIT K1)\"\n" + c.script);
    EXPECT_TRUE(run.failures.empty()) << Report(run);
    // Stops on the wrong result, since the checks below assume that the sheet was closed as
    // planned.
    ASSERT_EQ(run.result, c.result) << Report(run);
    if (c.result != 1)
        ExpectParametersEqual(project, before);
    if (c.check)
        c.check(project);
}

// GoogleTest takes letters, digits and underscores in such names and wants them unique within one
// instantiation.
std::string CaseName(const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; }

// One character over the limit and exactly at it. Both strings stand above the tables because
// objects of one source file are initialised in the order of their definitions.
const std::string Title81(81, 'x');
const std::string Title80(80, 'x');

// SIMULA is matched against the two list items without regard to case, and the beginning of an
// item is enough: "LUMEK ENERGY" selects item 0. A text longer than the item, even by one trailing
// blank, matches nothing, and an empty string is stored. Whether the run counts as energy
// transport follows the same match, which the other pages show by what they enable.
const PageCase HeadingsCases[] = {
    {"SpecificDisablesSimulaAndShowsSixSummaryLines", SpecificCrossSoluteVar, {},
     R"ui(expect tab "Headings"
expect disabled 1040
expect selection 1040 1
expect text 1123 "Project type: User Specified"
expect text 1124 "Orientation: CROSS-SECTIONAL or DIPPED"
expect text 1125 "Flow conditions: SATURATED-UNSATURATED"
expect text 1126 "Transport conditions: SOLUTE (Variable-density fluid, using Pressure)"
expect text 1127 "Model thickness: USER SPECIFIED (constant or variable thickness)"
expect text 1128 "Mesh design: IRREGULAR (ArgusONE chooses element shapes and locations)"
tab "Modes, Numerical Controls"
expect disabled 1055
expect selection 1055 1
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The list is disabled for a specific project, but its selection is still stored.
         EXPECT_EQ(p.SIMULA, "LUMEK SOLUTE TRANSPORT");
         // Comes from the flow condition SATURATED-UNSATURATED of the configuration, which selects
         // index 1 in the disabled list.
         EXPECT_EQ(p.IUNSAT, 1);
     }},
    {"SpecificEnergyShowsItsSimulaInTheDisabledList", SpecificCrossEnergy, {},
     R"ui(expect disabled 1040
expect selection 1040 0
expect text 1126 "Transport conditions: ENERGY (Variable-density fluid, using Pressure)"
expect text 1127 "Model thickness: CYLINDRICAL (simulation of radial flow)"
expect text 1128 "Mesh design: FISHNET (a deformable grid of quadrilaterals)"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, "LUMEK ENERGY TRANSPORT"); }},
    {"GeneralEnablesSimulaAndShowsOneSummaryLine", General, {},
     R"ui(expect enabled 1040
expect items 1040 2
expect item 1040 0 "LUMEK ENERGY TRANSPORT"
expect item 1040 1 "LUMEK SOLUTE TRANSPORT"
expect text 1123 "Project type: General"
expect text 1124 ""
expect text 1128 ""
choose 1040 "LUMEK ENERGY TRANSPORT"
tab "Modes, Numerical Controls"
expect enabled 1055
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, "LUMEK ENERGY TRANSPORT"); }},
    {"SimulaDifferingInCaseSelectsTheItem", General,
     [](CProjectData& p) { p.SIMULA = "lumek solute transport"; },
     "expect selection 1040 1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, "LUMEK SOLUTE TRANSPORT"); }},
    {"SimulaBeginningAnItemSelectsItAndSetsEnergy", General,
     [](CProjectData& p) { p.SIMULA = "LUMEK ENERGY"; },
     R"ui(expect selection 1040 0
tab "Fluid Properties"
expect enabled 1058
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, "LUMEK ENERGY TRANSPORT"); }},
    {"SimulaMatchingNoItemSelectsNothingAndStoresEmpty", General,
     [](CProjectData& p) { p.SIMULA = "LUMEK HEAT TRANSPORT"; },
     R"ui(expect selection 1040 -1
tab "Fluid Properties"
expect disabled 1058
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, ""); }},
    {"SimulaWithATrailingBlankMatchesNoItemAndIsNoEnergyTransport", General,
     [](CProjectData& p) { p.SIMULA = "LUMEK ENERGY TRANSPORT "; },
     R"ui(expect selection 1040 -1
tab "Solid Matrix, Adsorption"
expect disabled 1065
expect enabled 1082
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, ""); }},
    {"OverlongTitleIsShownWholeAndKeepsTheUserOnThePage", General,
     [](CProjectData& p) { p.TITLE1 = Title81; },
     "expect text 1004 \"" + Title81 + R"ui("
tab "Output"
message "Please enter no more than 80 characters."
expect tab "Headings"
ok
message "Please enter no more than 80 characters."
expect tab "Headings"
set 1004 ")ui" + Title80 + R"ui("
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.TITLE1, Title80); }},
    {"TitlesAreStoredAsTyped", General, {},
     R"ui(set 1004 "  First title  "
set 1005 ""
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Blanks at both ends are part of the title and are not trimmed.
         EXPECT_EQ(p.TITLE1, "  First title  ");
         EXPECT_EQ(p.TITLE2, "");
     }},
    {"CancelAfterChangesOnSeveralPagesStoresNothing", General, {},
     R"ui(set 1004 "Changed"
tab "Temporal Controls"
set 1024 "99"
tab "Solid Matrix, Adsorption"
choose 1082 "FREUNDLICH"
cancel
)ui",
     0, {}},
};
// ValuesIn copies the table, so this line has to follow it.
INSTANTIATE_TEST_SUITE_P(Headings, PageScript, ::testing::ValuesIn(HeadingsCases), CaseName);

// IREAD is not stored as a list index: cold start (index 0) is 1 and warm start (index 1) is -1,
// so a project with 0 comes back with 1. ISSFLO is a plain index. The value 2 has no item, so a
// visit to the page turns it into -1, while a page left unopened keeps it at 2.
const PageCase ModesCases[] = {
    {"IreadZeroShowsColdStartAndStoresOne", General, [](CProjectData& p) { p.IREAD = 0; },
     "tab \"Modes, Numerical Controls\"\nexpect selection 1054 0\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, 1); }},
    {"IreadOneShowsColdStartAndStoresOne", General, [](CProjectData& p) { p.IREAD = 1; },
     "tab \"Modes, Numerical Controls\"\nexpect selection 1054 0\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, 1); }},
    {"IreadMinusOneShowsWarmStartAndStaysMinusOne", General, [](CProjectData& p) { p.IREAD = -1; },
     "tab \"Modes, Numerical Controls\"\nexpect selection 1054 1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, -1); }},
    {"IreadMinusOneNotVisitedStaysMinusOne", General, [](CProjectData& p) { p.IREAD = -1; }, "ok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, -1); }},
    {"ChoosingWarmStartStoresMinusOne", General, [](CProjectData& p) { p.IREAD = 1; },
     "tab \"Modes, Numerical Controls\"\nchoose 1054 1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, -1); }},
    {"IssfloTwoVisitedShowsNoSelectionAndStoresMinusOne", General, [](CProjectData& p) { p.ISSFLO = 2; },
     "tab \"Modes, Numerical Controls\"\nexpect selection 1052 -1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ISSFLO, -1); }},
    {"IssfloTwoNotVisitedStaysTwo", General, [](CProjectData& p) { p.ISSFLO = 2; }, "ok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ISSFLO, 2); }},
    {"ListIndexesAreStoredAsChosen", General,
     [](CProjectData& p) {
         // Each field starts at the opposite of what the script chooses, so a value that was
         // merely carried through would fail.
         p.IUNSAT = 0;
         p.ISSFLO = 1;
         p.ISSTRA = 1;
     },
     R"ui(tab "Modes, Numerical Controls"
expect selection 1055 0
expect selection 1052 1
expect selection 1053 1
choose 1055 1
choose 1052 0
choose 1053 0
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.IUNSAT, 1);
         EXPECT_EQ(p.ISSFLO, 0);
         EXPECT_EQ(p.ISSTRA, 0);
     }},
    {"SpecificDisablesIunsatButStoresIt", SpecificArealSoluteConst, [](CProjectData& p) { p.IUNSAT = 1; },
     "tab \"Modes, Numerical Controls\"\nexpect disabled 1055\nexpect selection 1055 1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IUNSAT, 1); }},
    {"SoluteConstantDensityLabelsReadHydraulicHead", SpecificArealSoluteConst,
     [](CProjectData& p) { p.ISSTRA = 1; },
     R"ui(tab "Modes, Numerical Controls"
expect text 1111 "Hydraulic Head"
expect text 1110 "Concentration boundary-condition factor"
expect item 1053 0 "Transient solute transport"
expect item 1053 1 "Steady-state solute transport"
expect selection 1053 1
tab "Temporal Controls"
tab "Modes, Numerical Controls"
expect text 1111 "Hydraulic Head"
expect selection 1053 1
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ISSTRA, 1); }},
    {"SoluteVariableDensityLabelsReadPressure", SpecificCrossSoluteVar, {},
     R"ui(tab "Modes, Numerical Controls"
expect text 1111 "Pressure boundary condition factor"
expect text 1110 "Concentration boundary-condition factor"
ok
)ui",
     1, {}},
    {"EnergyLabelsReadPressureAndTemperature", SpecificCrossEnergy, {},
     R"ui(tab "Modes, Numerical Controls"
expect text 1111 "Pressure boundary condition factor"
expect text 1110 "Temperature boundary-condition factor"
expect item 1053 0 "Transient energy transport"
ok
)ui",
     1, {}},
    {"RealFieldsRefuseDotZeroAndAcceptBlanksAroundANumber", General, {},
     R"ui(tab "Modes, Numerical Controls"
set 1018 ".0"
tab "Headings"
message "Please enter a number."
expect tab "Modes, Numerical Controls"
set 1018 " 1e-5 "
set 1050 "0.0"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Blanks around the number are accepted, whereas ".0" held the user on the page.
         EXPECT_EQ(p.UP, 1e-5);
         EXPECT_EQ(p.GNUP, 0.0);
     }},
};
INSTANTIATE_TEST_SUITE_P(Modes, PageScript, ::testing::ValuesIn(ModesCases), CaseName);

// Both cycle labels depend on the configuration: Hydraulic Head with Concentration, or Pressure
// with Temperature. The other cases also set the observation cycle on the Output page, because the
// number of observations is worked out from the values of both pages.
const PageCase TemporalCases[] = {
    {"SoluteConstantDensityLabels", SpecificArealSoluteConst, {},
     R"ui(tab "Temporal Controls"
expect text 1113 "Number of time steps in Hydraulic Head solution cycle"
expect text 1112 "Number of time steps in Concentration solution cycle"
ok
)ui",
     1, {}},
    {"EnergyLabels", SpecificCrossEnergy, {},
     R"ui(tab "Temporal Controls"
expect text 1113 "Number of time steps in Pressure solution cycle"
expect text 1112 "Number of time steps in Temperature solution cycle"
ok
)ui",
     1, {}},
    {"IntegerFieldRefusesAFractionAndValuesReachTheObservationCount", General, {},
     R"ui(tab "Temporal Controls"
set 1023 "1.5"
ok
message "Please enter an integer."
set 1023 "1"
set 1024 "1"
set 1025 "1"
set 1028 "1"
set 1013 "0"
tab "Output"
set 1081 "1"
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.ITMAX, 1);
         EXPECT_EQ(p.NOBCYC, 1);
         // One step of 1 reaches the end time of 1 and each step is observed, so the count is 1 +
         // 2 = 3.
         EXPECT_EQ(p.NTOBS, 3);
     }},
    {"EveryFieldIsStoredFromItsEdit", General, {},
     R"ui(tab "Temporal Controls"
set 1023 "100"
set 1024 "1"
set 1025 "10"
set 1026 "2"
set 1027 "2"
set 1028 "3"
set 1029 "4"
set 1030 "5"
set 1013 "0"
tab "Output"
set 1081 "2"
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.ITMAX, 100);
         EXPECT_EQ(p.DELT, 1.0);
         EXPECT_EQ(p.TMAX, 10.0);
         EXPECT_EQ(p.ITCYC, 2);
         EXPECT_EQ(p.DTMULT, 2.0);
         EXPECT_EQ(p.DTMAX, 3.0);
         EXPECT_EQ(p.NPCYC, 4);
         EXPECT_EQ(p.NUCYC, 5);
         EXPECT_EQ(p.TSTART, 0.0);
         // The step starts at 1, is doubled after every second step and is capped at 3. The times
         // are 1, 3, 5, 8 and 11, so the fifth step passes the end time of 10. With a cycle of 2,
         // two of the five steps are observed, and 2 + 2 = 4.
         EXPECT_EQ(p.NTOBS, 4); // steps 1, 2, 2, 3, 3
     }},
};
INSTANTIATE_TEST_SUITE_P(Temporal, PageScript, ::testing::ValuesIn(TemporalCases), CaseName);

// Control ids are unique within a page only: 1054 is a list on the Modes page, a check box here
// and an edit field on the Iteration page. A script must therefore open the right tab before it
// names a control. A macro for which the configuration has no text stays visible in its label.
const PageCase OutputCases[] = {
    {"UnreplacedMacroStaysInTheCheckBoxText", SpecificArealSoluteConst, {},
     R"ui(tab "Output"
expect text 1054 "Print element @permeabilities@ and dispersivities"
expect text 1059 "Print fluid mass and solute budgets"
ok
)ui",
     1, {}},
    {"LargestUnsignedObservationCycleReachesTheProjectAsMinusOne", General, {},
     R"ui(tab "Output"
set 1081 "4294967295"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The field is read as an unsigned number but kept in a signed 32-bit integer, so
         // 4294967295 becomes -1, and -1 is shown as 4294967295 again.
         EXPECT_EQ(p.NOBCYC, -1);
         // With a negative cycle the count is 0, without the two that are otherwise added.
         EXPECT_EQ(p.NTOBS, 0);
     }},
    {"MinusOneIsShownAsTheLargestUnsigned", General, [](CProjectData& p) { p.NOBCYC = -1; },
     "tab \"Output\"\nexpect text 1081 \"4294967295\"\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.NOBCYC, -1); }},
    {"ObservationCycleRefusesAMinusSign", General, {},
     R"ui(tab "Output"
set 1081 "-1"
ok
message "Please enter a positive integer."
expect tab "Output"
set 1081 "3"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.NOBCYC, 3); }},
    {"CheckBoxesStoreTheirState", General,
     [](CProjectData& p) {
         // 5 is neither of the two states of a check box: the box is shown unchecked.
         p.KNODAL = 5;
         p.KELMNT = 1;
         p.KINCID = 0;
         p.KVEL = 1;
         p.KBUDG = 2;
     },
     R"ui(tab "Output"
expect unchecked 1053
expect checked 1054
expect unchecked 1055
click 1055
click 1058
set 1051 "10"
set 1019 "20"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The box was not clicked, yet 5 has become 0, because the page stores the state it
         // shows.
         EXPECT_EQ(p.KNODAL, 0);
         EXPECT_EQ(p.KELMNT, 1);
         // Clicked once from 0, while KVEL below was clicked once from 1, so the pair covers both
         // directions.
         EXPECT_EQ(p.KINCID, 1);
         EXPECT_EQ(p.KVEL, 0);
         EXPECT_EQ(p.NPRINT, 10);
         EXPECT_EQ(p.ISTORE, 20);
     }},
};
INSTANTIATE_TEST_SUITE_P(Output, PageScript, ::testing::ValuesIn(OutputCases), CaseName);

// There is no separate field for the choice of method: ITRMAX 1 means non-iterative, a larger
// count iterative. Choosing non-iterative disables the count and both criteria and stores 1
// whatever the count field holds, such as the 7 typed in the first case.
const PageCase IterationCases[] = {
    {"NonIterativeDisablesTheEditsAndStoresOneIteration", General, [](CProjectData& p) { p.ITRMAX = 1; },
     R"ui(tab "Iteration"
expect checked 1083
expect unchecked 1084
expect disabled 1054
expect disabled 1055
expect disabled 1056
click 1084
expect enabled 1054
expect enabled 1055
expect enabled 1056
expect text 1054 "1"
set 1054 "7"
click 1083
expect disabled 1054
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ITRMAX, 1); }},
    {"IterativeStoresItsCountAndBothCriteria", General,
     [](CProjectData& p) {
         p.ITRMAX = 5;
         p.RPMAX = 0.5;
     },
     R"ui(tab "Iteration"
expect checked 1084
expect enabled 1054
set 1056 "0.25"
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.ITRMAX, 5);
         // Prepared and not edited, so it shows that storing one criterion leaves the other alone.
         EXPECT_EQ(p.RPMAX, 0.5);
         EXPECT_EQ(p.RUMAX, 0.25);
     }},
    {"CriteriaAreStoredWhateverTheChoice", General, [](CProjectData& p) { p.ITRMAX = 5; },
     R"ui(tab "Iteration"
set 1055 "0.125"
set 1054 "9"
click 1083
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The 9 typed before the click on 1083 gives way to 1, but the criterion typed with it is
         // kept.
         EXPECT_EQ(p.ITRMAX, 1);
         EXPECT_EQ(p.RPMAX, 0.125);
     }},
    {"DisabledEditIsStillParsed", General, [](CProjectData& p) { p.ITRMAX = 5; },
     R"ui(tab "Iteration"
set 1055 "abc"
click 1083
tab "Output"
message "Please enter a number."
expect tab "Iteration"
ok
message "Please enter a number."
click 1084
set 1055 "0.5"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Disabling a field does not exempt it from parsing, so "abc" blocks both the tab change
         // and OK. The script has to choose iterative again to enable the field before it can be
         // corrected.
         EXPECT_EQ(p.RPMAX, 0.5);
         // The count field kept its 5 while it was disabled, so going back to iterative restores
         // it.
         EXPECT_EQ(p.ITRMAX, 5);
     }},
    {"IterationCountRefusesAReal", General, [](CProjectData& p) { p.ITRMAX = 5; },
     R"ui(tab "Iteration"
set 1054 "2.5"
ok
message "Please enter an integer."
set 1054 "3"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ITRMAX, 3); }},
    {"CriterionLabelNamesTheConfigurationsVariable", SpecificArealSoluteConst, {},
     R"ui(tab "Iteration"
expect text 1114 "Absolute iteration convergence criterion for Hydraulic Head solution"
ok
)ui",
     1, {}},
};
INSTANTIATE_TEST_SUITE_P(Iteration, PageScript, ::testing::ValuesIn(IterationCases), CaseName);

// Replaces three of the four description macros used on the Fluid page; "@VISC0 Lable1@" is left
// out so that the case can see it stay. The names are compared as they are spelled in the
// templates.
const std::string DescriptionMacros = R"ui([GENERAL]
@Conc or Temp@=Conc or Temp
@SIGW Title1@=Fluid diffusivity
@SIGW Title2@=Fluid diffusivity (molecular)
@VISC0 Lable2@=Fluid viscosity (or its scale factor)
)ui";

// The specific heat field follows SIMULA and is decided anew at each activation, so the first case
// changes the list and comes back twice. Constant-density solute disables the density fields, and
// a general project hides one of the two variants of each description. None of this affects
// storing: 4186, typed while the field was enabled, is still stored after it has been disabled.
const PageCase FluidCases[] = {
    {"EnergySimulaEnablesSpecificHeatAtEachActivation", General, {},
     R"ui(tab "Fluid Properties"
expect disabled 1058
tab "Headings"
choose 1040 "LUMEK ENERGY TRANSPORT"
tab "Fluid Properties"
expect enabled 1058
set 1058 "4186"
tab "Headings"
choose 1040 "LUMEK SOLUTE TRANSPORT"
tab "Fluid Properties"
expect disabled 1058
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.CW, 4186.0); }},
    {"GeneralShowsTheTwoLineDescriptionsOnly", General, {},
     R"ui(tab "Fluid Properties"
expect hidden 1122
expect hidden 1119
expect shown 1123
expect shown 1118
expect enabled 1060
expect enabled 1061
expect enabled 1062
expect enabled 1063
ok
)ui",
     1, {}},
    {"SpecificShowsBothDescriptionVariants", SpecificCrossSoluteVar, {},
     R"ui(tab "Fluid Properties"
expect shown 1122
expect shown 1119
expect shown 1123
expect shown 1118
expect enabled 1062
ok
)ui",
     1, {}},
    {"SoluteConstantDensityDisablesTheDensityFieldsButStoresThem", SpecificArealSoluteConst,
     [](CProjectData& p) {
         // Unusual values, so that the checks can tell them from those of a new project.
         p.DRWDU = 0.5;
         p.URHOW0 = 2;
     },
     R"ui(tab "Fluid Properties"
expect disabled 1062
expect disabled 1060
expect disabled 1061
expect disabled 1063
expect disabled 1058
expect enabled 1057
expect enabled 1059
expect text 1062 "0.5"
expect text 1060 "1"
set 1057 "4.4e-10"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Shown in a disabled field and stored from it unchanged.
         EXPECT_EQ(p.DRWDU, 0.5);
         EXPECT_EQ(p.URHOW0, 2.0);
         EXPECT_EQ(p.RHOW0, 1.0);
         EXPECT_EQ(p.VISCO, 1.0);
         EXPECT_EQ(p.COMPFL, 4.4e-10);
     }},
    {"BuiltInConfigurationLeavesTheDescriptionMacros", SpecificCrossEnergy, {},
     R"ui(tab "Fluid Properties"
expect text 1122 "@SIGW Title1@"
expect text 1123 "@SIGW Title2@"
expect text 1119 "@VISC0 Lable1@"
expect text 1118 "@VISC0 Lable2@"
expect text 1115 "Density of fluid at base Temperature "
expect text 1116 "Base value of Temperature"
expect text 1117 "Fluid coefficient of density change with Temperature "
ok
)ui",
     1, {}},
    {"ConfigurationFileReplacesTheDescriptionMacros", General, {},
     R"ui(tab "Fluid Properties"
expect text 1122 "Fluid diffusivity"
expect text 1123 "Fluid diffusivity (molecular)"
expect text 1119 "@VISC0 Lable1@"
expect text 1118 "Fluid viscosity (or its scale factor)"
ok
)ui",
     1, {}, DescriptionMacros},
};
INSTANTIATE_TEST_SUITE_P(Fluid, PageScript, ::testing::ValuesIn(FluidCases), CaseName);

// The order matters: the first three controls make up the row that appears from index 1 on, the
// last three the row that appears from index 2 on.
const char* const AllChiRowControls[] = {"1068", "1092", "1089", "1069", "1090", "1091"};

// "expect shown" for the controls of the rows that selection index s shows, "expect hidden" for
// the others.
std::string ExpectChiRows(int s) {
    std::string lines;
    // For index 1 the first three are shown and the last three hidden; for 2 and 3 all six are
    // shown; for 0 and for -1, no selection, all are hidden.
    for (int i = 0; i < 6; ++i)
        lines += std::string("expect ") + ((i < 3 ? s > 0 : s > 1) ? "shown " : "hidden ") + AllChiRowControls[i] + "\n";
    // The first coefficient is also disabled when it is hidden, so its state is checked
    // separately.
    lines += std::string("expect ") + (s > 0 ? "enabled" : "disabled") + " 1068\n";
    return lines;
}

// The model name is stored with ten characters: "LINEAR" gets four blanks, and "FREUNDLICHXY"
// loses its last two letters. An emptied field is the exception and gives nine blanks. The rows
// follow a choice from the list or the loaded name, not typing, so after typing "NONE" the row for
// LINEAR is still shown. An unknown name such as "BET" selects no item but is kept as text.
const PageCase SolidCases[] = {
    {"ChiRowsFollowTheChosenModel", General, {},
     "tab \"Solid Matrix, Adsorption\"\nexpect items 1082 4\nexpect selection 1082 0\n" + ExpectChiRows(0) +
         "choose 1082 \"LINEAR    \"\n" + ExpectChiRows(1) + "choose 1082 \"LANGMUIR  \"\n" + ExpectChiRows(2) +
         "choose 1082 \"FREUNDLICH\"\n" + ExpectChiRows(3) + "choose 1082 \"NONE      \"\n" + ExpectChiRows(0) +
         "choose 1082 \"LINEAR    \"\nok\n",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "LINEAR    "); }},
    {"LoadedModelSetsTheRowsOnFirstActivation", General, [](CProjectData& p) { p.ADSMOD = "langmuir"; },
     "tab \"Solid Matrix, Adsorption\"\nexpect selection 1082 2\n" + ExpectChiRows(2) + "ok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "LANGMUIR  "); }},
    {"UnknownModelSelectsNothingAndHidesTheRows", General, [](CProjectData& p) { p.ADSMOD = "BET"; },
     "tab \"Solid Matrix, Adsorption\"\nexpect selection 1082 -1\nexpect text 1082 \"BET       \"\n" +
         ExpectChiRows(-1) + "ok\n",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "BET       "); }},
    {"TypingDoesNotChangeTheRows", General, [](CProjectData& p) { p.ADSMOD = "LINEAR"; },
     "tab \"Solid Matrix, Adsorption\"\n" + ExpectChiRows(1) + "set 1082 \"FREUNDLICH\"\n" + ExpectChiRows(1) +
         "set 1082 \"NONE\"\n" + ExpectChiRows(1) + "ok\n",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "NONE      "); }},
    {"TypedSixLettersAreFilledToTen", General, {},
     "tab \"Solid Matrix, Adsorption\"\nset 1082 \"LINEAR\"\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "LINEAR    "); }},
    {"EmptiedFieldIsStoredAsNineBlanks", General, {},
     "tab \"Solid Matrix, Adsorption\"\nset 1082 \"\"\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, std::string(9, ' ')); }},
    {"TypedTwelveCharactersKeepTheirFirstTen", General, {},
     "tab \"Solid Matrix, Adsorption\"\nset 1082 \"FREUNDLICHXY\"\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "FREUNDLICH"); }},
    {"EnergyEnablesTheSolidHeatFieldsAndDisablesTheModel", General,
     [](CProjectData& p) {
         // Energy transport disables the adsorption model without clearing it, so index 2 stays
         // selected.
         p.SIMULA = "LUMEK ENERGY TRANSPORT";
         p.ADSMOD = "LANGMUIR";
     },
     R"ui(tab "Solid Matrix, Adsorption"
expect enabled 1065
expect enabled 1066
expect disabled 1082
expect selection 1082 2
set 1065 "840"
tab "Headings"
choose 1040 "LUMEK SOLUTE TRANSPORT"
tab "Solid Matrix, Adsorption"
expect disabled 1065
expect disabled 1066
expect enabled 1082
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Typed while energy was selected and kept after the change to solute disabled the field.
         EXPECT_EQ(p.CS, 840.0);
         EXPECT_EQ(p.ADSMOD, "LANGMUIR  ");
     }},
    {"CoefficientsAreStoredEvenWhenHidden", General,
     [](CProjectData& p) {
         // Makes both rows visible at first, so both coefficients can be typed before NONE hides
         // them.
         p.ADSMOD = "LANGMUIR";
         p.CHI2 = 7;
     },
     R"ui(tab "Solid Matrix, Adsorption"
set 1068 "0.5"
set 1069 "0.75"
choose 1082 "NONE      "
expect hidden 1069
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.CHI1, 0.5);
         // The typed 0.75 has replaced the prepared 7, although the field was hidden when OK was
         // pressed.
         EXPECT_EQ(p.CHI2, 0.75);
         EXPECT_EQ(p.ADSMOD, "NONE      ");
     }},
};
INSTANTIATE_TEST_SUITE_P(Solid, PageScript, ::testing::ValuesIn(SolidCases), CaseName);

// Gravity is disabled for a specific project if it is areal or has constant density. The two cases
// with spelled-out configurations have one of these conditions each, so either is enough by
// itself. The first-order rates depend on energy transport instead, and for a general project that
// follows the SIMULA list at each activation.
const PageCase ProductionCases[] = {
    {"EnergyDisablesTheFirstOrderRates", General, [](CProjectData& p) { p.SIMULA = "LUMEK ENERGY TRANSPORT"; },
     R"ui(tab "Production, Gravity"
expect disabled 1073
expect disabled 1074
expect enabled 1071
expect text 1121 "Production of Energy or Solute -> dataset 12"
tab "Headings"
choose 1040 "LUMEK SOLUTE TRANSPORT"
tab "Production, Gravity"
expect enabled 1073
expect enabled 1074
set 1073 "0.001"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.PRODF1, 0.001); }},
    {"SpecificArealDisablesGravity", Configuration{0, 0, 0, 0, 0, 1}, {},
     R"ui(tab "Production, Gravity"
expect disabled 1075
expect disabled 1076
expect text 1121 "Production of Solute -> dataset 12"
ok
)ui",
     1, {}},
    {"SpecificSoluteConstantDensityDisablesGravity", Configuration{0, 1, 0, 1, 0, 1}, {},
     "tab \"Production, Gravity\"\nexpect disabled 1075\nexpect disabled 1076\nok\n", 1, {}},
    {"SpecificCrossSectionalVariableDensityEnablesGravity", SpecificCrossSoluteVar, {},
     R"ui(tab "Production, Gravity"
expect enabled 1075
expect enabled 1076
set 1076 "-9.81"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.GRAVY, -9.81); }},
    {"SpecificEnergyNamesEnergy", SpecificCrossEnergy, {},
     R"ui(tab "Production, Gravity"
expect text 1121 "Production of Energy -> dataset 12"
expect disabled 1073
expect enabled 1075
ok
)ui",
     1, {}},
    {"GeneralEnablesGravityAndDensityFields", General, {},
     R"ui(tab "Production, Gravity"
expect enabled 1075
expect enabled 1076
set 1071 "1"
set 1072 "2"
set 1074 "4"
set 1075 "5"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The four fields get different numbers, so a mix-up between fluid and solid or between
         // the orders of the rates would show.
         EXPECT_EQ(p.PRODF0, 1.0);
         EXPECT_EQ(p.PRODS0, 2.0);
         EXPECT_EQ(p.PRODS1, 4.0);
         EXPECT_EQ(p.GRAVX, 5.0);
     }},
};
INSTANTIATE_TEST_SUITE_P(Production, PageScript, ::testing::ValuesIn(ProductionCases), CaseName);

// Every field gets a value of its own, so that a page that stores one field into another, or
// forgets one, shows.
TEST(ParameterSheet, OkOnTheFirstPageStoresEveryFieldUnchangedButTheNormalisedOnes) {
    TempFolder folder;
    CProjectData project = NewProject(SpecificCrossSoluteVar, folder);
    // The key at index 3 gets 1003 if it is an integer and 3.5 if it is a real. Halves are exact
    // in binary and short in decimal, so they survive the way through an edit field. Keys that are
    // neither are skipped; the texts are set below.
    for (std::size_t i = 0; i < ValueKeyCount; ++i) {
        const ValueKey& key = ValueKeys[i];
        if (key.integer)
            project.*key.integer = static_cast<std::int32_t>(1000 + i);
        else if (key.real)
            project.*key.real = 0.5 + static_cast<double>(i);
    }
    project.SIMULA = "LUMEK SOLUTE TRANSPORT";
    project.TITLE1 = "First title";
    project.TITLE2 = "Second title";
    project.ADSMOD = "LINEAR";
    // This and the next line must follow the loop, which would overwrite them.
    project.IREAD = 0;
    project.ISSFLO = 2; // no item has this index
    // Taken before the sheet runs; the comparison below covers the pages that were never opened
    // too.
    const CProjectData before = project;

    const SheetRun run = RunSheet(project, "dialog \"LUMEK Non-Spatial Information (UNIT K1)\"\nexpect tab \"Headings\"\nok\n");
    EXPECT_TRUE(run.failures.empty()) << Report(run);
    ASSERT_EQ(run.result, 1);

    // The three excepted keys change by rule and are checked one by one below. ISSFLO is not among
    // them: its page stays closed, so the 2 must come back.
    ExpectParametersEqual(project, before, {"@IREAD@", "@ADSMOD@", "@NTOBS@"});
    EXPECT_EQ(project.IREAD, 1);
    EXPECT_EQ(project.ADSMOD, "LINEAR    ");
    // The time values have not changed, so recomputing from the project as it was before gives the
    // count that OK should have stored.
    CProjectData recomputed = before;
    recomputed.UpdateNTOBS();
    EXPECT_EQ(project.NTOBS, recomputed.NTOBS);
    // The sheet shows the configuration but must not alter any of its six choices.
    EXPECT_EQ(project.ProjectType, before.ProjectType);
    EXPECT_EQ(project.Orientation, before.Orientation);
    EXPECT_EQ(project.FlowConditions, before.FlowConditions);
    EXPECT_EQ(project.TransportConditions, before.TransportConditions);
    EXPECT_EQ(project.ModelThickness, before.ModelThickness);
    EXPECT_EQ(project.MeshDesign, before.MeshDesign);
}

} // namespace
} // namespace lumek::testing
