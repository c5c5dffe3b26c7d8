// Both forms of the generator on many generated layouts: the same text, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/NumberFormat.h"
#include "platform/NumberScan.h"

#include "fishnet/FishNet.h"
#include "fishnet/LayoutText.h"
#include "support/FishNetPlain.h"

namespace {

using namespace fishnet_test;
using lumek::fishnet::Point;

class LayoutMaker {
public:
    explicit LayoutMaker(unsigned seed) : random_(seed) {}

    std::string Make() {
        records_.clear();
        const double offset = Pick({0.0, 0.0, -50.0, 1e6});
        // At 1e6, corners closer than about 1 are one node (FindCorner's tolerance is relative to the
        // coordinates): a layout a thousandth in size would be a point.
        const double scale = offset >= 1e6 ? Pick({1.0, 1e3, 7.25}) : Pick({1.0, 1e-3, 1e3, 7.25});
        NeighbouringGrid(scale, offset);
        if (Chance(0.3))
            Ring(offset + 100 * scale, scale);
        // Layouts whose nodes merge within an element, which are refused: a collapsed side, a point.
        if (Chance(0.08))
            Extra(Corners{{Near({offset, offset}), {offset, offset}, {offset + scale, offset}, {offset, offset}}}); // degenerate
        if (Chance(0.2)) {
            const double s = 1e-5 * scale; // its corners are distinct nodes, its tolerances tiny
            Extra(Square(offset + 0.5 * scale, offset + 0.5 * scale, s)); // tiny, inside a grid quadrilateral
        }
        if (Chance(0.3) && !records_.empty())
            records_.push_back(records_[Index(records_.size())]); // a side shared by three
        if (Chance(0.05))
            Extra(Corners{{{offset, offset}, {offset, offset}, {offset, offset}, {offset, offset}}}); // a point
        if (Chance(0.1)) // folded: a short middle row or column, divided near the merging tolerance
            FoldedWithAShortMiddleLine(offset - 6 * scale, scale);
        if (Chance(0.1)) // a large count, on a strip of its own
            records_.push_back(Contour("2", "180.5", Square(offset - 3 * scale, offset, scale)) +
                               Contour("3", "1", Square(offset - 3 * scale, offset + scale, scale)));
        std::string text;
        for (const std::string& record : records_) {
            if (Chance(0.15))
                text += Pick({std::string("# comment\n"), std::string("\n"), std::string("#\r\n"),
                              "#" + std::string(300, '-') + "\n"});
            text += record;
        }
        if (Chance(0.1))
            text += "5 2 2\n0 0\n1 0\n"; // incomplete
        if (Chance(0.1))
            text += "4 2 2\n0 0\n1 0\n1 1\n0 1\n";
        return text;
    }

private:
    // A value listed twice is drawn twice as often. The result is a copy because the list's array
    // lives only until the end of the calling expression.
    template <typename T> T Pick(std::initializer_list<T> values) {
        return *(values.begin() + Index(values.size()));
    }
    // Needs n of at least 1: for 0 the upper bound n - 1 would wrap to the largest size_t.
    std::size_t Index(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }

    // Gives the count as text, so that fractions, zero and negative values reach the layout reader
    // unchanged.
    std::string Count() { return Pick({"-2", "0", "0.5", "1", "2", "2", "3", "3.7", "4", "6", "1e-3", "12", "25"}); }

    // Corners that differ from p by less or by more than FindCorner's tolerance.
    Point Near(Point p) {
        // The shift is relative, so 1000 with d = 3e-6 becomes 1000.003. A zero coordinate would
        // not move that way and takes d itself.
        const double d = Pick({3e-7, -4e-7, 3e-6, -2e-6});
        return {p.x == 0 ? d : p.x * (1 + d), p.y == 0 ? -d : p.y * (1 - d)};
    }

    // Swapping corners 1 and 3 reverses the sense but keeps corner 0. The rotation then changes
    // the starting corner, and with it which pair of sides gets the first count: a shift of 1
    // gives the order 1, 2, 3, 0.
    void Add(Corners c) {
        if (Chance(0.2))
            std::swap(c[1], c[3]); // the opposite rotational sense
        const std::size_t shift = Index(4);
        Corners rotated;
        for (std::size_t k = 0; k < 4; ++k)
            rotated[k] = c[(k + shift) % 4];
        std::string record = Contour(Count(), Count(), rotated);
        // Puts a comment line inside the record, straight after its first line.
        if (Chance(0.1))
            record.insert(record.find('\n') + 1, "# between\n");
        records_.push_back(record);
    }
    // Inserts at a random place, the end included, so odd shapes can also come before the grid's
    // records. Unlike Add, it keeps the corner order it is given.
    void Extra(const Corners& c) { records_.insert(records_.begin() + static_cast<long>(Index(records_.size() + 1)), Contour(Count(), Count(), c)); }

    void NeighbouringGrid(double scale, double offset) {
        const std::size_t rows = 1 + Index(4), columns = 1 + Index(5);
        const double shear = Pick({0.0, 0.0, 0.3, -1.1});
        std::vector<std::vector<Point>> lattice(rows + 1, std::vector<Point>(columns + 1));
        for (std::size_t i = 0; i <= rows; ++i)
            for (std::size_t j = 0; j <= columns; ++j) {
                const double jitter = Chance(0.5) ? Uniform(-0.2, 0.2) : 0;
                // Rows folded over each other but never through another row's points (i * 0.6 is
                // no other row's number for the five rows): coinciding corners would be refused.
                lattice[i][j] = {offset + scale * (static_cast<double>(j) + shear * static_cast<double>(i) + jitter),
                                 offset + scale * (static_cast<double>(i) * Pick({1.0, 0.6}) - jitter)};
            }
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < columns; ++j) {
                Corners c{{lattice[i][j], lattice[i][j + 1], lattice[i + 1][j + 1], lattice[i + 1][j]}};
                if (Chance(0.01))
                    c[Index(4)] = Near(c[0]);
                Add(c);
                if (Chance(0.08)) { // a copy shifted within FindNode's tolerance: its nodes are reused
                    for (Point& p : c)
                        p.x += scale * 1e-8;
                    Add(c);
                }
            }
    }

    // A unit square (scaled) with two corners swapped and one moved by a little, so that its middle
    // row or column is short: 5e-5 to 1.5e-4 of the extent, in steps of about the merging tolerance.
    void FoldedWithAShortMiddleLine(double at, double scale) {
        const double e = Pick({1e-4, 2e-4, 3e-4});
        const Point o{at, at};
        const bool row = Chance(0.5);
        const Corners c = row ? Corners{{o, {at + scale, at}, {at + e * scale, at + (1 + e) * scale}, {at + scale, at + scale}}}
                              : Corners{{o, {at + scale, at + scale}, {at + (1 + e) * scale, at + e * scale}, {at, at + scale}}};
        const std::string along = Pick({"30", "40", "60", "100", "160", "200"});
        records_.push_back(row ? Contour(along, "2", c) : Contour("2", along, c));
    }

    // A closed strip around a centre.
    void Ring(double centre, double scale) {
        const int pieces = 3 + static_cast<int>(Index(6));
        auto at = [&](int k, double radius) {
            // The modulo makes the last piece end on exactly the doubles the first began with. The
            // sine of a full turn is not exactly 0 in floating point, so without it the ring would
            // close only approximately.
            const double a = 2 * 3.141592653589793 * (k % pieces) / pieces;
            return Point{centre + radius * scale * std::cos(a), centre + radius * scale * std::sin(a)};
        };
        // Neighbouring pieces share their radial sides, so a count passed from piece to piece
        // comes back to where it started.
        for (int k = 0; k < pieces; ++k)
            Add(Corners{{at(k, 1), at(k, 2), at(k + 1, 2), at(k + 1, 1)}});
    }

    std::mt19937 random_;
    std::vector<std::string> records_;
};

TEST(Differential, BothFormsWriteTheSameTextOnGeneratedLayouts) {
    int compared = 0, endless = 0, withNodesShared = 0, withElementsNotConvex = 0, refusedAsTooFine = 0, refusedAsMerged = 0;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        const std::string layout = LayoutMaker(seed).Make();
        const auto fast = lumek::fishnet::GenerateFishNet(layout.c_str(), layout.size());
        const auto plain = lumek::fishnet::GenerateFishNetPlain(layout.c_str(), layout.size());
        const bool tooFine = fast.message.find("smaller than the tolerance") != std::string::npos;
        const bool merged = fast.message.find("two of its corners") != std::string::npos;
        if (!fast.ok && (tooFine || merged)) {
            // A nearly collapsed side or grid line divided into steps within the merging tolerance,
            // or nodes that merge for other reasons (collapsed sides, overlaps).
            if (plain.message.find("does not end") == std::string::npos) {
                ASSERT_EQ(plain.message, fast.message) << "seed " << seed;
            }
            ++(tooFine ? refusedAsTooFine : refusedAsMerged);
            continue;
        }
        ASSERT_TRUE(fast.ok) << "seed " << seed << ": " << fast.message;
        if (!plain.ok && plain.message.find("does not end") != std::string::npos) {
            ++endless; // the plain recursion would never end; the fast walks stop
            continue;
        }
        ASSERT_TRUE(plain.ok) << "seed " << seed << ": " << plain.message;
        ASSERT_EQ(fast.text, plain.text) << "seed " << seed << "\n" << layout;
        ASSERT_EQ(fast.warning, plain.warning) << "seed " << seed;
        withElementsNotConvex += !fast.warning.empty();
        ++compared;
        const Mesh mesh = ParseMesh(fast.text);
        ASSERT_TRUE(mesh.wellFormed) << "seed " << seed;
        ASSERT_EQ(FirstElementWithARepeatedNode(mesh), 0) << "seed " << seed << "\n" << layout;
        if (mesh.nodeCount < 4 * mesh.elementCount)
            ++withNodesShared;
    }
    EXPECT_GT(compared, 600);
    EXPECT_GT(withNodesShared, 600) << "the layouts exercise shared nodes";
    EXPECT_GT(refusedAsTooFine, 30) << "the layouts exercise grid lines finer than the tolerance";
    EXPECT_GT(refusedAsMerged, 50) << "the layouts exercise nodes merging within an element";
    EXPECT_GT(withElementsNotConvex, 100) << "the layouts exercise elements that are not convex";
    std::printf("compared %d layouts (%d sharing nodes, %d with elements not convex), %d with endless plain walks, refused %d as too fine, %d as merging\n",
                compared, withNodesShared, withElementsNotConvex, endless, refusedAsTooFine, refusedAsMerged);
}

TEST(Differential, FormsAgreeOnNearlyCoincidentNodesOfOverlappingQuadrilaterals) {
    // Overlapping grids at many small offsets around FindNode's tolerance.
    for (int k = -6; k <= 6; ++k) {
        const double shift = 1e-6 * (1 + 0.05 * k) * 10; // around tolX of a quadrilateral 10 wide
        Corners moved = Square(0, 0, 10);
        for (Point& p : moved)
            p.x += shift;
        const std::string layout = Contour(7, 3, Square(0, 0, 10)) + Contour(7, 3, moved) +
                                   Contour(5, 9, Square(2.5, 2.5, 5));
        const auto fast = lumek::fishnet::GenerateFishNet(layout.c_str(), layout.size());
        const auto plain = lumek::fishnet::GenerateFishNetPlain(layout.c_str(), layout.size());
        ASSERT_TRUE(fast.ok && plain.ok);
        EXPECT_EQ(fast.text, plain.text) << "shift " << shift;
    }
}

// Far from the origin against the layout's size, and at the ends of the double range: the node
// cells must not be finer than the coordinates can tell apart, nor overflow.
TEST(Differential, FormsAgreeOnCornersFarFromTheOrigin) {
    const double m = 1.7976931348623157e308;
    const struct {
        const char* name;
        std::string layout;
        bool meshed = true;
    } cases[] = {
        {"the whole range", Contour(12, 9, Corners{{{-m, -m}, {m, -m}, {m, m}, {-m, m}}})},
        {"two neighbours across zero", Contour(7, 5, Corners{{{-m, -1e308}, {0, -1e308}, {0, 1e308}, {-m, 1e308}}}) +
                                           Contour(4, 5, Corners{{{0, -1e308}, {m, -1e308}, {m, 1e308}, {0, 1e308}}})},
        {"a small square beside a huge one", Contour(6, 6, Square(0, 0, 1)) +
                                                 Contour(5, 5, Corners{{{-1e308, 2}, {1e308, 2}, {m, m}, {-m, m}}})},
        {"a flat quadrilateral over the whole range",
         Contour(40, 40, Corners{{{-m, -m}, {1.79769311348623157e308, -m}, {1.7976931348623156e308, -m},
                                  {1.7976931348623157, -1.797693134862315e308}}}),
         false}, // its nodes merge, so that elements would list nodes twice
        {"a tenth at 1e12, nodes twenty units in the last place apart",
         Contour(40, 40, Square(1e12, 1e12, 0.1)) + Contour(40, 40, Square(1e12 + 1e-3, 1e12, 0.1))},
    };
    for (const auto& c : cases) {
        const auto fast = lumek::fishnet::GenerateFishNet(c.layout.c_str(), c.layout.size());
        const auto plain = lumek::fishnet::GenerateFishNetPlain(c.layout.c_str(), c.layout.size());
        ASSERT_EQ(fast.ok, c.meshed) << c.name << ": " << fast.message;
        ASSERT_EQ(plain.ok, c.meshed) << c.name << ": " << plain.message;
        EXPECT_EQ(fast.text, plain.text) << c.name;
        EXPECT_EQ(fast.message, plain.message) << c.name;
    }
}

} // namespace

namespace {

// The coordinates' direct path against AppendGeneral and against the C library's "%lg", and the
// value read back against WrittenCoordinate, on the layouts' corners and interpolated positions,
// on special values and on random bit patterns.
TEST(CoordinateText, DirectPathWritesWhatGeneralFormatWrites) {
    std::vector<double> corpus = {0.0, -0.0, 1e-5, 9.999995e-5, 1e-4, 0.000123456789, 999999.5, 999999.4,
                                  1e6, 123456.5, 2.5, 0.5, 1e16, -1e300, 5e-324, -2.2250738585072014e-308,
                                  1.7976931348623157e308, 100000.1, 1234567, 0.1234565, 0.12345650000000001};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const std::string layout = LayoutMaker(seed).Make();
        for (const auto& quad : lumek::fishnet::ReadLayout(layout.c_str(), layout.size()))
            for (int i = 0; i <= 4; ++i)
                for (int j = 0; j <= 3; ++j) {
                    const Point p = lumek::fishnet::Interpolate(quad, i, j, 4, 3);
                    corpus.push_back(p.x);
                    corpus.push_back(p.y);
                }
    }
    std::mt19937_64 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t word = bits();
        double value;
        std::memcpy(&value, &word, sizeof value);
        corpus.push_back(value);
    }
    // The fixed range of six digits, decade by decade: random magnitudes, halfway cases that are
    // exact in binary (k / 2^n), values next to the halfway points and to the powers of ten.
    std::mt19937_64 more(11);
    for (int exponent = -5; exponent <= 6; ++exponent) {
        const double low = std::pow(10.0, exponent);
        for (int i = 0; i < 4000; ++i) {
            const double v = low * std::uniform_real_distribution<double>(1, 10)(more);
            corpus.push_back(i % 2 ? v : -v);
            const double grid = std::ldexp(1.0, -static_cast<int>(more() % 30));
            const double tie = std::floor(v / grid) * grid + grid / 2;
            for (double t : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)})
                corpus.push_back(t);
            const double step = low / 1e5; // a sixth digit's unit: halfway points of the rounding
            const double half = (std::floor(v / step) + 0.5) * step;
            for (double t : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)})
                corpus.push_back(t);
        }
        for (double t : {low, std::nextafter(low, 0.0), std::nextafter(low, 1e300), low * 9.999995,
                         std::nextafter(low * 9.999995, 0.0), std::nextafter(low * 9.999995, 1e300)})
            corpus.push_back(t);
    }
    ASSERT_GT(corpus.size(), 30000u);
    for (double value : corpus) {
        char direct[lumek::fishnet::LongestCoordinate];
        const char* end = lumek::fishnet::WriteCoordinate(direct, value);
        const std::string written(direct, static_cast<std::size_t>(end - direct));
        ASSERT_EQ(written, lumek::FormatGeneral(value, 6)) << value;
        ASSERT_LE(written.size(), lumek::fishnet::LongestWrittenCoordinate) << written;
        if (std::isfinite(value)) {
            char printed[64];
            std::snprintf(printed, sizeof printed, "%lg", value);
            ASSERT_EQ(written, printed);
            // What a reader takes from the text, without the text.
            const double read = lumek::ScanReal(direct, end).value;
            ASSERT_EQ(lumek::fishnet::WrittenCoordinate(value), read) << written;
            ASSERT_EQ(std::signbit(lumek::fishnet::WrittenCoordinate(value)), std::signbit(read)) << written;
        }
    }
}

} // namespace
