// The plain form of the generator: linear scans, every side against every side, recursive walks.
#include "fishnet/FishNet.h"
#include "fishnet/MeshSteps.h"

namespace lumek::fishnet {
namespace {

// Follows a strip from quadrilateral to quadrilateral, entering by one side and leaving by the
// opposite one. The walk ends at a side without a neighbour or at a count that is already fixed.
struct ReferenceWalk {
    std::vector<LayoutQuad>& quads;
    // A walk that ends visits every (quadrilateral, side) at most once, so one that goes deeper
    // than there are sides never ends.
    std::size_t depthLimit = 4 * quads.size() + 1;

    double StripMaximum(std::int32_t q, int side) { return StripMaximum(q, side, 0); }
    void StripAssign(std::int32_t q, int side, double value) { StripAssign(q, side, value, 0); }

    double StripMaximum(std::int32_t q, int side, std::size_t depth) {
        const std::int32_t r = quads[static_cast<std::size_t>(q)].neighbours[side];
        if (r < 0)
            return 0;
        // With 2 quadrilaterals the limit is 9, so depths 0 to 9 pass and depth 10 throws.
        // RunGenerator turns the exception into a message.
        if (depth > depthLimit)
            throw StripWalkError{};
        const LayoutQuad& neighbour = quads[static_cast<std::size_t>(r)];
        const int entry = quads[static_cast<std::size_t>(q)].neighbourSides[side];
        // The slot is worked out from the neighbour's own steepest side, so one strip may use
        // count 0 in one quadrilateral and count 1 in the next.
        const int slot = CountSlot(neighbour, entry);
        if (neighbour.fixed[slot])
            return 0;
        // Entering by side 3 means leaving by side 1. Fractions are dropped at each step, so a
        // count of 3.9 with 2 further on gives 3.
        return TruncatedMaximum(neighbour.counts[slot], StripMaximum(r, (entry + 2) % 4, depth + 1));
    }

    void StripAssign(std::int32_t q, int side, double value, std::size_t depth) {
        const std::int32_t r = quads[static_cast<std::size_t>(q)].neighbours[side];
        if (r < 0)
            return;
        if (depth > depthLimit)
            throw StripWalkError{};
        LayoutQuad& neighbour = quads[static_cast<std::size_t>(r)];
        const int entry = quads[static_cast<std::size_t>(q)].neighbourSides[side];
        const int slot = CountSlot(neighbour, entry);
        if (neighbour.fixed[slot])
            return;
        // The recursion comes before the writes, so counts are set from the far end back, and a
        // walk that throws has changed nothing.
        StripAssign(r, (entry + 2) % 4, value, depth + 1);
        neighbour.counts[slot] = value;
        neighbour.fixed[slot] = true;
    }
};

// The static functions and the NodeFinder that RunGenerator asks of a form, done by plain search.
struct ReferenceForm {
    static std::int32_t FindCorner(const std::vector<MeshNode>& nodes, const Point& corner) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (CornerMatches(nodes[i], corner))
                return static_cast<std::int32_t>(i);
        return -1;
    }

    static void NumberCorners(std::vector<LayoutQuad>& quads, std::vector<MeshNode>& nodes) {
        for (LayoutQuad& quad : quads) {
            for (int c = 0; c < 4; ++c) {
                std::int32_t node = FindCorner(nodes, quad.corners[c]);
                if (node < 0) {
                    node = static_cast<std::int32_t>(nodes.size());
                    // The node keeps the coordinates of the first corner that made it. Later
                    // corners within the tolerance take over its number, while their
                    // quadrilaterals keep their own coordinates for interpolation.
                    nodes.push_back(quad.corners[c]);
                }
                quad.cornerNodes[c] = node;
            }
        }
    }

    static void LinkNeighbours(std::vector<LayoutQuad>& quads) {
        for (std::size_t q = 0; q < quads.size(); ++q) {
            for (int k = 0; k < 4; ++k) {
                // Already linked from the other side, since a match below fills in both
                // quadrilaterals.
                if (quads[q].neighbours[k] != -1)
                    continue;
                const std::int32_t a = quads[q].cornerNodes[k];
                const std::int32_t b = quads[q].cornerNodes[(k + 1) % 4];
                bool linked = false;
                for (std::size_t r = 0; r < quads.size() && !linked; ++r) {
                    for (int j = 0; j < 4 && !linked; ++j) {
                        // A neighbour runs along the shared side in the opposite direction: a side
                        // from node 4 to node 7 matches one from 7 to 4. The search stops at the
                        // first match in layout order.
                        if (quads[r].cornerNodes[j] != b || quads[r].cornerNodes[(j + 1) % 4] != a)
                            continue;
                        quads[q].neighbours[k] = static_cast<std::int32_t>(r);
                        // The side number is kept with the neighbour because a walk needs it to
                        // know where it enters and which side lies opposite.
                        quads[q].neighbourSides[k] = j;
                        quads[r].neighbours[j] = static_cast<std::int32_t>(q);
                        quads[r].neighbourSides[j] = k;
                        linked = true;
                    }
                }
            }
        }
    }

    static void Harmonise(std::vector<LayoutQuad>& quads) { HarmoniseCountsReference(quads); }

    struct NodeFinder {
        NodeFinder(const std::vector<LayoutQuad>&, const std::vector<MeshNode>& nodes) : nodes(nodes) {}
        std::int32_t Find(const Point& p, double tolX, double tolY) const {
            return FirstMatchingNode(nodes, p, tolX, tolY);
        }
        // Nothing to record: the finder refers to the live node list, so the next scan sees the
        // new node by itself.
        void Added(std::int32_t) {}
        const std::vector<MeshNode>& nodes;
    };
};

} // namespace

std::int32_t FirstMatchingNode(const std::vector<MeshNode>& nodes, const Point& p, double tolX, double tolY) {
    // Where several nodes lie within the tolerances, the lowest number wins.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (NodeMatches(nodes[i], p, tolX, tolY))
            return static_cast<std::int32_t>(i);
    return -1;
}

void HarmoniseCountsReference(std::vector<LayoutQuad>& quads) {
    // The depth limit is set here from the number of quadrilaterals, which harmonising does not
    // change.
    ReferenceWalk walk{quads};
    HarmoniseWith(quads, walk);
}

FishNetResult GenerateFishNetReference(const char* contourText, std::size_t length) {
    return RunGenerator<ReferenceForm>(contourText, length);
}

} // namespace lumek::fishnet
