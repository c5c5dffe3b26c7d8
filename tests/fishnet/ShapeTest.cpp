// Elements that are not convex, told after the mesh: on a table of layouts, against counts made
// here from the mesh text in exact integer arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fishnet/ElementShape.h"
#include "fishnet/FishNet.h"
#include "fishnet/LayoutText.h"
#include "support/FishNetPlain.h"

namespace {

using namespace fishnet_test;
using lumek::fishnet::FishNetResult;

// A written coordinate of at most two decimals, in hundredths.
long long Hundredths(const std::string& text) {
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    const std::size_t point = digits.find('.');
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    EXPECT_LE(fraction.size(), 2u) << text;
    fraction.resize(2, '0');
    const long long value = std::atoll(digits.substr(0, point).c_str()) * 100 + std::atoll(fraction.c_str());
    return negative ? -value : value;
}

struct Count {
    long notConvex = 0, first = 0;
    lumek::fishnet::Point centre;
};

// An element is not convex where the turns at its corners, (next - corner) x (previous - corner),
// are not all of one sign, or one is zero.
Count CountNotConvex(const Mesh& mesh) {
    Count count;
    for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
        long long x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            const std::size_t node = static_cast<std::size_t>(mesh.elements[e][k] - 1);
            x[k] = Hundredths(mesh.nodeX[node]);
            y[k] = Hundredths(mesh.nodeY[node]);
        }
        int positive = 0, negative = 0;
        for (int k = 0; k < 4; ++k) {
            const int next = (k + 1) % 4, previous = (k + 3) % 4;
            const long long turn = (x[next] - x[k]) * (y[previous] - y[k]) - (y[next] - y[k]) * (x[previous] - x[k]);
            positive += turn > 0;
            negative += turn < 0;
        }
        if (positive == 4 || negative == 4)
            continue;
        if (++count.notConvex == 1) {
            count.first = static_cast<long>(e + 1);
            count.centre = {static_cast<double>(x[0] + x[1] + x[2] + x[3]) / 400,
                            static_cast<double>(y[0] + y[1] + y[2] + y[3]) / 400};
        }
    }
    return count;
}

struct ShapeCase {
    const char* name;
    int elementsX, elementsY;
    Corners corners;
    bool convex; // what the layout is meant to show: every element convex, or some not
};

// Corners in whole numbers and counts that divide them into hundredths: the nodes are written
// exactly, so that the counts here are exact.
const ShapeCase ShapeCases[] = {
    {"convex", 10, 10, {{{0, 0}, {100, 0}, {80, 60}, {10, 50}}}, true},
    {"convex, listed clockwise", 10, 10, {{{0, 0}, {10, 50}, {80, 60}, {100, 0}}}, true},
    {"a dart", 10, 10, {{{0, 0}, {100, 0}, {20, 20}, {0, 100}}}, false},
    {"a narrower dart", 4, 5, {{{0, 0}, {100, 0}, {10, 10}, {0, 100}}}, false},
    {"corners out of order", 5, 5, {{{0, 0}, {100, 0}, {0, 100}, {100, 100}}}, false},
    {"a triangle drawn as a quadrilateral", 10, 10, {{{0, 0}, {100, 0}, {100, 100}, {50, 50}}}, false},
    {"a long thin strip", 100, 2, {{{0, 0}, {1000, 0}, {1000, 2}, {0, 2}}}, true},
    {"a long thin strip, slanted", 50, 1, {{{0, 0}, {1000, 500}, {1000, 502}, {0, 2}}}, true},
};

class Shapes : public ::testing::TestWithParam<FishNetResult (*)(const char*, std::size_t)> {};

TEST_P(Shapes, ElementsThatAreNotConvexAreCountedAndTheFirstIsShown) {
    for (const ShapeCase& c : ShapeCases) {
        const std::string layout = Contour(c.elementsX, c.elementsY, c.corners);
        const FishNetResult result = GetParam()(layout.c_str(), layout.size());
        ASSERT_TRUE(result.ok) << c.name << ": " << result.message;
        const Mesh mesh = ParseMesh(result.text);
        ASSERT_TRUE(mesh.wellFormed) << c.name;
        const Count count = CountNotConvex(mesh);
        EXPECT_EQ(count.notConvex == 0, c.convex) << c.name << ": " << count.notConvex << " not convex";
        if (count.notConvex == 0) {
            EXPECT_EQ(result.warning, "") << c.name;
            continue;
        }
        EXPECT_EQ(result.warning, lumek::fishnet::NotConvexMessage(count.notConvex, mesh.elementCount, count.first,
                                                                     count.centre))
            << c.name;
        EXPECT_EQ(std::count(result.warning.begin(), result.warning.end(), '\n'), 1) << "two lines";
    }
}

TEST_P(Shapes, TheDartOfTenByTenHasFifteenElementsThatAreNotConvex) {
    const std::string layout = Contour(10, 10, Corners{{{0, 0}, {100, 0}, {20, 20}, {0, 100}}});
    const FishNetResult result = GetParam()(layout.c_str(), layout.size());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.warning.rfind("FishNet: 15 of 100 elements are not convex; the first is element ", 0), 0u)
        << result.warning;
}

// The message names the element and the coordinates as the host has them: the centre of the
// written corners.
TEST_P(Shapes, TheMessageTellsTheElementNumberAndCentre) {
    // One row of three: the middle element folds over its neighbours.
    const std::string layout = Contour(1, 1, Square(0, 0, 10)) +
                               Contour(1, 1, Corners{{{10, 0}, {20, 0}, {12, 5}, {20, 10}}});
    const FishNetResult result = GetParam()(layout.c_str(), layout.size());
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.warning, "FishNet: 1 of 2 elements is not convex; the first is element 2, centred at (15.5, 3.75).\n"
                              "The mesh is the layout's as drawn: check that every quadrilateral of the layout is "
                              "convex, with its corners in order around it.");
}

// Corners out of order with an even count fold the grid's middle row onto one point: its
// elements would list nodes twice, and the mesh is refused instead.
TEST_P(Shapes, CornersOutOfOrderWithAnEvenCountAreRefused) {
    const std::string layout = Contour(4, 4, Corners{{{0, 0}, {100, 0}, {0, 100}, {100, 100}}});
    const FishNetResult result = GetParam()(layout.c_str(), layout.size());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("two of its corners"), std::string::npos) << result.message;
    EXPECT_EQ(result.warning, "");
}

INSTANTIATE_TEST_SUITE_P(Forms, Shapes,
                         ::testing::Values(lumek::fishnet::GenerateFishNet, lumek::fishnet::GenerateFishNetPlain),
                         [](const auto& info) { return std::string(info.index == 0 ? "Indexed" : "Plain"); });

// Corners on one line, within the rounding of their coordinates, turn by 0; corners that turn by
// far less than the coordinates' magnitude still turn.
TEST(CornerTurn, ZeroWithinTheRoundingOfTheCoordinates) {
    using lumek::fishnet::Point;
    const Point onALine[4] = {{0.1, 0.1}, {0.3, 0.3}, {0.7, 0.7000000000000001}, {0, 1}};
    EXPECT_EQ(lumek::fishnet::CornerTurn(onALine, 1), 0.0);
    EXPECT_FALSE(lumek::fishnet::IsConvex(onALine));
    const Point farAway[4] = {{1e6, 1e6}, {1e6 + 1, 1e6}, {1e6 + 1, 1e6 + 1e-3}, {1e6, 1e6 + 1e-3}};
    EXPECT_TRUE(lumek::fishnet::IsConvex(farAway));
    const Point clockwise[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_TRUE(lumek::fishnet::IsConvex(clockwise));
    EXPECT_LT(lumek::fishnet::CornerTurn(clockwise, 0), 0);
}

} // namespace
