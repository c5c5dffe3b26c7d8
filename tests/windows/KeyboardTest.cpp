// The plug-in's real dialogs worked from the keyboard under Wine: real key presses (SendInput)
// from the user's thread, and the focus read where the system keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/ResultSelection.h"
#include "results/ResultsDialog.h"
#include "results/ResultsDialogIds.h"
#include "run/RunDialog.h"
#include "run/RunDialogIds.h"
#include "templates/ConfiguredProject.h"
#include "templates/DefaultValues.h"
#include "templates/TempFolder.h"
#include "ui/PageIds.h"
#include "ui/ParameterSheet.h"

// Last: it brings the system's headers, whose names would rename the framework's members.
#include "RealUser.h"

namespace {

using win32_test::PlayOn;
using win32_test::TextOf;
using win32_test::User;

HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

bool IsRadio(HWND control) {
    const LONG type = GetWindowLongA(control, GWL_STYLE) & 0xF;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool Usable(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }

// Where a user expects the focus on entering a page: its first shown and enabled tab stop, or,
// of a radio group, its checked button.
HWND FirstTabStop(HWND page) {
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!(GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP) || !Usable(c))
            continue;
        if (!IsRadio(c))
            return c;
        for (HWND r = c; r && (r == c || !(GetWindowLongA(r, GWL_STYLE) & WS_GROUP)); r = GetWindow(r, GW_HWNDNEXT))
            if (IsRadio(r) && Usable(r) && SendMessageA(r, BM_GETCHECK, 0, 0) == BST_CHECKED)
                return r;
    }
    return nullptr;
}

std::string Describe(HWND window) {
    if (!window)
        return "nothing";
    HWND page = GetParent(window);
    return "control " + std::to_string(GetDlgCtrlID(window)) + " \"" + TextOf(window) + "\" on \"" + TextOf(page) +
           "\"" + (IsWindowVisible(window) ? "" : " (hidden)");
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(KeysOnWin32, AfterCtrlTabTheFocusIsOnTheFirstTabStopOfEveryPageAndTypingLandsThere) {
    lumek::testing::TempFolder folder;
    CProjectData project = lumek::testing::ConfiguredProject(1, 0, 0, 1, 0, 1); // General
    lumek::LoadDefaultValues(project, folder.Directory());
    std::vector<std::string> wrong; // the pages where the focus was elsewhere
    std::vector<std::string> visited;
    const int result = PlayOn(ParameterSheetCaption, [&] { return lumek::EditParameters(project); }, [&](User& u, HWND w) {
        SetForegroundWindow(w);
        HWND page = CurrentPage(w);
        // Eight pages: the eighth Ctrl+Tab comes back to the first.
        for (int press = 0; press < 8; ++press) {
            User::Press({VK_CONTROL, VK_TAB});
            HWND shown = nullptr;
            if (!User::WaitFor([&] {
                    shown = CurrentPage(w);
                    return shown && shown != page && IsWindowVisible(shown);
                })) {
                wrong.push_back("Ctrl+Tab on \"" + TextOf(page) + "\" changed no page");
                break;
            }
            page = shown;
            visited.push_back(TextOf(page));
            HWND expected = FirstTabStop(page);
            const auto onExpected = [&] {
                HWND focus = u.FocusedWindow();
                return expected && focus && (focus == expected || IsChild(expected, focus));
            };
            if (!User::WaitFor(onExpected))
                wrong.push_back("on \"" + TextOf(page) + "\" the focus is on " + Describe(u.FocusedWindow()) +
                                ", not on " + Describe(expected));
        }
        // On the Headings page again: Tab goes on from its first tab stop to TITLE1.
        User::Press({VK_TAB});
        if (!User::WaitFor([&] { return u.FocusedId() == IDC_TITLE1; }))
            wrong.push_back("Tab on the Headings page put the focus on " + Describe(u.FocusedWindow()));
        User::TypeKeys("Typed after Ctrl Tab");
        User::Press({VK_RETURN});
        if (!u.WaitGone(w)) {
            PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            u.WaitGone(w);
        }
    });
    EXPECT_TRUE(wrong.empty()) << Joined(wrong);
    EXPECT_EQ(visited, (std::vector<std::string>{"Modes, Numerical Controls", "Temporal Controls", "Output", "Iteration",
                                                 "Fluid Properties", "Solid Matrix, Adsorption", "Production, Gravity",
                                                 "Headings"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(project.TITLE1, "Typed after Ctrl Tab");
}

// The row that has the list's focus, asked from the user's thread.
int FocusedRow(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

TEST(KeysOnWin32, SpaceOnTheFocusedRowOfTheResultsListPicksTheRowAndSpaceAgainDropsIt) {
    lumek::results::ResultSelection selection;
    selection.SetPeriodCount(4);
    selection.SetVariableCount(4);
    for (int p = 0; p < 4; ++p) {
        selection.SetTimeStep(p, (p + 1) * 10);
        for (int v = 0; v < 4; ++v)
            selection.SetAvailable(p, v, v != 1 || p != 2); // period 3 has no second variable
    }
    lumek::results::CResultsDialog dialog(selection);
    int first = -1, second = -1;
    std::vector<std::string> firstRow, secondRow;
    const int result = PlayOn("Select LUMEK results to visualize", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
        SetForegroundWindow(w);
        HWND list = GetDlgItem(w, IDC_RESULTS_LIST);
        if (!User::WaitFor([&] { return u.FocusedWindow() == list; }))
            ADD_FAILURE() << "the list is not the first tab stop: the focus is on " << Describe(u.FocusedWindow());
        const auto cells = [list](int row) {
            std::vector<std::string> texts;
            for (int c = 0; c < 5; ++c)
                texts.push_back(lumek::win32::ListViewCellText(list, row, c));
            return texts;
        };
        User::Press({VK_DOWN});
        User::WaitFor([&] { return FocusedRow(list) >= 0; });
        first = FocusedRow(list);
        User::Press({VK_SPACE});
        User::WaitFor([&] { return cells(first)[1] == "YES"; });
        firstRow = cells(first);
        User::Press({VK_DOWN});
        User::WaitFor([&] { return FocusedRow(list) != first; });
        second = FocusedRow(list);
        User::Press({VK_SPACE});
        User::WaitFor([&] { return cells(second)[4] == "YES"; });
        User::Press({VK_SPACE});
        User::WaitFor([&] { return cells(second)[4] == "no"; });
        secondRow = cells(second);
        User::Press({VK_RETURN});
        u.WaitGone(w);
    });
    EXPECT_EQ(result, lumek::dialog::IdOk);
    ASSERT_GE(first, 0);
    ASSERT_EQ(second, first + 1);
    const std::string step = std::to_string((first + 1) * 10);
    EXPECT_EQ(firstRow, (std::vector<std::string>{step, "YES", first == 2 ? " " : "YES", "YES", "YES"}));
    EXPECT_EQ(secondRow[4], "no");
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(selection.SelectedMask(p), p == first ? (first == 2 ? 0b1101u : 0b1111u) : 0u) << p;
}

// The arrow keys walk the radio group in template order, and leave it at its ends: the group
// begins with "Create LUMEK input files and run LUMEK" (shown below the other) and nothing closes
// it after "Create LUMEK input files ", so Down there goes on to OK, the first control, and Up on
// the first of the group goes back to "Edit Params >>".
TEST(KeysOnWin32, TheRunDialogsArrowKeysFollowTheTemplateOrderOutOfTheRadioGroup) {
    CRunDialog dialog;
    std::vector<int> focused; // after each key
    const int result = PlayOn("Run LUMEK", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
        SetForegroundWindow(w);
        const auto press = [&](std::initializer_list<WORD> chord) {
            const int before = u.FocusedId();
            User::Press(chord);
            User::WaitFor([&] { return u.FocusedId() != before; });
            focused.push_back(u.FocusedId());
        };
        User::WaitFor([&] { return u.FocusedId() != 0; });
        focused.push_back(u.FocusedId());
        press({VK_TAB});
        press({VK_TAB});
        press({VK_TAB});
        press({VK_UP});
        press({VK_TAB});
        press({VK_DOWN});
        press({VK_DOWN});
        User::Press({VK_RETURN});
        u.WaitGone(w);
    });
    EXPECT_EQ(focused, (std::vector<int>{IDOK, IDCANCEL, IDC_EDIT_PARAMS, IDC_CREATE_AND_RUN, IDC_EDIT_PARAMS,
                                         IDC_CREATE_AND_RUN, IDC_CREATE_ONLY, IDOK}));
    EXPECT_EQ(result, lumek::dialog::IdOk);
    EXPECT_EQ(dialog.runChoice, CRunDialog::CreateOnly); // a radio button that the arrows reach is checked
}

} // namespace
