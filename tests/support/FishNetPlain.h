// The plain form of the FishNet generator, which the fast one (fishnet/FishNet.h) is proven
// against: linear scans, every side against every side, recursive walks of the strips.
#pragma once

#include <cstddef>
#include <vector>

#include "fishnet/Layout.h"

namespace lumek::fishnet {

// The same text as GenerateFishNet byte for byte, and the same refusals, except that a strip whose
// recursive walk would never end refuses the mesh.
FishNetResult GenerateFishNetPlain(const char* contourText, std::size_t length);

// Harmonisation by recursive walks; throws StripWalkError where a walk would never end.
void HarmoniseCountsPlain(std::vector<LayoutQuad>& quads);

struct StripWalkError {};

} // namespace lumek::fishnet
