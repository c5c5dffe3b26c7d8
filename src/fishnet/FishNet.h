// The FishNet mesh generator: from the contour text of the layout layer to the mesh text.
//
// GenerateFishNet finds corners, nodes and shared sides through indices that return the first match
// in list order and walks the strips iteratively, stopping a walk that comes back to where it has
// been. Its plain form (tests/support/FishNetPlain.h, never linked into the plug-in) scans the
// lists, compares every side with every side and walks the strips recursively, and gives the same
// text byte for byte.
#pragma once

#include <cstddef>
#include <vector>

#include "fishnet/Layout.h"

namespace lumek::fishnet {

FishNetResult GenerateFishNet(const char* contourText, std::size_t length);

// The harmonisation step alone, on quadrilaterals whose neighbours are already linked.
void HarmoniseCounts(std::vector<LayoutQuad>& quads);

} // namespace lumek::fishnet
