/*
 * Pins what ResultReader makes of small D3 and D4 result files, and of copies in which chosen
 * lines are changed. Each test builds a reader from three flags (D3 or D4 layout, energy run, head
 * or pressure), then calls ParseHeader, which gives counts, names and presence, and then ReadData,
 * which fills the values and coordinates. The accessors share one good state that a bad request
 * clears, so a test checks IsGood before it makes such a request on purpose. Changed copies go
 * through a temporary folder, and the fixtures stay as they are.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/ResultReader.h"
#include "results/TestFiles.h"

namespace {

using lumek::results::ResultReader;
using results_test::FixturePath;
using results_test::ReadLines;
using results_test::TempFolder;

// Line numbers (from 1) of the fixture dam.D3.
constexpr std::size_t PeriodCountLine = 5, SecondPeriodLine = 9, FirstDataLine = 13, SecondPeriodNode1 = 23,
                      SecondPeriodNode4 = 26, LastDataLine = 38;

// Asks for variables 0 to 2, the three of a D3 file. The period must be in range, since an index
// outside it clears the reader's good state.
std::vector<bool> Presence(ResultReader& r, int p) { return {r.IsPresent(p, 0), r.IsPresent(p, 1), r.IsPresent(p, 2)}; }

TEST(ResultReaderD3, HeaderGivesCountsNamesFlagsAndTimeSteps) {
    ResultReader d3(true, false, true);
    ASSERT_TRUE(d3.ParseHeader(FixturePath("dam.D3")));
    EXPECT_EQ(d3.PointCount(), 6);
    EXPECT_EQ(d3.PeriodCount(), 3);
    EXPECT_EQ(d3.VariableName(0), "Head");
    EXPECT_EQ(d3.VariableName(1), "Concentration");
    EXPECT_EQ(d3.VariableName(2), "Saturation");
    EXPECT_EQ(Presence(d3, 0), std::vector<bool>({true, true, true}));
    EXPECT_EQ(Presence(d3, 1), std::vector<bool>({true, false, true})); // flags "1 0"
    EXPECT_EQ(Presence(d3, 2), std::vector<bool>({false, true, true}));
    EXPECT_EQ(d3.TimeStep(0), 10);
    EXPECT_EQ(d3.TimeStep(2), 30);
    // Two of the variables asked for above are absent, and the state is still good: a false answer
    // for a period and variable in range is not an error.
    EXPECT_TRUE(d3.IsGood());
}

TEST(ResultReaderD3, FlagsAreOredIntoTheMaskAsTheyStand) {
    // Flag 0 lands on bit 0 and flag 1 on bit 1, whatever their values; saturation is always there.
    const struct {
        const char* flags;
        // The expected masks are flag 0, or flag 1 shifted left by one, or 4 for saturation. "3 0"
        // gives 3 | 0 | 4 = 7, all three; "0 2" gives 0 | 4 | 4 = 4, saturation alone; "0 -1"
        // gives -2 | 4, which has bit 0 clear and bits 1 and 2 set.
        std::vector<bool> present;
    } cases[] = {
        {"0 0", {false, false, true}}, {"1 1", {true, true, true}}, {"2 0", {false, true, true}},
        {"3 0", {true, true, true}},   {"0 2", {false, false, true}}, {"0 -1", {false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        auto lines = ReadLines(FixturePath("dam.D3"));
        lines[SecondPeriodLine - 1] = std::string("##  2.000000E+03  ") + c.flags + "  20";
        TempFolder folder;
        ResultReader d3(true, false, true);
        ASSERT_TRUE(d3.ParseHeader(folder.WriteLines("dam.D3", lines)));
        EXPECT_EQ(Presence(d3, 1), c.present);
        // The time step stands after the flags on the line, so this shows that an odd flag does
        // not disturb the field behind it.
        EXPECT_EQ(d3.TimeStep(1), 20);
    }
}

TEST(ResultReaderD3, NamesFollowTheRun) {
    // All four runs read the same fixture, so the names come from the constructor's arguments and
    // not from the file. The two choices are independent: head decides the first name, energy the
    // second.
    const struct {
        bool energy, head;
        const char *first, *second;
    } runs[] = {{false, true, "Head", "Concentration"},
                {true, false, "Pressure", "Temperature"},
                {true, true, "Head", "Temperature"},
                {false, false, "Pressure", "Concentration"}};
    for (const auto& run : runs) {
        ResultReader d3(true, run.energy, run.head);
        ASSERT_TRUE(d3.ParseHeader(FixturePath("dam.D3")));
        EXPECT_EQ(d3.VariableName(0), run.first);
        EXPECT_EQ(d3.VariableName(1), run.second);
    }
}

TEST(ResultReaderD3, DataGivesEveryPresentVariableAndTheCoordinates) {
    ResultReader d3(true, false, true);
    ASSERT_TRUE(d3.ParseHeader(FixturePath("dam.D3")));
    ASSERT_TRUE(d3.ReadData());
    // Fatal on null, because the next lines index the pointer.
    ASSERT_NE(d3.Values(0, 0), nullptr);
    EXPECT_DOUBLE_EQ(d3.Values(0, 0)[0], 11.1);
    EXPECT_DOUBLE_EQ(d3.Values(0, 1)[5], 0.061);
    // Exponents may be written with D, or with a sign and no letter. 0.1320+02 is 0.1320 times 10
    // to the power 2, or 13.2; stopping at the sign would give 0.132.
    EXPECT_DOUBLE_EQ(d3.Values(1, 0)[1], 12.2); // 0.1220D+02
    EXPECT_DOUBLE_EQ(d3.Values(1, 0)[2], 13.2); // 0.1320+02
    EXPECT_DOUBLE_EQ(d3.Values(2, 2)[3], 0.7);
    EXPECT_DOUBLE_EQ(d3.X(2), 100.0);
    EXPECT_DOUBLE_EQ(d3.Y(3), 50.0);
    // Has to stand before the request for an absent variable below, which returns null and clears
    // the good state.
    EXPECT_TRUE(d3.IsGood());
    EXPECT_EQ(d3.Values(1, 1), nullptr); // absent in period 2
    EXPECT_FALSE(d3.IsGood());
}

// Every period repeats the coordinates; where they differ, the last period's are the ones kept.
TEST(ResultReaderD3, CoordinatesAreTheLastPeriods) {
    auto lines = ReadLines(FixturePath("dam.D3"));
    lines[FirstDataLine - 1] = "  1  7.000000E+00  8.000000E+00  1.110000E+01  1.100000E-02  1.000000E+00";
    lines[SecondPeriodNode1 - 1] = "  1  5.000000E+00  6.000000E+00  1.120000E+01  0.0  1.000000E+00";
    lines[LastDataLine - 1] = "  6  3.000000E+00  4.000000E+00  0.0  6.300000E-02  5.000000E-01";
    TempFolder folder;
    ResultReader d3(true, false, true);
    ASSERT_TRUE(d3.ParseHeader(folder.WriteLines("dam.D3", lines)));
    ASSERT_TRUE(d3.ReadData());
    // Node 1 was changed in periods 1 and 2 only, so 0, 0 rules out both 7, 8 and 5, 6. Node 6 was
    // changed in period 3 only, so its 3, 4 must come from there.
    EXPECT_DOUBLE_EQ(d3.X(0), 0.0);
    EXPECT_DOUBLE_EQ(d3.Y(0), 0.0);
    EXPECT_DOUBLE_EQ(d3.X(5), 3.0);
    EXPECT_DOUBLE_EQ(d3.Y(5), 4.0);
}

TEST(ResultReaderD3, KeepsOnlyTheVariablesAskedFor) {
    ResultReader d3(true, false, true);
    ASSERT_TRUE(d3.ParseHeader(FixturePath("dam.D3")));
    // One mask for each period, with bit v standing for variable v: 1 keeps the head of period 0,
    // 0 keeps nothing of period 1, and 6 (binary 110) keeps variables 1 and 2 of period 2.
    const std::vector<std::uint32_t> keep = {1u, 0u, 6u};
    ASSERT_TRUE(d3.ReadData(&keep));
    EXPECT_NE(d3.Values(0, 0), nullptr);
    EXPECT_NE(d3.Values(2, 1), nullptr);
    EXPECT_DOUBLE_EQ(d3.Values(2, 2)[5], 0.5);
    // The first four pairs are in the file and dropped by the masks. The head of period 2 is
    // absent from the file itself, so its null does not depend on the mask.
    for (auto [p, v] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}})
        EXPECT_EQ(d3.Values(p, v), nullptr) << p << " " << v;
}

TEST(ResultReaderD3, CarriageReturnsAndPlainNumbers) {
    ResultReader d3(true, true, false);
    ASSERT_TRUE(d3.ParseHeader(FixturePath("heat.D3")));
    ASSERT_TRUE(d3.ReadData());
    EXPECT_EQ(d3.PeriodCount(), 2);
    EXPECT_EQ(d3.TimeStep(1), 15);
    EXPECT_EQ(d3.VariableName(1), "Temperature");
    EXPECT_DOUBLE_EQ(d3.Values(1, 1)[5], 27.0);
    EXPECT_DOUBLE_EQ(d3.Values(1, 2)[0], 1.0);
}

TEST(ResultReaderD4, VelocitiesAtTheElements) {
    ResultReader d4(false, false, true);
    ASSERT_TRUE(d4.ParseHeader(FixturePath("dam.D4")));
    EXPECT_EQ(d4.PeriodCount(), 3);
    EXPECT_EQ(d4.VariableName(0), "XVelocity");
    EXPECT_EQ(d4.VariableName(1), "YVelocity");
    EXPECT_TRUE(d4.IsPresent(2, 0));
    EXPECT_TRUE(d4.IsPresent(2, 1));
    ASSERT_TRUE(d4.ReadData());
    EXPECT_EQ(d4.PointCount(), 2);
    EXPECT_DOUBLE_EQ(d4.Values(2, 0)[1], 6e-6);
    EXPECT_DOUBLE_EQ(d4.Values(0, 1)[0], -1e-7);
    EXPECT_DOUBLE_EQ(d4.X(1), 75.0);
    EXPECT_DOUBLE_EQ(d4.Y(1), 25.0);
    EXPECT_TRUE(d4.IsGood());
    // Comes last because it clears the good state. The 0 alone could pass for a real time step;
    // IsGood tells the two apart.
    EXPECT_EQ(d4.TimeStep(0), 0); // the D4 file has none
    EXPECT_FALSE(d4.IsGood());
}

TEST(ResultReaderAccessors, OutOfRangeGivesEmptyValuesAndClearsTheGoodState) {
    // The fixture has 3 variables, 3 periods and 6 points, so 3 and 6 are the first indices past
    // the end and -1 the first below the start.
    const std::vector<std::pair<const char*, std::function<bool(ResultReader&)>>> reads = {
        {"name", [](ResultReader& r) { return r.VariableName(3).empty(); }},
        {"negative name", [](ResultReader& r) { return r.VariableName(-1).empty(); }},
        {"period", [](ResultReader& r) { return !r.IsPresent(3, 0); }},
        {"variable", [](ResultReader& r) { return !r.IsPresent(0, 3); }},
        {"time step", [](ResultReader& r) { return r.TimeStep(-1) == 0; }},
        {"x", [](ResultReader& r) { return r.X(6) == 0.0; }},
        {"y", [](ResultReader& r) { return r.Y(-1) == 0.0; }},
        {"values", [](ResultReader& r) { return r.Values(3, 0) == nullptr; }},
    };
    for (const auto& [name, read] : reads) {
        // A new reader for each entry, as a state already cleared by one entry could hide that the
        // next fails to clear it.
        ResultReader d3(true, false, true);
        ASSERT_TRUE(d3.ParseHeader(FixturePath("dam.D3")));
        ASSERT_TRUE(d3.ReadData());
        EXPECT_TRUE(read(d3)) << name;
        EXPECT_FALSE(d3.IsGood()) << name;
    }
}

TEST(ResultReaderAccessors, PointCountNotAboveZeroClearsTheGoodState) {
    TempFolder folder;
    auto lines = ReadLines(FixturePath("dam.D4"));
    lines[3] = "##     0 Elements";
    ResultReader d4(false, false, true);
    ASSERT_TRUE(d4.ParseHeader(folder.WriteLines("run.D4", lines)));
    // A count of 0 gets through ParseHeader and is returned as it stands. The good state is
    // checked after this call because the call is what clears it.
    EXPECT_EQ(d4.PointCount(), 0);
    EXPECT_FALSE(d4.IsGood());
}

struct Damage {
    const char* name;
    std::function<void(std::vector<std::string>&)> apply;
    bool header; // ParseHeader succeeds
    // Looked at only when header is true; entries whose header fails carry false here.
    bool data;   // ReadData succeeds
};

// Each damage applied to the fixture alone: whether the header and then the data read. Every
// period of a header that reads holds its last variable (saturation, or the y velocity).
void ExpectDamages(const char* fixture, bool nodal, const std::vector<Damage>& damages) {
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        auto lines = ReadLines(FixturePath(fixture));
        damage.apply(lines);
        TempFolder folder;
        ResultReader reader(nodal, false, true);
        const bool header = reader.ParseHeader(folder.WriteLines(fixture, lines));
        EXPECT_EQ(header, damage.header);
        if (header) {
            // For the D4 entry with 2147483647 periods this asks for period 2147483646, which must
            // count as present although the file has no line for it.
            EXPECT_TRUE(reader.IsPresent(reader.PeriodCount() - 1, reader.VariableCount() - 1));
            EXPECT_EQ(reader.ReadData(), damage.data);
        }
    }
}

TEST(ResultReaderD3, ChecksOfTheLayout) {
    const std::vector<Damage> damages = {
        {"unchanged", [](auto&) {}, true, true},
        {"line 5 without ##", [](auto& l) { l[PeriodCountLine - 1] = "     3 Result periods"; }, false, false},
        {"period line without ##", [](auto& l) { l[SecondPeriodLine - 1] = " # 2.0E+03 1 0 20"; }, false, false},
        {"period count above the period lines", [](auto& l) { l[PeriodCountLine - 1] = "## 4"; }, false, false},
        {"negative point count", [](auto& l) { l[3] = "##    -6 Nodes"; }, true, false},
        {"point count above what the file holds", [](auto& l) { l[3] = "##  1000 Nodes"; }, true, false},
        {"point count absurd for the file", [](auto& l) { l[3] = "## 2000000000 Nodes"; }, true, false},
        {"period count absurd for the file", [](auto& l) { l[PeriodCountLine - 1] = "## 2147483647"; }, false,
         false},
        {"too few value columns where the variable is absent",
         [](auto& l) { l[SecondPeriodNode4 - 1] = "  4  0.0  50.0  14.2  0.0"; }, true, false},
        {"values separated by tabs", [](auto& l) { l[FirstDataLine - 1] = "  1\t0.0\t0.0\t11.1\t0.011\t1.0"; }, true,
         false},
        {"point numbers out of sequence", [](auto& l) { l[SecondPeriodNode1 - 1].replace(2, 1, "2"); }, true, false},
        {"a value is read from the start of its token", [](auto& l) { l[LastDataLine - 1] += "x"; }, true, true},
        {"unparsable x", [](auto& l) { l[LastDataLine - 1] = "  6  x  50.0  0.0  0.063  0.5"; }, true, false},
        {"file ends early", [](auto& l) { l.resize(LastDataLine - 1); }, true, false},
        {"second separator line is taken as data", [](auto& l) { l[19] = "next period"; }, true, false},
        {"more comment lines before a period", [](auto& l) { l.insert(l.begin() + 20, "# another comment"); },
         true, true},
    };
    ExpectDamages("dam.D3", true, damages);
}

TEST(ResultReaderD4, ChecksOfTheLayout) {
    const std::vector<Damage> damages = {
        {"unchanged", [](auto&) {}, true, true},
        {"only the header", [](auto& l) { l.resize(5); }, true, false},
        {"period count above what the file holds", [](auto& l) { l[4] = "## 1000"; }, true, false},
        {"no points and the largest period count",
         [](auto& l) {
             // With 0 points, points times periods is 0 however many periods there are, so
             // comparing that product with the file's size would not stop this count. ReadData has
             // to refuse it all the same.
             l[3] = "##     0 Elements";
             l[4] = "## 2147483647";
         },
         true, false},
        {"line 5 without ##", [](auto& l) { l[4] = "   3"; }, false, false},
        {"negative period count", [](auto& l) { l[4] = "## -1"; }, false, false},
    };
    ExpectDamages("dam.D4", false, damages);
}

TEST(ResultReaderD3, MissingFile) {
    // Nothing is written here, so the path below names no file, and ParseHeader has to report that
    // by returning false.
    TempFolder folder;
    ResultReader d3(true, false, true);
    EXPECT_FALSE(d3.ParseHeader(folder.Path("none.D3")));
}

} // namespace
