// The plain form of the generator: linear scans, every side against every side, recursive walks,
// the nodes and elements in lists that are written out afterwards, as one text, and read back for
// their shapes.
#include "support/FishNetPlain.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "fishnet/ElementShape.h"
#include "fishnet/MeshSteps.h"
#include "platform/NumberScan.h"

namespace lumek::fishnet {
namespace {

// Numbers the grid points of each quadrilateral row by row, then joins them into elements. The
// finder must search the same nodes list that is appended to here: that is how a point on a side
// shared with an earlier quadrilateral gets the node already made for it instead of a second one.
template <class Finder>
void GenerateNodesAndElements(const std::vector<LayoutQuad>& quads, std::vector<MeshNode>& nodes,
                              std::vector<MeshElement>& elements, Finder& finder) {
    std::vector<std::int32_t> slots;
    for (const LayoutQuad& quad : quads) {
        const QuadGrid grid = GridOf(quad);
        const std::int64_t n = grid.columns;
        const std::int64_t m = grid.rows;
        const std::int64_t width = n + 1;
        // One slot for each grid point, -1 while it has no node. With 3 columns and 2 rows the
        // width is 4, there are 12 slots, and the corners 0 to 3 lie in slots 0, 3, 11 and 8.
        slots.assign(static_cast<std::size_t>((m + 1) * width), -1);
        slots[0] = quad.cornerNodes[0];
        slots[static_cast<std::size_t>(n)] = quad.cornerNodes[1];
        slots[static_cast<std::size_t>(m * width + n)] = quad.cornerNodes[2];
        slots[static_cast<std::size_t>(m * width)] = quad.cornerNodes[3];
        for (std::int64_t i = 0; i <= m; ++i) {
            for (std::int64_t j = 0; j <= n; ++j) {
                std::int32_t& slot = slots[static_cast<std::size_t>(i * width + j)];
                // The corners keep the nodes they were given before, without interpolation or a
                // search by tolerance.
                if (slot != -1)
                    continue;
                const Point p = Interpolate(quad, i, j, m, n);
                std::int32_t node = finder.Find(p, grid.tolX, grid.tolY);
                if (node < 0) {
                    node = static_cast<std::int32_t>(nodes.size());
                    nodes.push_back(p);
                }
                slot = node;
            }
        }
        for (std::int64_t i = 0; i < m; ++i) {
            const std::int32_t* row = &slots[static_cast<std::size_t>(i * width)];
            const std::int32_t* next = row + width;
            // The corners go round the cell in the same turn as those of the quadrilateral: in a
            // grid of width 4 the first cell takes slots 0, 1, 5 and 4.
            for (std::int64_t j = 0; j < n; ++j)
                elements.push_back({{row[j], row[j + 1], next[j + 1], next[j]}});
        }
    }
}

// About the size of the text of a mesh of that many nodes and elements (more when the
// coordinates are long), so that its memory can be had before the mesh is made.
std::size_t MeshTextSize(std::int64_t nodes, std::int64_t elements) {
    // Worked out in 64 bits, so that a 32-bit size_t ends in the exception below rather than in a
    // size cut short. 100 nodes and 81 elements give 16 + 3600 + 3564 = 7180.
    const std::uint64_t size = 16 + static_cast<std::uint64_t>(nodes) * 36 + static_cast<std::uint64_t>(elements) * 44;
    if (size > std::numeric_limits<std::size_t>::max())
        throw std::length_error("mesh text");
    return static_cast<std::size_t>(size);
}

// The whole mesh text at once: header, "N" lines, "E" lines, appended to text.
void WriteMeshText(const std::vector<MeshNode>& nodes, const std::vector<MeshElement>& elements, std::string& text) {
    const auto nodeCount = static_cast<std::int64_t>(nodes.size());
    const auto elementCount = static_cast<std::int64_t>(elements.size());
    // Asks for nothing more when the caller has already reserved at least this much, as MakeMesh
    // does with its upper bound for the nodes.
    text.reserve(MeshTextSize(nodeCount, elementCount));
    char header[32];
    text.append(header, MeshTextWriter::WriteHeader(header, elementCount, nodeCount));
    MeshTextWriter writer(text);
    // Numbers in the text start at 1, for the nodes and again for the elements, while the lists
    // are indexed from 0.
    std::int64_t number = 0;
    for (const MeshNode& node : nodes)
        writer.Node(++number, node);
    number = 0;
    for (const MeshElement& element : elements)
        writer.Element(++number, element);
}

// The coordinates of the "N" lines of a mesh text, as the host reads them.
std::vector<Point> WrittenNodes(const std::string& text) {
    std::vector<Point> nodes;
    // Skips the header line. The "N" lines must follow it directly, as the loop ends at the first
    // line of another kind.
    std::size_t line = text.find('\n') + 1;
    while (line < text.size() && text[line] == 'N') {
        const char* end = text.data() + text.size();
        // The search starts past the "N" and the character after it, so it stops at the blank
        // behind the node's number, where the first coordinate begins.
        const char* p = text.data() + text.find(' ', line + 2);
        const Scanned<double> x = ScanReal(p, end);
        const Scanned<double> y = ScanReal(p + x.consumed, end);
        nodes.push_back({x.value, y.value});
        line = text.find('\n', line) + 1;
    }
    return nodes;
}

// Walks a strip from a side of one quadrilateral through its neighbours, in at one side and out at
// the opposite one. The count of the starting quadrilateral is neither read nor set here.
// StripMaximum only reads; StripAssign writes the counts and marks them fixed.
struct PlainWalk {
    std::vector<LayoutQuad>& quads;
    // A walk that ends visits every (quadrilateral, side) at most once, so one that goes deeper
    // than there are sides never ends.
    std::size_t depthLimit = 4 * quads.size() + 1;

    double StripMaximum(std::int32_t q, int side) { return StripMaximum(q, side, 0); }
    void StripAssign(std::int32_t q, int side, double value) { StripAssign(q, side, value, 0); }

    // The largest count from the neighbour onwards. The walk ends at the edge of the layout or at
    // a count already fixed; both add 0, so a fixed count does not enter the maximum.
    double StripMaximum(std::int32_t q, int side, std::size_t depth) {
        const std::int32_t r = quads[static_cast<std::size_t>(q)].neighbours[side];
        if (r < 0)
            return 0;
        // With 2 quadrilaterals the limit is 9, so the walk throws on reaching depth 10.
        if (depth > depthLimit)
            throw StripWalkError{};
        const LayoutQuad& neighbour = quads[static_cast<std::size_t>(r)];
        const int entry = quads[static_cast<std::size_t>(q)].neighbourSides[side];
        const int slot = CountSlot(neighbour, entry);
        if (neighbour.fixed[slot])
            return 0;
        // (entry + 2) % 4 is the side opposite the entry: in at side 1, out at side 3; in at side
        // 3, out at side 1.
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
        // The rest of the strip is walked before this count is marked. So the fixed counts that
        // end a walk were fixed before it began, and a walk that throws has changed no count.
        // Marking first would let a closed strip stop at its own marks instead of throwing.
        StripAssign(r, (entry + 2) % 4, value, depth + 1);
        neighbour.counts[slot] = value;
        neighbour.fixed[slot] = true;
    }
};

// The steps that RunGenerator takes from its template argument. LinkNeighbours compares corner
// node numbers, so NumberCorners has to come first; MakeMesh starts from the corner nodes and the
// final counts.
struct PlainForm {
    // Gives the lowest index that matches, or -1 when none does.
    static std::int32_t FindCorner(const std::vector<MeshNode>& nodes, const Point& corner) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (CornerMatches(nodes[i], corner))
                return static_cast<std::int32_t>(i);
        return -1;
    }

    // Corners that match share one node. Nodes are numbered in the order in which their corners
    // are first met, so the order of the quadrilaterals decides the numbers in the mesh.
    static void NumberCorners(std::vector<LayoutQuad>& quads, std::vector<MeshNode>& nodes) {
        for (LayoutQuad& quad : quads) {
            for (int c = 0; c < 4; ++c) {
                std::int32_t node = FindCorner(nodes, quad.corners[c]);
                if (node < 0) {
                    node = static_cast<std::int32_t>(nodes.size());
                    nodes.push_back(quad.corners[c]);
                }
                quad.cornerNodes[c] = node;
            }
        }
    }

    static void LinkNeighbours(std::vector<LayoutQuad>& quads) {
        for (std::size_t q = 0; q < quads.size(); ++q) {
            for (int k = 0; k < 4; ++k) {
                // Already linked from the other side, since a link is entered in both
                // quadrilaterals at once.
                if (quads[q].neighbours[k] != -1)
                    continue;
                const std::int32_t a = quads[q].cornerNodes[k];
                const std::int32_t b = quads[q].cornerNodes[(k + 1) % 4];
                bool linked = false;
                for (std::size_t r = 0; r < quads.size() && !linked; ++r) {
                    for (int j = 0; j < 4 && !linked; ++j) {
                        // Neighbours that turn the same way run along their common side in
                        // opposite directions. With corner nodes 0, 1, 2, 3 and 1, 4, 5, 2, side 1
                        // of the first goes from 1 to 2 and side 3 of the second from 2 to 1. The
                        // first match in list order is taken.
                        if (quads[r].cornerNodes[j] != b || quads[r].cornerNodes[(j + 1) % 4] != a)
                            continue;
                        quads[q].neighbours[k] = static_cast<std::int32_t>(r);
                        quads[q].neighbourSides[k] = j;
                        quads[r].neighbours[j] = static_cast<std::int32_t>(q);
                        quads[r].neighbourSides[j] = k;
                        linked = true;
                    }
                }
            }
        }
    }

    static void Harmonise(std::vector<LayoutQuad>& quads) { HarmoniseCountsPlain(quads); }

    struct NodeFinder {
        std::int32_t Find(const Point& p, double tolX, double tolY) const {
            return FirstMatchingNode(nodes, p, tolX, tolY);
        }
        // A reference, so that a search also sees the nodes added since the finder was made.
        const std::vector<MeshNode>& nodes;
    };

    // Generates, checks, writes and reads back. An element that uses a node twice refuses the mesh
    // with a message; elements that are not convex only give a warning beside the text.
    static void MakeMesh(const std::vector<LayoutQuad>& quads, std::vector<MeshNode>& nodes, FishNetResult& result) {
        // The largest pieces of memory first, so that a mesh too large for them ends here.
        const std::int64_t nodeBound = NodeBound(quads, nodes.size());
        const std::int64_t elementCount = ElementCount(quads);
        std::string text;
        text.reserve(MeshTextSize(nodeBound, elementCount));
        nodes.reserve(static_cast<std::size_t>(nodeBound));
        std::vector<MeshElement> elements;
        elements.reserve(static_cast<std::size_t>(elementCount));
        NodeFinder finder{nodes};
        GenerateNodesAndElements(quads, nodes, elements, finder);
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const int corner = RepeatedCorner(elements[e]);
            if (corner >= 0) {
                result.message = RepeatedNodeMessage(static_cast<std::int64_t>(e + 1),
                                                     nodes[static_cast<std::size_t>(elements[e].nodes[corner])]);
                // Left before anything is written, so a refused mesh leaves result.text untouched.
                return;
            }
        }
        WriteMeshText(nodes, elements, text);
        // The shapes are judged by the coordinates as written, since rounding in the text can
        // change them. The list keeps the order of nodes, so the elements' indexes fit both.
        const std::vector<Point> written = WrittenNodes(text);
        std::int64_t notConvex = 0, first = 0;
        Point firstCentre;
        for (std::size_t e = 0; e < elements.size(); ++e) {
            Point corners[4];
            for (int k = 0; k < 4; ++k)
                corners[k] = written[static_cast<std::size_t>(elements[e].nodes[k])];
            if (IsConvex(corners))
                continue;
            // Counts them all but keeps the number and centre of the first alone, for the warning.
            if (++notConvex == 1) {
                first = static_cast<std::int64_t>(e + 1);
                firstCentre = Centre(corners);
            }
        }
        if (notConvex > 0)
            result.warning = NotConvexMessage(notConvex, static_cast<std::int64_t>(elements.size()), first, firstCentre);
        result.text = std::move(text);
    }
};

} // namespace

// The walk is made anew for each call, as its depth limit follows from the number of
// quadrilaterals. StripWalkError passes on to the caller.
void HarmoniseCountsPlain(std::vector<LayoutQuad>& quads) {
    PlainWalk walk{quads};
    HarmoniseWith(quads, walk);
}

// Turns StripWalkError, and no other exception, into a refusal with a message.
FishNetResult GenerateFishNetPlain(const char* contourText, std::size_t length) {
    try {
        return RunGenerator<PlainForm>(contourText, length);
    } catch (const StripWalkError&) {
        return FishNetResult{false, {}, "FishNet: a strip of the layout does not end; no mesh was made.", {}};
    }
}

} // namespace lumek::fishnet
