/*
 * Runs the results dialog on the headless backend with a scripted user and checks both the cells
 * shown and the selection left behind. The steps are queued with Then before the dialog starts,
 * because the modal call returns only once a step has closed it. A click is made in one step and
 * its effect read in the next. List column 0 holds the time step, so variable v sits in column v +
 * 1, while row r is period index r.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/headless/Headless.h"
#include "results/DialogUser.h"
#include "results/ImportResults.h"
#include "results/ResultSelection.h"
#include "results/ResultsDialog.h"
#include "results/ResultsDialogIds.h"

namespace {

using lumek::dialog::DialogView;
using lumek::results::CResultsDialog;
using lumek::results::ResultSelection;

using User = results_test::DialogUser;

// Rows of cell texts below the header, columns 0 to 4.
std::vector<std::vector<std::string>> Cells(DialogView& view) {
    // Both counts come from the list itself, so a missing or surplus row or column makes a
    // comparison with an expected table fail.
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < view.ItemCount(IDC_RESULTS_LIST); ++r) {
        rows.emplace_back();
        for (int c = 0; c < view.ColumnCount(IDC_RESULTS_LIST); ++c)
            rows.back().push_back(view.CellText(IDC_RESULTS_LIST, r, c));
    }
    return rows;
}

// The dam run's selection: time steps 10, 20, 30; variable 0 missing in period 3 and variable 1
// in period 2.
ResultSelection DamSelection() {
    // Periods are indexed from 0 here, so p == 2 is period 3, with time step 30. Nothing is
    // selected yet: an available cell starts as "no" and a missing one as a blank.
    ResultSelection s;
    s.SetPeriodCount(3);
    s.SetVariableCount(4);
    const char* names[] = {"Head", "Concentration", "Saturation", "Velocity"};
    for (int v = 0; v < 4; ++v)
        s.SetVariableName(v, names[v]);
    for (int p = 0; p < 3; ++p) {
        s.SetTimeStep(p, (p + 1) * 10);
        for (int v = 0; v < 4; ++v)
            s.SetAvailable(p, v, !(p == 2 && v == 0) && !(p == 1 && v == 1));
    }
    return s;
}

// What one run of the dialog gave back: ok is false after a cancel, and overlay is then still the
// value that RunDialog put in.
struct Result {
    bool ok;
    int overlay;
};

Result RunDialog(ResultSelection& selection) {
    // An accepted dialog gives 0 or 1, so -1 shows that the dialog wrote nothing.
    int overlay = -1;
    const bool ok = lumek::results::RunResultsDialog(selection, overlay);
    return {ok, overlay};
}

TEST(ResultsDialog, OpensWithItsColumnsRowsAndTickedOverlay) {
    EXPECT_TRUE(lumek::headless::ResourceProblems().empty());
    ResultSelection s = DamSelection();
    // The dialog is built here rather than through RunDialog because the step below reads its list
    // view directly.
    CResultsDialog dialog(s);
    User user;
    user.Then([&](DialogView& view) {
        EXPECT_EQ(view.TemplateId(), 129);
        EXPECT_EQ(view.ControlText(IDC_OVERLAY_CHARTS), std::string("Overlay charts"));
        EXPECT_EQ(view.CheckState(IDC_OVERLAY_CHARTS), 1);
        EXPECT_EQ(view.KindOf(IDC_RESULTS_LIST), lumek::dialog::ControlKind::ListView);
        const auto list = dialog.GetListView(IDC_RESULTS_LIST);
        const char* titles[] = {"Time Step", "Head", "Concentration", "Saturation", "Velocity"};
        // An ASSERT leaves only this step. It comes first because the loop reads five columns by
        // index.
        ASSERT_EQ(list.ColumnCount(), 5);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(list.ColumnTitle(c), titles[c]);
            EXPECT_EQ(list.ColumnWidth(c), c == 0 ? 60 : 80);
            EXPECT_EQ(list.ColumnAlignment(c), c == 0 ? lumek::dialog::Alignment::Left : lumek::dialog::Alignment::Center);
        }
        EXPECT_EQ(list.ItemState(0, 0xF000), 0u);
        EXPECT_EQ(Cells(view), std::vector<std::vector<std::string>>({{"10", "no", "no", "no", "no"},
                                                                     {"20", "no", " ", "no", "no"},
                                                                     {"30", " ", "no", "no", "no"}}));
        view.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), lumek::dialog::IdCancel);
    EXPECT_EQ(user.opened, std::vector<std::string>({"Select LUMEK results to visualize"}));
}

// Clicks that must change nothing are mixed with ones that must toggle, and the full table is
// compared at the end, so a stray change in another cell shows up too.
TEST(ResultsDialog, CellClicksToggleAvailableCellsOnly) {
    ResultSelection s = DamSelection();
    User user;
    user.Then([](DialogView& v) { EXPECT_TRUE(v.ClickListCell(IDC_RESULTS_LIST, 1, 1)); });
    user.Then([](DialogView& v) {
        EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, 1, 1), std::string("YES"));
        v.ClickListCell(IDC_RESULTS_LIST, 1, 2); // not available
    });
    user.Then([](DialogView& v) {
        EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, 1, 2), std::string(" "));
        v.ClickListCell(IDC_RESULTS_LIST, 2, 0); // the time step column
    });
    // The columns end at 380, so x = 395 is past them. With rows 14 pixels high, y = 20 falls in
    // the second row, so only the horizontal position keeps this click off a cell.
    user.Then([](DialogView& v) {
        EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, 2, 0), std::string("30"));
        // right of the last column (60 + 4 x 80 pixels), in the second row
        EXPECT_TRUE(v.ClickListPoint(IDC_RESULTS_LIST, 395, lumek::headless::ListHeaderHeight + 20));
    });
    user.Then([](DialogView& v) { v.ClickListCell(IDC_RESULTS_LIST, 0, 4); });
    user.Then([](DialogView& v) { v.ClickListCell(IDC_RESULTS_LIST, 2, 2); });
    user.Then([](DialogView& v) { v.ClickListCell(IDC_RESULTS_LIST, 2, 2); }); // and back
    // Three rows of 14 pixels end at 42 below the header and this click lands at 70. Its x of 70
    // lies within column 1, so only the height keeps it off a cell.
    user.Then([](DialogView& v) {
        // below the last row
        EXPECT_TRUE(v.ClickListPoint(IDC_RESULTS_LIST, 70, lumek::headless::ListHeaderHeight + 5 * 14));
    });
    user.Then([](DialogView& v) {
        EXPECT_EQ(Cells(v), std::vector<std::vector<std::string>>({{"10", "no", "no", "no", "YES"},
                                                                  {"20", "YES", " ", "no", "no"},
                                                                  {"30", " ", "no", "no", "no"}}));
        v.PressOk();
    });
    const Result result = RunDialog(s);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.overlay, 1);
    // The two cells left on are row 1, column 1 (variable 0) and row 0, column 4 (variable 3).
    for (int p = 0; p < 3; ++p)
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(s.IsSelected(p, v), (p == 1 && v == 0) || (p == 0 && v == 3)) << p << " " << v;
}

// The first available cell of the column decides: all available cells take the opposite of its
// value, and blank ones stay blank.
TEST(ResultsDialog, HeaderClicksMakeAWholeColumnEqual) {
    ResultSelection s = DamSelection();
    // Period index 2 already lacks Head in the dam run, so with these two the whole column is
    // blank.
    s.SetAvailable(0, 0, false); // no Head anywhere but period 2
    s.SetAvailable(1, 0, false);
    User user;
    user.Then([](DialogView& v) { v.ClickListHeader(IDC_RESULTS_LIST, 4); });
    user.Then([](DialogView& v) {
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, r, 4), std::string("YES")) << r;
        v.ClickListHeader(IDC_RESULTS_LIST, 4);
    });
    user.Then([](DialogView& v) {
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, r, 4), std::string("no")) << r;
        v.ClickListCell(IDC_RESULTS_LIST, 0, 2); // first available Concentration: YES
    });
    // Before this click the column reads YES, blank, no. Inverting each cell would leave the last
    // one YES; following the first gives no for both.
    user.Then([](DialogView& v) { v.ClickListHeader(IDC_RESULTS_LIST, 2); }); // both become no
    user.Then([](DialogView& v) {
        EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, 0, 2), std::string("no"));
        EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, 1, 2), std::string(" "));
        EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, 2, 2), std::string("no"));
        v.ClickListHeader(IDC_RESULTS_LIST, 1); // Head: nothing available
    });
    user.Then([](DialogView& v) { v.ClickListHeader(IDC_RESULTS_LIST, 0); }); // "Time Step"
    user.Then([](DialogView& v) {
        EXPECT_EQ(Cells(v), std::vector<std::vector<std::string>>({{"10", " ", "no", "no", "no"},
                                                                  {"20", " ", " ", "no", "no"},
                                                                  {"30", " ", "no", "no", "no"}}));
        v.ClickListHeader(IDC_RESULTS_LIST, 3);
    });
    user.Then([](DialogView& v) { v.PressOk(); });
    ASSERT_TRUE(RunDialog(s).ok);
    for (int p = 0; p < 3; ++p) {
        // Bit v of the mask stands for variable v, so Saturation, variable 2, gives 1 << 2 = 4.
        EXPECT_EQ(s.SelectedMask(p), 4u) << p; // only the Saturation column
    }
}

// The row is treated by the same rule as a column, with its first available cell deciding for the
// rest.
TEST(ResultsDialog, SpaceOnARowMakesItsAvailableCellsEqualAsAHeaderClickDoesAColumn) {
    ResultSelection s = DamSelection();
    User user;
    user.Then([](DialogView& v) { EXPECT_TRUE(v.PressSpaceOnRow(IDC_RESULTS_LIST, 0)); });
    user.Then([](DialogView& v) {
        EXPECT_EQ(Cells(v)[0], std::vector<std::string>({"10", "YES", "YES", "YES", "YES"}));
        v.PressSpaceOnRow(IDC_RESULTS_LIST, 0);
    });
    user.Then([](DialogView& v) {
        EXPECT_EQ(Cells(v)[0], std::vector<std::string>({"10", "no", "no", "no", "no"}));
        // Head is missing in period 3, so the first available cell is Concentration in column 2,
        // not column 1.
        v.ClickListCell(IDC_RESULTS_LIST, 2, 2); // the first available cell of period 3: YES
    });
    user.Then([](DialogView& v) { v.PressSpaceOnRow(IDC_RESULTS_LIST, 2); }); // so all become no
    user.Then([](DialogView& v) {
        EXPECT_EQ(Cells(v)[2], std::vector<std::string>({"30", " ", "no", "no", "no"}));
        v.ClickListCell(IDC_RESULTS_LIST, 1, 4); // a later cell YES: the first one decides
    });
    // Head is still "no" here, so the row turns to YES although Velocity was already on.
    user.Then([](DialogView& v) { v.PressSpaceOnRow(IDC_RESULTS_LIST, 1); });
    user.Then([](DialogView& v) {
        EXPECT_EQ(Cells(v), std::vector<std::vector<std::string>>({{"10", "no", "no", "no", "no"},
                                                                  {"20", "YES", " ", "YES", "YES"},
                                                                  {"30", " ", "no", "no", "no"}}));
        v.PressOk();
    });
    ASSERT_TRUE(RunDialog(s).ok);
    EXPECT_EQ(s.SelectedMask(0), 0u);
    // Bits 0, 2 and 3 are set; bit 1 stays clear because Concentration is missing in this period.
    EXPECT_EQ(s.SelectedMask(1), 0b1101u);
    EXPECT_EQ(s.SelectedMask(2), 0u);
}

// With no available cell there is none to decide the new value. The key press itself still
// succeeds, and the row stays blank.
TEST(ResultsDialog, SpaceOnARowWithNothingAvailableChangesNothing) {
    ResultSelection s = DamSelection();
    for (int v = 0; v < 4; ++v)
        s.SetAvailable(1, v, false);
    User user;
    user.Then([](DialogView& v) { EXPECT_TRUE(v.PressSpaceOnRow(IDC_RESULTS_LIST, 1)); });
    user.Then([](DialogView& v) {
        EXPECT_EQ(Cells(v)[1], std::vector<std::string>({"20", " ", " ", " ", " "}));
        v.PressOk();
    });
    ASSERT_TRUE(RunDialog(s).ok);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(s.SelectedMask(p), 0u) << p;
}

TEST(ResultsDialog, ClicksInAScrolledListFindTheirRow) {
    // 30 periods: more rows than the list shows, so clicking row 25 scrolls it into view first.
    ResultSelection s;
    s.SetPeriodCount(30);
    s.SetVariableCount(4);
    for (int p = 0; p < 30; ++p) {
        s.SetTimeStep(p, p + 1);
        for (int v = 0; v < 4; ++v)
            s.SetAvailable(p, v, true);
    }
    CResultsDialog dialog(s);
    User user;
    user.Then([](DialogView& v) { EXPECT_TRUE(v.ClickListCell(IDC_RESULTS_LIST, 25, 4)); });
    user.Then([&](DialogView& v) {
        // A top index above 0 proves that the list did scroll; otherwise the test would not cover
        // finding a row from a scrolled position.
        EXPECT_GT(dialog.GetListView(IDC_RESULTS_LIST).TopIndex(), 0);
        EXPECT_EQ(v.CellText(IDC_RESULTS_LIST, 25, 4), std::string("YES"));
        v.ClickListCell(IDC_RESULTS_LIST, 2, 1); // scrolls back up
    });
    user.Then([](DialogView& v) { v.PressOk(); });
    EXPECT_EQ(dialog.DoModal(), lumek::dialog::IdOk);
    // Column 4 is variable 3, so row 25 has mask 8; column 1 is variable 0, so row 2 has mask 1.
    for (int p = 0; p < 30; ++p)
        EXPECT_EQ(s.SelectedMask(p), p == 25 ? 8u : p == 2 ? 1u : 0u) << p;
}

// The columns come from the four variables plus the time step, so they remain when there are no
// periods, and OK still succeeds.
TEST(ResultsDialog, ZeroPeriodsGiveColumnsAndNoRows) {
    ResultSelection s = DamSelection();
    s.SetPeriodCount(0);
    User user;
    user.Then([](DialogView& v) {
        EXPECT_EQ(v.ColumnCount(IDC_RESULTS_LIST), 5);
        EXPECT_EQ(v.ItemCount(IDC_RESULTS_LIST), 0);
        v.PressOk();
    });
    EXPECT_TRUE(RunDialog(s).ok);
}

TEST(ResultsDialog, OverlayClearedAndCancel) {
    ResultSelection s = DamSelection();
    {
        // The block ends this user before the loop below creates its own.
        User user;
        user.Then([](DialogView& v) { v.Click(IDC_OVERLAY_CHARTS); });
        user.Then([](DialogView& v) { v.PressOk(); });
        const Result result = RunDialog(s);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.overlay, 0);
    }
    // The three ways out are called through member pointers, so one script covers them all.
    for (auto cancel : {&DialogView::PressCancel, &DialogView::PressEscape, &DialogView::PressCloseBox}) {
        User user;
        // A cell is clicked first, so that leaving is tried after a change and not just on an
        // untouched dialog.
        user.Then([](DialogView& v) { v.ClickListCell(IDC_RESULTS_LIST, 0, 1); });
        user.Then([cancel](DialogView& v) { (v.*cancel)(); });
        const Result result = RunDialog(s);
        EXPECT_FALSE(result.ok);
        // Still the start value from RunDialog, so a cancelled dialog leaves the caller's overlay
        // setting alone.
        EXPECT_EQ(result.overlay, -1);
    }
}

} // namespace
