/*
 * Checks which D5 files are accepted and what a parsed one then gives back. Two fixtures are read
 * as they stand for the values; for the layout rules a fixture is loaded as lines, altered in
 * memory, written to a temporary folder and parsed from there. Readers are not reused between
 * cases, because a bad access or a failed parse marks the reader itself. The fixtures' fixed line
 * positions tie the edits to their layout, so a line added to a fixture moves the constants too.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/D5Reader.h"
#include "results/TestFiles.h"

namespace {

using lumek::results::D5Reader;
using results_test::FixturePath;
using results_test::ReadLines;
using results_test::TempFolder;

// Line numbers (from 1) of the fixture dam.D5.
constexpr std::size_t GravityLine = 14, ThirdNodeLine = 18, FirstIncidenceLine = 25, SecondIncidenceLine = 26;
// The counts line; in heat.D5 the line listing the observation nodes.
constexpr std::size_t CountsLine = 4, ObservationListLine = 36;

TEST(D5Reader, ReadsTheMeshAndTheRunOfAHeadBasedSoluteRun) {
    D5Reader d5;
    ASSERT_TRUE(d5.Parse(FixturePath("dam.D5")));
    EXPECT_EQ(d5.SimulationType(), "LUMEK SOLUTE");
    EXPECT_EQ(d5.Title1(), "Dam section, two elements");
    EXPECT_FALSE(d5.IsEnergyRun());
    EXPECT_TRUE(d5.IsHeadBased());
    ASSERT_EQ(d5.NodeCount(), 6);
    ASSERT_EQ(d5.ElementCount(), 2);
    // Two rows of three nodes, 50 apart. Node numbers start at 1 and the arrays at 0, so node 5 is
    // compared with x[4] = 50 and y[4] = 50.
    const double x[] = {0, 50, 100, 0, 50, 100}, y[] = {0, 0, 0, 50, 50, 50};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(d5.NodeX(n), x[n - 1]) << n;
        EXPECT_EQ(d5.NodeY(n), y[n - 1]) << n;
    }
    // Corners run round the element: nodes 1, 2, 5, 4 lie at (0,0), (50,0), (50,50), (0,50). The
    // triangle split of the import relies on this order.
    EXPECT_EQ(std::vector<int>({d5.Corner1(1), d5.Corner2(1), d5.Corner3(1), d5.Corner4(1)}),
              std::vector<int>({1, 2, 5, 4}));
    EXPECT_EQ(std::vector<int>({d5.Corner1(2), d5.Corner2(2), d5.Corner3(2), d5.Corner4(2)}),
              std::vector<int>({2, 3, 6, 5}));
    EXPECT_TRUE(d5.IsGood());
}

TEST(D5Reader, ReadsTheOptionalBlocksAndSkipsTheLineAfterANegativeElement) {
    // heat.D5: P5 and P6 set, blocks A to D, 15 observation nodes, element -2 with a line after it.
    D5Reader d5;
    ASSERT_TRUE(d5.Parse(FixturePath("heat.D5")));
    EXPECT_TRUE(d5.IsEnergyRun());
    EXPECT_FALSE(d5.IsHeadBased()); // GRAVY -9.81D+00
    // The element written as -2 must be stored under 2, with its own corners and not those of the
    // line after it.
    EXPECT_EQ(d5.Corner1(2), 2);
    EXPECT_EQ(d5.Corner4(2), 5);
}

TEST(D5Reader, AccessorsOutOfRangeGiveZeroAndClearTheGoodState) {
    // One step outside on both sides: 0 lies below the first number, node 7 above the 6 nodes,
    // element 3 above the 2 elements. Corners are integers, turned into double so that one list
    // holds all four reads.
    const std::vector<std::function<double(D5Reader&)>> reads = {
        [](D5Reader& d) { return d.NodeX(0); },   [](D5Reader& d) { return d.NodeY(7); },
        [](D5Reader& d) { return d.Corner1(0); }, [](D5Reader& d) { return d.Corner4(3); },
    };
    for (std::size_t i = 0; i < reads.size(); ++i) {
        // A new reader for each access, since the first bad one clears the good state and would
        // hide whether the next one does.
        D5Reader d5;
        ASSERT_TRUE(d5.Parse(FixturePath("dam.D5")));
        EXPECT_EQ(reads[i](d5), 0.0) << i;
        EXPECT_FALSE(d5.IsGood()) << i;
    }
}

struct Change {
    const char* name;
    const char* fixture;
    std::function<void(std::vector<std::string>&)> apply;
    bool parses;
};

// Overwrites in place, with lineNumber from 1 and column from 0. The text must be as wide as its
// field, or part of the old number stays and is read along with it. A column beyond the line's end
// throws std::out_of_range.
void Replace(std::vector<std::string>& lines, std::size_t lineNumber, std::size_t column, const std::string& text) {
    lines[lineNumber - 1].replace(column, text.size(), text);
}

TEST(D5Reader, ChecksOfTheLayout) {
    const Change changes[] = {
        {"a blank fixed-width field is no zero", "dam.D5",
         [](auto& l) { Replace(l, GravityLine, 0, "          "); }, false},
        {"node lines numbered 1, 2, 4", "dam.D5", [](auto& l) { Replace(l, ThirdNodeLine, 0, "    4"); }, false},
        {"incidence number neither e nor -e", "dam.D5",
         [](auto& l) { Replace(l, SecondIncidenceLine, 0, "     3"); }, false},
        {"incidence number -e in place e", "dam.D5",
         [](auto& l) {
             Replace(l, SecondIncidenceLine, 0, "    -2");
             l.insert(l.begin() + SecondIncidenceLine, "skipped");
         },
         true},
        {"the line after a negative number is skipped, not read", "dam.D5",
         [](auto& l) { Replace(l, FirstIncidenceLine, 0, "    -1"); }, false},
        {"corner node 0", "dam.D5", [](auto& l) { Replace(l, FirstIncidenceLine, 6, "     0"); }, false},
        {"corner node above NN", "dam.D5", [](auto& l) { Replace(l, SecondIncidenceLine, 24, "     7"); }, false},
        {"corner node NN", "dam.D5", [](auto& l) { Replace(l, SecondIncidenceLine, 24, "     6"); }, true},
        {"file ends early", "dam.D5", [](auto& l) { l.resize(SecondIncidenceLine - 1); }, false},
        {"negative node count", "dam.D5", [](auto& l) { Replace(l, CountsLine, 0, "   -6"); }, false},
        {"16 observation nodes skip two lines", "heat.D5",
         [](auto& l) {
             Replace(l, CountsLine, 40, "   16");
             l.insert(l.begin() + ObservationListLine, "   16");
         },
         true},
        {"15 observation nodes skip one line", "heat.D5",
         [](auto& l) { l.insert(l.begin() + ObservationListLine, "   16"); }, false},
        {"no observation block when the count is 0", "heat.D5",
         [](auto& l) {
             Replace(l, CountsLine, 40, "    0");
             l.erase(l.begin() + ObservationListLine - 2, l.begin() + ObservationListLine);
         },
         true},
    };
    // Lines are read anew for each change, so edits do not add up.
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        auto lines = ReadLines(FixturePath(change.fixture));
        change.apply(lines);
        TempFolder folder;
        D5Reader d5;
        EXPECT_EQ(d5.Parse(folder.WriteLines("run.D5", lines)), change.parses);
    }
}

TEST(D5Reader, MissingOrEmptyFileDoesNotParse) {
    TempFolder folder;
    D5Reader missing;
    EXPECT_FALSE(missing.Parse(folder.Path("none.D5")));
    D5Reader empty;
    EXPECT_FALSE(empty.Parse(folder.Write("empty.D5", "")));
}

} // namespace
