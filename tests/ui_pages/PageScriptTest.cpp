// The eight pages driven through UI scripts on the headless backend: what each page shows for a
// project and its configuration, and what OK stores.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ui_pages/SheetScript.h"

namespace lumek::testing {
namespace {

// One row of the tables below, and so one run of ShowsAndStores. The rows are filled by position,
// so the order of the members must not change without changing every table; configurationFile
// comes last with a default so that rows can leave it out.
struct PageCase {
    // Becomes the last part of the test's name through CaseName, so it must be unique within its
    // table and consist of letters, digits and underscores.
    const char* name;
    Configuration configuration;
    // Changes to the new project before the sheet opens; may be empty.
    std::function<void(CProjectData&)> prepare;
    // Lines after the sheet has opened on the Headings page.
    std::string script;
    // What the sheet must return: 1 after OK, 0 after a cancel. With a value other than 1 the test
    // also requires that no parameter has changed.
    int result;
    // Checks of the stored project; may be empty.
    std::function<void(const CProjectData&)> check;
    // A LUMEK.INI beside the plug-in; empty for none (the built-in configuration text).
    std::string configurationFile = {};
};

// GoogleTest finds this overload by the namespace of PageCase and prints the name in its messages
// instead of the bytes of the structure.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Has no state of its own; all the tables below are instantiated on this one suite, each under its
// own prefix.
class PageScript : public ::testing::TestWithParam<PageCase> {};

// Builds a project for the row's configuration, applies the row's changes, runs the sheet under
// the script and then checks the result, the unchanged project or the stored values.
TEST_P(PageScript, ShowsAndStores) {
    const PageCase& c = GetParam();
    // Declared before the project because NewProject is given the folder; a configuration file has
    // to be in it by then.
    TempFolder folder;
    if (!c.configurationFile.empty())
        folder.Write("LUMEK.INI", c.configurationFile);
    CProjectData project = NewProject(c.configuration, folder);
    // Calling an empty std::function throws, so rows that give {} are skipped here and at the
    // check below.
    if (c.prepare)
        c.prepare(project);
    // Copied after prepare, so that a cancelled sheet is compared with the prepared values and not
    // with those of a new project.
    const CProjectData before = project;
    // Every script starts by expecting the sheet's caption, so the rows begin with the Headings
    // page already in front.
    const SheetRun run = RunSheet(project, "dialog \"LUMEK Non-Spatial Information (UNIT K1)\"\n" + c.script);
    EXPECT_TRUE(run.failures.empty()) << Report(run);
    // Ends the test on a wrong result, since the checks that follow depend on whether the sheet
    // stored anything. The failures above are only noted, so both are reported.
    ASSERT_EQ(run.result, c.result) << Report(run);
    // A sheet left without OK must leave every parameter as it was, including those on pages the
    // script had edited.
    if (c.result != 1)
        ExpectParametersEqual(project, before);
    if (c.check)
        c.check(project);
}

// GoogleTest joins the returned text to the prefix and the test, as in
// Headings/PageScript.ShowsAndStores/TitlesAreStoredAsTyped.
std::string CaseName(const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; }

// One character over the limit of 80, while Title80 is the longest title accepted. Both must be
// defined above HeadingsCases, because objects of one source file are initialised in the order of
// their definition and the table copies these texts.
const std::string Title81(81, 'x');
const std::string Title80(80, 'x');

// The SIMULA rows pin down how a stored text finds its list item: case is ignored and the text may
// be just the beginning of an item. "LUMEK ENERGY" therefore selects item 0 and is stored as the
// full "LUMEK ENERGY TRANSPORT". The same text with a blank after it is longer than the item, so
// it matches nothing, gives selection -1 and is stored as an empty string. An overlong title is
// shown whole but blocks both a change of tab and OK until it is shortened.
const PageCase HeadingsCases[] = {
    {"SpecificDisablesSimulaAndShowsSixSummaryLines", SpecificCrossSoluteVar, {},
     R"ui(expect tab "Headings"
expect disabled IDC_SIMULA
expect selection IDC_SIMULA 1
expect text IDC_SUMMARY1 "Project type: User Specified"
expect text IDC_SUMMARY2 "Orientation: CROSS-SECTIONAL or DIPPED"
expect text IDC_SUMMARY3 "Flow conditions: SATURATED-UNSATURATED"
expect text IDC_SUMMARY4 "Transport conditions: SOLUTE (Variable-density fluid, using Pressure)"
expect text IDC_SUMMARY5 "Model thickness: USER SPECIFIED (constant or variable thickness)"
expect text IDC_SUMMARY6 "Mesh design: IRREGULAR (ArgusONE chooses element shapes and locations)"
tab "Modes, Numerical Controls"
expect disabled IDC_IUNSAT
expect selection IDC_IUNSAT 1
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The list is disabled here, but its selection is still stored.
         EXPECT_EQ(p.SIMULA, "LUMEK SOLUTE TRANSPORT");
         EXPECT_EQ(p.IUNSAT, 1);
     }},
    {"SpecificEnergyShowsItsSimulaInTheDisabledList", SpecificCrossEnergy, {},
     R"ui(expect disabled IDC_SIMULA
expect selection IDC_SIMULA 0
expect text IDC_SUMMARY4 "Transport conditions: ENERGY (Variable-density fluid, using Pressure)"
expect text IDC_SUMMARY5 "Model thickness: CYLINDRICAL (simulation of radial flow)"
expect text IDC_SUMMARY6 "Mesh design: FISHNET (a deformable grid of quadrilaterals)"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, "LUMEK ENERGY TRANSPORT"); }},
    {"GeneralEnablesSimulaAndShowsOneSummaryLine", General, {},
     R"ui(expect enabled IDC_SIMULA
expect items IDC_SIMULA 2
expect item IDC_SIMULA 0 "LUMEK ENERGY TRANSPORT"
expect item IDC_SIMULA 1 "LUMEK SOLUTE TRANSPORT"
expect text IDC_SUMMARY1 "Project type: General"
expect text IDC_SUMMARY2 ""
expect text IDC_SUMMARY6 ""
choose IDC_SIMULA "LUMEK ENERGY TRANSPORT"
tab "Modes, Numerical Controls"
expect enabled IDC_IUNSAT
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, "LUMEK ENERGY TRANSPORT"); }},
    {"SimulaDifferingInCaseSelectsTheItem", General,
     [](CProjectData& p) { p.SIMULA = "lumek solute transport"; },
     "expect selection IDC_SIMULA 1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, "LUMEK SOLUTE TRANSPORT"); }},
    {"SimulaBeginningAnItemSelectsItAndSetsEnergy", General,
     [](CProjectData& p) { p.SIMULA = "LUMEK ENERGY"; },
     R"ui(expect selection IDC_SIMULA 0
tab "Fluid Properties"
expect enabled IDC_CW
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, "LUMEK ENERGY TRANSPORT"); }},
    {"SimulaMatchingNoItemSelectsNothingAndStoresEmpty", General,
     [](CProjectData& p) { p.SIMULA = "LUMEK HEAT TRANSPORT"; },
     R"ui(expect selection IDC_SIMULA -1
tab "Fluid Properties"
expect disabled IDC_CW
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, ""); }},
    {"SimulaWithATrailingBlankMatchesNoItemAndIsNoEnergyTransport", General,
     [](CProjectData& p) { p.SIMULA = "LUMEK ENERGY TRANSPORT "; },
     R"ui(expect selection IDC_SIMULA -1
tab "Solid Matrix, Adsorption"
expect disabled IDC_CS
expect enabled IDC_ADSMOD
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.SIMULA, ""); }},
    {"OverlongTitleIsShownWholeAndKeepsTheUserOnThePage", General,
     [](CProjectData& p) { p.TITLE1 = Title81; },
     "expect text IDC_TITLE1 \"" + Title81 + R"ui("
tab "Output"
message "Please enter no more than 80 characters."
expect tab "Headings"
ok
message "Please enter no more than 80 characters."
expect tab "Headings"
set IDC_TITLE1 ")ui" + Title80 + R"ui("
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.TITLE1, Title80); }},
    {"TitlesAreStoredAsTyped", General, {},
     R"ui(set IDC_TITLE1 "  First title  "
set IDC_TITLE2 ""
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Blanks at both ends are kept, and an empty title is valid.
         EXPECT_EQ(p.TITLE1, "  First title  ");
         EXPECT_EQ(p.TITLE2, "");
     }},
    {"CancelAfterChangesOnSeveralPagesStoresNothing", General, {},
     R"ui(set IDC_TITLE1 "Changed"
tab "Temporal Controls"
set IDC_DELT "99"
tab "Solid Matrix, Adsorption"
choose IDC_ADSMOD "FREUNDLICH"
cancel
)ui",
     0, {}},
};
// The prefix keeps the tables apart, so a case name has to be unique only within its own table.
INSTANTIATE_TEST_SUITE_P(Headings, PageScript, ::testing::ValuesIn(HeadingsCases), CaseName);

// IREAD is not stored as its list index: 0 and 1 both show item 0, which is stored as 1, and -1
// shows item 1, which is stored as -1. The other lists store the index itself, so an ISSFLO of 2,
// for which there is no item, shows selection -1 and is stored as -1. This happens only if the
// page was opened; an unvisited page gives back the 2 it loaded. Keep the visited and unvisited
// rows together when changing either path.
const PageCase ModesCases[] = {
    {"IreadZeroShowsColdStartAndStoresOne", General, [](CProjectData& p) { p.IREAD = 0; },
     "tab \"Modes, Numerical Controls\"\nexpect selection IDC_IREAD 0\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, 1); }},
    {"IreadOneShowsColdStartAndStoresOne", General, [](CProjectData& p) { p.IREAD = 1; },
     "tab \"Modes, Numerical Controls\"\nexpect selection IDC_IREAD 0\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, 1); }},
    {"IreadMinusOneShowsWarmStartAndStaysMinusOne", General, [](CProjectData& p) { p.IREAD = -1; },
     "tab \"Modes, Numerical Controls\"\nexpect selection IDC_IREAD 1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, -1); }},
    {"IreadMinusOneNotVisitedStaysMinusOne", General, [](CProjectData& p) { p.IREAD = -1; }, "ok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, -1); }},
    {"ChoosingWarmStartStoresMinusOne", General, [](CProjectData& p) { p.IREAD = 1; },
     "tab \"Modes, Numerical Controls\"\nchoose IDC_IREAD 1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IREAD, -1); }},
    {"IssfloTwoVisitedShowsNoSelectionAndStoresMinusOne", General, [](CProjectData& p) { p.ISSFLO = 2; },
     "tab \"Modes, Numerical Controls\"\nexpect selection IDC_ISSFLO -1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ISSFLO, -1); }},
    {"IssfloTwoNotVisitedStaysTwo", General, [](CProjectData& p) { p.ISSFLO = 2; }, "ok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ISSFLO, 2); }},
    {"ListIndexesAreStoredAsChosen", General,
     [](CProjectData& p) {
         // Each start value is the opposite of the one the script chooses, so a list that failed
         // to store would be noticed.
         p.IUNSAT = 0;
         p.ISSFLO = 1;
         p.ISSTRA = 1;
     },
     R"ui(tab "Modes, Numerical Controls"
expect selection IDC_IUNSAT 0
expect selection IDC_ISSFLO 1
expect selection IDC_ISSTRA 1
choose IDC_IUNSAT 1
choose IDC_ISSFLO 0
choose IDC_ISSTRA 0
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.IUNSAT, 1);
         EXPECT_EQ(p.ISSFLO, 0);
         EXPECT_EQ(p.ISSTRA, 0);
     }},
    {"SpecificDisablesIunsatButStoresIt", SpecificArealSoluteConst, [](CProjectData& p) { p.IUNSAT = 1; },
     "tab \"Modes, Numerical Controls\"\nexpect disabled IDC_IUNSAT\nexpect selection IDC_IUNSAT 1\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.IUNSAT, 1); }},
    {"SoluteConstantDensityLabelsReadHydraulicHead", SpecificArealSoluteConst,
     [](CProjectData& p) { p.ISSTRA = 1; },
     R"ui(tab "Modes, Numerical Controls"
expect text IDC_GNUP_TEXT "Hydraulic Head"
expect text IDC_GNUU_TEXT "Concentration boundary-condition factor"
expect item IDC_ISSTRA 0 "Transient solute transport"
expect item IDC_ISSTRA 1 "Steady-state solute transport"
expect selection IDC_ISSTRA 1
tab "Temporal Controls"
tab "Modes, Numerical Controls"
expect text IDC_GNUP_TEXT "Hydraulic Head"
expect selection IDC_ISSTRA 1
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ISSTRA, 1); }},
    {"SoluteVariableDensityLabelsReadPressure", SpecificCrossSoluteVar, {},
     R"ui(tab "Modes, Numerical Controls"
expect text IDC_GNUP_TEXT "Pressure boundary condition factor"
expect text IDC_GNUU_TEXT "Concentration boundary-condition factor"
ok
)ui",
     1, {}},
    {"EnergyLabelsReadPressureAndTemperature", SpecificCrossEnergy, {},
     R"ui(tab "Modes, Numerical Controls"
expect text IDC_GNUP_TEXT "Pressure boundary condition factor"
expect text IDC_GNUU_TEXT "Temperature boundary-condition factor"
expect item IDC_ISSTRA 0 "Transient energy transport"
ok
)ui",
     1, {}},
    {"RealFieldsRefuseDotZeroAndAcceptBlanksAroundANumber", General, {},
     R"ui(tab "Modes, Numerical Controls"
set IDC_UP ".0"
tab "Headings"
message "Please enter a number."
expect tab "Modes, Numerical Controls"
set IDC_UP " 1e-5 "
set IDC_GNUP "0.0"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Blanks around a number are ignored, and the exponent form is read. The refused .0 typed
         // before it leaves no trace.
         EXPECT_EQ(p.UP, 1e-5);
         EXPECT_EQ(p.GNUP, 0.0);
     }},
};
INSTANTIATE_TEST_SUITE_P(Modes, PageScript, ::testing::ValuesIn(ModesCases), CaseName);

// The label rows check that the names of the two solution variables follow the configuration. The
// other rows type the time-step fields and then NOBCYC on the Output page, so the expected NTOBS
// depends on values from two pages and can only be right if it is computed after both are stored.
const PageCase TemporalCases[] = {
    {"SoluteConstantDensityLabels", SpecificArealSoluteConst, {},
     R"ui(tab "Temporal Controls"
expect text IDC_NPCYC_TEXT "Number of time steps in Hydraulic Head solution cycle"
expect text IDC_NUCYC_TEXT "Number of time steps in Concentration solution cycle"
ok
)ui",
     1, {}},
    {"EnergyLabels", SpecificCrossEnergy, {},
     R"ui(tab "Temporal Controls"
expect text IDC_NPCYC_TEXT "Number of time steps in Pressure solution cycle"
expect text IDC_NUCYC_TEXT "Number of time steps in Temperature solution cycle"
ok
)ui",
     1, {}},
    {"IntegerFieldRefusesAFractionAndValuesReachTheObservationCount", General, {},
     R"ui(tab "Temporal Controls"
set IDC_ITMAX "1.5"
ok
message "Please enter an integer."
set IDC_ITMAX "1"
set IDC_DELT "1"
set IDC_TMAX "1"
set IDC_DTMAX "1"
set IDC_TSTART "0"
tab "Output"
set IDC_NOBCYC "1"
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.ITMAX, 1);
         EXPECT_EQ(p.NOBCYC, 1);
         // One step of 1 reaches TMAX, and with NOBCYC 1 it makes one full cycle; the count is two
         // more, 1 + 2 = 3.
         EXPECT_EQ(p.NTOBS, 3);
     }},
    {"EveryFieldIsStoredFromItsEdit", General, {},
     R"ui(tab "Temporal Controls"
set IDC_ITMAX "100"
set IDC_DELT "1"
set IDC_TMAX "10"
set IDC_ITCYC "2"
set IDC_DTMULT "2"
set IDC_DTMAX "3"
set IDC_NPCYC "4"
set IDC_NUCYC "5"
set IDC_TSTART "0"
tab "Output"
set IDC_NOBCYC "2"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The edits were filled in this order on one page and read back by field, so a value
         // stored into a neighbouring field shows wherever the two numbers differ.
         EXPECT_EQ(p.ITMAX, 100);
         EXPECT_EQ(p.DELT, 1.0);
         EXPECT_EQ(p.TMAX, 10.0);
         EXPECT_EQ(p.ITCYC, 2);
         EXPECT_EQ(p.DTMULT, 2.0);
         EXPECT_EQ(p.DTMAX, 3.0);
         EXPECT_EQ(p.NPCYC, 4);
         EXPECT_EQ(p.NUCYC, 5);
         EXPECT_EQ(p.TSTART, 0.0);
         // The step doubles every second step but is held at DTMAX: 1, 2, 2, then 3 instead of 4,
         // and 3. The times are 1, 3, 5, 8 and 11, which passes TMAX 10. Five steps contain two
         // full cycles of NOBCYC 2, and 2 + 2 = 4.
         EXPECT_EQ(p.NTOBS, 4); // steps 1, 2, 2, 3, 3
     }},
};
INSTANTIATE_TEST_SUITE_P(Temporal, PageScript, ::testing::ValuesIn(TemporalCases), CaseName);

// NOBCYC is a signed field behind an unsigned edit. The largest entry, 4294967295, has the same 32
// bits as -1, so it is stored as -1 and a stored -1 is shown as 4294967295, while a typed minus
// sign is refused. A macro for which the configuration has no replacement stays in the label with
// its @ signs.
const PageCase OutputCases[] = {
    {"UnreplacedMacroStaysInTheCheckBoxText", SpecificArealSoluteConst, {},
     R"ui(tab "Output"
expect text IDC_KELMNT "Print element @permeabilities@ and dispersivities"
expect text IDC_KBUDG "Print fluid mass and solute budgets"
ok
)ui",
     1, {}},
    {"LargestUnsignedObservationCycleReachesTheProjectAsMinusOne", General, {},
     R"ui(tab "Output"
set IDC_NOBCYC "4294967295"
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.NOBCYC, -1);
         // With a negative cycle the count is 0, without the two that are otherwise added.
         EXPECT_EQ(p.NTOBS, 0);
     }},
    {"MinusOneIsShownAsTheLargestUnsigned", General, [](CProjectData& p) { p.NOBCYC = -1; },
     "tab \"Output\"\nexpect text IDC_NOBCYC \"4294967295\"\nok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.NOBCYC, -1); }},
    {"ObservationCycleRefusesAMinusSign", General, {},
     R"ui(tab "Output"
set IDC_NOBCYC "-1"
ok
message "Please enter a positive integer."
expect tab "Output"
set IDC_NOBCYC "3"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.NOBCYC, 3); }},
    {"CheckBoxesStoreTheirState", General,
     [](CProjectData& p) {
         // Neither 0 nor 1, to see how a box treats such a value: it shows unchecked, and OK then
         // stores 0.
         p.KNODAL = 5;
         p.KELMNT = 1;
         p.KINCID = 0;
         p.KVEL = 1;
         p.KBUDG = 2;
     },
     R"ui(tab "Output"
expect unchecked IDC_KNODAL
expect checked IDC_KELMNT
expect unchecked IDC_KINCID
click IDC_KINCID
click IDC_KVEL
set IDC_NPRINT "10"
set IDC_ISTORE "20"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The box was never clicked; opening the page was enough to turn the 5 into 0.
         EXPECT_EQ(p.KNODAL, 0);
         EXPECT_EQ(p.KELMNT, 1);
         EXPECT_EQ(p.KINCID, 1);
         // Loaded as 1 and clicked once, so the stored state is the opposite one. KINCID goes the
         // other way, from 0 to 1.
         EXPECT_EQ(p.KVEL, 0);
         EXPECT_EQ(p.NPRINT, 10);
         EXPECT_EQ(p.ISTORE, 20);
     }},
};
INSTANTIATE_TEST_SUITE_P(Output, PageScript, ::testing::ValuesIn(OutputCases), CaseName);

// An ITRMAX of 1 stands for the non-iterative choice and a larger one for the iterative choice;
// the choice enables or disables the three edits. With the non-iterative choice OK stores 1
// whatever the count edit holds: in the first row 7 is typed, the choice is switched back, and 1
// is stored. The two criteria do not depend on the choice and are stored either way.
const PageCase IterationCases[] = {
    {"NonIterativeDisablesTheEditsAndStoresOneIteration", General, [](CProjectData& p) { p.ITRMAX = 1; },
     R"ui(tab "Iteration"
expect checked IDC_NONITERATIVE
expect unchecked IDC_ITERATIVE
expect disabled IDC_ITRMAX
expect disabled IDC_RPMAX
expect disabled IDC_RUMAX
click IDC_ITERATIVE
expect enabled IDC_ITRMAX
expect enabled IDC_RPMAX
expect enabled IDC_RUMAX
expect text IDC_ITRMAX "1"
set IDC_ITRMAX "7"
click IDC_NONITERATIVE
expect disabled IDC_ITRMAX
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ITRMAX, 1); }},
    {"IterativeStoresItsCountAndBothCriteria", General,
     [](CProjectData& p) {
         // Above 1, so the page opens with the iterative choice and enabled edits.
         p.ITRMAX = 5;
         p.RPMAX = 0.5;
     },
     R"ui(tab "Iteration"
expect checked IDC_ITERATIVE
expect enabled IDC_ITRMAX
set IDC_RUMAX "0.25"
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.ITRMAX, 5);
         // Not touched by the script, so this is the prepared value after a trip through the
         // edit's text. 0.5 and 0.25 are exact in binary, so comparing for equality is sound.
         EXPECT_EQ(p.RPMAX, 0.5);
         EXPECT_EQ(p.RUMAX, 0.25);
     }},
    {"CriteriaAreStoredWhateverTheChoice", General, [](CProjectData& p) { p.ITRMAX = 5; },
     R"ui(tab "Iteration"
set IDC_RPMAX "0.125"
set IDC_ITRMAX "9"
click IDC_NONITERATIVE
ok
)ui",
     1,
     [](const CProjectData& p) {
         // The script typed 9 before choosing the non-iterative button, and the button wins.
         EXPECT_EQ(p.ITRMAX, 1);
         EXPECT_EQ(p.RPMAX, 0.125);
     }},
    {"DisabledEditIsStillParsed", General, [](CProjectData& p) { p.ITRMAX = 5; },
     R"ui(tab "Iteration"
set IDC_RPMAX "abc"
click IDC_NONITERATIVE
tab "Output"
message "Please enter a number."
expect tab "Iteration"
ok
message "Please enter a number."
click IDC_ITERATIVE
set IDC_KINCID "0.5"
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.RPMAX, 0.5);
         EXPECT_EQ(p.ITRMAX, 5);
     }},
    {"IterationCountRefusesAReal", General, [](CProjectData& p) { p.ITRMAX = 5; },
     R"ui(tab "Iteration"
set IDC_ITRMAX "2.5"
ok
message "Please enter an integer."
set IDC_ITRMAX "3"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ITRMAX, 3); }},
    {"CriterionLabelNamesTheConfigurationsVariable", SpecificArealSoluteConst, {},
     R"ui(tab "Iteration"
expect text IDC_RPMAX_TEXT "Absolute iteration convergence criterion for Hydraulic Head solution"
ok
)ui",
     1, {}},
};
INSTANTIATE_TEST_SUITE_P(Iteration, PageScript, ::testing::ValuesIn(IterationCases), CaseName);

// Replaces the built-in configuration text in one row of FluidCases, which copies it, so it has to
// be defined above that table. The macro names must match the page's labels letter for letter,
// spelling included. There is no line for @VISC0 Lable1@, and the row expects that label to keep
// its macro.
const std::string DescriptionMacros = R"ui([GENERAL]
@Conc or Temp@=Conc or Temp
@SIGW Title1@=Fluid diffusivity
@SIGW Title2@=Fluid diffusivity (molecular)
@VISC0 Lable2@=Fluid viscosity (or its scale factor)
)ui";

// The state of IDC_CW depends on the SIMULA chosen on the Headings page, so it has to be worked
// out at each activation: the first row goes back and forth and expects disabled, enabled and
// disabled again. Doing this only at creation would leave the old state in place. Disabled fields
// are still shown and stored. The General project hides the first variant of two descriptions,
// while a specific project shows both.
const PageCase FluidCases[] = {
    {"EnergySimulaEnablesSpecificHeatAtEachActivation", General, {},
     R"ui(tab "Fluid Properties"
expect disabled IDC_CW
tab "Headings"
choose IDC_SIMULA "LUMEK ENERGY TRANSPORT"
tab "Fluid Properties"
expect enabled IDC_CW
set IDC_CW "4186"
tab "Headings"
choose IDC_SIMULA "LUMEK SOLUTE TRANSPORT"
tab "Fluid Properties"
expect disabled IDC_CW
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.CW, 4186.0); }},
    {"GeneralShowsTheTwoLineDescriptionsOnly", General, {},
     R"ui(tab "Fluid Properties"
expect hidden IDC_SIGMAW_TEXT1
expect hidden IDC_VISCO_TEXT1
expect shown IDC_SIGMAW_TEXT2
expect shown IDC_VISCO_TEXT2
expect enabled IDC_RHOW0
expect enabled IDC_URHOW0
expect enabled IDC_DRWDU
expect enabled IDC_VISCO
ok
)ui",
     1, {}},
    {"SpecificShowsBothDescriptionVariants", SpecificCrossSoluteVar, {},
     R"ui(tab "Fluid Properties"
expect shown IDC_SIGMAW_TEXT1
expect shown IDC_VISCO_TEXT1
expect shown IDC_SIGMAW_TEXT2
expect shown IDC_VISCO_TEXT2
expect enabled IDC_DRWDU
ok
)ui",
     1, {}},
    {"SoluteConstantDensityDisablesTheDensityFieldsButStoresThem", SpecificArealSoluteConst,
     [](CProjectData& p) {
         // Different from the other expected densities, so that a disabled field that is skipped
         // or reset on OK would be noticed.
         p.DRWDU = 0.5;
         p.URHOW0 = 2;
     },
     R"ui(tab "Fluid Properties"
expect disabled IDC_DRWDU
expect disabled IDC_RHOW0
expect disabled IDC_URHOW0
expect disabled IDC_VISCO
expect disabled IDC_CW
expect enabled IDC_COMPFL
expect enabled IDC_SIGMAW
expect text IDC_DRWDU "0.5"
expect text IDC_RHOW0 "1"
set IDC_COMPFL "4.4e-10"
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.DRWDU, 0.5);
         EXPECT_EQ(p.URHOW0, 2.0);
         // Not prepared by this row: 1 is what the new project already held, and it must survive a
         // page on which its edit is disabled.
         EXPECT_EQ(p.RHOW0, 1.0);
         EXPECT_EQ(p.VISCO, 1.0);
         EXPECT_EQ(p.COMPFL, 4.4e-10);
     }},
    {"BuiltInConfigurationLeavesTheDescriptionMacros", SpecificCrossEnergy, {},
     R"ui(tab "Fluid Properties"
expect text IDC_SIGMAW_TEXT1 "@SIGW Title1@"
expect text IDC_SIGMAW_TEXT2 "@SIGW Title2@"
expect text IDC_VISCO_TEXT1 "@VISC0 Lable1@"
expect text IDC_VISCO_TEXT2 "@VISC0 Lable2@"
expect text IDC_RHOW0_TEXT "Density of fluid at base Temperature "
expect text IDC_URHOW0_TEXT "Base value of Temperature"
expect text IDC_DRWDU_TEXT "Fluid coefficient of density change with Temperature "
ok
)ui",
     1, {}},
    {"ConfigurationFileReplacesTheDescriptionMacros", General, {},
     R"ui(tab "Fluid Properties"
expect text IDC_SIGMAW_TEXT1 "Fluid diffusivity"
expect text IDC_SIGMAW_TEXT2 "Fluid diffusivity (molecular)"
expect text IDC_VISCO_TEXT1 "@VISC0 Lable1@"
expect text IDC_VISCO_TEXT2 "Fluid viscosity (or its scale factor)"
ok
)ui",
     1, {}, DescriptionMacros},
};
INSTANTIATE_TEST_SUITE_P(Fluid, PageScript, ::testing::ValuesIn(FluidCases), CaseName);

// The order matters: ExpectChiRows takes the first three as the first row and the last three as
// the second.
const char* const AllChiRowControls[] = {"IDC_CHI1", "IDC_CHI1_NAME", "IDC_CHI1_TEXT",
                                         "IDC_CHI2", "IDC_CHI2_NAME", "IDC_CHI2_TEXT"};

// "expect shown" for the controls of the rows that selection index s shows, "expect hidden" for
// the others.
std::string ExpectChiRows(int s) {
    // The index is that of the model list: 0 NONE, 1 LINEAR, 2 LANGMUIR, 3 FREUNDLICH, and -1 for
    // a text that matches no item.
    std::string lines;
    // The first row is shown from index 1 on, the second from index 2 on. For 1 the three CHI1
    // controls are shown and the CHI2 ones hidden; for 2 and 3 all six are shown; for 0 and -1
    // none.
    for (int i = 0; i < 6; ++i)
        lines += std::string("expect ") + ((i < 3 ? s > 0 : s > 1) ? "shown " : "hidden ") + AllChiRowControls[i] + "\n";
    // The edit of the first row must be disabled as well as hidden, so its state is checked apart
    // from its visibility.
    lines += std::string("expect ") + (s > 0 ? "enabled" : "disabled") + " IDC_CHI1\n";
    return lines;
}

// ADSMOD is an editable list whose text is stored at a width of ten: "LINEAR" gets four blanks,
// "FREUNDLICHXY" loses its last two letters, and a text that is no item, such as BET, is filled up
// and kept. An emptied field is the exception and is expected as nine blanks. The rows of
// coefficients follow a choice from the list but not typing: after LINEAR is loaded and NONE is
// typed, the first row is still shown although NONE is what gets stored. Loading ignores case, so
// "langmuir" selects item 2.
const PageCase SolidCases[] = {
    {"ChiRowsFollowTheChosenModel",
     General,
     {},
     "tab \"Solid Matrix, Adsorption\"\nexpect items IDC_ADSMOD 4\nexpect selection IDC_ADSMOD 0\n" +
         ExpectChiRows(0) + "choose IDC_ADSMOD \"LINEAR    \"\n" + ExpectChiRows(1) +
         "choose IDC_ADSMOD \"LANGMUIR  \"\n" + ExpectChiRows(2) + "choose IDC_ADSMOD \"FREUNDLICH\"\n" +
         ExpectChiRows(3) + "choose IDC_ADSMOD \"NONE      \"\n" + ExpectChiRows(0) +
         "choose IDC_ADSMOD \"LINEAR    \"\nok\n",
     1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "LINEAR    "); }},
    {"LoadedModelSetsTheRowsOnFirstActivation", General, [](CProjectData& p) { p.ADSMOD = "langmuir"; },
     "tab \"Solid Matrix, Adsorption\"\nexpect selection IDC_ADSMOD 2\n" + ExpectChiRows(2) + "ok\n", 1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "LANGMUIR  "); }},
    {"UnknownModelSelectsNothingAndHidesTheRows", General, [](CProjectData& p) { p.ADSMOD = "BET"; },
     "tab \"Solid Matrix, Adsorption\"\nexpect selection IDC_ADSMOD -1\nexpect text IDC_ADSMOD \"BET       "
     "\"\n" +
         ExpectChiRows(-1) + "ok\n",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "BET       "); }},
    {"TypingDoesNotChangeTheRows", General, [](CProjectData& p) { p.ADSMOD = "LINEAR"; },
     "tab \"Solid Matrix, Adsorption\"\n" + ExpectChiRows(1) + "set IDC_ADSMOD \"FREUNDLICH\"\n" +
         ExpectChiRows(1) + "set IDC_ADSMOD \"NONE\"\n" + ExpectChiRows(1) + "ok\n",
     1, [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "NONE      "); }},
    {"TypedSixLettersAreFilledToTen",
     General,
     {},
     "tab \"Solid Matrix, Adsorption\"\nset IDC_ADSMOD \"LINEAR\"\nok\n",
     1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "LINEAR    "); }},
    {"EmptiedFieldIsStoredAsNineBlanks",
     General,
     {},
     "tab \"Solid Matrix, Adsorption\"\nset IDC_ADSMOD \"\"\nok\n",
     1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, std::string(9, ' ')); }},
    {"TypedTwelveCharactersKeepTheirFirstTen",
     General,
     {},
     "tab \"Solid Matrix, Adsorption\"\nset IDC_ADSMOD \"FREUNDLICHXY\"\nok\n",
     1,
     [](const CProjectData& p) { EXPECT_EQ(p.ADSMOD, "FREUNDLICH"); }},
    {"EnergyEnablesTheSolidHeatFieldsAndDisablesTheModel", General,
     [](CProjectData& p) {
         p.SIMULA = "LUMEK ENERGY TRANSPORT";
         // Given without its trailing blanks; the page must still find item 2 and store the filled
         // form, even though the list is disabled when the page opens.
         p.ADSMOD = "LANGMUIR";
     },
     R"ui(tab "Solid Matrix, Adsorption"
expect enabled IDC_CS
expect enabled IDC_SIGMAS
expect disabled IDC_ADSMOD
expect selection IDC_ADSMOD 2
set IDC_CS "840"
tab "Headings"
choose IDC_SIMULA "LUMEK SOLUTE TRANSPORT"
tab "Solid Matrix, Adsorption"
expect disabled IDC_CS
expect disabled IDC_SIGMAS
expect enabled IDC_ADSMOD
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Typed while the edit was enabled. Switching SIMULA disables the edit afterwards, but
         // the value is kept and stored.
         EXPECT_EQ(p.CS, 840.0);
         EXPECT_EQ(p.ADSMOD, "LANGMUIR  ");
     }},
    {"CoefficientsAreStoredEvenWhenHidden", General,
     [](CProjectData& p) {
         // LANGMUIR shows both rows, so the script can type into CHI1 and CHI2 before it hides
         // them again.
         p.ADSMOD = "LANGMUIR";
         p.CHI2 = 7;
     },
     R"ui(tab "Solid Matrix, Adsorption"
set IDC_CHI1 "0.5"
set IDC_CHI2 "0.75"
choose IDC_ADSMOD "NONE      "
expect hidden IDC_CHI2
ok
)ui",
     1,
     [](const CProjectData& p) {
         EXPECT_EQ(p.CHI1, 0.5);
         // Hiding a row does not reset it: the typed 0.75 is stored, neither dropped nor replaced
         // by the prepared 7.
         EXPECT_EQ(p.CHI2, 0.75);
         EXPECT_EQ(p.ADSMOD, "NONE      ");
     }},
};
INSTANTIATE_TEST_SUITE_P(Solid, PageScript, ::testing::ValuesIn(SolidCases), CaseName);

// Two rules meet on this page. The edits of PRODF1 and PRODS1 follow SIMULA and are checked again
// after it is changed on the Headings page, so they too must be set at each activation. The
// gravity edits follow the configuration: disabled in the two configurations written out here,
// enabled for the variable-density cross-section, the energy project and General. The group title
// names what is produced, and for General it names both.
const PageCase ProductionCases[] = {
    {"EnergyDisablesTheFirstOrderRates", General, [](CProjectData& p) { p.SIMULA = "LUMEK ENERGY TRANSPORT"; },
     R"ui(tab "Production, Gravity"
expect disabled IDC_PRODF1
expect disabled IDC_PRODS1
expect enabled IDC_PRODF0
expect text IDC_PRODUCTION_GROUP "Production of Energy or Solute -> dataset 12"
tab "Headings"
choose IDC_SIMULA "LUMEK SOLUTE TRANSPORT"
tab "Production, Gravity"
expect enabled IDC_PRODF1
expect enabled IDC_PRODS1
set IDC_PRODF1 "0.001"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.PRODF1, 0.001); }},
    {"SpecificArealDisablesGravity", Configuration{0, 0, 0, 0, 0, 1}, {},
     R"ui(tab "Production, Gravity"
expect disabled IDC_GRAVX
expect disabled IDC_GRAVY
expect text IDC_PRODUCTION_GROUP "Production of Solute -> dataset 12"
ok
)ui",
     1, {}},
    {"SpecificSoluteConstantDensityDisablesGravity", Configuration{0, 1, 0, 1, 0, 1}, {},
     "tab \"Production, Gravity\"\nexpect disabled IDC_GRAVX\nexpect disabled IDC_GRAVY\nok\n", 1, {}},
    {"SpecificCrossSectionalVariableDensityEnablesGravity", SpecificCrossSoluteVar, {},
     R"ui(tab "Production, Gravity"
expect enabled IDC_GRAVX
expect enabled IDC_GRAVY
set IDC_GRAVY "-9.81"
ok
)ui",
     1, [](const CProjectData& p) { EXPECT_EQ(p.GRAVY, -9.81); }},
    {"SpecificEnergyNamesEnergy", SpecificCrossEnergy, {},
     R"ui(tab "Production, Gravity"
expect text IDC_PRODUCTION_GROUP "Production of Energy -> dataset 12"
expect disabled IDC_PRODF1
expect enabled IDC_GRAVX
ok
)ui",
     1, {}},
    {"GeneralEnablesGravityAndDensityFields", General, {},
     R"ui(tab "Production, Gravity"
expect enabled IDC_GRAVX
expect enabled IDC_GRAVY
set IDC_PRODF0 "1"
set IDC_PRODS0 "2"
set IDC_PRODS1 "4"
set IDC_GRAVX "5"
ok
)ui",
     1,
     [](const CProjectData& p) {
         // Each of the four fields gets a number of its own, so two fields exchanged on the way to
         // the project would be found.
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
    // Gives field i the value 1000 + i if it is an integer and 0.5 + i if it is real, for instance
    // 1003 or 3.5 for i = 3. No two fields share a value, and both forms are exact, so they can be
    // compared for equality.
    for (std::size_t i = 0; i < ValueKeyCount; ++i) {
        const ValueKey& key = ValueKeys[i];
        // The key holds a pointer to a member for the kind it has. A key with neither is left
        // alone here; the text fields are set by hand below.
        if (key.integer)
            project.*key.integer = static_cast<std::int32_t>(1000 + i);
        else if (key.real)
            project.*key.real = 0.5 + static_cast<double>(i);
    }
    project.SIMULA = "LUMEK SOLUTE TRANSPORT";
    project.TITLE1 = "First title";
    project.TITLE2 = "Second title";
    project.ADSMOD = "LINEAR";
    // Set after the loop, which would otherwise overwrite it. A 0 is stored as 1 even though the
    // page is never opened, so this normalisation does not depend on a visit.
    project.IREAD = 0;
    // Must come back as 2, because the page that would turn it into -1 is not opened.
    project.ISSFLO = 2; // no item has this index
    // Taken once all fields are set, so it holds exactly what the sheet was given.
    const CProjectData before = project;

    const SheetRun run = RunSheet(project, "dialog \"LUMEK Non-Spatial Information (UNIT K1)\"\nexpect tab \"Headings\"\nok\n");
    EXPECT_TRUE(run.failures.empty()) << Report(run);
    ASSERT_EQ(run.result, 1);

    // The listed keys are left out of the comparison because OK changes them by design; each is
    // checked on its own below.
    ExpectParametersEqual(project, before, {"@IREAD@", "@ADSMOD@", "@NTOBS@"});
    EXPECT_EQ(project.IREAD, 1);
    EXPECT_EQ(project.ADSMOD, "LINEAR    ");
    // Computed from the values before the sheet ran, since none of the fields compared above may
    // have changed.
    CProjectData recomputed = before;
    recomputed.UpdateNTOBS();
    EXPECT_EQ(project.NTOBS, recomputed.NTOBS);
    // The sheet displays the configuration but must not alter it, so its six fields are compared
    // one by one.
    EXPECT_EQ(project.ProjectType, before.ProjectType);
    EXPECT_EQ(project.Orientation, before.Orientation);
    EXPECT_EQ(project.FlowConditions, before.FlowConditions);
    EXPECT_EQ(project.TransportConditions, before.TransportConditions);
    EXPECT_EQ(project.ModelThickness, before.ModelThickness);
    EXPECT_EQ(project.MeshDesign, before.MeshDesign);
}

} // namespace
} // namespace lumek::testing
