/*
 * Turns contour text into quadrilaterals, refuses those that cannot be meshed, and writes the mesh
 * text. ReadLayout fills the LayoutQuad records; RunGenerator checks them for finite numbers,
 * harmonises their counts and then applies the size checks. GridOf turns the counts into integers,
 * so MeshSizeMessage has to pass before anything built on it: ElementSizeMessage, NodeBound and
 * ElementCount. MeshTextWriter gathers lines in its own block, so the target text is complete only
 * after Flush or the writer's destruction.
 */
#include "fishnet/Layout.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/NumberFormat.h"
#include "platform/NumberScan.h"

namespace lumek::fishnet {
namespace {

constexpr std::size_t LongestSkippedLine = 256;
constexpr double LargestNumber = std::numeric_limits<std::int32_t>::max();

bool StartsSkippedLine(char c) { return c == '#' || c == '\n' || c == '\r'; }

// Skips comment and empty lines; of a line longer than the limit, the rest is read as a record.
const char* SkipLines(const char* p, const char* end) {
    // Each pass moves at least one character, so the loop ends. After 256 characters of a longer
    // line the next character is tested afresh: another '#' there goes on skipping.
    while (p < end && StartsSkippedLine(*p)) {
        std::size_t skipped = 0;
        while (p < end && *p != '\n' && skipped < LongestSkippedLine) {
            ++p;
            ++skipped;
        }
        if (p < end && *p == '\n')
            ++p;
    }
    return p;
}

// Moves p only on success; a failed read leaves both p and value as they were.
bool ReadReal(const char*& p, const char* end, double& value) {
    const Scanned<double> scanned = ScanReal(p, end);
    if (!scanned.ok)
        return false;
    value = scanned.value;
    p += scanned.consumed;
    return true;
}

// Needs a vertex count of 5: four corners and a closing point. A failure can leave p inside the
// record and quad half filled, so the caller has to drop both, as ReadLayout does.
bool ReadRecord(const char*& p, const char* end, LayoutQuad& quad) {
    p = SkipLines(p, end);
    const Scanned<std::int32_t> vertices = ScanInteger(p, end);
    if (!vertices.ok || vertices.value != 5)
        return false;
    p += vertices.consumed;
    double elementsX = 0, elementsY = 0;
    if (!ReadReal(p, end, elementsX) || !ReadReal(p, end, elementsY))
        return false;
    p = SkipLines(p, end);
    for (Point& corner : quad.corners)
        if (!ReadReal(p, end, corner.x) || !ReadReal(p, end, corner.y))
            return false;
    // Read only to move p past it; it is neither stored nor compared with the first corner.
    Point closing;
    if (!ReadReal(p, end, closing.x) || !ReadReal(p, end, closing.y))
        return false;
    // 10 elements along a side have 9 nodes between its ends.
    quad.counts[0] = elementsX - 1;
    quad.counts[1] = elementsY - 1;
    // Must follow the corners, and precede any use of CountSlot, which picks a count by this
    // side's parity.
    quad.steepest = SteepestDescendingSide(quad);
    return true;
}

} // namespace

const char* const OutOfMemoryMessage = "FishNet: there is not enough memory for the mesh; no mesh was made.";

std::vector<LayoutQuad> ReadLayout(const char* text, std::size_t length) {
    std::vector<LayoutQuad> quads;
    if (text == nullptr)
        return quads;
    const char* p = text;
    const char* end = text + length;
    // The first record that fails ends the reading, but the quadrilaterals before it are kept.
    for (;;) {
        LayoutQuad quad;
        if (!ReadRecord(p, end, quad))
            break;
        quads.push_back(quad);
    }
    return quads;
}

// Side k runs from corner k to corner k + 1, the last one back to corner 0. For (0,0), (4,0),
// (4,2), (0,2) only side 3 descends, so CountSlot gives sides 1 and 3 counts[1] and sides 0 and 2
// counts[0].
int SteepestDescendingSide(const LayoutQuad& quad) {
    int steepest = -1;
    double steepestSlope = 0;
    for (int k = 0; k < 4; ++k) {
        const Point& a = quad.corners[k];
        const Point& b = quad.corners[(k + 1) % 4];
        if (!(a.y > b.y))
            continue;
        const double dx = b.x - a.x;
        // A vertical descent has no finite slope and wins at once; the return also keeps the
        // division below from a zero dx.
        if (dx == 0)
            return k;
        const double slope = std::fabs((b.y - a.y) / dx);
        // The strict comparison leaves a tie with the earlier side.
        if (steepest < 0 || slope > steepestSlope) {
            steepest = k;
            steepestSlope = slope;
        }
    }
    return steepest < 0 ? 0 : steepest;
}

// The difference is taken relative to the node, so the test is not symmetric: node 0 matches
// corner 1e-9, because a zero coordinate is compared absolutely, but node 1e-9 does not match
// corner 0.
bool CornerMatches(const MeshNode& node, const Point& corner) {
    const double rx = node.x == 0 ? node.x - corner.x : (node.x - corner.x) / node.x;
    const double ry = node.y == 0 ? node.y - corner.y : (node.y - corner.y) / node.y;
    return std::fabs(rx) < 1e-6 && std::fabs(ry) < 1e-6;
}

double TruncatedMaximum(double a, double b) {
    double largest = a;
    if (b > largest)
        largest = b;
    return std::trunc(largest);
}

// Truncating makes the count whole before GridOf converts it: 3, 4.7 and 2 give 4, hence 5
// elements.
double TruncatedMaximum(double a, double b, double c) {
    double largest = a;
    if (b > largest)
        largest = b;
    if (c > largest)
        largest = c;
    return std::trunc(largest);
}

namespace {

// A millionth of the extent; where the extent itself overflows, from halves, which cannot.
double Tolerance(double low, double high) {
    const double extent = high - low;
    // For -1e308 and 1e308 the extent is infinite, but the halves differ by 1e308; the factor 2e-6
    // makes up for the halving and gives 2e302.
    if (std::isinf(extent) && std::isfinite(low) && std::isfinite(high))
        return (0.5 * high - 0.5 * low) * 2e-6;
    return extent * 1e-6;
}

} // namespace

// The casts need counts that fit the integer type. The tolerances come from the bounding box of
// the corners, separately for x and y, so a flat contour has a tolerance of 0 in one direction.
QuadGrid GridOf(const LayoutQuad& quad) {
    QuadGrid grid;
    grid.columns = 1 + static_cast<std::int64_t>(quad.counts[CountSlot(quad, 0)]);
    grid.rows = 1 + static_cast<std::int64_t>(quad.counts[CountSlot(quad, 1)]);
    double minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
    for (const Point& c : quad.corners) {
        minX = std::fmin(minX, c.x);
        maxX = std::fmax(maxX, c.x);
        minY = std::fmin(minY, c.y);
        maxY = std::fmax(maxY, c.y);
    }
    grid.tolX = Tolerance(minX, maxX);
    grid.tolY = Tolerance(minY, maxY);
    return grid;
}

std::string NonFiniteCountMessage(const std::vector<LayoutQuad>& quads) {
    for (const LayoutQuad& quad : quads)
        if (!std::isfinite(quad.counts[0]) || !std::isfinite(quad.counts[1]))
            return "FishNet: elements_in_x and elements_in_y must be finite numbers; no mesh was made.";
    return {};
}

std::string NonFiniteCornerMessage(const std::vector<LayoutQuad>& quads) {
    for (const LayoutQuad& quad : quads)
        for (const Point& c : quad.corners)
            if (!std::isfinite(c.x) || !std::isfinite(c.y))
                return "FishNet: the corners of the layout must be finite numbers; no mesh was made.";
    return {};
}

namespace {

// Whether n steps from a to b are all within the tolerances, where a and b are distinct nodes.
// Halves of the differences, so that corners at the ends of the range cannot overflow.
bool StepsWithinTolerance(const Point& a, const Point& b, std::int64_t n, double halfTolX, double halfTolY) {
    // The tolerances come halved as well, so the comparisons below mean the same as with full
    // lengths.
    const double dx = std::fabs(0.5 * b.x - 0.5 * a.x), dy = std::fabs(0.5 * b.y - 0.5 * a.y);
    if (dx <= halfTolX && dy <= halfTolY)
        return false; // the line's own ends are one node
    const double pieces = static_cast<double>(n);
    return dx / pieces <= halfTolX && dy / pieces <= halfTolY;
}

} // namespace

// Interpolate is linear along a row or column, so the steps of one line are equal and its two ends
// are enough to judge them. That takes m + n + 2 lines instead of every grid slot.
std::string ElementSizeMessage(const std::vector<LayoutQuad>& quads) {
    for (const LayoutQuad& quad : quads) {
        const QuadGrid grid = GridOf(quad);
        const std::int64_t n = grid.columns, m = grid.rows;
        const double halfTolX = 0.5 * grid.tolX, halfTolY = 0.5 * grid.tolY;
        // Every row and every column of the grid, with the ends the generator computes: an interior
        // line can be far shorter than the sides.
        bool fine = false;
        for (std::int64_t i = 0; i <= m && !fine; ++i)
            fine = StepsWithinTolerance(Interpolate(quad, i, 0, m, n), Interpolate(quad, i, n, m, n), n, halfTolX, halfTolY);
        for (std::int64_t j = 0; j <= n && !fine; ++j)
            fine = StepsWithinTolerance(Interpolate(quad, 0, j, m, n), Interpolate(quad, m, j, m, n), m, halfTolX, halfTolY);
        if (fine)
            return "FishNet: too many elements along a side: they would be smaller than the tolerance "
                   "within which nodes are merged (a millionth of the contour's extent); no mesh was made.";
    }
    return {};
}

int RepeatedCorner(const MeshElement& element) {
    const std::int32_t* n = element.nodes;
    // The first corner of a pair is returned: nodes 7, 8, 8, 7 give 0, not 1.
    for (int k = 0; k < 3; ++k)
        for (int l = k + 1; l < 4; ++l)
            if (n[k] == n[l])
                return k;
    return -1;
}

std::string RepeatedNodeMessage(std::int64_t element, const Point& node) {
    return "FishNet: element " + FormatInteger(element) + " would have one node at two of its corners, at (" +
           FormatGeneral(node.x, 6) + ", " + FormatGeneral(node.y, 6) +
           "): they lie within the tolerance within which nodes are merged (a millionth of the contour's "
           "extent); no mesh was made.";
}

std::string MeshSizeMessage(const std::vector<LayoutQuad>& quads) {
    // In doubles, so that no sum can overflow before it is compared.
    double elements = 0;
    double slots = 0;
    for (const LayoutQuad& quad : quads) {
        // Computed from the counts and not through GridOf, whose integer casts are only valid once
        // this check has passed.
        const double n = 1 + quad.counts[CountSlot(quad, 0)];
        const double m = 1 + quad.counts[CountSlot(quad, 1)];
        elements += n * m;
        slots += (n + 1) * (m + 1);
        // The totals run over all quadrilaterals: one grid of 50000 by 50000 already has 2.5e9
        // elements and is refused. The negated form also refuses NaN.
        if (!(n <= LargestNumber && m <= LargestNumber && elements <= LargestNumber && slots <= LargestNumber))
            return "FishNet: the mesh would have more than 2147483647 nodes or elements; no mesh was made.";
    }
    return {};
}

std::int64_t NodeBound(const std::vector<LayoutQuad>& quads, std::size_t cornerNodes) {
    std::int64_t bound = static_cast<std::int64_t>(cornerNodes);
    for (const LayoutQuad& quad : quads) {
        const QuadGrid grid = GridOf(quad);
        // 10 columns and 4 rows have 11 * 5 = 55 slots, 51 without the corners, which cornerNodes
        // has counted. Nodes on a shared side count once for each quadrilateral, so this is a
        // bound and not the exact number.
        bound += (grid.columns + 1) * (grid.rows + 1) - 4;
    }
    return bound;
}

std::int64_t ElementCount(const std::vector<LayoutQuad>& quads) {
    std::int64_t count = 0;
    for (const LayoutQuad& quad : quads) {
        const QuadGrid grid = GridOf(quad);
        count += grid.columns * grid.rows;
    }
    return count;
}

namespace {

// Entry k + 4 holds 10^k. The scaling uses only entries 4 to 13, the powers from 1 to 1e9, which
// doubles hold exactly.
constexpr double PowersOfTen[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The six significant digits of a magnitude in [1e-4, 1e6) in the fixed form, where they follow
// from one exact scaling: a * 10^(5 - X) is within 2^-32 of its true value, so it is rounded
// here only when it is farther than that from a halfway point; otherwise (and where the rounded
// value needs the exponent form) nullptr, and the general path writes it.
bool FixedSixDigits(double a, std::uint32_t& digits, int& exponent) {
    exponent = 5; // X, the decimal exponent
    while (exponent > -4 && a < PowersOfTen[exponent + 4])
        --exponent;
    // 3.14159265 has X = 0 and scales to 314159.265, which leaves the digits 314159.
    const double scaled = a * PowersOfTen[9 - exponent];
    digits = static_cast<std::uint32_t>(scaled); // below 2^20: exact, and no call
    const double fraction = scaled - static_cast<double>(digits);
    if (std::fabs(fraction - 0.5) < 1e-9)
        return false;
    if (fraction > 0.5)
        ++digits;
    // 9.999999 becomes 1000000 here, so 100000 with X = 1, written "10"; 999999.7 would need X = 6
    // and is left to the general path.
    if (digits >= 1000000) { // rounded up to the next power of ten
        digits = 100000;
        if (++exponent > 5)
            return false;
    }
    return digits >= 100000; // else the decimal exponent was one too high (a power of ten just below its double)
}

char* WriteFixedSix(char* p, double a) {
    std::uint32_t digits = 0;
    int exponent = 0;
    // Nothing has been written yet, so the caller can start again from its own first character.
    if (!FixedSixDigits(a, digits, exponent))
        return nullptr;
    char text[6];
    for (int i = 5; i >= 0; --i) {
        text[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    // 12.5 has the digits 125000 and X = 1, so last stops at 2. 100000 has X = 5 and keeps its
    // zeros, as they belong to the whole part.
    int last = 5; // the last digit written: trailing zeros of the fraction are left out
    const int pointAfter = exponent; // the point follows digit index X (X >= 0)
    while (last > pointAfter && last > 0 && text[last] == '0')
        --last;
    if (exponent >= 0) {
        for (int i = 0; i <= last; ++i) {
            *p++ = text[i];
            if (i == pointAfter && i < last)
                *p++ = '.';
        }
        return p;
    }
    *p++ = '0';
    *p++ = '.';
    // 0.00125 has X = -3: two zeros follow the point before the digits 125.
    for (int i = exponent; i < -1; ++i)
        *p++ = '0';
    for (int i = 0; i <= last; ++i)
        *p++ = text[i];
    return p;
}

} // namespace

char* WriteCoordinate(char* first, double value) {
    const double a = std::fabs(value);
    if (a >= 1e-4 && a < 1e6) {
        char* p = first;
        if (value < 0)
            *p++ = '-';
        if (char* end = WriteFixedSix(p, a))
            return end;
    }
    if (!std::isfinite(value)) {
        const std::string text = FormatGeneral(value, 6);
        std::memcpy(first, text.data(), text.size());
        return first + text.size();
    }
    // Starts at first again, so a '-' already put there is overwritten by the sign that to_chars
    // writes. Zero comes this way too.
    return std::to_chars(first, first + LongestCoordinate, value, std::chars_format::general, 6).ptr;
}

double WrittenCoordinate(double value) {
    const double a = std::fabs(value);
    std::uint32_t digits = 0;
    int exponent = 0;
    // Must take the same branch as WriteCoordinate, or the value would differ from the text:
    // 3.14159265 gives 314159 / 1e5 = 3.14159.
    if (a >= 1e-4 && a < 1e6 && FixedSixDigits(a, digits, exponent)) {
        // digits * 10^(X - 5): a quotient of two exact doubles, rounded as a reader rounds the text.
        const double written = static_cast<double>(digits) / PowersOfTen[9 - exponent];
        return value < 0 ? -written : written;
    }
    char text[LongestCoordinate];
    const char* end = WriteCoordinate(text, value);
    if (!std::isfinite(value))
        return value;
    return ScanReal(text, end).value;
}

MeshTextWriter::MeshTextWriter(std::string& out) : out_(out) {}

MeshTextWriter::~MeshTextWriter() { Flush(); }

void MeshTextWriter::Flush() {
    out_.append(block_, end_);
    end_ = block_;
}

char* MeshTextWriter::Line() {
    // A line is never split or checked again while it is written: the longest node line, with ten
    // digits and two coordinates of 24 characters, takes 63 of the 128.
    if (static_cast<std::size_t>(block_ + sizeof block_ - end_) < LongestLine)
        Flush();
    return end_;
}

char* MeshTextWriter::WriteHeader(char* p, std::int64_t elements, std::int64_t nodes) {
    p = Integer(p, static_cast<std::uint32_t>(elements));
    *p++ = ' ';
    p = Integer(p, static_cast<std::uint32_t>(nodes));
    std::memcpy(p, " 0 0\n", 5);
    return p + 5;
}

// Measured by writing the header to a scratch block, so the length cannot drift from WriteHeader;
// two ten-digit numbers take 26 characters.
std::size_t MeshTextWriter::HeaderLength(std::int64_t elements, std::int64_t nodes) {
    char header[32];
    return static_cast<std::size_t>(WriteHeader(header, elements, nodes) - header);
}

void MeshTextWriter::Node(std::int64_t number, const MeshNode& node) {
    char* p = Line();
    *p++ = 'N';
    *p++ = ' ';
    p = Integer(p, static_cast<std::uint32_t>(number));
    *p++ = ' ';
    p = WriteCoordinate(p, node.x);
    *p++ = ' ';
    p = WriteCoordinate(p, node.y);
    *p++ = '\n';
    end_ = p;
}

void MeshTextWriter::Element(std::int64_t number, const MeshElement& element) {
    char* p = Line();
    *p++ = 'E';
    *p++ = ' ';
    p = Integer(p, static_cast<std::uint32_t>(number));
    for (std::int32_t node : element.nodes) {
        *p++ = ' ';
        // Nodes count from 0 in the list and from 1 in the text. The addition is unsigned, so the
        // largest index cannot overflow.
        p = Integer(p, static_cast<std::uint32_t>(node) + 1);
    }
    *p++ = '\n';
    end_ = p;
}

namespace {

std::uint64_t Digits(std::int64_t value) {
    std::uint64_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

// Every line is charged with the digits of the largest number. 1000 nodes and 900 elements give
// lines of 35 and 26 characters, so 13 + 35000 + 23400 + 1 = 58414 with header and NUL.
std::size_t MeshTextBound(std::int64_t nodes, std::int64_t elements) {
    const std::uint64_t nodeDigits = Digits(nodes), elementDigits = Digits(elements);
    const std::uint64_t nodeLine = 2 + nodeDigits + 1 + LongestWrittenCoordinate + 1 + LongestWrittenCoordinate + 1;
    const std::uint64_t elementLine = 2 + elementDigits + 4 * (1 + nodeDigits) + 1;
    const std::uint64_t size = elementDigits + 1 + nodeDigits + 5 + static_cast<std::uint64_t>(nodes) * nodeLine +
                               static_cast<std::uint64_t>(elements) * elementLine + 1;
    // Can only happen where size_t is narrower than 64 bits. RunGenerator catches length_error and
    // reports it as a lack of memory.
    if (size > std::numeric_limits<std::size_t>::max())
        throw std::length_error("mesh text");
    return static_cast<std::size_t>(size);
}

} // namespace lumek::fishnet
