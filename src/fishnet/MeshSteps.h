// The order of the generator's steps, shared by its two forms; each form supplies its own means
// for the corners, the shared sides, the strips, the nodes and the elements.
#pragma once

#include <new>
#include <stdexcept>
#include <vector>

#include "fishnet/FishNet.h"
#include "fishnet/Layout.h"

namespace lumek::fishnet {

// The first node within the tolerances, by a scan of the whole list; -1 when there is none.
std::int32_t FirstMatchingNode(const std::vector<MeshNode>& nodes, const Point& p, double tolX, double tolY);

// Harmonisation along the strips; Walks supplies StripMaximum(q, side) and StripAssign(q, side, value).
template <class Walks> void HarmoniseWith(std::vector<LayoutQuad>& quads, Walks& walks) {
    for (std::size_t q = 0; q < quads.size(); ++q) {
        for (int first = 0; first < 2; ++first) {
            const int second = first + 2;
            // Sides 0 and 1 differ in parity, so the two passes reach both counts, whichever side
            // is the steepest.
            const int slot = CountSlot(quads[q], first);
            if (quads[q].fixed[slot])
                continue;
            // Marked before the walks, because they stop at a fixed count: a strip that closes on
            // itself ends when it comes back here.
            quads[q].fixed[slot] = true;
            const std::int32_t self = static_cast<std::int32_t>(q);
            // Both maxima are taken before anything is assigned, since StripAssign fixes the
            // counts it passes and a fixed count adds nothing to a maximum.
            const double h = walks.StripMaximum(self, first);
            const double l = walks.StripMaximum(self, second);
            // With 4 and 0 from the walks and an own count of 2.7 the strip gets 4; with 0 from
            // both it gets 2.
            const double value = TruncatedMaximum(h, l, quads[q].counts[slot]);
            quads[q].counts[slot] = value;
            walks.StripAssign(self, first, value);
            walks.StripAssign(self, second, value);
        }
    }
}

// Form supplies NumberCorners(quads, nodes), LinkNeighbours(quads), Harmonise(quads) and
// MakeMesh(quads, nodes, result), which makes the nodes and elements and either sets the text
// (and a warning for elements that are not convex) or the message that refuses the mesh.
template <class Form> FishNetResult RunGenerator(const char* contourText, std::size_t length) {
    FishNetResult result;
    try {
        std::vector<LayoutQuad> quads = ReadLayout(contourText, length);
        result.message = NonFiniteCountMessage(quads);
        if (result.message.empty())
            result.message = NonFiniteCornerMessage(quads);
        if (!result.message.empty())
            return result;
        std::vector<MeshNode> nodes;
        Form::NumberCorners(quads, nodes);
        Form::LinkNeighbours(quads);
        Form::Harmonise(quads);
        result.message = MeshSizeMessage(quads);
        if (result.message.empty())
            result.message = ElementSizeMessage(quads);
        if (!result.message.empty())
            return result;
        Form::MakeMesh(quads, nodes, result);
        result.ok = result.message.empty();
    } catch (const std::bad_alloc&) {
        result = FishNetResult{false, {}, OutOfMemoryMessage, {}};
    } catch (const std::length_error&) {
        result = FishNetResult{false, {}, OutOfMemoryMessage, {}};
    }
    return result;
}

} // namespace lumek::fishnet
