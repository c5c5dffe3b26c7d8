// The order of the generator's steps, shared by its two forms; each form supplies its own means
// for the corners, the shared sides, the strips and the nodes.
#pragma once

#include <new>
#include <stdexcept>
#include <vector>

#include "fishnet/FishNet.h"
#include "fishnet/Layout.h"

namespace lumek::fishnet {

// The first node within the tolerances, by a scan of the whole list; -1 when there is none.
std::int32_t FirstMatchingNode(const std::vector<MeshNode>& nodes, const Point& p, double tolX, double tolY);

template <class Finder>
void GenerateNodesAndElements(const std::vector<LayoutQuad>& quads, std::vector<MeshNode>& nodes,
                              std::vector<MeshElement>& elements, Finder& finder) {
    std::vector<std::int32_t> slots;
    for (const LayoutQuad& quad : quads) {
        const QuadGrid grid = GridOf(quad);
        const std::int64_t n = grid.columns;
        const std::int64_t m = grid.rows;
        const std::int64_t width = n + 1;
        slots.assign(static_cast<std::size_t>((m + 1) * width), -1);
        slots[0] = quad.cornerNodes[0];
        slots[static_cast<std::size_t>(n)] = quad.cornerNodes[1];
        slots[static_cast<std::size_t>(m * width + n)] = quad.cornerNodes[2];
        slots[static_cast<std::size_t>(m * width)] = quad.cornerNodes[3];
        for (std::int64_t i = 0; i <= m; ++i) {
            for (std::int64_t j = 0; j <= n; ++j) {
                std::int32_t& slot = slots[static_cast<std::size_t>(i * width + j)];
                if (slot != -1)
                    continue;
                const Point p = Interpolate(quad, i, j, m, n);
                std::int32_t node = finder.Find(p, grid.tolX, grid.tolY);
                if (node < 0) {
                    node = static_cast<std::int32_t>(nodes.size());
                    nodes.push_back(p);
                    finder.Added(node);
                }
                slot = node;
            }
        }
        for (std::int64_t i = 0; i < m; ++i) {
            const std::int32_t* row = &slots[static_cast<std::size_t>(i * width)];
            const std::int32_t* next = row + width;
            for (std::int64_t j = 0; j < n; ++j)
                elements.push_back({{row[j], row[j + 1], next[j + 1], next[j]}});
        }
    }
}

// Harmonisation along the strips; Walks supplies StripMaximum(q, side) and StripAssign(q, side, value).
template <class Walks> void HarmoniseWith(std::vector<LayoutQuad>& quads, Walks& walks) {
    for (std::size_t q = 0; q < quads.size(); ++q) {
        for (int first = 0; first < 2; ++first) {
            const int second = first + 2;
            const int slot = CountSlot(quads[q], first);
            if (quads[q].fixed[slot])
                continue;
            quads[q].fixed[slot] = true;
            const std::int32_t self = static_cast<std::int32_t>(q);
            const double h = walks.StripMaximum(self, first);
            const double l = walks.StripMaximum(self, second);
            const double value = TruncatedMaximum(h, l, quads[q].counts[slot]);
            quads[q].counts[slot] = value;
            walks.StripAssign(self, first, value);
            walks.StripAssign(self, second, value);
        }
    }
}

// Form supplies NumberCorners(quads, nodes), LinkNeighbours(quads), Harmonise(quads) and a
// NodeFinder(quads, nodes) with Find(p, tolX, tolY) and Added(node).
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
        // The largest pieces of memory first, so that a mesh too large for them ends here.
        const std::int64_t nodeBound = NodeBound(quads, nodes.size());
        const std::int64_t elementCount = ElementCount(quads);
        std::string text;
        text.reserve(MeshTextSize(nodeBound, elementCount));
        nodes.reserve(static_cast<std::size_t>(nodeBound));
        std::vector<MeshElement> elements;
        elements.reserve(static_cast<std::size_t>(elementCount));
        typename Form::NodeFinder finder(quads, nodes);
        GenerateNodesAndElements(quads, nodes, elements, finder);
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const int corner = RepeatedCorner(elements[e]);
            if (corner >= 0) {
                result.message = RepeatedNodeMessage(static_cast<std::int64_t>(e + 1),
                                                     nodes[static_cast<std::size_t>(elements[e].nodes[corner])]);
                return result;
            }
        }
        WriteMeshText(nodes, elements, text);
        result.text = std::move(text);
        result.ok = true;
    } catch (const std::bad_alloc&) {
        result = FishNetResult{false, {}, OutOfMemoryMessage};
    } catch (const std::length_error&) {
        result = FishNetResult{false, {}, OutOfMemoryMessage};
    } catch (const StripWalkError&) {
        result = FishNetResult{false, {}, "FishNet: a strip of the layout does not end; no mesh was made."};
    }
    return result;
}

} // namespace lumek::fishnet
