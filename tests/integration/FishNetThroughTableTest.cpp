/*
 * Drives the plug-in's FishNet import command against a simulated host and compares the exact mesh
 * text that comes back. The fixture installs the host and takes the callback from the plug-in's
 * table; a test then prepares the layers, calls the command and reads the meshes and messages the
 * host recorded.
 */
#include <gtest/gtest.h>

#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"

namespace {

class FishNetThroughTable : public ::testing::Test {
protected:
    void SetUp() override {
        host.Install();
        ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
        const ImportPIEDescriptor* import = plugin.ImportCommand("FishNet");
        ASSERT_NE(import, nullptr);
        ASSERT_STREQ(import->menuText, "FishNet Mesh...");
        command = reinterpret_cast<FishNetCommandCallback>(import->callback);
        ASSERT_NE(command, nullptr);
    }

    standin::SimulatedHost host;
    standin::PluginLibrary plugin{LUMEK_PLUGIN_PATH};
    FishNetCommandCallback command = nullptr;
};

TEST_F(FishNetThroughTable, MeshesTheLayoutLayer) {
    host.AddLayer("FishNet Mesh Layout", "# one square\n5 2 2\n0 0\n10 0\n10 10\n0 10\n0 0\n");
    command(host.Handle());
    ASSERT_EQ(host.meshes.size(), 1u);
    // Two by two subdivisions give 4 elements and 3 * 3 = 9 nodes. Shared nodes are written once:
    // node 7, the centre, is in all four elements.
    EXPECT_EQ(host.meshes[0], "4 9 0 0\n"
                              "N 1 0 0\nN 2 10 0\nN 3 10 10\nN 4 0 10\nN 5 5 0\n"
                              "N 6 0 5\nN 7 5 5\nN 8 10 5\nN 9 5 10\n"
                              "E 1 1 5 7 6\nE 2 5 2 8 7\nE 3 6 7 9 4\nE 4 7 8 3 9\n");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FishNetThroughTable, WithoutTheLayerShowsTheMessage) {
    command(host.Handle());
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Layer: 'FishNet Mesh Layout' not found!"}));
    EXPECT_TRUE(host.meshes.empty());
    EXPECT_TRUE(host.CallsOf(6).empty());
}

} // namespace
