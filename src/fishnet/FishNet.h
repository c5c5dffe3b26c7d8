// The FishNet mesh generator: from the contour text of the layout layer to the mesh text.
//
// Two forms give the same text byte for byte. GenerateFishNet, used by the command, finds corners,
// nodes and shared sides through indices that return the first match in list order and walks the
// strips iteratively, stopping a walk that comes back to where it has been. The plain form scans
// the lists, compares every side with every side and walks the strips recursively; it is kept as
// the reference of the fast one.
#pragma once

#include <cstddef>
#include <vector>

#include "fishnet/Layout.h"

namespace lumek::fishnet {

FishNetResult GenerateFishNet(const char* contourText, std::size_t length);
FishNetResult GenerateFishNetReference(const char* contourText, std::size_t length);

// The harmonisation step alone, on quadrilaterals whose neighbours are already linked.
void HarmoniseCounts(std::vector<LayoutQuad>& quads);
// Throws StripWalkError where a recursive walk would never end.
void HarmoniseCountsReference(std::vector<LayoutQuad>& quads);

struct StripWalkError {};

} // namespace lumek::fishnet
