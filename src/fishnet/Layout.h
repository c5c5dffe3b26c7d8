// The FishNet generator's data and the steps that its two forms share: reading the layout, the
// directions of a quadrilateral, the interpolated positions, the size limits and the mesh text.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumek::fishnet {

struct Point {
    double x = 0;
    double y = 0;
};

struct LayoutQuad {
    Point corners[4];
    std::int32_t cornerNodes[4] = {-1, -1, -1, -1};
    std::int32_t neighbours[4] = {-1, -1, -1, -1};
    std::int32_t neighbourSides[4] = {-1, -1, -1, -1};
    // The number of interior nodes wanted along a side: elements_in_x - 1 and elements_in_y - 1.
    double counts[2] = {0, 0};
    bool fixed[2] = {false, false};
    // The steepest descending side; CountSlot compares a side's parity with it.
    int steepest = 0;
};

using MeshNode = Point;

struct MeshElement {
    std::int32_t nodes[4];
};

// Reads the contour records; stops quietly at the end of the text or at the first record that
// does not match. Safe on any bytes.
std::vector<LayoutQuad> ReadLayout(const char* text, std::size_t length);

// The steepest descending side of the quadrilateral's corners (0 when no side descends).
int SteepestDescendingSide(const LayoutQuad& quad);

// Which count (0 or 1) belongs to side k.
inline int CountSlot(const LayoutQuad& quad, int side) { return (side & 1) == (quad.steepest & 1) ? 1 : 0; }

// FindCorner's test: node equals corner within the relative tolerance.
bool CornerMatches(const MeshNode& node, const Point& corner);

// FindNode's test.
inline bool NodeMatches(const MeshNode& node, const Point& p, double tolX, double tolY) {
    const double dx = node.x - p.x;
    const double dy = node.y - p.y;
    return (dx < 0 ? -dx : dx) <= tolX && (dy < 0 ? -dy : dy) <= tolY;
}

// The largest of the three values, truncated toward zero (harmonisation, sub-step 4).
double TruncatedMaximum(double a, double b, double c);
double TruncatedMaximum(double a, double b);

// The grid of one quadrilateral after harmonisation.
struct QuadGrid {
    std::int64_t columns = 1; // n: elements along sides 0 and 2
    std::int64_t rows = 1;    // m: elements along sides 1 and 3
    double tolX = 0;
    double tolY = 0;
};
QuadGrid GridOf(const LayoutQuad& quad);

// The bilinear position of grid slot (i, j) of a quadrilateral with m rows and n columns.
inline Point Interpolate(const LayoutQuad& quad, std::int64_t i, std::int64_t j, std::int64_t m, std::int64_t n) {
    // Through 32 bits (the counts are below 2^31): the 32-bit build converts 64-bit integers on the x87.
    const double s = static_cast<double>(static_cast<std::int32_t>(i)) / static_cast<double>(static_cast<std::int32_t>(m));
    const double t = static_cast<double>(static_cast<std::int32_t>(j)) / static_cast<double>(static_cast<std::int32_t>(n));
    const Point& c0 = quad.corners[0];
    const Point& c1 = quad.corners[1];
    const Point& c2 = quad.corners[2];
    const Point& c3 = quad.corners[3];
    const double lx = (1 - s) * c0.x + s * c3.x;
    const double ly = (1 - s) * c0.y + s * c3.y;
    const double rx = (1 - s) * c1.x + s * c2.x;
    const double ry = (1 - s) * c1.y + s * c2.y;
    return {(1 - t) * lx + t * rx, (1 - t) * ly + t * ry};
}

// Why a layout cannot be meshed; empty when it can. For counts that are not finite numbers (after
// reading) and meshes too large for 32-bit node and element numbers (after harmonisation).
std::string NonFiniteCountMessage(const std::vector<LayoutQuad>& quads);
std::string MeshSizeMessage(const std::vector<LayoutQuad>& quads);
// Corners that are not finite (after reading); counts that divide a row or column of a grid
// whose ends are distinct nodes into steps within FindNode's tolerances, so that neighbouring
// nodes would merge (after harmonisation, and only where MeshSizeMessage is empty).
std::string NonFiniteCornerMessage(const std::vector<LayoutQuad>& quads);
std::string ElementSizeMessage(const std::vector<LayoutQuad>& quads);
// No element may list one node twice (where nodes merge all the same: sides or grid lines that
// collapse, overlapping quadrilaterals). The first corner whose node comes again later in the
// element, -1 when the four differ; and the message that ends the run.
int RepeatedCorner(const MeshElement& element);
std::string RepeatedNodeMessage(std::int64_t element, const Point& node);
// An upper bound of the node count (corners, then every grid slot but the corners); valid only
// when MeshSizeMessage is empty.
std::int64_t NodeBound(const std::vector<LayoutQuad>& quads, std::size_t cornerNodes);
std::int64_t ElementCount(const std::vector<LayoutQuad>& quads);

extern const char* const OutOfMemoryMessage;

// A coordinate as "%lg" writes it (six significant digits), at first; returns the end. The fixed
// form of magnitudes from 1e-4 to 1e6 is written from one exact scaling where its rounding is
// clear; other finite values go through std::to_chars, whose general form with precision 6 gives
// the same characters as AppendGeneral(out, value, 6). At most LongestCoordinate characters.
constexpr std::size_t LongestCoordinate = 24;
// What it writes at most: "-1.23457e-308".
constexpr std::size_t LongestWrittenCoordinate = 13;
char* WriteCoordinate(char* first, double value);
// The value that a correctly rounding reader takes from what WriteCoordinate writes.
double WrittenCoordinate(double value);

// The lines of a mesh text, built in a block of their own and appended to a text a block at a
// time. Every number of the text is below 2^31 (the mesh size is checked first): 32-bit
// arithmetic, which the 32-bit build does without calls.
class MeshTextWriter {
public:
    explicit MeshTextWriter(std::string& out);
    ~MeshTextWriter(); // flushes
    MeshTextWriter(const MeshTextWriter&) = delete;
    MeshTextWriter& operator=(const MeshTextWriter&) = delete;

    void Node(std::int64_t number, const MeshNode& node);                   // number from 1
    void Element(std::int64_t number, const MeshElement& element);          // nodes from 0
    void Flush();

    // The header line written at p; returns its end.
    static char* WriteHeader(char* p, std::int64_t elements, std::int64_t nodes);
    static std::size_t HeaderLength(std::int64_t elements, std::int64_t nodes);

private:
    static constexpr std::size_t LongestLine = 128;
    static char* Integer(char* p, std::uint32_t value) { return std::to_chars(p, p + 12, value).ptr; }
    char* Line(); // room for one line

    std::string& out_;
    char block_[1 << 16];
    char* end_ = block_;
};

// The most that the text of at most that many nodes and elements can take, its NUL included.
std::size_t MeshTextBound(std::int64_t nodes, std::int64_t elements);

// The outcome of one run of the generator: the mesh text, or the message that ends the command.
struct FishNetResult {
    bool ok = false;
    std::string text;
    std::string message;
    // With a mesh: what to tell the user once the host has it (elements that are not convex).
    std::string warning;
};

} // namespace lumek::fishnet
