// The generator's behaviour on the layouts that matter, for both of its forms.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fishnet/FishNet.h"
#include "fishnet/LayoutText.h"
#include "support/FishNetPlain.h"

namespace {

using namespace fishnet_test;
using lumek::fishnet::FishNetResult;

struct Form {
    const char* name;
    FishNetResult (*generate)(const char*, std::size_t);
};

class Generator : public ::testing::TestWithParam<Form> {
protected:
    FishNetResult Run(const std::string& text) const { return GetParam().generate(text.c_str(), text.size()); }
    std::string Text(const std::string& layout) const {
        const FishNetResult result = Run(layout);
        EXPECT_TRUE(result.ok) << result.message;
        return result.text;
    }
    Mesh MeshOf(const std::string& layout) const {
        Mesh mesh = ParseMesh(Text(layout));
        EXPECT_TRUE(mesh.wellFormed);
        return mesh;
    }
};

const std::string SquareTwoByTwo = Contour(2, 2, Square(0, 0, 10));

// The number of nodes used both by the first `split` elements and by the others.
std::size_t CommonNodes(const Mesh& mesh, std::size_t split) {
    std::set<long> first, common;
    for (std::size_t e = 0; e < mesh.elements.size(); ++e)
        for (long n : mesh.elements[e])
            if (e < split)
                first.insert(n);
            else if (first.count(n))
                common.insert(n);
    return common.size();
}

TEST_P(Generator, EmptyLayoutGivesTheHeaderAlone) {
    for (const char* layout : {"", "\n", "# no contours\n"})
        EXPECT_EQ(Text(layout), "0 0 0 0\n") << layout;
}

TEST_P(Generator, SquareTwoByTwoHasItsExactNodesAndElements) {
    EXPECT_EQ(Text(SquareTwoByTwo), "4 9 0 0\n"
                                    "N 1 0 0\nN 2 10 0\nN 3 10 10\nN 4 0 10\nN 5 5 0\n"
                                    "N 6 0 5\nN 7 5 5\nN 8 10 5\nN 9 5 10\n"
                                    "E 1 1 5 7 6\nE 2 5 2 8 7\nE 3 6 7 9 4\nE 4 7 8 3 9\n");
}

TEST_P(Generator, SquaresSharingASideInTheSameSenseShareItsDivision) {
    const Mesh mesh = MeshOf(Contour(2, 2, Square(0, 0, 10)) + Contour(2, 4, Square(10, 0, 10)));
    EXPECT_EQ(mesh.elementCount, 16);
    EXPECT_EQ(mesh.nodeCount, 25);
    EXPECT_EQ(CommonNodes(mesh, 8), 5u) << "the five nodes of the shared side are not doubled";
}

TEST_P(Generator, SquaresSharingASideInOppositeSensesAreNotLinked) {
    const Corners reversed{{{10, 0}, {10, 10}, {20, 10}, {20, 0}}};
    const Mesh mesh = MeshOf(Contour(2, 2, Square(0, 0, 10)) + Contour(2, 4, reversed));
    EXPECT_EQ(mesh.elementCount, 4 + 8);
    EXPECT_EQ(mesh.nodeCount, 9 + 15 - 3);
    EXPECT_EQ(CommonNodes(mesh, 4), 3u) << "only the ends and the midpoint of the shared side";
}

TEST_P(Generator, CountsAreTruncatedAndAtLeastOneElement) {
    struct Case {
        const char* elementsX;
        long elements;
    };
    for (const Case& c : {Case{"3.7", 3}, Case{"1", 1}, Case{"0", 1}, Case{"-4", 1}, Case{"-0.5", 1},
                          Case{"1e0", 1}, Case{"5.99999", 5}}) {
        const Mesh mesh = MeshOf(Contour(c.elementsX, "1", Square(0, 0, 1)));
        EXPECT_EQ(mesh.elementCount, c.elements) << c.elementsX;
        EXPECT_EQ(mesh.nodeCount, 2 * (c.elements + 1)) << c.elementsX;
    }
}

TEST_P(Generator, StripNeighbourAsksForMoreThanZeroOrNegative) {
    // Three squares in a row; the vertical division of the strip is the largest request, 3.
    for (const char* low : {"0", "-2"}) {
        const Mesh mesh = MeshOf(Contour("1", low, Square(0, 0, 1)) + Contour("1", "3.5", Square(1, 0, 1)) +
                                 Contour("1", low, Square(2, 0, 1)));
        EXPECT_EQ(mesh.elementCount, 9) << low;
        EXPECT_EQ(mesh.nodeCount, 16) << low;
    }
}

TEST_P(Generator, ReadingStopsAtTheFirstMismatchingRecord) {
    const std::string good = Contour(1, 1, Square(0, 0, 1));
    const std::string later = Contour(1, 1, Square(5, 5, 1));
    std::string four = good, six = good;
    four.replace(0, 1, "4");
    six.replace(0, 1, "6");
    const struct {
        std::string layout;
        long elements;
    } cases[] = {
        {good + four + later, 1},
        {good + six + later, 1},
        {four + good, 0},
        {good + "5 $n/a 2\n0 0\n1 0\n1 1\n0 1\n0 0\n" + later, 1},
        {good + "5 1 1\n0 0\n1 0\n1 1\n0 1\n0\n", 1},   // the text ends inside the closing vertex
        {good + "5 1 1\n0 0\n1 0\n1 1\n0 1\n0 0", 2},   // the text ends right after it
        {good + "5 1 1\n0 0\n1 0\n1 x\n0 1\n0 0\n", 1},
        {good + "  # indented comment\n" + later, 1}, // not a comment line: a number is expected
        {good + "5 1 1\n0 0\n1 0\n1 1\n0 1\n9 9\n" + later, 3},  // the closing vertex is not compared
        {good + "5 1 1\n0 0\n# between vertices\n1 0\n1 1\n0 1\n0 0\n" + later, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeshOf(c.layout).elementCount, c.elements) << c.layout;
    }
}

TEST_P(Generator, CommentAndEmptyLinesAreSkippedBeforeARecordAndBeforeItsFirstVertex) {
    const std::string plain = Text(SquareTwoByTwo);
    const std::string commented = "# FishNet layout\n\n\r# after a carriage return\n"
                                  "5 2 2\n# between the header and the first vertex\n\n"
                                  "0 0\n10 0\n10 10\n0 10\n0 0\n";
    EXPECT_EQ(Text(commented), plain);
    // Of a line longer than 256 characters, the rest is read as a record.
    const std::string record = "5 2 2\n0 0\n10 0\n10 10\n0 10\n0 0\n";
    EXPECT_EQ(Text("#" + std::string(255, 'c') + record), plain);
    EXPECT_EQ(Text("#" + std::string(256, 'c') + record), "0 0 0 0\n");
    EXPECT_EQ(Text("#" + std::string(255, 'c') + "\n" + record), plain);
}

// Corners (in list order) and the steepest descending side they give; side 0 of each runs over
// a multiple of 6 in both coordinates, so its nodes are written exactly.
struct DirectionCase {
    const char* name;
    Corners corners;
    int steepest;
    const char* node5; // with elements_in_x 2 and elements_in_y 3: the first node on side 0;
                       // nullptr where the corners are on one line, whose elements repeat nodes
};
const DirectionCase DirectionCases[] = {
    {"vertical side 3", {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}}, 3, "3 0"},
    {"vertical side 0", {{{0, 6}, {0, 0}, {6, 0}, {6, 6}}}, 0, "0 4"},
    {"equal slopes keep the earlier side", {{{0, 6}, {6, 0}, {12, 6}, {6, 12}}}, 0, "2 4"},
    {"a steeper later side replaces", {{{0, 6}, {6, 5}, {7, 0}, {-6, 3}}}, 1, "3 5.5"},
    {"a less steep later side does not", {{{0, 12}, {6, 0}, {18, -1}, {-12, 18}}}, 0, "2 8"},
    {"vertical beats very steep", {{{0, 6}, {1e-9, 0}, {1e-9, -6}, {6, 0}}}, 1, "5e-10 3"},
    {"the first vertical side ends the search", {{{0, 12}, {0, 6}, {0, 0}, {6, 6}}}, 0, "0 10"},
    {"no side descends", {{{0, 0}, {6, 0}, {12, 0}, {18, 0}}}, 0, nullptr},
};

TEST(Directions, SteepestDescendingSideAndCountSlot) {
    for (const DirectionCase& c : DirectionCases) {
        lumek::fishnet::LayoutQuad quad;
        for (int k = 0; k < 4; ++k)
            quad.corners[k] = c.corners[static_cast<std::size_t>(k)];
        quad.steepest = lumek::fishnet::SteepestDescendingSide(quad);
        EXPECT_EQ(quad.steepest, c.steepest) << c.name;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(lumek::fishnet::CountSlot(quad, k), (k % 2 == c.steepest % 2) ? 1 : 0) << c.name << " side " << k;
    }
}

TEST_P(Generator, TheSteepestSidesPairTakesElementsInY) {
    for (const DirectionCase& c : DirectionCases) {
        if (c.node5 == nullptr) {
            EXPECT_NE(Run(Contour(2, 3, c.corners)).message.find("two of its corners"), std::string::npos) << c.name;
            continue;
        }
        const Mesh mesh = MeshOf(Contour(2, 3, c.corners));
        ASSERT_EQ(mesh.elementCount, 6) << c.name;
        EXPECT_EQ(mesh.nodeX[4] + " " + mesh.nodeY[4], c.node5) << c.name;
    }
}

TEST_P(Generator, NodesAreBilinearBetweenTheFourCorners) {
    // A trapezoid: an affine map of the unit square would put node 8 at (8, 2).
    const Corners trapezoid{{{0, 0}, {8, 0}, {6, 4}, {0, 4}}};
    EXPECT_EQ(Text(Contour(2, 2, trapezoid)), "4 9 0 0\n"
                                              "N 1 0 0\nN 2 8 0\nN 3 6 4\nN 4 0 4\nN 5 4 0\n"
                                              "N 6 0 2\nN 7 3.5 2\nN 8 7 2\nN 9 3 4\n"
                                              "E 1 1 5 7 6\nE 2 5 2 8 7\nE 3 6 7 9 4\nE 4 7 8 3 9\n");
}

TEST_P(Generator, FindNodeUsesTheQuadrilateralsAbsoluteTolerances) {
    // A second 2 by 2 square moved by (dx, dy); its tolerances are 1e-5. Corners follow FindCorner's
    // relative tolerance instead, so far from the origin they are shared where the interior is not.
    struct Case {
        double base, dx, dy;
        long nodes;
    };
    for (const Case& c : {Case{0, 8e-6, 0, 11}, Case{0, 0, 8e-6, 11}, Case{0, 1.2e-5, 0, 18},
                          Case{0, 0, 1.2e-5, 18}, Case{1000, 1e-4, 0, 14}, Case{1000, 0, 1e-4, 14}}) {
        Corners moved = Square(c.base, c.base, 10);
        for (auto& p : moved)
            p = {p.x + c.dx, p.y + c.dy};
        const Mesh mesh = MeshOf(Contour(2, 2, Square(c.base, c.base, 10)) + Contour(2, 2, moved));
        EXPECT_EQ(mesh.nodeCount, c.nodes) << c.base << " " << c.dx << " " << c.dy;
    }
    // A flat quadrilateral has tolY 0: positions on its line still take the nodes already there,
    // so that its elements would list nodes twice.
    const FishNetResult flat = Run(Contour(2, 2, Corners{{{0, 0}, {4, 0}, {4, 0}, {0, 0}}}));
    EXPECT_EQ(flat.message, lumek::fishnet::RepeatedNodeMessage(1, {0, 0}));
}

TEST_P(Generator, FindNodeTakesTheFirstNodeInListOrderNotTheNearest) {
    // Node 1 lies 8e-6 from (5, 0), node 5 exactly on it; both are within the third square's tolerance.
    const Mesh mesh = MeshOf(Contour(1, 1, Square(5.000008, 0, 1)) + Contour(1, 1, Square(5, 0, 1)) +
                             Contour(2, 2, Square(0, 0, 10)));
    ASSERT_EQ(mesh.elementCount, 6);
    EXPECT_EQ(mesh.nodeX[4], "5");
    EXPECT_EQ(mesh.elements[2][1], 1);
}

TEST_P(Generator, ASideIsLinkedToTheFirstSideRunningTheOtherWay) {
    // The second and third squares both list the first one's right side backwards. The first square
    // links to the second; the third, linked later, takes the first square's side over, so the
    // first square's strip is the third's: 6 vertical elements for both, 4 for the second.
    const std::string layout = Contour(1, 2, Square(0, 0, 10)) + Contour(1, 4, Square(10, 0, 10)) +
                               Contour(1, 6, Square(10, 0, 10));
    EXPECT_EQ(MeshOf(layout).elementCount, 6 + 4 + 6);
    // A side already linked is not looked up again: the last square's right side keeps the third
    // square, which linked to it last, though the second square's side comes first in the list.
    const std::string relinked = Contour(1, 1, Square(-10, 0, 10)) + Contour(1, 2, Square(10, 0, 10)) +
                                 Contour(1, 4, Square(10, 0, 10)) + Contour(1, 1, Square(0, 0, 10));
    EXPECT_EQ(MeshOf(relinked).elementCount, 4 + 2 + 4 + 4);
    // Corner 3 on corner 1: sides 0 and 3 run along one segment in opposite directions, and so do
    // sides 1 and 2. The quadrilateral is its own neighbour, and both its counts become the larger:
    // 50000 by 50000 elements, too many (2 by 50000 would be meshed, and then refused, for its
    // elements at corner 1 list that node twice).
    const FishNetResult folded = Run(Contour(2, 50000, Corners{{{0, 0}, {10, 0}, {10, 10}, {10, 0}}}));
    EXPECT_NE(folded.message.find("2147483647"), std::string::npos) << folded.message;
}

TEST_P(Generator, CornersWithinTheRelativeToleranceBecomeOneNode) {
    struct Case {
        double x, y; // the second square's first corner, near (200, 100) or near (0, 0)
        bool same;
    };
    // 200.0002000001 is within a millionth of itself of 200, but not within a millionth of 200.
    for (const Case& c : {Case{200.00019, 100.00009, true}, Case{200.00021, 100, false},
                          Case{200, 100.00011, false}, Case{200.0002000001, 100, false}}) {
        const Corners second{{{c.x, c.y}, {300, 100}, {300, 200}, {200, 200}}};
        const Mesh mesh = MeshOf(Contour(1, 1, Square(100, 100, 100)) + Contour(1, 1, second));
        EXPECT_EQ(mesh.nodeCount, c.same ? 6 : 7) << c.x << " " << c.y;
    }
    for (const Case& c : {Case{9e-7, -9e-7, true}, Case{1.1e-6, 0, false}}) {
        const Corners second{{{c.x, c.y}, {-1, 0}, {-1, -1}, {0, -1}}};
        const Mesh mesh = MeshOf(Contour(1, 1, Square(0, 0, 1)) + Contour(1, 1, second));
        EXPECT_EQ(mesh.nodeCount, c.same ? 7 : 8) << c.x << " " << c.y;
    }
}

TEST_P(Generator, CoordinatesAreWrittenWithSixSignificantDigits) {
    const Corners corners{{{100000.1, 0.1234567}, {100000.4, 0.1234567}, {100000.4, 1234567}, {100000.1, 1234567}}};
    const Mesh mesh = MeshOf(Contour(1, 1, corners));
    ASSERT_EQ(mesh.nodeCount, 4);
    EXPECT_EQ(mesh.nodeX, (std::vector<std::string>{"100000", "100000", "100000", "100000"}));
    EXPECT_EQ(mesh.nodeY, (std::vector<std::string>{"0.123457", "0.123457", "1.23457e+06", "1.23457e+06"}));
    const Mesh small = MeshOf(Contour(1, 1, Square(-0.00001234567, 2.5e-7, 1e-5)));
    EXPECT_EQ(small.nodeX[0], "-1.23457e-05");
    EXPECT_EQ(small.nodeY[0], "2.5e-07");
}

TEST_P(Generator, CountsThatAreNotFiniteEndWithAMessage) {
    for (const char* huge : {"1e999", "-1e999"}) {
        const FishNetResult result = Run(SquareTwoByTwo + Contour(huge, "2", Square(20, 0, 1)));
        EXPECT_FALSE(result.ok) << huge;
        EXPECT_TRUE(result.text.empty());
        EXPECT_NE(result.message.find("finite"), std::string::npos) << result.message;
    }
}

TEST_P(Generator, MeshesBeyondThirtyTwoBitNumbersEndWithAMessage) {
    for (const char* layout : {"5 1e6 1e6\n0 0\n1 0\n1 1\n0 1\n0 0\n", "5 3e9 1\n0 0\n1 0\n1 1\n0 1\n0 0\n",
                               "5 1e300 1e300\n0 0\n1 0\n1 1\n0 1\n0 0\n"}) {
        const FishNetResult result = Run(layout);
        EXPECT_FALSE(result.ok) << layout;
        EXPECT_NE(result.message.find("2147483647"), std::string::npos) << result.message;
    }
}

// Corners that are not finite numbers, and counts that divide a side into steps within the node
// merging tolerance (a millionth of the quadrilateral's extent along each axis), end the run.
TEST_P(Generator, UnmeshableCoordinatesAndCountsEndWithAMessage) {
    const Corners diamond{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    const Corners slanted{{{0, 0}, {1, 0}, {101, 1}, {100, 1}}}; // side 0 is short against the extent
    const Corners dart{{{0, 0}, {1000, 0}, {0, 1000.01}, {-0.01, 0.01}}};
    // A unit square with two corners swapped and one of them moved by (1e-4, 1e-4): the middle
    // row (or column) runs 5e-5 in x and in y, against tolerances of about 1e-6.
    const Corners folded{{{0, 0}, {1, 0}, {1e-4, 1 + 1e-4}, {1, 1}}};
    const Corners foldedOtherWay{{{0, 0}, {1, 1}, {1 + 1e-4, 1e-4}, {0, 1}}};
    struct Case {
        const char* name;
        std::string layout;
        const char* says; // in the message; nullptr where a mesh is made
    };
    const Case cases[] = {
        {"infinite corner x", SquareTwoByTwo + "5 2 2\n0 0\n1e309 0\n1 1\n0 1\n0 0\n", "finite"},
        {"infinite corner y", "5 2 2\n0 0\n1 0\n1 -1e400\n0 1\n0 0\n", "finite"},
        {"a million along x", Contour("1e6", "1", Square(0, 0, 1)), "smaller"},
        {"a million along y", Contour("1", "1000001", Square(0, 0, 1)), "smaller"},
        {"a million on a thin strip", Contour("2", "1e6", Corners{{{0, 0}, {1e-3, 0}, {1e-3, 1}, {0, 1}}}), "smaller"},
        {"half a million on a diamond", Contour("500000", "1", diamond), "smaller"},
        {"ten thousand on a short side", Contour("10000", "1", slanted), "smaller"},
        {"the count a strip neighbour asks for",
         Contour("1", "1", Square(0, 0, 1)) + Contour("1", "2e6", Square(1, 0, 1)), "smaller"},
        // Sides that step by about twice the tolerance, a middle row that steps diagonally by
        // 0.95 of it in both directions.
        {"the middle row of a dart", Contour("2", "526310", dart), "smaller"},
        // Sixty steps along the short middle line of a folded quadrilateral are within the
        // tolerance, forty are not.
        {"sixty along a short middle row", Contour("60", "2", folded), "smaller"},
        {"sixty along a short middle column", Contour("2", "60", foldedOtherWay), "smaller"},
        {"forty along a short middle row", Contour("40", "2", folded), nullptr},
        {"forty along a short middle column", Contour("2", "40", foldedOtherWay), nullptr},
        {"a side within the tolerance itself", Contour(2, 2, Corners{{{0, 0}, {4, 0}, {4, 0}, {0, 0}}}),
         "two of its corners"},
        // Corners 1 and 2 are distinct (FindCorner's tolerance is relative to their coordinates) but
        // within FindNode's tolerance: one element along that side lists both.
        {"one element along a side within the tolerance",
         Contour(2, 1, Corners{{{0, 0}, {1000, 0}, {1000, 5e-4}, {0, 1000}}}), nullptr},
        {"a point", Contour(1, 1, Corners{{{3, 3}, {3, 3}, {3, 3}, {3, 3}}}), "two of its corners"},
        {"five thousand on a short side", Contour("5000", "1", slanted), nullptr},
        {"the closing vertex is not used", "5 2 2\n0 0\n1 0\n1 1\n0 1\n1e309 0\n", nullptr},
    };
    for (const Case& c : cases) {
        const FishNetResult result = Run(c.layout);
        if (c.says == nullptr) {
            EXPECT_TRUE(result.ok) << c.name << ": " << result.message;
            const Mesh mesh = ParseMesh(result.text);
            EXPECT_TRUE(mesh.wellFormed) << c.name;
            continue;
        }
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(result.text.empty()) << c.name;
        EXPECT_EQ(result.message.rfind("FishNet: ", 0), 0u) << c.name << ": " << result.message;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << c.name << ": " << result.message;
    }
}

// Corners at the ends of the double range: the extent overflows, the tolerance must not.
TEST_P(Generator, CornersNearTheLargestDoublesGiveDistinctFiniteNodes) {
    for (const double edge : {1e308, 1.7976931348623157e308}) {
        const Corners corners{{{-edge, -edge}, {edge, -edge}, {edge, edge}, {-edge, edge}}};
        const Mesh mesh = MeshOf(Contour(3, 3, corners));
        ASSERT_EQ(mesh.elementCount, 9) << edge;
        EXPECT_EQ(mesh.nodeCount, 16) << edge;
        for (std::size_t i = 0; i < mesh.nodeX.size(); ++i)
            for (const std::string& v : {mesh.nodeX[i], mesh.nodeY[i]})
                EXPECT_TRUE(std::isfinite(std::stod(v))) << edge << " node " << i + 1 << ": " << v;
        for (const auto& e : mesh.elements)
            EXPECT_EQ(std::set<long>(e.begin(), e.end()).size(), 4u) << edge;
    }
}

TEST_P(Generator, MeshesTooLargeForTheAddressSpaceEndWithAMessage) {
    if (sizeof(void*) > 4)
        GTEST_SKIP() << "the memory of 1.6e9 elements may be had on a 64-bit build";
    const FishNetResult result = Run("5 40000 40000\n0 0\n1 0\n1 1\n0 1\n0 0\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, lumek::fishnet::OutOfMemoryMessage);
}

TEST_P(Generator, ElementsFollowTheCornersRotationalSense) {
    // Listed clockwise; elements keep that sense, corner 0 first.
    const Corners clockwise{{{0, 0}, {0, 4}, {4, 4}, {4, 0}}};
    const Mesh mesh = MeshOf(Contour(2, 1, clockwise));
    ASSERT_EQ(mesh.elements.size(), 2u);
    for (const auto& e : mesh.elements) {
        auto at = [&](int k) {
            return std::pair<double, double>(std::stod(mesh.nodeX[static_cast<std::size_t>(e[k] - 1)]),
                                             std::stod(mesh.nodeY[static_cast<std::size_t>(e[k] - 1)]));
        };
        double area = 0;
        for (int k = 0; k < 4; ++k)
            area += at(k).first * at((k + 1) % 4).second - at((k + 1) % 4).first * at(k).second;
        EXPECT_LT(area, 0) << "clockwise like the layout";
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, Generator,
                         ::testing::Values(Form{"Indexed", lumek::fishnet::GenerateFishNet},
                                           Form{"Plain", lumek::fishnet::GenerateFishNetPlain}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
