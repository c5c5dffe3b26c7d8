/*
 * Checks a selection by itself and then as BuildSelection fills it. The first tests set counts,
 * names and flags by hand and read them back at and beyond the edges of the arrays. The last
 * parses the D3 and D4 headers before it builds the selection, since names, availability and time
 * steps are taken from what the two readers hold by then.
 */
#include <string>

#include <gtest/gtest.h>

#include "results/ResultReader.h"
#include "results/ResultSelection.h"
#include "results/TestFiles.h"

namespace {

using lumek::results::BuildSelection;
using lumek::results::ResultReader;
using lumek::results::ResultSelection;

TEST(ResultSelection, StartsEmptyAndValid) {
    ResultSelection s;
    EXPECT_EQ(s.PeriodCount(), 0);
    EXPECT_EQ(s.VariableCount(), 0);
    EXPECT_TRUE(s.IsValid());
    EXPECT_FALSE(s.IsAvailable(0, 0));
    EXPECT_EQ(s.VariableName(0), "");
}

TEST(ResultSelection, MasksPeriodsAndNames) {
    ResultSelection s;
    s.SetPeriodCount(2);
    s.SetVariableCount(4);
    s.SetVariableName(3, "Velocity");
    s.SetVariableName(4, "ignored");
    s.SetVariableName(-1, "ignored");
    EXPECT_EQ(s.VariableName(3), "Velocity");
    EXPECT_EQ(s.VariableName(4), "");

    s.SetAvailable(1, 3, true);
    s.SetSelected(1, 3, true);
    s.SetSelected(1, 0, true);
    s.SetSelected(1, 0, false);
    EXPECT_TRUE(s.IsAvailable(1, 3));
    EXPECT_TRUE(s.IsSelected(1, 3));
    EXPECT_FALSE(s.IsSelected(1, 0));
    EXPECT_FALSE(s.IsSelected(0, 3));
    // Only variable 3 is left selected: 1 << 3 = 8, and the set and clear of variable 0 leave bit
    // 0 at zero.
    EXPECT_EQ(s.SelectedMask(1), 8u);

    // out of range periods: writes do nothing, reads are false
    s.SetSelected(2, 0, true);
    s.SetSelected(-1, 0, true);
    EXPECT_FALSE(s.IsSelected(2, 0));
    EXPECT_FALSE(s.IsSelected(-1, 0));
    // the bit number is taken modulo 32: -1 tests bit 31, which is never set; 35 is bit 3
    EXPECT_FALSE(s.IsAvailable(1, -1));
    EXPECT_TRUE(s.IsAvailable(1, 35));

    s.SetTimeStep(0, 240);
    s.SetTimeStep(5, 1);
    EXPECT_EQ(s.TimeStep(0), 240);
    EXPECT_EQ(s.TimeStep(5), 0);

    s.SetPeriodCount(3); // new arrays, all 0
    EXPECT_FALSE(s.IsSelected(1, 3));
    EXPECT_EQ(s.TimeStep(0), 0);
    EXPECT_TRUE(s.IsValid());
}

TEST(ResultSelection, FailedAllocationClearsValid) {
    ResultSelection s;
    // The refused count is not kept: PeriodCount reads 0, not -1, so a loop over the periods does
    // not run.
    s.SetPeriodCount(-1);
    EXPECT_FALSE(s.IsValid());
    EXPECT_EQ(s.PeriodCount(), 0);
}

TEST(BuildSelection, FromTheHeadersOfTheRun) {
    ResultReader d3(true, false, true), d4(false, false, true);
    ASSERT_TRUE(d3.ParseHeader(results_test::FixturePath("dam.D3")));
    ASSERT_TRUE(d4.ParseHeader(results_test::FixturePath("dam.D4")));
    ResultSelection s;
    BuildSelection(s, d3, d4, true, false);
    ASSERT_TRUE(s.IsValid());
    ASSERT_EQ(s.PeriodCount(), 3);
    ASSERT_EQ(s.VariableCount(), 4);
    EXPECT_EQ(s.VariableName(0), "Pressure");
    EXPECT_EQ(s.VariableName(1), "Temperature");
    EXPECT_EQ(s.VariableName(2), "Saturation");
    EXPECT_EQ(s.VariableName(3), "Velocity");
    // D3 flags per period: "1 1", "1 0", "0 1"
    const bool available[3][4] = {{true, true, true, true}, {true, false, true, true}, {false, true, true, true}};
    // The first two columns repeat the D3 flags, so "1 0" gives true, false. Saturation and
    // Velocity are available in all three periods.
    for (int p = 0; p < 3; ++p)
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(s.IsAvailable(p, v), available[p][v]) << p << " " << v;
            EXPECT_FALSE(s.IsSelected(p, v));
        }
    EXPECT_EQ(s.TimeStep(0), 10);
    EXPECT_EQ(s.TimeStep(2), 30);

    ResultSelection headSolute;
    // The last two arguments choose the names of variables 0 and 1: true, false gave Pressure and
    // Temperature above.
    BuildSelection(headSolute, d3, d4, false, true);
    EXPECT_EQ(headSolute.VariableName(0), "Head");
    EXPECT_EQ(headSolute.VariableName(1), "Concentration");
}

} // namespace
