// The shape of a mesh element: whether it is convex, as a finite-element model needs it.
#pragma once

#include <cstdint>
#include <string>

#include "fishnet/Layout.h"

namespace lumek::fishnet {

// The turn at corner k of an element listed corner by corner: twice the signed area of the
// triangle of the corner and its two neighbours, (next - corner) x (previous - corner); positive
// where the corners run counter-clockwise. 0 where it lies within what the rounding of the
// element's coordinates can make of an exact zero, so that corners on one line count as such.
double CornerTurn(const Point (&corners)[4], int k);

// Convex: the turns at the four corners are of one sign, none 0.
bool IsConvex(const Point (&corners)[4]);

// The mean of the four corners.
Point Centre(const Point (&corners)[4]);

// The two lines that tell the user of elements that are not convex (number from 1, centre: the
// mean of its corners).
std::string NotConvexMessage(std::int64_t notConvex, std::int64_t elements, std::int64_t first, const Point& centre);

} // namespace lumek::fishnet
