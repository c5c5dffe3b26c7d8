/*
 * Runs the parameter sheet under UI scripts with three small pages, each tying edit 201 to one
 * real field of CProjectData. The templates are registered once for the suite; tests then hand a
 * script to Show, which opens the sheet over the fixture's pages and returns 1 after OK and 0
 * after a cancel. A page loads its field into a member, exchanges that member with the edit, and
 * writes it back on OK, so the tests can compare the project with what the script typed. A fourth
 * page class checks the relabelling of controls.
 */
#include <gtest/gtest.h>

#include "dialog/ScriptedUser.h"
#include "dialog/headless/Headless.h"
#include "simhost/SimulatedHost.h"
#include "templates/Substitution.h"
#include "ui/BaseDialog.h"
#include "ui/ParameterSheet.h"

namespace {

using testing_ui::ScriptedUser;

// Edit 201 is on all three templates, so a script line naming 201 reaches whichever page is in
// front. Controls 203 and 204 exist on 960 alone and serve the substitution test.
const char* const PageTemplates = R"rc(
960 DIALOGEX 0, 0, 200, 100
CAPTION "First"
BEGIN
    EDITTEXT 201, 5, 5, 60, 12
    LTEXT "Initial @Pressure@", 204, 5, 20, 100, 8
    COMBOBOX 203, 5, 35, 100, 60, CBS_DROPDOWNLIST
END
961 DIALOGEX 0, 0, 200, 100
CAPTION "Second"
BEGIN
    EDITTEXT 201, 5, 5, 60, 12
END
962 DIALOGEX 0, 0, 200, 100
CAPTION "Third"
BEGIN
    EDITTEXT 201, 5, 5, 60, 12
END
)rc";

// A page with one real field, held in a member between LoadFromProject and StoreToProject.
class RealPage : public CBasePropertyPage {
public:
    RealPage(int templateId, double CProjectData::*field) : CBasePropertyPage(templateId), field_(field) {}
    void LoadFromProject(const CProjectData& project) { value = project.*field_; }
    // Writes the member even if the page was never opened, so LoadFromProject must have run
    // before; otherwise the initial 0 would overwrite the project's field.
    void StoreToProject(CProjectData& project) const { project.*field_ = value; }

    double value = 0;
    int initCount = 0;
    int setActiveCount = 0;

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override { dx.Real(201, value); }
    bool OnInitDialog() override {
        ++initCount;
        return CBasePropertyPage::OnInitDialog();
    }
    bool OnSetActive() override {
        // Rises on the first activation and on each return to the page, while initCount rises only
        // when the dialog is created.
        ++setActiveCount;
        return CBasePropertyPage::OnSetActive();
    }

private:
    double CProjectData::*field_;
};

class ParameterSheet : public ::testing::Test {
protected:
    // Has to run before any page is shown, since the page constructors refer to the templates by
    // number alone.
    static void SetUpTestSuite() { lumek::headless::AddResourceScript("pages-test.rc", PageTemplates); }

    void SetUp() override {
        project.DELT = 1.5;
        project.TMAX = 10;
        project.DTMAX = 2;
        // Large enough that TMAX ends the time steps first: 5 steps of 2 reach 10 long before 100
        // steps.
        project.ITMAX = 100;
        project.NOBCYC = 1;
        project.GNUP = 0.25;
    }

    // Shows the three pages under a script; the script's failures are test failures.
    int Show(const std::string& script) {
        // The scripted user must exist before the sheet opens and stay alive until its failures
        // and transcript have been read.
        ScriptedUser user(script);
        const int result = ShowParameterSheet(project, first, second, third);
        const auto failures = user.Failures();
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(failures.empty()) << failures.front() << '\n' << user.Transcript();
        transcript = user.Transcript();
        return result;
    }

    CProjectData project;
    RealPage first{960, &CProjectData::DELT};
    RealPage second{961, &CProjectData::TMAX};
    RealPage third{962, &CProjectData::GNUP};
    std::string transcript;
};

TEST_F(ParameterSheet, OkStoresEveryPageAlsoThoseNeverOpened) {
    EXPECT_EQ(Show("dialog \"LUMEK Non-Spatial Information (UNIT K1)\"\nexpect tab \"First\"\n"
                   "expect text 201 \"1.5\"\nset 201 \"2\"\nok\n"),
              1);
    EXPECT_EQ(first.initCount, 1);
    EXPECT_EQ(second.initCount, 0);
    EXPECT_EQ(third.initCount, 0);
    EXPECT_EQ(project.DELT, 2.0);
    // TMAX and GNUP belong to pages that were never created; a store without a load would have
    // left 0 here.
    EXPECT_EQ(project.TMAX, 10.0);
    EXPECT_EQ(project.GNUP, 0.25);
    EXPECT_EQ(project.NTOBS, 5 + 2); // steps of 2 up to 10, recomputed after storing
}

TEST_F(ParameterSheet, PagesAreCreatedOnFirstActivationAndReloadedOnLaterOnes) {
    EXPECT_EQ(Show("tab 1\nexpect text 201 \"10\"\nset 201 \"12.50\"\ntab \"First\"\ntab 1\n"
                   "expect text 201 \"12.5\"\nok\n"),
              1);
    // The text 12.50 comes back as 12.5, so the edit was refilled from the number on return, yet
    // the dialog was created only once.
    EXPECT_EQ(second.initCount, 1);
    EXPECT_EQ(second.setActiveCount, 2);
    // One activation when the sheet opened and one when the script came back to the first tab.
    EXPECT_EQ(first.setActiveCount, 2);
    EXPECT_EQ(project.TMAX, 12.5);
}

TEST_F(ParameterSheet, ARefusedFieldKeepsTheUserOnThePageAndBlocksOk) {
    EXPECT_EQ(Show("set 201 \".0\"\ntab 2\nmessage \"Please enter a number.\"\nexpect tab \"First\"\n"
                   "ok\nmessage \"Please enter a number.\"\nexpect tab \"First\"\n"
                   "set 201 \"0.0\"\ntab 2\nexpect tab \"Third\"\nok\n"),
              1);
    // A zero is accepted when written 0.0; only the form .0 is refused, both when changing tabs
    // and on OK.
    EXPECT_EQ(project.DELT, 0.0);
}

TEST_F(ParameterSheet, CancelAfterChangesOnSeveralPagesLeavesTheProjectUnchanged) {
    const CProjectData before = project;
    // The three ways out must behave alike. The project is carried from one round to the next, so
    // a change leaking from an earlier round would show as well.
    for (const char* end : {"cancel", "escape", "close"}) {
        EXPECT_EQ(Show(std::string("set 201 \"7\"\ntab 1\nset 201 \"8\"\ntab 2\nset 201 \"9\"\n") + end + "\n"), 0);
        EXPECT_EQ(project.DELT, before.DELT);
        EXPECT_EQ(project.TMAX, before.TMAX);
        EXPECT_EQ(project.GNUP, before.GNUP);
        // Storing recomputes NTOBS, so an unchanged count shows that the recomputation did not run
        // either.
        EXPECT_EQ(project.NTOBS, before.NTOBS);
    }
}

TEST_F(ParameterSheet, HasNoApplyButtonAndASingleRowOfTabs) {
    CTabbedDialog sheet(ParameterSheetCaption, nullptr, 0);
    EXPECT_EQ(sheet.Caption(), "LUMEK Non-Spatial Information (UNIT K1)");
    EXPECT_FALSE(sheet.ApplyButtonShown());
    EXPECT_FALSE(sheet.MultiRowTabs());
    EXPECT_EQ(sheet.m_bEnergyTransport, 0);
}

TEST_F(ParameterSheet, GivesTheHostATurnAfterEveryActionOnlyWithAHandle) {
    standin::SimulatedHost host;
    host.Install();
    CurrentHostHandle = host.Handle();
    Show("set 201 \"3\"\ntab 1\nset 201 \"x\"\nok\nmessage\ncancel\n");
    // The handle is global and belongs to the local host, so it is reset before the host goes
    // away. It also sets up the second half, where the host stays installed but no handle is
    // given.
    CurrentHostHandle = nullptr;
    // Five actions on the sheet; the message box is a dialog of its own, whose answer is no turn.
    EXPECT_EQ(host.yieldCount, 5);
    // Drops the calls of the first run, so that the emptiness below speaks for the second run
    // alone.
    host.calls.clear();
    Show("tab 1\ntab 2\nok\n");
    EXPECT_TRUE(host.calls.empty());
}

// A page that relabels its controls through the configuration's substitutions.
class SubstitutingPage : public RealPage {
public:
    SubstitutingPage() : RealPage(960, &CProjectData::DELT) {}
    // No control of template 960 has the number 9999, so both lists also cover an entry without a
    // control.
    static constexpr int Relabelled[] = {204, 203, 9999};
    static constexpr int Disabled[] = {201, 9999};

protected:
    // The items are added at creation, before OnSetActive runs, so that the substitution finds
    // them in the list.
    bool OnInitDialog() override {
        for (const char* item : {"@Pressure@ head", "plain", "@Conc or Temp@"})
            GetControl(203).AddItem(item);
        // Selects the item whose whole text gets replaced, to show that relabelling keeps the
        // selection.
        GetControl(203).SetSelection(2);
        return RealPage::OnInitDialog();
    }
    bool OnSetActive() override {
        SubstituteControlTexts(Relabelled, std::size(Relabelled));
        // The last argument 0 disables the listed controls; the script checks this on 201.
        EnableControls(Disabled, std::size(Disabled), 0);
        return RealPage::OnSetActive();
    }
};

TEST_F(ParameterSheet, SubstituteControlTextsRelabelsTextsAndComboItems) {
    // Each line holds a macro and its replacement. A macro is also replaced inside a longer text:
    // "@Pressure@ head" becomes "Hydraulic Head head", while "plain" stays as it is.
    lumek::CurrentSubstitutionList = "@Pressure@=Hydraulic Head\n@Conc or Temp@=Concentration\n";
    SubstitutingPage page;
    ScriptedUser user("expect text 204 \"Initial Hydraulic Head\"\nexpect item 203 0 \"Hydraulic Head head\"\n"
                      "expect item 203 1 \"plain\"\nexpect item 203 2 \"Concentration\"\nexpect items 203 3\n"
                      "expect selection 203 2\nexpect disabled 201\nok\n");
    EXPECT_EQ(ShowParameterSheet(project, page), 1);
    // The list is global, so leaving it filled would relabel the pages of later tests.
    lumek::CurrentSubstitutionList.clear();
    const auto failures = user.Failures();
    EXPECT_TRUE(failures.empty()) << failures.front() << '\n' << user.Transcript();
}

} // namespace
