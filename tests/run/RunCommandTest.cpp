// The Run command and its dialog, driven by a user of the test's own through the headless backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog/Control.h"
#include "dialog/headless/Headless.h"
#include "project/ProjectData.h"
#include "run/RunCommand.h"
#include "run/RunDialogIds.h"
#include "simhost/SimulatedHost.h"
#include "templates/TempFolder.h"
#include "run/TestUser.h"

namespace lumek {
namespace {

using dialog::DialogView;
using testing::User;
using testing::Click;
using testing::Ok;
using testing::Cancel;
using testing::Type;

constexpr int SheetTitle1 = 1004; // TITLE1 on the sheet's first page
constexpr const char* SheetCaption = "LUMEK Non-Spatial Information (UNIT K1)";

class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Install();
        host.projectData = &project;
        folder.Write("LUMEK.MET", "run=@RUNLUMEK@ title=@TITLE1@ ntobs=@NTOBS@\n");
        project.TITLE1 = "first";
        project.NTOBS = 4;
    }

    // Runs the command; the text the host received, or "<none>" when nothing was stored.
    std::string Run(HostHandle handle) {
        char* text = Untouched();
        RunExportCommand(handle, &text, folder.Directory());
        if (text == Untouched())
            return "<none>";
        EXPECT_NE(text, nullptr);
        std::string copy = text != nullptr ? text : "<null>";
        if (text != nullptr && *text != '\0')
            delete[] text; // the host's to release; the empty text is the plug-in's static one
        return copy;
    }
    std::string Run() { return Run(host.Handle()); }

    std::int32_t RecomputedNTOBS() const {
        CProjectData copy = project;
        copy.UpdateNTOBS();
        EXPECT_NE(copy.NTOBS, 4);
        return copy.NTOBS;
    }

    static char* Untouched() {
        static char sentinel[] = "untouched";
        return sentinel;
    }

    standin::SimulatedHost host;
    CProjectData project;
    testing::TempFolder folder;
};

TEST_F(RunCommandTest, CreateAndRunIsChosenAtEveryStart) {
    for (int run = 0; run < 2; ++run) {
        int checked = -1;
        User user({[&](DialogView& view) { checked = view.CheckState(IDC_CREATE_AND_RUN); }, Ok()});
        EXPECT_EQ(Run(), "run=1 title=first ntobs=4\n");
        EXPECT_EQ(checked, 1);
    }
}

TEST_F(RunCommandTest, CreateOnlyWritesZero) {
    User user({Click(IDC_CREATE_ONLY), Ok()});
    EXPECT_EQ(Run(), "run=0 title=first ntobs=4\n");
}

TEST_F(RunCommandTest, ChoiceIsNotRemembered) {
    {
        User user({Click(IDC_CREATE_ONLY), Ok()});
        EXPECT_EQ(Run(), "run=0 title=first ntobs=4\n");
    }
    User user({Ok()});
    EXPECT_EQ(Run(), "run=1 title=first ntobs=4\n");
}

TEST_F(RunCommandTest, ChoosingBackAndForth) {
    User user({Click(IDC_CREATE_ONLY), Click(IDC_CREATE_AND_RUN), Click(IDC_CREATE_ONLY), Click(IDC_CREATE_AND_RUN),
               Ok()});
    EXPECT_EQ(Run(), "run=1 title=first ntobs=4\n");
}

TEST_F(RunCommandTest, CancelEscapeAndCloseBoxGiveTheEmptyText) {
    const std::vector<User::Step> endings = {
        Cancel(), [](DialogView& view) { EXPECT_TRUE(view.PressEscape()); },
        [](DialogView& view) { EXPECT_TRUE(view.PressCloseBox()); }};
    for (const auto& ending : endings) {
        User user({Click(IDC_CREATE_ONLY), ending});
        char* text = nullptr;
        RunExportCommand(host.Handle(), &text, folder.Directory());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(*text, '\0');
    }
}

TEST_F(RunCommandTest, MissingTemplateGivesTheAlertUnchanged) {
    const testing::TempFolder empty;
    User user({Ok()});
    char* text = nullptr;
    RunExportCommand(host.Handle(), &text, empty.Directory());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text).rfind("# This is only an error message\n#\nAlert: \"The MeshMaker", 0), 0u) << text;
    delete[] text;
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RunCommandTest, EachRunReadsTheTemplateAgain) {
    {
        User user({Ok()});
        EXPECT_EQ(Run(), "run=1 title=first ntobs=4\n");
    }
    folder.Write("LUMEK.MET", "changed @NTOBS@");
    User user({Ok()});
    EXPECT_EQ(Run(), "changed 4");
}

TEST_F(RunCommandTest, NoProjectDataEndsQuietly) {
    host.projectData = nullptr;
    User user({});
    EXPECT_EQ(Run(), "<none>");
    EXPECT_TRUE(user.Log().empty()); // no dialog was shown
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RunCommandTest, NoResultPointerEndsQuietly) {
    User user({});
    RunExportCommand(host.Handle(), nullptr, folder.Directory());
    EXPECT_TRUE(user.Log().empty());
}

TEST_F(RunCommandTest, FailureInsideStoresNothing) {
    // The user's side plays a platform that fails while the dialog runs.
    User user({[](DialogView&) { throw std::runtime_error("platform failure"); }});
    EXPECT_EQ(Run(), "<none>");
    EXPECT_TRUE(host.messages.empty());
}

// An export whose text cannot be held: the user is told, and the host gets no text at all rather
// than one with macros left in it.
TEST_F(RunCommandTest, ExportTooLargeIsRefusedWithAMessage) {
    std::string many;
    for (int i = 0; i < 600; ++i)
        many += "@TITLE1@\n";
    folder.Write("LUMEK.MET", many);
    project.TITLE1.assign(std::size_t{1} << 20, 't'); // 600 copies pass 512 MiB
    User user({Ok()});
    EXPECT_EQ(Run(), "<none>");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "LUMEK: not enough memory");
}

// The host's turn comes with every action, before the dialog handles it: the turn that comes
// with OK finds the dialog still open.
TEST_F(RunCommandTest, HostGetsItsTurnBeforeEachMessage) {
    std::vector<std::string> log;
    auto act = [&](const char* what, std::function<bool(DialogView&)> action) {
        return [&log, what, action](DialogView& view) {
            log.push_back(what);
            EXPECT_TRUE(action(view)) << view.Error();
        };
    };
    User user({act("click 1087", [](DialogView& v) { return v.Click(IDC_CREATE_ONLY); }),
               act("click 1086", [](DialogView& v) { return v.Click(IDC_CREATE_AND_RUN); }),
               act("ok", [](DialogView& v) { return v.PressOk(); })},
              log);
    host.onYield = [&](HostHandle) { log.push_back(user.dialog != nullptr ? "yield, dialog open" : "yield"); };
    const HostHandle handle = reinterpret_cast<HostHandle>(std::uintptr_t{0x5150});
    EXPECT_EQ(Run(handle), "run=1 title=first ntobs=4\n");
    const std::vector<std::string> expected = {
        "open Run LUMEK 1", "click 1087", "yield, dialog open", "click 1086", "yield, dialog open",
        "ok",               "yield, dialog open", "close Run LUMEK 1"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(host.CallsOf(3).size(), 3u);
    for (const standin::HostCall* call : host.CallsOf(3))
        EXPECT_EQ(call->handle, 0x5150u);
}

TEST_F(RunCommandTest, NoTurnsWithoutAHostHandle) {
    User user({Click(IDC_CREATE_ONLY), Ok()});
    EXPECT_EQ(Run(nullptr), "run=0 title=first ntobs=4\n");
    EXPECT_TRUE(host.CallsOf(3).empty());
    // The project is asked for before the dialog and again after it.
    ASSERT_EQ(host.CallsOf(2).size(), 2u);
    for (const standin::HostCall* call : host.CallsOf(2))
        EXPECT_EQ(call->handle, 0u);
}

// "Edit Params >>" opens the parameter sheet over the run dialog, which stays open; what the
// sheet accepted is in the project at once.
TEST_F(RunCommandTest, AcceptedSheetChangesTheExport) {
    User user({Click(IDC_EDIT_PARAMS), Ok()});
    user.sheetSteps = {Type(SheetTitle1, "edited"), Ok()};
    // OK on the sheet also recomputes NTOBS, which the export sees.
    const std::string ntobs = std::to_string(RecomputedNTOBS());
    EXPECT_EQ(Run(), "run=1 title=edited ntobs=" + ntobs + "\n");
    EXPECT_EQ(project.TITLE1, "edited");
    const std::vector<std::string> expected = {"open Run LUMEK 1", std::string("open ") + SheetCaption + " 2",
                                               std::string("close ") + SheetCaption + " 1", "close Run LUMEK 1"};
    EXPECT_EQ(user.Log(), expected);
}

TEST_F(RunCommandTest, CancelKeepsWhatTheSheetAccepted) {
    User user({Click(IDC_EDIT_PARAMS), Click(IDC_CREATE_ONLY), Cancel()});
    user.sheetSteps = {Type(SheetTitle1, "edited"), Ok()};
    char* text = nullptr;
    RunExportCommand(host.Handle(), &text, folder.Directory());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, '\0');
    EXPECT_EQ(project.TITLE1, "edited");
}

TEST_F(RunCommandTest, CancelledSheetChangesNothing) {
    User user({Click(IDC_EDIT_PARAMS), Click(IDC_CREATE_ONLY), Ok()});
    user.sheetSteps = {Type(SheetTitle1, "edited"), Cancel()};
    EXPECT_EQ(Run(), "run=0 title=first ntobs=4\n");
    EXPECT_EQ(project.TITLE1, "first");
}

TEST_F(RunCommandTest, SheetOpensAsOftenAsAsked) {
    User user({Click(IDC_EDIT_PARAMS), Click(IDC_EDIT_PARAMS), Click(IDC_EDIT_PARAMS), Ok()});
    user.sheetSteps = {Type(SheetTitle1, "one"), Ok(), Cancel(), Type(SheetTitle1, "three"), Ok()};
    const std::string ntobs = std::to_string(RecomputedNTOBS());
    EXPECT_EQ(Run(), "run=1 title=three ntobs=" + ntobs + "\n");
    int sheets = 0;
    for (const std::string& line : user.Log())
        sheets += line == std::string("open ") + SheetCaption + " 2";
    EXPECT_EQ(sheets, 3);
}

} // namespace
} // namespace lumek
