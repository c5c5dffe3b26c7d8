/*
 * Measures the shape of four-sided elements and gathers the worst values over a mesh.
 * MeasureMeshText reads the nodes, looks up the corners of each element, and passes them through
 * MeasureElement to MeshQuality::Add; Line prints the totals.
 */
#include "pictures/MeshQuality.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "fishnet/ElementShape.h"
#include "platform/NumberFormat.h"
#include "platform/NumberScan.h"

namespace standin {
namespace {

using lumek::fishnet::Point;

constexpr double Degrees = 180 / 3.14159265358979323846;

double Length(double x, double y) { return std::hypot(x, y); }

// Without elements there is no extreme to show, so a dash stands in its place.
std::string Measure(double value, std::int64_t elements) {
    return elements == 0 ? std::string("-") : lumek::FormatGeneral(value, 6);
}

} // namespace

ElementQuality MeasureElement(const Point (&corners)[4]) {
    ElementQuality quality;
    quality.convex = lumek::fishnet::IsConvex(corners);
    double area = 0; // twice the signed area: the element's own sense of rotation
    for (int k = 0; k < 4; ++k)
        area += corners[k].x * corners[(k + 1) % 4].y - corners[(k + 1) % 4].x * corners[k].y;
    // Makes corners count alike in both directions: the unit square sums to 2 counter-clockwise
    // and to -2 clockwise. A zero area is taken as positive.
    const double sense = area < 0 ? -1 : 1;
    double shortest = std::numeric_limits<double>::infinity(), longest = 0;
    quality.minAngle = std::numeric_limits<double>::infinity();
    quality.maxAngle = -quality.minAngle;
    quality.minScaledJacobian = quality.minAngle;
    for (int k = 0; k < 4; ++k) {
        const Point& p = corners[k];
        const Point& next = corners[(k + 1) % 4];
        const Point& previous = corners[(k + 3) % 4];
        const double ax = next.x - p.x, ay = next.y - p.y, bx = previous.x - p.x, by = previous.y - p.y;
        const double turn = sense * lumek::fishnet::CornerTurn(corners, k);
        const double a = Length(ax, ay), b = Length(bx, by);
        // Only the edge to the next corner is compared, so the four passes take each edge once.
        shortest = std::min(shortest, a);
        longest = std::max(longest, a);
        // With the absolute turn, atan2 gives 0 to 180 degrees; a negative turn marks a corner
        // that points inwards, so 90 becomes 270 there.
        const double between = std::atan2(std::fabs(turn), ax * bx + ay * by) * Degrees;
        const double angle = turn < 0 ? 360 - between : between;
        quality.minAngle = std::min(quality.minAngle, angle);
        quality.maxAngle = std::max(quality.maxAngle, angle);
        // Dividing by both lengths leaves the sine of the corner, whatever the size: a square of
        // side 2 gives 4 / 2 / 2 = 1. An edge of length zero counts as 0 instead of dividing by
        // it.
        quality.minScaledJacobian = std::min(quality.minScaledJacobian, a > 0 && b > 0 ? turn / a / b : 0.0);
    }
    quality.aspect = shortest > 0 ? longest / shortest : std::numeric_limits<double>::infinity();
    return quality;
}

void MeshQuality::Add(const ElementQuality& element) {
    // The first element sets the extremes outright, so the values they start with never mix in.
    const bool first = elements++ == 0;
    notConvex += !element.convex;
    minAngle = first ? element.minAngle : std::min(minAngle, element.minAngle);
    maxAngle = first ? element.maxAngle : std::max(maxAngle, element.maxAngle);
    maxAspect = first ? element.aspect : std::max(maxAspect, element.aspect);
    minScaledJacobian = first ? element.minScaledJacobian : std::min(minScaledJacobian, element.minScaledJacobian);
}

std::string MeshQuality::Line() const {
    return "quality: elements " + lumek::FormatInteger(elements) + ", not convex " + lumek::FormatInteger(notConvex) +
           ", min angle " + Measure(minAngle, elements) + ", max angle " + Measure(maxAngle, elements) +
           ", max aspect " + Measure(maxAspect, elements) + ", min scaled Jacobian " +
           Measure(minScaledJacobian, elements);
}

bool MeasureMeshText(std::string_view text, MeshQuality& quality) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto integer = [&](std::int64_t& value) {
        const auto scanned = lumek::ScanInteger(p, end);
        p += scanned.consumed;
        value = scanned.value;
        return scanned.ok;
    };
    auto real = [&](double& value) {
        const auto scanned = lumek::ScanReal(p, end);
        p += scanned.consumed;
        value = scanned.value;
        return scanned.ok;
    };
    auto tag = [&](char expected) {
        while (p < end && lumek::IsSpace(*p))
            ++p;
        // The character is consumed even when it does not match; that does no harm, as every
        // mismatch ends the reading.
        return p < end && *p++ == expected;
    };
    std::int64_t elementCount = 0, nodeCount = 0, zero = 0, number = 0;
    // The last two header numbers must be present but are not used. A node takes at least one
    // character, so a node count above the text's length is refused before memory is reserved for
    // it. The element count needs no such bound: nothing is sized by it, and the loop stops at the
    // first missing element.
    if (!integer(elementCount) || !integer(nodeCount) || !integer(zero) || !integer(zero) || elementCount < 0 ||
        nodeCount < 0 || nodeCount > static_cast<std::int64_t>(text.size()))
        return false;
    std::vector<Point> nodes(static_cast<std::size_t>(nodeCount));
    // The number written after the tag is read and ignored; a node's place in the text is what
    // elements refer to.
    for (Point& node : nodes)
        if (!tag('N') || !integer(number) || !real(node.x) || !real(node.y))
            return false;
    for (std::int64_t e = 0; e < elementCount; ++e) {
        Point corners[4];
        if (!tag('E') || !integer(number))
            return false;
        for (Point& corner : corners) {
            std::int64_t node = 0;
            // Node numbers start at 1, so 1 means nodes[0] and 0 is refused.
            if (!integer(node) || node < 1 || node > nodeCount)
                return false;
            corner = nodes[static_cast<std::size_t>(node - 1)];
        }
        // Elements are added as they are read, so after a false result quality still holds those
        // before the faulty one.
        quality.Add(MeasureElement(corners));
    }
    return true;
}

} // namespace standin
