// The fast form of the generator. Its results equal the plain form's (GenerateFishNetPlain, which
// tests, fuzz targets and benchmarks link from tests/support/) because every look-up returns the
// first match in list order: the indices keep each cell's or side's ids in the order they were
// added and only narrow down where the plain scan would look.
#include "fishnet/FishNet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fishnet/ElementShape.h"
#include "fishnet/KeyedChains.h"
#include "fishnet/MeshSteps.h"

namespace lumek::fishnet {
namespace {

bool IsFinite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A monotone cell number: values beyond the range share the outermost cells, so a cell range taken
// from an interval's ends still holds every value of the interval.
std::int32_t ClampedCell(double v, double limit) {
    if (!(v > -limit))
        return static_cast<std::int32_t>(-limit);
    if (!(v < limit))
        return static_cast<std::int32_t>(limit);
    // floor by a conversion: the 32-bit runtime's floor is a call, and this runs for every node.
    const std::int32_t truncated = static_cast<std::int32_t>(v);
    return static_cast<double>(truncated) > v ? truncated - 1 : truncated;
}

// The first id, in list order, of the cells [x0, x1] x [y0, y1] that matches.
template <class KeyOf, class Matches>
std::int32_t FirstInCells(const KeyedChains& chains, std::int32_t x0, std::int32_t x1, std::int32_t y0,
                          std::int32_t y1, KeyOf keyOf, Matches matches) {
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t cy = y0; cy <= y1; ++cy)
        for (std::int32_t cx = x0; cx <= x1; ++cx)
            for (std::int32_t id = chains.First(keyOf(cx, cy)); id != -1 && id < best; id = chains.Next(id))
                if (matches(id)) {
                    best = id;
                    break;
                }
    return best == std::numeric_limits<std::int32_t>::max() ? -1 : best;
}

// FindCorner's tolerance is relative to the node's coordinate. On a logarithmic scale it is nearly
// constant, so there cells of one size hold every candidate within a neighbouring cell or two.
class CornerIndex {
public:
    explicit CornerIndex(std::size_t expected) : chains_(expected) {}

    std::int32_t Find(const std::vector<MeshNode>& nodes, const Point& corner) const {
        if (!IsFinite(corner))
            return -1; // (N - C) / N is then never small.
        std::int32_t x0, x1, y0, y1;
        Range(corner.x, x0, x1);
        Range(corner.y, y0, y1);
        return FirstInCells(chains_, x0, x1, y0, y1, KeyedChains::Key, [&](std::int32_t id) {
            return CornerMatches(nodes[static_cast<std::size_t>(id)], corner);
        });
    }

    void Add(const MeshNode& node, std::int32_t id) {
        if (IsFinite(node))
            chains_.Add(KeyedChains::Key(Cell(Scale(node.x)), Cell(Scale(node.y))), id);
    }

private:
    static constexpr double CellsPerUnit = 1e5;
    static constexpr double Pad = 1e-9;

    static double Scale(double v) { return v >= 0 ? std::log1p(v) : -std::log1p(-v); }
    static std::int32_t Cell(double scaled) { return ClampedCell(scaled * CellsPerUnit, 1e9); }

    // A node within the tolerance of v lies within twice the tolerance measured at v itself
    // (or within 2e-6 where the node's coordinate is 0).
    static void Range(double v, std::int32_t& first, std::int32_t& last) {
        const double radius = std::max(2e-6 * std::fabs(v), 2e-6);
        // Clamped to the finite range: an infinite end would span every cell down to the limit.
        const double largest = std::numeric_limits<double>::max();
        first = Cell(Scale(std::max(v - radius, -largest)) - Pad);
        last = Cell(Scale(std::min(v + radius, largest)) + Pad);
    }

    KeyedChains chains_;
};

// FindNode's tolerances are absolute, per quadrilateral. Cells are no smaller than the finest
// spacing of the grids and at least twice the largest tolerance, so a look-up spans at most two
// cells along each axis.
class NodeGrid {
public:
    NodeGrid(const std::vector<LayoutQuad>& quads, const std::vector<MeshNode>& nodes) : nodes_(nodes) {
        double spacingX = std::numeric_limits<double>::infinity(), spacingY = spacingX;
        double tolX = 0, tolY = 0;
        Point low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        Point high{-low.x, -low.y};
        for (const LayoutQuad& quad : quads) {
            const QuadGrid grid = GridOf(quad);
            const double divisions = static_cast<double>(std::max(grid.columns, grid.rows));
            Widen(grid.tolX, divisions, spacingX, tolX);
            Widen(grid.tolY, divisions, spacingY, tolY);
            for (const Point& c : quad.corners)
                if (IsFinite(c)) {
                    low = {std::min(low.x, c.x), std::min(low.y, c.y)};
                    high = {std::max(high.x, c.x), std::max(high.y, c.y)};
                }
        }
        const double cellX = CellSize(spacingX, tolX, std::fmax(std::fabs(low.x), std::fabs(high.x)));
        const double cellY = CellSize(spacingY, tolY, std::fmax(std::fabs(low.y), std::fabs(high.y)));
        scaleX_ = 1 / cellX;
        scaleY_ = 1 / cellY;
        // Half a cell below the lowest corner, so that the nodes of a regular grid lie in the
        // middle of their cells and a look-up usually needs one cell only. In cells: coordinates
        // are scaled before the origin is taken off, so that corners at the ends of the double
        // range do not overflow into one infinite cell.
        if (std::isfinite(low.x)) {
            originX_ = low.x * scaleX_ - 0.5;
            originY_ = low.y * scaleY_ - 0.5;
        }
        // Where the corners' box holds few enough cells, the cells are a plain array.
        const std::size_t bound = static_cast<std::size_t>(NodeBound(quads, nodes.size()));
        const double columns = std::isfinite(low.x) ? std::floor(high.x * scaleX_ - originX_) + 2 : 0;
        const double rows = std::isfinite(low.y) ? std::floor(high.y * scaleY_ - originY_) + 2 : 0;
        const double cells = columns * rows;
        if (columns > 0 && rows > 0 && cells <= 2.0 * static_cast<double>(bound) + 4096 &&
            cells <= static_cast<double>(std::numeric_limits<std::size_t>::max() / 32)) {
            columns_ = static_cast<std::int32_t>(columns);
            rows_ = static_cast<std::int32_t>(rows);
            chains_ = KeyedChains::Dense(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), bound);
        } else {
            chains_ = KeyedChains(bound, bound);
        }
        for (std::size_t i = 0; i < nodes.size(); ++i)
            Added(static_cast<std::int32_t>(i));
    }

    std::int32_t Find(const Point& p, double tolX, double tolY) const {
        if (std::isnan(tolX) || std::isnan(tolY))
            return -1;
        if (std::isinf(tolX) || std::isinf(tolY))
            return FirstMatchingNode(nodes_, p, tolX, tolY);
        if (!IsFinite(p))
            return -1; // |x - p.x| is then infinite or not a number.
        const std::int32_t x0 = CellX(Lower(p.x, tolX)), x1 = CellX(Upper(p.x, tolX));
        const std::int32_t y0 = CellY(Lower(p.y, tolY)), y1 = CellY(Upper(p.y, tolY));
        if ((std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1) > 16)
            return FirstMatchingNode(nodes_, p, tolX, tolY); // only where coordinates were clamped
        return FirstInCells(
            chains_, x0, x1, y0, y1, [this](std::int32_t cx, std::int32_t cy) { return Key(cx, cy); },
            [&](std::int32_t id) { return NodeMatches(nodes_[static_cast<std::size_t>(id)], p, tolX, tolY); });
    }

    // Nodes that are not finite are left out: they can match only an infinite tolerance, and
    // those look-ups scan the whole list.
    void Added(std::int32_t id) {
        const MeshNode& node = nodes_[static_cast<std::size_t>(id)];
        if (IsFinite(node))
            chains_.Add(Key(CellX(node.x), CellY(node.y)), id);
    }

private:
    static void Widen(double tol, double divisions, double& spacing, double& largestTol) {
        if (!std::isfinite(tol))
            return;
        const double s = tol / divisions * 1e6;
        if (s > 0 && s < spacing)
            spacing = s;
        largestTol = std::max(largestTol, tol);
    }

    // Never finer than 2^-48 of the largest magnitude (sixteen units in the last place or more):
    // the look-ups widen their intervals by four units, which then span at most a quarter of a
    // cell, however far from the origin the layout lies.
    static double CellSize(double spacing, double largestTol, double magnitude) {
        double size = std::isfinite(spacing) ? std::max(spacing, 2 * largestTol) : 2 * largestTol;
        if (std::isfinite(magnitude))
            size = std::max(size, std::ldexp(magnitude, -48));
        if (!(size > 0))
            size = 1;
        return std::max(size, 1e-300);
    }

    // The interval's ends, widened so that rounding cannot leave out a matching node: a node
    // whose difference rounds to at most tol lies within tol (1 + 2^-52) of v, and the sum's own
    // rounding is half a unit in the last place; four units of the end and of tol cover both
    // (in two products, whose sum cannot overflow near the ends of the double range).
    // (Products by 2^-50 rather than calls; the last term for ends below the normal range.)
    static double Margin(double end, double tol) {
        return std::fabs(end) * 0x1p-50 + tol * 0x1p-50 + 4 * std::numeric_limits<double>::denorm_min();
    }
    static double Lower(double v, double tol) {
        const double lo = v - tol;
        return lo - Margin(lo, tol);
    }
    static double Upper(double v, double tol) {
        const double hi = v + tol;
        return hi + Margin(hi, tol);
    }

    // Cells beyond the array's edges are its edge cells (rounding can put a node a little outside
    // the corners' box); the numbering stays monotone, so a range of cells still holds every node
    // of its interval.
    static std::int32_t Within(std::int32_t cell, std::int32_t count) {
        return count == 0 ? cell : std::clamp(cell, 0, count - 1);
    }
    std::int32_t CellX(double x) const { return Within(ClampedCell(x * scaleX_ - originX_, 1e9), columns_); }
    std::int32_t CellY(double y) const { return Within(ClampedCell(y * scaleY_ - originY_, 1e9), rows_); }
    std::uint64_t Key(std::int32_t cx, std::int32_t cy) const {
        return columns_ == 0 ? KeyedChains::Key(cx, cy)
                             : static_cast<std::uint64_t>(cy) * static_cast<std::uint64_t>(columns_) +
                                   static_cast<std::uint64_t>(cx);
    }

    const std::vector<MeshNode>& nodes_;
    KeyedChains chains_;
    double originX_ = 0, originY_ = 0; // in cells
    double scaleX_ = 1, scaleY_ = 1;
    std::int32_t columns_ = 0, rows_ = 0; // of the array; 0 when the cells are hashed
};

// The states (quadrilateral * 4 + entry side) of a walk across side k of q, in walking order. It
// ends where the plain recursion ends (no neighbour, or a final count) and also where it comes to
// a state it has passed, where the recursion would go round for ever.
class StripWalker {
public:
    explicit StripWalker(const std::vector<LayoutQuad>& quads) : quads_(quads), marks_(quads.size() * 4, 0) {}

    const std::vector<std::int32_t>& Walk(std::int32_t q, int side) {
        states_.clear();
        ++stamp_;
        for (;;) {
            const LayoutQuad& from = quads_[static_cast<std::size_t>(q)];
            const std::int32_t r = from.neighbours[side];
            if (r < 0)
                break;
            const int entry = from.neighbourSides[side];
            const LayoutQuad& to = quads_[static_cast<std::size_t>(r)];
            if (to.fixed[CountSlot(to, entry)])
                break;
            const std::size_t state = static_cast<std::size_t>(r) * 4 + static_cast<std::size_t>(entry);
            if (marks_[state] == stamp_)
                break;
            marks_[state] = stamp_;
            states_.push_back(static_cast<std::int32_t>(state));
            q = r;
            side = (entry + 2) % 4;
        }
        return states_;
    }

private:
    const std::vector<LayoutQuad>& quads_;
    std::vector<std::uint32_t> marks_;
    std::uint32_t stamp_ = 0;
    std::vector<std::int32_t> states_;
};

struct IterativeWalks {
    std::vector<LayoutQuad>& quads;
    StripWalker walker{quads};

    double StripMaximum(std::int32_t q, int side) {
        const std::vector<std::int32_t>& states = walker.Walk(q, side);
        double value = 0;
        for (auto it = states.rbegin(); it != states.rend(); ++it) {
            const LayoutQuad& r = quads[static_cast<std::size_t>(*it / 4)];
            value = TruncatedMaximum(r.counts[CountSlot(r, *it % 4)], value);
        }
        return value;
    }

    // The plain recursion checks every state on the way down and sets the counts on the way back.
    void StripAssign(std::int32_t q, int side, double value) {
        const std::vector<std::int32_t>& states = walker.Walk(q, side);
        for (auto it = states.rbegin(); it != states.rend(); ++it) {
            LayoutQuad& r = quads[static_cast<std::size_t>(*it / 4)];
            const int slot = CountSlot(r, *it % 4);
            r.counts[slot] = value;
            r.fixed[slot] = true;
        }
    }
};

struct FastForm {
    static void NumberCorners(std::vector<LayoutQuad>& quads, std::vector<MeshNode>& nodes) {
        CornerIndex index(quads.size() * 4);
        for (LayoutQuad& quad : quads) {
            for (int c = 0; c < 4; ++c) {
                std::int32_t node = index.Find(nodes, quad.corners[c]);
                if (node < 0) {
                    node = static_cast<std::int32_t>(nodes.size());
                    nodes.push_back(quad.corners[c]);
                    index.Add(nodes.back(), node);
                }
                quad.cornerNodes[c] = node;
            }
        }
    }

    // The plain form takes, for side A-B, the first side B-A in list order, linked or not; so a
    // table of each directed side's first occurrence gives the same links.
    static void LinkNeighbours(std::vector<LayoutQuad>& quads) {
        KeyedChains sides(quads.size() * 4);
        for (std::size_t q = 0; q < quads.size(); ++q)
            for (int j = 0; j < 4; ++j)
                sides.Add(KeyedChains::Key(quads[q].cornerNodes[j], quads[q].cornerNodes[(j + 1) % 4]),
                          static_cast<std::int32_t>(q * 4 + static_cast<std::size_t>(j)));
        for (std::size_t q = 0; q < quads.size(); ++q) {
            for (int k = 0; k < 4; ++k) {
                if (quads[q].neighbours[k] != -1)
                    continue;
                const std::int32_t opposite =
                    sides.First(KeyedChains::Key(quads[q].cornerNodes[(k + 1) % 4], quads[q].cornerNodes[k]));
                if (opposite < 0)
                    continue;
                const std::size_t r = static_cast<std::size_t>(opposite / 4);
                const int j = opposite % 4;
                quads[q].neighbours[k] = static_cast<std::int32_t>(r);
                quads[q].neighbourSides[k] = j;
                quads[r].neighbours[j] = static_cast<std::int32_t>(q);
                quads[r].neighbourSides[j] = k;
            }
        }
    }

    static void Harmonise(std::vector<LayoutQuad>& quads) { HarmoniseCounts(quads); }

    static void MakeMesh(const std::vector<LayoutQuad>& quads, std::vector<MeshNode>& nodes, FishNetResult& result) {
        StreamedMesh(quads, nodes, result);
    }

private:
    // Calls visit(number, element) for every element in order, from the grids' slots.
    template <class Visit>
    static void ForEachElement(const std::vector<LayoutQuad>& quads, const std::vector<std::int32_t>& slots, Visit visit) {
        std::int64_t number = 0;
        const std::int32_t* grid = slots.data();
        for (const LayoutQuad& quad : quads) {
            const QuadGrid g = GridOf(quad);
            const std::int64_t width = g.columns + 1;
            for (std::int64_t i = 0; i < g.rows; ++i) {
                const std::int32_t* row = grid + i * width;
                const std::int32_t* next = row + width;
                for (std::int64_t j = 0; j < g.columns; ++j)
                    if (!visit(++number, MeshElement{{row[j], row[j + 1], next[j + 1], next[j]}}))
                        return;
            }
            grid += (g.rows + 1) * width;
        }
    }

    // One pass over the grids that holds only the text, the node list and the node of every grid
    // slot: each node's line is written as the node is made, and the elements' lines, from the
    // slots, once the elements' shapes have been judged and the node list let go.
    static void StreamedMesh(const std::vector<LayoutQuad>& quads, std::vector<MeshNode>& nodes, FishNetResult& result) {
        const std::int64_t nodeBound = NodeBound(quads, nodes.size());
        const std::int64_t elementCount = ElementCount(quads);
        std::int64_t slotCount = 0;
        for (const LayoutQuad& quad : quads) {
            const QuadGrid grid = GridOf(quad);
            slotCount += (grid.columns + 1) * (grid.rows + 1);
        }
        // The largest pieces of memory first, so that a mesh too large for them ends here.
        std::string text;
        text.reserve(MeshTextBound(nodeBound, elementCount));
        nodes.reserve(static_cast<std::size_t>(nodeBound));
        std::vector<std::int32_t> slots;
        slots.reserve(static_cast<std::size_t>(slotCount));
        // The header's node count is known at the end only: room for the most it can be.
        const std::size_t room = MeshTextWriter::HeaderLength(elementCount, nodeBound);
        text.assign(room, ' ');
        {
            MeshTextWriter writer(text);
            for (std::size_t i = 0; i < nodes.size(); ++i)
                writer.Node(static_cast<std::int64_t>(i + 1), nodes[i]);
            NodeGrid finder(quads, nodes);
            for (const LayoutQuad& quad : quads) {
                const QuadGrid grid = GridOf(quad);
                const std::int64_t n = grid.columns, m = grid.rows, width = n + 1;
                const std::size_t first = slots.size();
                slots.resize(first + static_cast<std::size_t>((m + 1) * width), -1);
                std::int32_t* slot = slots.data() + first;
                slot[0] = quad.cornerNodes[0];
                slot[n] = quad.cornerNodes[1];
                slot[m * width + n] = quad.cornerNodes[2];
                slot[m * width] = quad.cornerNodes[3];
                for (std::int64_t i = 0; i <= m; ++i) {
                    for (std::int64_t j = 0; j <= n; ++j, ++slot) {
                        if (*slot != -1)
                            continue;
                        const Point p = Interpolate(quad, i, j, m, n);
                        std::int32_t node = finder.Find(p, grid.tolX, grid.tolY);
                        if (node < 0) {
                            node = static_cast<std::int32_t>(nodes.size());
                            nodes.push_back(p);
                            finder.Added(node);
                            writer.Node(node + 1, p);
                        }
                        *slot = node;
                    }
                }
            }
        }
        const std::int64_t nodeCount = static_cast<std::int64_t>(nodes.size());
        const std::size_t header = MeshTextWriter::HeaderLength(elementCount, nodeCount);
        if (header < room)
            text.erase(0, room - header);
        MeshTextWriter::WriteHeader(text.data(), elementCount, nodeCount);

        // The shapes are judged on the coordinates as the text gives them to the host.
        for (MeshNode& node : nodes)
            node = {WrittenCoordinate(node.x), WrittenCoordinate(node.y)};
        std::int64_t notConvex = 0, firstNotConvex = 0;
        Point firstCentre;
        ForEachElement(quads, slots, [&](std::int64_t number, const MeshElement& element) {
            const int corner = RepeatedCorner(element);
            if (corner >= 0) {
                result.message = RepeatedNodeMessage(number, nodes[static_cast<std::size_t>(element.nodes[corner])]);
                return false;
            }
            Point corners[4];
            for (int k = 0; k < 4; ++k)
                corners[k] = nodes[static_cast<std::size_t>(element.nodes[k])];
            if (!IsConvex(corners) && ++notConvex == 1) {
                firstNotConvex = number;
                firstCentre = Centre(corners);
            }
            return true;
        });
        if (!result.message.empty())
            return;
        std::vector<MeshNode>().swap(nodes);
        {
            MeshTextWriter writer(text);
            ForEachElement(quads, slots, [&](std::int64_t number, const MeshElement& element) {
                writer.Element(number, element);
                return true;
            });
        }
        if (notConvex > 0)
            result.warning = NotConvexMessage(notConvex, elementCount, firstNotConvex, firstCentre);
        result.text = std::move(text);
    }
};

} // namespace

std::int32_t FirstMatchingNode(const std::vector<MeshNode>& nodes, const Point& p, double tolX, double tolY) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (NodeMatches(nodes[i], p, tolX, tolY))
            return static_cast<std::int32_t>(i);
    return -1;
}

void HarmoniseCounts(std::vector<LayoutQuad>& quads) {
    IterativeWalks walks{quads};
    HarmoniseWith(quads, walks);
}

FishNetResult GenerateFishNet(const char* contourText, std::size_t length) {
    return RunGenerator<FastForm>(contourText, length);
}

} // namespace lumek::fishnet
