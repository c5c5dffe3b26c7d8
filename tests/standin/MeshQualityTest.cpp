// The quality of a mesh as the stand-in host measures it, and the picture's colours.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "pictures/MeshQuality.h"
#include "pictures/Pictures.h"

namespace {

using lumek::fishnet::Point;

// One quadrilateral with the measures expected of it. The corners are listed in order around the
// element, angles are in degrees, and the aspect is the longest side over the shortest.
struct ElementCase {
    const char* name;
    Point corners[4];
    bool convex;
    double minAngle, maxAngle, aspect, minScaledJacobian;
};

const double Infinite = std::numeric_limits<double>::infinity();
const double Degrees = 180 / 3.14159265358979323846;

// The clockwise square shows that the direction of listing does not change the result. A corner of
// exactly 180 degrees already counts as not convex, with a scaled Jacobian of 0. Where two corners
// coincide the shortest side is 0, so the aspect is infinite, and the smallest angle and the
// scaled Jacobian are 0.
const ElementCase ElementCases[] = {
    {"a unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 90, 90, 1, 1},
    {"a square listed clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 90, 90, 1, 1},
    {"a rectangle 4 by 1", {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, true, 90, 90, 4, 1},
    // Corners at 45 and 135 degrees; sides 1 and sqrt 2; sin 45 = 0.707107.
    {"a parallelogram", {{0, 0}, {1, 0}, {2, 1}, {1, 1}}, true, 45, 135, std::sqrt(2.0), std::sqrt(0.5)},
    // (1, 1) turns back between sides (-1, 3) and (3, -1): -8 over 10, at 180 + atan(4 / 3) degrees;
    // at (4, 0) and (0, 4), atan(1 / 3).
    {"a dart", {{0, 0}, {4, 0}, {1, 1}, {0, 4}}, false, std::atan(1.0 / 3) * Degrees, 180 + std::atan(4.0 / 3) * Degrees,
     4 / std::sqrt(10.0), -0.8},
    {"a corner on a straight line", {{0, 0}, {2, 0}, {2, 2}, {1, 1}}, false, 45, 180, 2 / std::sqrt(2.0), 0},
    {"a side of length 0", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, false, 0, 90, Infinite, 0},
};

TEST(ElementQuality, AnglesAspectAndScaledJacobianOfEachCorner) {
    for (const ElementCase& c : ElementCases) {
        const standin::ElementQuality q = standin::MeasureElement(c.corners);
        EXPECT_EQ(q.convex, c.convex) << c.name;
        EXPECT_NEAR(q.minAngle, c.minAngle, 1e-9) << c.name;
        EXPECT_NEAR(q.maxAngle, c.maxAngle, 1e-9) << c.name;
        // Infinity needs its own branch: the difference of two infinities is NaN, which would fail
        // any EXPECT_NEAR.
        if (std::isinf(c.aspect))
            EXPECT_TRUE(std::isinf(q.aspect)) << c.name;
        else
            EXPECT_NEAR(q.aspect, c.aspect, 1e-12) << c.name;
        EXPECT_NEAR(q.minScaledJacobian, c.minScaledJacobian, 1e-12) << c.name;
    }
}

TEST(MeshQuality, OneLineOverEveryElementOfTheText) {
    // A unit square and the dart above, moved by (2, 0).
    const std::string text = "2 8 0 0\nN 1 0 0\nN 2 1 0\nN 3 1 1\nN 4 0 1\nN 5 2 0\nN 6 6 0\nN 7 3 1\nN 8 2 4\n"
                             "E 1 1 2 3 4\nE 2 5 6 7 8\n";
    // The expected line takes its smallest angle, largest angle, aspect and Jacobian from the
    // dart, as the square is better in each. It shows six significant digits: 180 + 53.1301
    // degrees prints as 233.13, and 4 / sqrt 10 as 1.26491.
    standin::MeshQuality quality;
    ASSERT_TRUE(standin::MeasureMeshText(text, quality));
    EXPECT_EQ(quality.elements, 2);
    EXPECT_EQ(quality.notConvex, 1);
    EXPECT_EQ(quality.Line(), "quality: elements 2, not convex 1, min angle 18.4349, max angle 233.13, "
                              "max aspect 1.26491, min scaled Jacobian -0.8");
    standin::MeshQuality none;
    // A mesh without elements is still a valid mesh; it has no extremes to show, so dashes stand
    // in their place.
    ASSERT_TRUE(standin::MeasureMeshText("0 0 0 0\n", none));
    EXPECT_EQ(none.Line(), "quality: elements 0, not convex 0, min angle -, max angle -, max aspect -, "
                           "min scaled Jacobian -");
}

TEST(MeshQuality, TextsThatAreNotMeshesAreRefused) {
    // In order: no text at all, a header that promises more nodes and an element than follow, a
    // corner naming node 3 of two, an element with three corners, and text that is not a number.
    for (const char* text : {"", "1 4 0 0\nN 1 0 0\n", "1 2 0 0\nN 1 0 0\nN 2 1 0\nE 1 1 2 3 1\n",
                             "1 2 0 0\nN 1 0 0\nN 2 1 0\nE 1 1 2 2\n", "x"}) {
        standin::MeshQuality quality;
        EXPECT_FALSE(standin::MeasureMeshText(text, quality)) << text;
    }
}

// The part of an SVG inside <g class="name"> ... </g>.
std::string Group(const std::string& svg, const std::string& name) {
    // The search leaves the tag open so that further attributes may follow the class. The cut is
    // at the first closing tag, so a group holding nested groups would come back short. A missing
    // group gives an empty string, in which later searches find nothing.
    const std::size_t start = svg.find("<g class=\"" + name + "\"");
    return start == std::string::npos ? std::string() : svg.substr(start, svg.find("</g>", start) - start);
}

TEST(MeshSvg, ColoursElementsByScaledJacobianAndThoseNotConvexApart) {
    const auto mesh = standin::ParseMeshText("2 8 0 0\nN 1 0 0\nN 2 1 0\nN 3 1 1\nN 4 0 1\nN 5 2 0\nN 6 6 0\n"
                                             "N 7 3 1\nN 8 2 4\nE 1 1 2 3 4\nE 2 5 6 7 8\n");
    ASSERT_TRUE(mesh.ok);
    const std::string svg = standin::MeshSvg(mesh, {});
    const std::string elements = Group(svg, "elements");
    // Splits the group at its second polygon, so that each colour is looked for in its own
    // element. With no polygon at all the inner search gives npos, plus 1 wraps to 0, and the
    // outer search gives npos too, which the next line catches.
    const std::size_t second = elements.find("<polygon", elements.find("<polygon") + 1);
    ASSERT_NE(second, std::string::npos);
    // The square has the best possible value, 1, and takes the colour of that end of the scale;
    // the dart takes a colour of its own instead of the one for -0.8.
    EXPECT_NE(elements.substr(0, second).find("fill=\"rgb(142,144,197)\""), std::string::npos) << "a square: 1";
    EXPECT_NE(elements.substr(second).find("fill=\"rgb(230,0,230)\""), std::string::npos) << "not convex";
    const std::string legend = Group(svg, "legend");
    EXPECT_NE(legend.find("scaled Jacobian"), std::string::npos);
    EXPECT_NE(legend.find("not convex"), std::string::npos);
    EXPECT_NE(svg.find("2 elements, 8 nodes, 1 not convex"), std::string::npos);
}

} // namespace
