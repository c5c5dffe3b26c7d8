// The command against the simulated host: the host operations it calls, in order, and what it hands over.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fishnet/FishNet.h"
#include "fishnet/FishNetCommand.h"
#include "fishnet/LayoutText.h"
#include "simhost/SimulatedHost.h"

namespace {

using namespace fishnet_test;

// Reduces the recorded calls to their numbers, so a test can compare the whole sequence at once.
// As the tests below show, 40 is given the layer's name, 6 the layer that was found, 5 hands over
// the mesh and 60 shows a message.
std::vector<int> Ordinals(const standin::SimulatedHost& host) {
    std::vector<int> ordinals;
    for (const auto& call : host.calls)
        ordinals.push_back(call.ordinal);
    return ordinals;
}

// GoogleTest makes a new fixture for each test, so the recorded calls, messages and meshes start
// out empty.
class Command : public ::testing::Test {
protected:
    void SetUp() override { host.Install(); }
    standin::SimulatedHost host;
};

// The only layer has another name, so the command must stop after the search: it neither reads
// contours nor sets a mesh.
TEST_F(Command, MissingLayerShowsTheMessageAndGivesNoMesh) {
    host.AddLayer("Another Layer", Contour(2, 2, Square(0, 0, 1)));
    lumek::FishNetCommand(host.Handle());
    EXPECT_EQ(Ordinals(host), (std::vector<int>{40, 60}));
    EXPECT_EQ(host.calls[0].arguments, (std::vector<std::string>{"FishNet Mesh Layout"}));
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Layer: 'FishNet Mesh Layout' not found!"}));
    EXPECT_TRUE(host.meshes.empty());
    for (const auto& call : host.calls)
        EXPECT_EQ(call.handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
}

TEST_F(Command, GivesTheHostTheMeshOfTheLayersContours) {
    const std::string layout = Contour(2, 2, Square(0, 0, 10)) + Contour(3, 4, Square(10, 0, 10));
    standin::Layer& layer = host.AddLayer("FishNet Mesh Layout", layout);
    lumek::FishNetCommand(host.Handle());
    EXPECT_EQ(Ordinals(host), (std::vector<int>{40, 6, 5}));
    // The host records the layer argument as a decimal number, which has to be the address of the
    // layer added above.
    EXPECT_EQ(host.calls[1].arguments[0],
              std::to_string(static_cast<long long>(reinterpret_cast<std::uintptr_t>(&layer))));
    ASSERT_EQ(host.meshes.size(), 1u);
    EXPECT_EQ(host.meshes[0], lumek::fishnet::GenerateFishNet(layout.c_str(), layout.size()).text);
    // The result is 20 elements and not 2 * 2 + 3 * 4 = 16: the squares share an edge, so the
    // first one's count of 2 there rises to its neighbour's 4.
    EXPECT_EQ(ParseMesh(host.meshes[0]).elementCount, 2 * 4 + 3 * 4);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(layer.contours, layout) << "the host's text is only read";
}

TEST_F(Command, ElementsThatAreNotConvexAreToldAfterTheMeshIsHandedOver) {
    // The corner (20, 20) lies inside the triangle of the other three, so the outline is bent
    // inwards and some of its 10 * 10 elements cannot be convex.
    const std::string dart = Contour(10, 10, Corners{{{0, 0}, {100, 0}, {20, 20}, {0, 100}}});
    host.AddLayer("FishNet Mesh Layout", dart);
    lumek::FishNetCommand(host.Handle());
    // The warning does not hold the mesh back: 5 comes first, then 60.
    EXPECT_EQ(Ordinals(host), (std::vector<int>{40, 6, 5, 60}));
    const auto result = lumek::fishnet::GenerateFishNet(dart.c_str(), dart.size());
    ASSERT_EQ(host.meshes, (std::vector<std::string>{result.text}));
    EXPECT_EQ(host.messages, (std::vector<std::string>{result.warning}));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(host.messages[0].rfind("FishNet: 15 of 100 elements are not convex", 0), 0u) << host.messages[0];
}

// A host that hands the mesh text on during the call keeps no copy of it; its transcript does not
// change.
TEST_F(Command, AReceiverGetsTheMeshTextAndTheHostKeepsNone) {
    const std::string layout = Contour(6, 4, Square(0, 0, 10));
    host.AddLayer("FishNet Mesh Layout", layout);
    lumek::FishNetCommand(host.Handle());
    standin::SimulatedHost receiving;
    receiving.Install();
    receiving.AddLayer("FishNet Mesh Layout", layout);
    std::string received;
    // The text is copied here because this host keeps none to look at afterwards.
    receiving.onMesh = [&](const char* text, std::size_t length) { received.assign(text, length); };
    lumek::FishNetCommand(receiving.Handle());
    ASSERT_EQ(host.meshes.size(), 1u);
    // The text has to be long enough to be shortened in the record of the call, or the checks on
    // the shortened form below would prove nothing.
    EXPECT_GT(host.meshes[0].size(), 400u);
    EXPECT_EQ(received, host.meshes[0]);
    EXPECT_TRUE(receiving.meshes.empty());
    ASSERT_EQ(receiving.calls.size(), 3u);
    // The third call is the one that sets the mesh, after 40 and 6; its recorded argument is cut
    // short and does not hold the full text.
    EXPECT_LE(receiving.calls[2].arguments[0].size(), 161u);
    // Returns the transcript from the mesh call to its end. If that call is absent, substr throws
    // and the test fails.
    auto meshLine = [](const standin::SimulatedHost& h) {
        const std::string transcript = h.Transcript();
        return transcript.substr(transcript.find("host 5 HostSetMesh"));
    };
    EXPECT_EQ(meshLine(receiving), meshLine(host));
    EXPECT_NE(meshLine(host).find("...(" + std::to_string(received.size()) + " bytes)"), std::string::npos);
}

// A layer without contours is no error: the mesh is a header with zero counts.
TEST_F(Command, EmptyLayerGivesTheHeaderAlone) {
    host.AddLayer("FishNet Mesh Layout", "");
    lumek::FishNetCommand(host.Handle());
    EXPECT_EQ(host.meshes, (std::vector<std::string>{"0 0 0 0\n"}));
}

// 1e999 is beyond the range of a double, and 1e7 by 1e7 would be 1e14 elements. Both must be
// refused after the contours are read and before a mesh is set.
TEST_F(Command, UnusableCountsShowAMessageAndGiveNoMesh) {
    for (const char* count : {"1e999", "1e7"}) {
        // A host for each pass keeps the calls and messages of one case out of the next.
        standin::SimulatedHost local;
        local.Install();
        local.AddLayer("FishNet Mesh Layout", Contour(count, "1e7", Square(0, 0, 1)));
        lumek::FishNetCommand(local.Handle());
        EXPECT_EQ(Ordinals(local), (std::vector<int>{40, 6, 60})) << count;
        ASSERT_EQ(local.messages.size(), 1u);
        EXPECT_EQ(local.messages[0].rfind("FishNet: ", 0), 0u) << local.messages[0];
        EXPECT_TRUE(local.meshes.empty());
    }
}

TEST_F(Command, UnmeshableLayoutsShowAMessageAndGiveNoMesh) {
    // The first layout is written out by hand: five points, the last repeating the first, with
    // counts of 2 and 2. Its coordinate 1e309 is too large for a double.
    for (const std::string& layout : {std::string("5 2 2\n0 0\n1e309 0\n1 1\n0 1\n0 0\n"),
                                      Contour("1", "1e6", Square(0, 0, 1))}) {
        standin::SimulatedHost local;
        local.Install();
        local.AddLayer("FishNet Mesh Layout", layout);
        lumek::FishNetCommand(local.Handle());
        EXPECT_EQ(Ordinals(local), (std::vector<int>{40, 6, 60})) << layout;
        ASSERT_EQ(local.messages.size(), 1u);
        EXPECT_EQ(local.messages[0].rfind("FishNet: ", 0), 0u) << local.messages[0];
        EXPECT_TRUE(local.meshes.empty());
    }
}

// Only the last square asks for 3 divisions, and this count has to pass back through 99,999 shared
// edges to the first. Each square then has 3 elements, and each of the 100,001 cross edges has 4
// nodes, so the header reads "300000 400004 0 0".
TEST_F(Command, AStripOfOneHundredThousandSquares) {
    std::string layout;
    const int count = 100000;
    for (int i = 0; i < count; ++i)
        layout += Contour(1, i == count - 1 ? 3 : 1, Square(i, 0, 1));
    host.AddLayer("FishNet Mesh Layout", layout);
    lumek::FishNetCommand(host.Handle());
    // The list of messages may be empty too when the mesh is missing, so the text for the failure
    // checks before it takes the first.
    ASSERT_EQ(host.meshes.size(), 1u) << (host.messages.empty() ? "" : host.messages[0]);
    const std::string& mesh = host.meshes[0];
    const std::string header = std::to_string(3 * count) + " " + std::to_string(4 * (count + 1)) + " 0 0\n";
    EXPECT_EQ(mesh.substr(0, header.size()), header);
}

} // namespace

namespace {

TEST(SampleLayout, HarmonisesItsStripsAsItsReadmeSays) {
    std::ifstream in(LUMEK_SOURCE_DIR "/standin/samples/fishnet/layout.txt", std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto result = lumek::fishnet::GenerateFishNet(layout.c_str(), layout.size());
    ASSERT_TRUE(result.ok) << result.message;
    // Only the header line is compared: 117 elements and 140 nodes. A change to the sample layout
    // can therefore require new numbers here.
    EXPECT_EQ(result.text.substr(0, result.text.find('\n')), "117 140 0 0");
}

} // namespace
