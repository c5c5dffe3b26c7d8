/*
 * Drives the configuration dialog and the about box with scripted user actions, without a real
 * user, and checks what they leave behind. A script is plain text, one action or expectation per
 * line; RunConfiguration plays it through DoModal, copies the dialog's choices into a CProjectData
 * and turns unmet expectations into test failures. StoredConfiguration then reduces that record to
 * six numbers that the tests compare. The remaining tests check the dialog templates control by
 * control and the text lines ConfigurationSummary makes from a record. The scripts depend on
 * order, because some buttons are enabled only after others have been clicked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "dialog/headless/Headless.h"
#include "simhost/SimulatedHost.h"
#include "support/HeadlessResources.h"
#include "support/User.h"
#include "ui/ConfigurationDialog.h"

namespace {

using lumek::testing::User;

// Runs the configuration dialog under a script; the failures of the script are test failures.
struct Outcome {
    // What DoModal returned: the tests expect 1 after ok and 2 after cancel, escape or close.
    int result = 0;
    // Kept beyond the run so that a test can read the dialog's own members after it has closed.
    CConfigurationDialog dialog;
    CProjectData stored;
};

// The User must exist before DoModal starts, since DoModal returns only once the script has closed
// the dialog. The choices are stored whatever the result, so after a cancel the record does not
// tell whether the buttons were read; the cancel test looks at the dialog's members instead. The
// message with failures.front() is evaluated only when the expectation fails, that is, when the
// list is not empty.
void RunConfiguration(Outcome& outcome, const std::string& script) {
    User user(script);
    outcome.result = outcome.dialog.DoModal();
    outcome.dialog.StoreConfiguration(outcome.stored);
    const auto failures = user.Failures();
    EXPECT_TRUE(failures.empty()) << failures.front() << '\n' << user.Transcript();
}

// The buttons of the five model groups. IDC_GENERAL and IDC_SPECIFIC are left out because they
// must stay usable while these are disabled: a script gets back from general by clicking
// IDC_SPECIFIC.
const char* const ModelTypeIds[] = {"IDC_AREAL",          "IDC_CROSS_SECTIONAL", "IDC_CYLINDRICAL",
                                    "IDC_USER_SPECIFIED", "IDC_ENERGY",          "IDC_FISHNET",
                                    "IDC_IRREGULAR",      "IDC_SAT_UNSAT",       "IDC_SATURATED",
                                    "IDC_SOLUTE_CONST",   "IDC_SOLUTE_VAR"};

// Writes one script line per control: "checked" with IDC_AREAL and IDC_FISHNET gives "expect
// checked IDC_AREAL" and "expect checked IDC_FISHNET", each ended by a line feed, so that further
// script text can follow directly.
std::string ExpectAll(const char* state, std::initializer_list<const char*> ids) {
    std::string lines;
    for (const char* id : ids)
        lines += std::string("expect ") + state + " " + id + "\n";
    return lines;
}

// ProjectType, Orientation, FlowConditions, TransportConditions, ModelThickness, MeshDesign.
std::array<std::int32_t, 6> StoredConfiguration(const CProjectData& p) {
    // Project type is 1 for general and 0 for specific. Transport is 0 for variable-density
    // solute, 1 for constant-density solute and 2 for energy; mesh is 0 for fishnet and 1 for
    // irregular. Orientation, flow and thickness are 0 for areal, saturated and user-specified,
    // and 1 for the other choice.
    return {p.ProjectType, p.Orientation, p.FlowConditions, p.TransportConditions, p.ModelThickness, p.MeshDesign};
}

// No button is clicked before ok, so this pins both the opening state and the record it gives.
TEST(ConfigurationDialog, OpensSpecificArealWithTheCrossSectionChoicesDisabled) {
    Outcome o;
    RunConfiguration(
        o, "dialog \"LUMEK Interface Configuration\"\n" +
               ExpectAll("checked", {"IDC_SPECIFIC", "IDC_AREAL", "IDC_SATURATED", "IDC_SOLUTE_CONST",
                                     "IDC_USER_SPECIFIED", "IDC_IRREGULAR"}) +
               ExpectAll("unchecked", {"IDC_GENERAL", "IDC_CROSS_SECTIONAL", "IDC_SAT_UNSAT", "IDC_SOLUTE_VAR",
                                       "IDC_ENERGY", "IDC_CYLINDRICAL", "IDC_FISHNET"}) +
               ExpectAll("disabled", {"IDC_CYLINDRICAL", "IDC_SAT_UNSAT", "IDC_SOLUTE_VAR", "IDC_ENERGY"}) +
               ExpectAll("enabled", {"IDC_AREAL", "IDC_CROSS_SECTIONAL", "IDC_SATURATED", "IDC_SOLUTE_CONST",
                                     "IDC_USER_SPECIFIED", "IDC_FISHNET", "IDC_IRREGULAR", "IDC_GENERAL",
                                     "IDC_SPECIFIC"}) +
               "ok\n");
    EXPECT_EQ(o.result, 1);
    // The two ones are constant-density solute and the irregular mesh; the other opening choices
    // are all stored as 0.
    EXPECT_EQ(StoredConfiguration(o.stored), (std::array<std::int32_t, 6>{0, 0, 0, 1, 0, 1}));
}

// IDC_CROSS_SECTIONAL has to be clicked first: the cylindrical, unsaturated, variable-density and
// energy buttons are disabled while the model is areal.
TEST(ConfigurationDialog, CrossSectionalChoicesAreKeptAndStored) {
    Outcome o;
    RunConfiguration(
        o, "click IDC_CROSS_SECTIONAL\n" +
               ExpectAll("enabled", {"IDC_CYLINDRICAL", "IDC_SAT_UNSAT", "IDC_SOLUTE_VAR", "IDC_ENERGY"}) +
               "click IDC_ENERGY\nclick IDC_SAT_UNSAT\nclick IDC_CYLINDRICAL\nclick IDC_FISHNET\nok\n");
    EXPECT_EQ(o.result, 1);
    // Energy gives the 2 in fourth place and fishnet the 0 in last place; cross-sectional,
    // saturated-unsaturated and cylindrical give the ones.
    EXPECT_EQ(StoredConfiguration(o.stored), (std::array<std::int32_t, 6>{0, 1, 1, 2, 1, 0}));
}

TEST(ConfigurationDialog, ArealAgainResetsTheCrossSectionChoicesButNotTheMesh) {
    Outcome o;
    RunConfiguration(
        o, "click IDC_CROSS_SECTIONAL\nclick IDC_ENERGY\nclick IDC_SAT_UNSAT\nclick IDC_CYLINDRICAL\n"
           "click IDC_FISHNET\nclick IDC_AREAL\n" +
               ExpectAll("checked", {"IDC_SOLUTE_CONST", "IDC_SATURATED", "IDC_USER_SPECIFIED", "IDC_FISHNET"}) +
               ExpectAll("disabled", {"IDC_CYLINDRICAL", "IDC_SAT_UNSAT", "IDC_SOLUTE_VAR", "IDC_ENERGY"}) +
               "ok\n");
    // Transport falls back to 1, not 0, because 0 would be the variable-density solute that an
    // areal model disables. The last 0 is the fishnet mesh, which survives the change of
    // orientation.
    EXPECT_EQ(StoredConfiguration(o.stored), (std::array<std::int32_t, 6>{0, 0, 0, 1, 0, 0}));
}

// Returning to specific must enable buttons according to the orientation still selected. With
// cross-sectional all eleven come back; after the click on IDC_AREAL the same round trip must
// leave four of them disabled.
TEST(ConfigurationDialog, GeneralDisablesTheModelTypesAndKeepsTheirSelections) {
    std::string disabled;
    for (const char* id : ModelTypeIds)
        disabled += std::string("expect disabled ") + id + "\n";
    Outcome o;
    RunConfiguration(
        o,
        "click IDC_CROSS_SECTIONAL\nclick IDC_SOLUTE_VAR\nclick IDC_GENERAL\n" + disabled +
            "expect checked IDC_CROSS_SECTIONAL\nexpect checked IDC_SOLUTE_VAR\n"
            "click IDC_SPECIFIC\n" +
            ExpectAll("enabled", {"IDC_AREAL", "IDC_CROSS_SECTIONAL", "IDC_CYLINDRICAL", "IDC_USER_SPECIFIED",
                                  "IDC_ENERGY", "IDC_FISHNET", "IDC_IRREGULAR", "IDC_SAT_UNSAT",
                                  "IDC_SATURATED", "IDC_SOLUTE_CONST", "IDC_SOLUTE_VAR"}) +
            "click IDC_AREAL\nclick IDC_GENERAL\nclick IDC_SPECIFIC\n" +
            ExpectAll("disabled", {"IDC_CYLINDRICAL", "IDC_SAT_UNSAT", "IDC_SOLUTE_VAR", "IDC_ENERGY"}) +
            ExpectAll("enabled", {"IDC_AREAL", "IDC_CROSS_SECTIONAL", "IDC_USER_SPECIFIED", "IDC_FISHNET",
                                  "IDC_IRREGULAR", "IDC_SATURATED", "IDC_SOLUTE_CONST"}) +
            "click IDC_GENERAL\nok\n");
    // General is stored with the five choices the disabled buttons show (AREAL reset them).
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(StoredConfiguration(o.stored), (std::array<std::int32_t, 6>{1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(ConfigurationSummary(o.stored), std::vector<std::string>{"Project type: General"});
}

TEST(ConfigurationDialog, CancelLeavesTheMembersUnread) {
    for (const char* end : {"cancel", "escape", "close"}) {
        // A fresh dialog for each way of closing, so that no member value is carried over from the
        // round before.
        Outcome o;
        RunConfiguration(o, std::string("click IDC_FISHNET\nclick IDC_GENERAL\nclick IDC_SPECIFIC\n"
                                        "click IDC_IRREGULAR\nexpect checked IDC_IRREGULAR\n") +
                                end + "\n");
        EXPECT_EQ(o.result, 2) << end;
        // The project-type clicks read the buttons (mesh FISHNET then); the last mesh click (IRREGULAR) is not read.
        EXPECT_EQ(o.dialog.m_Mesh, 0) << end;
        // The member counts buttons in template order, where specific comes second and is
        // therefore 1. The stored ProjectType runs the other way, with 0 for specific, so the two
        // must not be compared directly.
        EXPECT_EQ(o.dialog.m_ProjectType, 1) << end;
    }
}

// Both parts share one host, so its counters keep running from the first part into the second.
TEST(ConfigurationDialog, GivesTheHostATurnAfterEveryActionOnlyWithAHandle) {
    standin::SimulatedHost host;
    host.Install();
    {
        CurrentHostHandle = host.Handle();
        Outcome o;
        RunConfiguration(o, "click IDC_CROSS_SECTIONAL\nclick IDC_ENERGY\nok\n");
        // Cleared before the second part, which relies on a null handle, and so that later tests
        // do not find a handle to a host that is gone.
        CurrentHostHandle = nullptr;
        // Two clicks and the ok make three turns.
        EXPECT_EQ(host.yieldCount, 3);
        for (const auto* call : host.CallsOf(3))
            EXPECT_EQ(call->handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
    }
    {
        Outcome o;
        RunConfiguration(o, "click IDC_CROSS_SECTIONAL\nok\n");
        // Still the three from before: two more actions without a handle added no turn, and the
        // equal number of recorded calls shows that the host was asked for nothing else either.
        EXPECT_EQ(host.yieldCount, 3);
        EXPECT_EQ(host.calls.size(), 3u);
    }
}

TEST(AboutBox, EveryWayOfClosingLeadsOn) {
    struct Case {
        const char* action;
        int result;
    };
    // The button and Enter give 1, Escape and closing the window give 2, the same results as OK
    // and Cancel in the configuration dialog.
    for (const Case& c : {Case{"click \"Continue\"", 1}, Case{"enter", 1}, Case{"escape", 2}, Case{"close", 2}}) {
        User user(std::string("dialog \"ArgusONE-LUMEK Graphical User Interface, Version 1.0.1\"\n") +
                          c.action + "\n");
        CBaseDialog about(AboutDialogTemplate, nullptr);
        EXPECT_EQ(about.DoModal(), c.result) << c.action;
        EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
    }
}

TEST(ConfigurationTemplate, HoldsEveryControlTextAndGroupStart) {
    EXPECT_TRUE(lumek::testing::ResourceProblems().empty()) << lumek::testing::ResourceProblems().front();
    // Asserted before use, as everything below reads through the pointer.
    const lumek::rc::DialogTemplate* t = lumek::headless::FindDialogTemplate(146);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, "LUMEK Interface Configuration");
    EXPECT_EQ(t->width, 315);
    EXPECT_EQ(t->height, 254);
    EXPECT_EQ(t->fontSize, 8);
    EXPECT_EQ(t->fontFace, "MS Sans Serif");
    struct Row {
        int id;
        const char* statement;
        const char* text;
        bool groupStart;
    };
    // Rows stand in template order, not by id: 1096 comes before 1095. Within the model groups a
    // button's place matches its stored code, for instance 1098, 1099 and 1100 for transport 0, 1
    // and 2, so moving a row would change what a click means.
    const Row rows[] = {
        {1108, "AUTORADIOBUTTON", "General (Complete LUMEK dataset)", true},
        {1109, "AUTORADIOBUTTON", "Specific  (Easier - Choose model type below)", false},
        {1093, "AUTORADIOBUTTON", "AREAL", true},
        {1094, "AUTORADIOBUTTON", "CROSS-SECTIONAL or DIPPED", false},
        {1096, "AUTORADIOBUTTON", "SATURATED", true},
        {1095, "AUTORADIOBUTTON", "SATURATED-UNSATURATED", false},
        {1098, "AUTORADIOBUTTON", "SOLUTE (Variable-density fluid, using Pressure)", true},
        {1099, "AUTORADIOBUTTON", "SOLUTE (Constant-density fluid, using Hydraulic Head)", false},
        {1100, "AUTORADIOBUTTON", "ENERGY (Variable-density fluid, using Pressure)", false},
        {1101, "AUTORADIOBUTTON", "USER-SPECIFIED (constant or variable thickness)", true},
        {1102, "AUTORADIOBUTTON", "CYLINDRICAL (simulation of radial flow)", false},
        {1103, "AUTORADIOBUTTON", "FISHNET (a deformable grid of quadrilaterals)", true},
        {1104, "AUTORADIOBUTTON", "IRREGULAR (ArgusONE chooses element shapes and locations)", false},
        {1, "PUSHBUTTON", "OK", false},
        {2, "PUSHBUTTON", "Cancel", false},
        {-1, "LTEXT", "Note: Interface Configuration cannot be modified after leaving this window", true},
        {-1, "GROUPBOX", "Orientation of 2-Dimensional Model", false},
        {-1, "GROUPBOX", "Flow Conditions", false},
        {-1, "GROUPBOX", "Transport Conditions", false},
        {-1, "GROUPBOX", "Model Thickness", false},
        {-1, "GROUPBOX", "Type of Meshing", false},
    };
    // The loop indexes the controls by row number, so a differing count has to stop the test here.
    ASSERT_EQ(t->controls.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& c = t->controls[i];
        EXPECT_EQ(c.id, rows[i].id) << i;
        EXPECT_EQ(c.statement, rows[i].statement) << i;
        EXPECT_EQ(c.text, rows[i].text) << i;
        // The bit is the Win32 group style. A radio group runs from one control carrying it to the
        // next, so a missing or extra bit would merge or split the sets of exclusive choices.
        EXPECT_EQ((c.style & 0x00020000u) != 0, rows[i].groupStart) << i;
    }
    const lumek::rc::DialogTemplate* about = lumek::headless::FindDialogTemplate(147);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, "ArgusONE-LUMEK Graphical User Interface, Version 1.0.1");
    EXPECT_EQ(about->width, 315);
    EXPECT_EQ(about->height, 254);
    // The model's description (each line after the first indented by a tab), both framed blocks.
    std::vector<std::string> texts;
    int frames = 0;
    for (const auto& c : about->controls) {
        texts.push_back(c.text);
        frames += c.statement == "GROUPBOX" ? 1 : 0;
    }
    EXPECT_EQ(frames, 2);
    const char* const fixed[] = {"LUMEK:", "\t2-Dimensional Ground-Water Flow, Saturated or Unsaturated Medium,",
                                 "\tVariable- or Constant-Density Fluid, Transport of Solute or Energy,",
                                 "\tSingle-Species Reactions", "Documentation:",
                                 "Argus ONE - LUMEK Graphical User Interface"};
    // Each search starts at the previous hit, which enforces the order. Once a text is not found,
    // the position stays at the end and the later texts fail too, so the first message names the
    // real gap.
    auto at = texts.begin();
    for (const char* text : fixed) {
        at = std::find(at, texts.end(), text);
        EXPECT_NE(at, texts.end()) << text << " (in this order)";
    }
    // The ordered search meets only one of these headings, so the second is covered by counting.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Documentation:"), 2);
    // The closing button comes last; its id 1 is the result the about box gives for "Continue".
    EXPECT_EQ(about->controls.back().statement, "DEFPUSHBUTTON");
    EXPECT_EQ(about->controls.back().id, 1);
    EXPECT_EQ(about->controls.back().text, "Continue");
}

struct SummaryCase {
    std::int32_t projectType, orientation, flow, transport, thickness, mesh;
    std::vector<std::string> lines;
};

TEST(ConfigurationSummary, LinesForGeneralAndSpecificConfigurations) {
    // The first row sets the other fields to nonzero values where it can, yet expects one line,
    // since a general project lists no model choices. The three specific rows together use every
    // code of each remaining field, such as transport 1, 0 and 2.
    const SummaryCase cases[] = {
        {1, 1, 1, 2, 1, 0, {"Project type: General"}},
        {0, 0, 0, 1, 0, 1,
         {"Project type: User Specified", "Orientation: AREAL", "Flow conditions: SATURATED",
          "Transport conditions: SOLUTE (Constant-Density fluid, using Hydraulic Head)",
          "Model thickness: USER SPECIFIED (constant or variable thickness)",
          "Mesh design: IRREGULAR (ArgusONE chooses element shapes and locations)"}},
        {0, 1, 1, 0, 1, 0,
         {"Project type: User Specified", "Orientation: CROSS-SECTIONAL or DIPPED",
          "Flow conditions: SATURATED-UNSATURATED",
          "Transport conditions: SOLUTE (Variable-density fluid, using Pressure)",
          "Model thickness: CYLINDRICAL (simulation of radial flow)",
          "Mesh design: FISHNET (a deformable grid of quadrilaterals)"}},
        {0, 1, 0, 2, 0, 0,
         {"Project type: User Specified", "Orientation: CROSS-SECTIONAL or DIPPED", "Flow conditions: SATURATED",
          "Transport conditions: ENERGY (Variable-density fluid, using Pressure)",
          "Model thickness: USER SPECIFIED (constant or variable thickness)",
          "Mesh design: FISHNET (a deformable grid of quadrilaterals)"}},
    };
    for (const SummaryCase& c : cases) {
        CProjectData p;
        p.ProjectType = c.projectType;
        p.Orientation = c.orientation;
        p.FlowConditions = c.flow;
        p.TransportConditions = c.transport;
        p.ModelThickness = c.thickness;
        p.MeshDesign = c.mesh;
        EXPECT_EQ(ConfigurationSummary(p), c.lines);
    }
}

} // namespace
