// The new-, edit- and release-project callbacks through the library boundary, with a UI script
// playing the user and the simulated host receiving the host calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "project/ProjectData.h"
#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"
#include "support/User.h"
#include "templates/BuiltInTexts.h"
#include "templates/Substitution.h"

namespace {

const char* const About = "dialog \"ArgusONE-LUMEK Graphical User Interface, Version 1.0.1\"\n";
const char* const Configuration = "dialog \"LUMEK Interface Configuration\"\n";
const char* const Sheet = "dialog \"LUMEK Non-Spatial Information (UNIT K1)\"\n";

class NewProject : public ::testing::Test {
protected:
    void SetUp() override {
        host.Install();
        ASSERT_TRUE(plugin->Loaded()) << plugin->Error();
        type = plugin->Project();
        ASSERT_NE(type, nullptr);
    }
    void TearDown() override {
        if (record != sentinel)
            type->releaseProject(nullptr, record);
        standin::KeepHandedOver(text);
    }

    // Runs the new-project callback under the script; its failures are test failures.
    std::int32_t Create(const std::string& script) {
        lumek::testing::User user(script);
        const std::int32_t result = type->newProject(host.Handle(), &record, &text);
        const std::vector<std::string> failures = user.Failures();
        EXPECT_TRUE(failures.empty()) << failures.front() << '\n' << user.Transcript();
        return result;
    }

    // The handle the plug-in passed to each HostYield, and how many there were.
    int YieldsWithTheHostHandle() const {
        int count = 0;
        for (const auto* call : host.CallsOf(3))
            count += call->handle == reinterpret_cast<std::uintptr_t>(host.Handle()) ? 1 : 0;
        return count;
    }

    // An edit-project call that is cancelled: it must give the host no turn.
    void ExpectNoTurnsWhileEditing(CProjectData& project) {
        const std::size_t before = host.calls.size();
        lumek::testing::User user(std::string(Sheet) + "tab 2\ntab 5\ncancel\n");
        EXPECT_EQ(type->editProject(nullptr, &project), 0);
        EXPECT_EQ(host.calls.size(), before) << "CurrentHostHandle stayed set";
    }

    // Loads a copy of the plug-in from folder, where the files lie beside it.
    void LoadPluginFrom(const std::filesystem::path& folder,
                        const std::vector<std::pair<std::string, std::string>>& files) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path copy = folder / std::filesystem::path(LUMEK_PLUGIN_PATH).filename();
        std::filesystem::copy_file(LUMEK_PLUGIN_PATH, copy);
        for (const auto& [name, content] : files)
            std::ofstream(folder / name, std::ios::binary) << content;
        type = nullptr;
        plugin = std::make_unique<standin::PluginLibrary>(copy.string());
        type = plugin->Project();
    }

    standin::SimulatedHost host;
    std::unique_ptr<standin::PluginLibrary> plugin = std::make_unique<standin::PluginLibrary>(LUMEK_PLUGIN_PATH);
    const ProjectPIEDescriptor* type = nullptr;
    CProjectData* const sentinel = reinterpret_cast<CProjectData*>(std::uintptr_t{0x10});
    CProjectData* record = sentinel;
    char* text = nullptr;
};

TEST_F(NewProject, CancelledConfigurationCreatesNothing) {
    EXPECT_EQ(Create(std::string(About) + "click \"Continue\"\n" + Configuration + "click IDC_CROSS_SECTIONAL\ncancel\n"), 0);
    EXPECT_EQ(record, sentinel);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(YieldsWithTheHostHandle(), 3);
    CProjectData project;
    ExpectNoTurnsWhileEditing(project);
}

TEST_F(NewProject, CancelledSheetHandsOverNothing) {
    EXPECT_EQ(Create(std::string(About) + "escape\n" + Configuration + "ok\n" + Sheet + "tab 3\ncancel\n"), 0);
    EXPECT_EQ(record, sentinel);
    EXPECT_EQ(text, nullptr);
    CProjectData project;
    ExpectNoTurnsWhileEditing(project);
}

TEST_F(NewProject, AcceptedProjectGetsTheSubstitutedLayerTemplate) {
    EXPECT_EQ(Create(std::string(About) + "close\n" + Configuration + "click IDC_CROSS_SECTIONAL\nclick IDC_ENERGY\nclick IDC_FISHNET\nok\n" +
                     Sheet + "ok\n"),
              1);
    ASSERT_NE(record, sentinel);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(record->ProjectType, 0);
    EXPECT_EQ(record->Orientation, 1);
    EXPECT_EQ(record->TransportConditions, 2);
    EXPECT_EQ(record->MeshDesign, 0);
    EXPECT_FALSE(record->SubstitutionList.empty());
    // The host's turn after every action: one in the about box, four in the configuration
    // dialog, one on the sheet.
    EXPECT_EQ(YieldsWithTheHostHandle(), 6);
    EXPECT_EQ(host.CallsOf(3).size(), 6u);

    std::string expected = lumek::BuiltInLayerTemplate();
    lumek::ApplySubstitutionList(record->SubstitutionList, expected);
    EXPECT_EQ(std::string(text), expected);
    // FISHNET_MESH: the layout layer is included, the density layer is not.
    EXPECT_NE(expected.find("DontIncludeLayer:\n{\n\tName: \"Mesh Density\""), std::string::npos);
    EXPECT_NE(expected.find("Layer:\n{\n\tName: \"FishNet Mesh Layout\""), std::string::npos);
    EXPECT_NE(expected.find("\tDensity Layer: \"Domain Outline\""), std::string::npos);

    const auto layers = host.MakeLayersFromTemplate(text);
    EXPECT_EQ(layers.size(), 17u); // 19 blocks; saturated flow on a FishNet mesh leaves out two
    EXPECT_EQ(host.FindLayerByName("Mesh Density"), nullptr);
    EXPECT_EQ(host.FindLayerByName("Unsaturated Properties"), nullptr);
    EXPECT_NE(host.FindLayerByName("Thickness"), nullptr);
    EXPECT_NE(host.FindLayerByName("Sources of Energy"), nullptr);
    ExpectNoTurnsWhileEditing(*record);
}

TEST_F(NewProject, WithoutScriptEveryDialogTakesItsDefault) {
    AnecbInstallDialogDriver(nullptr);
    EXPECT_EQ(type->newProject(host.Handle(), &record, &text), 1);
    ASSERT_NE(record, sentinel);
    EXPECT_EQ(record->ProjectType, 0);
    EXPECT_EQ(record->MeshDesign, 1);
    EXPECT_EQ(host.CallsOf(3).size(), 3u);
}

TEST_F(NewProject, LayerFileBesideThePluginReplacesTheBuiltInTemplate) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumek-new-project-test";
    LoadPluginFrom(folder, {{"LUMEK.LAY", "@MESH DENSITY LAYER@:\n{\n\tName: \"@Pressure@\"\n}\n"}});
    ASSERT_TRUE(plugin->Loaded()) << plugin->Error();
    // General: every optional layer is included; the solute words of GENERAL's sections.
    EXPECT_EQ(Create(std::string(About) + "ok\n" + Configuration + "click IDC_GENERAL\nok\n" + Sheet + "ok\n"), 1);
    ASSERT_NE(text, nullptr);
    std::string expected = "@MESH DENSITY LAYER@:\n{\n\tName: \"@Pressure@\"\n}\n";
    lumek::ApplySubstitutionList(record->SubstitutionList, expected);
    EXPECT_EQ(std::string(text), expected);
    EXPECT_EQ(std::string(text).rfind("Layer:\n", 0), 0u);
    type->releaseProject(nullptr, record);
    record = sentinel;
    plugin.reset();
    std::filesystem::remove_all(folder);
}

// A layer template whose substituted text cannot be held: the user is told, and the host gets
// neither a project nor a template with macros left in it.
TEST_F(NewProject, LayerTemplateTooLargeIsRefusedWithAMessage) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumek-new-project-too-large";
    std::string layers;
    for (int i = 0; i < 600; ++i)
        layers += "@Large@\n";
    LoadPluginFrom(folder, {{"LUMEK.INI", "[GENERAL]\n@Large@=" + std::string(std::size_t{1} << 20, 'x') + "\n"},
                            {"LUMEK.LAY", layers}});
    ASSERT_TRUE(plugin->Loaded()) << plugin->Error();
    EXPECT_EQ(Create(std::string(About) + "ok\n" + Configuration + "click IDC_GENERAL\nok\n" + Sheet + "ok\n"), 0);
    EXPECT_EQ(record, sentinel);
    EXPECT_EQ(text, nullptr);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "LUMEK: not enough memory");
    plugin.reset();
    std::filesystem::remove_all(folder);
}

#if !defined(_WIN32)
// (Linux only: the Windows programs link their runtimes statically, so an exception cannot pass
// from the host's module into the plug-in's.)
// An exception inside a host turn (memory exhausted in the host, say) ends the command at the
// boundary: nothing is handed over, the handle is cleared, and the next command runs normally.
TEST_F(NewProject, ExceptionDuringTheDialogsEndsTheCommandWithoutAProject) {
    // The turns: 1 about box, 2 and 3 configuration dialog, 4 on the sheet.
    for (int failingTurn : {1, 3, 4}) {
        int turns = 0;
        host.onYield = [&](HostHandle) {
            if (++turns == failingTurn)
                throw std::bad_alloc();
        };
        const std::string script = std::string(About) + "ok\n" + Configuration + "click IDC_CROSS_SECTIONAL\nok\n" + Sheet + "ok\n";
        {
            lumek::testing::User user(script);
            EXPECT_EQ(type->newProject(host.Handle(), &record, &text), 0) << failingTurn;
            EXPECT_EQ(record, sentinel) << failingTurn;
            EXPECT_EQ(text, nullptr) << failingTurn;
        }
        host.onYield = nullptr;
        CProjectData project;
        ExpectNoTurnsWhileEditing(project);
    }
    EXPECT_EQ(Create(std::string(About) + "ok\n" + Configuration + "ok\n" + Sheet + "ok\n"), 1);
    EXPECT_NE(record, sentinel);
    EXPECT_NE(text, nullptr);
}
#endif

TEST_F(NewProject, EditReturnsTheSheetsResultAndReleaseAcceptsNull) {
    CProjectData project;
    project.DELT = 2;
    project.TMAX = 3;
    project.DTMAX = 5;
    project.ITMAX = 9;
    project.NOBCYC = 1;
    ExpectNoTurnsWhileEditing(project);
    EXPECT_EQ(project.NTOBS, 0); // cancelled: nothing stored, nothing recomputed
    lumek::testing::User user(std::string(Sheet) + "ok\n");
    EXPECT_EQ(type->editProject(nullptr, &project), 1);
    EXPECT_EQ(project.NTOBS, 2 + 2);
    type->releaseProject(nullptr, nullptr);
    EXPECT_EQ(type->editProject(nullptr, nullptr), 0);
}

} // namespace
