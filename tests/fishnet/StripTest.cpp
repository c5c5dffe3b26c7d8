// Harmonisation along strips, on hand-linked quadrilaterals: proper strips open and closed, and
// links that do not form proper strips.
#include <gtest/gtest.h>

#include "fishnet/FishNet.h"
#include "fishnet/LayoutText.h"
#include "support/FishNetPlain.h"

namespace {

using lumek::fishnet::LayoutQuad;

// Quadrilaterals whose steepest side is 3: sides 1 and 3 take count 1, sides 0 and 2 count 0.
std::vector<LayoutQuad> Quads(const std::vector<double>& counts1) {
    // Sides left unlinked keep the defaults of LayoutQuad, so a test sets up only the links it
    // names.
    std::vector<LayoutQuad> quads(counts1.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        quads[i].steepest = 3;
        quads[i].counts[0] = 0;
        quads[i].counts[1] = counts1[i];
    }
    return quads;
}

// Leaving q by `side` enters r by `entry`. Nothing is written in r, so a test can build links
// whose way back is absent or leads elsewhere.
void LinkOneWay(std::vector<LayoutQuad>& quads, int q, int side, int r, int entry) {
    quads[static_cast<std::size_t>(q)].neighbours[side] = r;
    quads[static_cast<std::size_t>(q)].neighbourSides[side] = entry;
}

// Writes both directions, so a walk can cross the shared side from either quadrilateral.
void Link(std::vector<LayoutQuad>& quads, int q, int side, int r, int entry) {
    LinkOneWay(quads, q, side, r, entry);
    LinkOneWay(quads, r, entry, q, side);
}

std::vector<double> Counts1(const std::vector<LayoutQuad>& quads) {
    std::vector<double> counts;
    for (const LayoutQuad& q : quads)
        counts.push_back(q.counts[1]);
    return counts;
}

// `expected` holds count 1 of each quadrilateral after harmonisation, in list order.
struct ProperCase {
    const char* name;
    std::vector<double> counts;
    std::vector<std::array<int, 4>> links; // q, side, r, entry
    std::vector<double> expected;
};

TEST(Strips, ProperStripsGetTheLargestRequestInBothForms) {
    const ProperCase cases[] = {
        {"open", {0, 4.5, 1, 2, -3}, {{0, 1, 1, 3}, {1, 1, 2, 3}, {2, 1, 3, 3}, {3, 1, 4, 3}}, {4, 4, 4, 4, 4}},
        {"closed", {1, 0, 2.9, 0}, {{0, 1, 1, 3}, {1, 1, 2, 3}, {2, 1, 3, 3}, {3, 1, 0, 3}}, {2, 2, 2, 2}},
        {"two strips", {5, 0, 1, 0}, {{0, 1, 1, 3}, {2, 1, 3, 3}}, {5, 5, 1, 1}},
        // Entered across side 0: the middle one's count 0 joins the strip of the others' count 1.
        {"turning", {2, 0, 7}, {{0, 1, 1, 0}, {1, 2, 2, 3}}, {7, 0, 7}},
        {"none", {-1, 0.5}, {}, {0, 0}},
    };
    for (const ProperCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto fast = Quads(c.counts);
        for (const auto& l : c.links)
            Link(fast, l[0], l[1], l[2], l[3]);
        auto plain = fast;
        lumek::fishnet::HarmoniseCounts(fast);
        lumek::fishnet::HarmoniseCountsPlain(plain);
        for (const auto* quads : {&fast, &plain}) {
            for (const LayoutQuad& q : *quads) {
                EXPECT_TRUE(q.fixed[0] && q.fixed[1]);
                EXPECT_GE(q.counts[0], 0);
            }
        }
        EXPECT_EQ(Counts1(plain), c.expected);
        EXPECT_EQ(Counts1(fast), c.expected);
        for (std::size_t i = 0; i < fast.size(); ++i)
            EXPECT_EQ(fast[i].counts[0], plain[i].counts[0]) << i;
    }
}

TEST(Strips, AWalkThatLoopsWithoutComingBackEnds) {
    // 0 -> 1 -> 2 -> 1 -> 2 ...: quadrilateral 2 leads back into 1, not to 0.
    auto quads = Quads({1, 3.5, 2});
    Link(quads, 0, 1, 1, 3);
    LinkOneWay(quads, 1, 1, 2, 3);
    LinkOneWay(quads, 2, 1, 1, 3);
    auto plain = quads;
    EXPECT_THROW(lumek::fishnet::HarmoniseCountsPlain(plain), lumek::fishnet::StripWalkError);
    lumek::fishnet::HarmoniseCounts(quads);
    EXPECT_EQ(Counts1(quads), (std::vector<double>{3, 3, 3}));
    for (const LayoutQuad& q : quads)
        EXPECT_TRUE(q.fixed[0] && q.fixed[1]);
}

TEST(Strips, ASelfLinkedSideEnds) {
    auto quads = Quads({4, 1});
    LinkOneWay(quads, 0, 1, 0, 3);
    LinkOneWay(quads, 0, 3, 1, 1);
    LinkOneWay(quads, 1, 3, 1, 3);
    auto plain = quads;
    lumek::fishnet::HarmoniseCounts(quads);
    lumek::fishnet::HarmoniseCountsPlain(plain);
    EXPECT_EQ(Counts1(quads), Counts1(plain));
    for (const LayoutQuad& q : quads)
        EXPECT_TRUE(q.fixed[0] && q.fixed[1]);
}

TEST(Strips, AStripOfOneHundredThousandQuadrilateralsNeedsNoDeepRecursion) {
    const std::size_t count = 100000;
    std::vector<double> counts(count, 0);
    // The one request sits in the middle, so it has to travel about 50,000 quadrilaterals each
    // way.
    counts[count / 2] = 6;
    auto quads = Quads(counts);
    for (std::size_t i = 0; i + 1 < count; ++i)
        Link(quads, static_cast<int>(i), 1, static_cast<int>(i + 1), 3);
    lumek::fishnet::HarmoniseCounts(quads);
    // A sample of every 997th is enough along the strip; it stops at 99700, so the last
    // quadrilateral is checked separately.
    for (std::size_t i = 0; i < count; i += 997)
        ASSERT_EQ(quads[i].counts[1], 6) << i;
    EXPECT_EQ(quads.back().counts[1], 6);
}

TEST(Strips, ASideSharedByThreeQuadrilateralsGivesOneMeshInBothForms) {
    using namespace fishnet_test;
    // The second and third squares are the same; both link to the first one's right side.
    const std::string layout = Contour(1, 2, Square(0, 0, 1)) + Contour(1, 4, Square(1, 0, 1)) +
                               Contour(1, 3, Square(1, 0, 1)) + Contour(2, 1, Square(0, 1, 1));
    const auto fast = lumek::fishnet::GenerateFishNet(layout.c_str(), layout.size());
    const auto plain = lumek::fishnet::GenerateFishNetPlain(layout.c_str(), layout.size());
    ASSERT_TRUE(fast.ok) << fast.message;
    ASSERT_TRUE(plain.ok) << plain.message;
    EXPECT_EQ(fast.text, plain.text);
    EXPECT_TRUE(ParseMesh(fast.text).wellFormed);
}

} // namespace
