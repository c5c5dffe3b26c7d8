#include "fishnet/ElementShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/NumberFormat.h"

namespace lumek::fishnet {

namespace {

double Magnitude(const Point (&corners)[4]) {
    double m = 0;
    for (const Point& p : corners)
        m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
    return m;
}

// magnitude: the largest magnitude M of the element's coordinates.
double Turn(const Point (&corners)[4], int k, double magnitude) {
    const Point& p = corners[k];
    const Point& next = corners[(k + 1) % 4];
    const Point& previous = corners[(k + 3) % 4];
    const double ax = next.x - p.x, ay = next.y - p.y;
    const double bx = previous.x - p.x, by = previous.y - p.y;
    const double turn = ax * by - ay * bx;
    // Coordinates rounded by half a unit in the last place of M move the sides' components by up
    // to 1.5 units of M, and the products add their own rounding: within 8 units of M times the
    // sum of the components' magnitudes, the turn may be an exact 0.
    const double noise = 8 * std::numeric_limits<double>::epsilon() * magnitude *
                         (std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by));
    return std::fabs(turn) <= noise ? 0.0 : turn;
}

} // namespace

double CornerTurn(const Point (&corners)[4], int k) { return Turn(corners, k, Magnitude(corners)); }

bool IsConvex(const Point (&corners)[4]) {
    const double magnitude = Magnitude(corners);
    int positive = 0, negative = 0;
    for (int k = 0; k < 4; ++k) {
        const double turn = Turn(corners, k, magnitude);
        positive += turn > 0;
        negative += turn < 0;
    }
    return positive == 4 || negative == 4;
}

Point Centre(const Point (&corners)[4]) {
    return {0.25 * corners[0].x + 0.25 * corners[1].x + 0.25 * corners[2].x + 0.25 * corners[3].x,
            0.25 * corners[0].y + 0.25 * corners[1].y + 0.25 * corners[2].y + 0.25 * corners[3].y};
}

std::string NotConvexMessage(std::int64_t notConvex, std::int64_t elements, std::int64_t first, const Point& centre) {
    return "FishNet: " + FormatInteger(notConvex) + " of " + FormatInteger(elements) +
           (notConvex == 1 ? " elements is" : " elements are") + " not convex; the first is element " +
           FormatInteger(first) + ", centred at (" +
           FormatGeneral(centre.x, 6) + ", " + FormatGeneral(centre.y, 6) +
           ").\nThe mesh is the layout's as drawn: check that every quadrilateral of the layout is convex, "
           "with its corners in order around it.";
}

} // namespace lumek::fishnet
