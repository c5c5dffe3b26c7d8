// The Win32 dialog backend under Wine: real windows made from the templates in this program's
// resources, worked by a user on another thread who finds the window in front, clicks its
// buttons, types into its fields and acknowledges message boxes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestDialogIds.h"
#include "dialog/Dialogs.h"
#include "simhost/SimulatedHost.h"
#include "support/AllocationFailure.h"
#include "ui/ConfigurationDialog.h"
#include "ui/DialogIds.h"

// Last: it brings the system's headers, whose names would rename the framework's members.
#include "RealUser.h"

namespace {

using namespace std::chrono_literals;
namespace dlg = lumek::dialog;
using win32_test::PlayOn;
using win32_test::TextOf;
using win32_test::User;

// Without an X display Wine makes no windows: every test would wait for its window in vain.
class DisplayEnvironment : public ::testing::Environment {
public:
    // The probe is a one-pixel popup without WS_VISIBLE, so nothing appears on the screen. A skip
    // in the set-up of a global environment makes GoogleTest skip the tests themselves, so a
    // missing display is reported once with its remedy.
    void SetUp() override {
        HWND probe = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        if (!probe)
            GTEST_SKIP() << "no window can be made: run the Windows tests on an X display (xvfb-run -a)";
        DestroyWindow(probe);
    }
};
// Registered while the program's statics are initialised, so the environment is known before the
// tests are run. GoogleTest takes ownership of the object, so it must not be deleted here; the
// variable exists to give the call a place at namespace scope.
const auto* const Display = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

// ---------------------------------------------------------------------------------------------

class ConfigurationDialogOnWin32 : public ::testing::Test {
protected:
    // The simulated host has to be in place before a dialog runs, because the modal loop calls it.
    // The handle is a mark, not a real address: the test of the host's turns looks for the same
    // 0x1234 in the recorded calls.
    void SetUp() override {
        host.Install();
        CurrentHostHandle = reinterpret_cast<HostHandle>(0x1234);
    }
    // The handle is a global that outlives the fixture, so it is cleared for the tests that run
    // without a host.
    void TearDown() override { CurrentHostHandle = nullptr; }
    standin::SimulatedHost host;
};

TEST_F(ConfigurationDialogOnWin32, ChoicesClickedOnTheRealWindowReachTheMembersOnOk) {
    CConfigurationDialog dialog;
    // Both flags start with the opposite of what is expected, so a user script that stops early
    // fails the test instead of passing it. They are atomic because the user's thread writes them.
    std::atomic<bool> crossEnabledBefore{true};
    std::atomic<bool> crossEnabledAfter{false};
    int result = 0;
    result = PlayOn("LUMEK Interface Configuration", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
        // AREAL is checked at first, so the choices of cross-sectional models are disabled.
        crossEnabledBefore = IsWindowEnabled(GetDlgItem(w, IDC_CYLINDRICAL)) != FALSE;
        User::Click(w, IDC_CROSS_SECTIONAL);
        crossEnabledAfter = IsWindowEnabled(GetDlgItem(w, IDC_CYLINDRICAL)) != FALSE;
        User::Click(w, IDC_SAT_UNSAT);
        User::Click(w, IDC_ENERGY);
        User::Click(w, IDC_CYLINDRICAL);
        User::Click(w, IDC_FISHNET);
        // Up to here the choices live in the window's controls; OK is the step that carries them
        // into the members.
        User::Click(w, IDOK);
        EXPECT_TRUE(u.WaitGone(w));
    });
    EXPECT_EQ(result, dlg::IdOk);
    EXPECT_FALSE(crossEnabledBefore);
    EXPECT_TRUE(crossEnabledAfter);
    EXPECT_EQ(dialog.m_ProjectType, 1);
    EXPECT_EQ(dialog.m_Orientation, 1);
    EXPECT_EQ(dialog.m_Flow, 1);
    EXPECT_EQ(dialog.m_Transport, 2);
    EXPECT_EQ(dialog.m_Thickness, 1);
    // m_Mesh stands at 1 in a dialog that saved nothing, as the next test checks, so 0 here can
    // come only from the click on IDC_FISHNET.
    EXPECT_EQ(dialog.m_Mesh, 0);
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(ConfigurationDialogOnWin32, EveryWayOutButOkLeavesTheMembersAndAnswersCancel) {
    // One way to leave the dialog without OK. The name goes into the trace, so a failure tells
    // which way broke; leave runs on the user's thread with the dialog's window.
    struct Way {
        const char* name;
        std::function<void(HWND)> leave;
    };
    const Way ways[] = {
        {"Cancel button", [](HWND w) { User::Click(w, IDCANCEL); }},
        {"Escape", [](HWND w) {
             SetForegroundWindow(w);
             // Posted, so that the key goes through the message queue and the loop that runs the
             // dialog. A sent message would go straight to the window procedure and pass the loop
             // by, which is where keys such as Escape are translated.
             PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0);
         }},
        {"close box", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A new dialog for each way, so that the members start from their constructed values and
        // one way cannot hide what an earlier one saved.
        CConfigurationDialog dialog;
        int result = 0;
        result = PlayOn("LUMEK Interface Configuration", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
            User::Click(w, IDC_FISHNET); // a choice that the dialog does not save by itself
            way.leave(w);
            EXPECT_TRUE(u.WaitGone(w));
        });
        EXPECT_EQ(result, dlg::IdCancel);
        // The click on IDC_FISHNET would have made this 0 on OK, so 1 shows that the changed
        // control was not copied into the member.
        EXPECT_EQ(dialog.m_Mesh, 1);
    }
}

TEST_F(ConfigurationDialogOnWin32, TheHostHasATurnAfterTheMessagesOfTheModalLoop) {
    CConfigurationDialog dialog;
    std::size_t yieldsWhileOpen = 0;
    PlayOn("LUMEK Interface Configuration", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
        User::Click(w, IDC_SPECIFIC);
        User::Click(w, IDOK);
        u.WaitGone(w);
    });
    // Read after DoModal has returned, so the count covers the whole run and no thread is still
    // adding calls.
    yieldsWhileOpen = host.CallsOf(3).size();
    EXPECT_GT(yieldsWhileOpen, 0u);
    // Each recorded call must carry the handle that SetUp placed in CurrentHostHandle, which shows
    // that the backend passes on the current host and not a null handle.
    for (const standin::HostCall* call : host.CallsOf(3))
        EXPECT_EQ(call->handle, 0x1234u);
}

// ---------------------------------------------------------------------------------------------

TEST(MessageBoxOnWin32, ShowsTextAndCaptionAndReturnsTheClickedButton) {
    // type is what the program asks for, button the system's id that the user clicks, and expected
    // the framework's id that must come back. The two sets of ids are kept apart, so the table
    // also checks the translation between them.
    struct Case {
        unsigned type;
        int button;
        int expected;
    };
    const Case cases[] = {
        {dlg::MessageBoxOk, IDOK, dlg::IdOk},
        {dlg::MessageBoxOkCancel, IDCANCEL, dlg::IdCancel},
        {dlg::MessageBoxYesNo | dlg::MessageBoxIconQuestion, IDNO, dlg::IdNo},
        {dlg::MessageBoxYesNoCancel, IDYES, dlg::IdYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string shownText;
        int answer = 0;
        answer = PlayOn("LUMEK", [&] { return dlg::ShowMessageBox("Overwrite the layer?", "", c.type); }, [&](User&, HWND box) {
            // The text is read before the click, because the box and its controls are gone once it
            // is answered.
            shownText = User::BoxText(box);
            User::Click(box, c.button);
        });
        EXPECT_EQ(shownText, "Overwrite the layer?");
        EXPECT_EQ(answer, c.expected);
    }
}

// ---------------------------------------------------------------------------------------------

// A dialog of the test's own templates with one real field.
class CRealFieldDialog : public dlg::Dialog {
public:
    // The template has one edit field, and the member starts at 1.5 so that the test can see the
    // load into the field and the save out of it as separate steps.
    CRealFieldDialog() : Dialog(IDD_TEST_REAL_FIELD) {}
    double m_value = 1.5;

protected:
    // One call serves both directions: it fills the field from m_value when the dialog opens and
    // reads it back on OK. Text that is not a number is refused there, which keeps the dialog
    // open.
    void DoDataExchange(dlg::DataExchange& dx) override { dx.Real(IDC_TEST_VALUE, m_value); }
};

// The user loads, types a bad value, presses OK, answers the message, and then corrects the value
// in the same window. The order matters: focus and window are examined between the message and the
// correction, since the correction would change both.
TEST(DataExchangeOnWin32, ARefusedFieldShowsTheMessageKeepsTheDialogAndFocusesTheField) {
    CRealFieldDialog dialog;
    std::string loaded;
    std::string message;
    std::atomic<int> focusedAfterMessage{0};
    std::atomic<bool> openAfterMessage{false};
    int result = 0;
    result = PlayOn("Real field", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
        loaded = TextOf(GetDlgItem(w, IDC_TEST_VALUE));
        // The number at the front is not enough: the trailing word makes the exchange refuse the
        // whole text, so 2.5 is not taken from it.
        User::Type(w, IDC_TEST_VALUE, "2.5 metres");
        User::Click(w, IDOK);
        HWND box = u.WaitForWindow("LUMEK");
        if (!box)
            return;
        message = User::BoxText(box);
        User::Click(box, IDOK);
        u.WaitGone(box);
        // Waits until the dialog is in front again, since the focus returns to it only after the
        // box has gone. Comparing with w shows that it is the same window and not one opened anew.
        HWND again = u.WaitForWindow("Real field");
        openAfterMessage = again == w;
        focusedAfterMessage = u.FocusedId();
        // Blanks around a number are accepted, in contrast to the word after it above: " 2.5 " is
        // saved as 2.5.
        User::Type(w, IDC_TEST_VALUE, " 2.5 ");
        User::Click(w, IDOK);
        u.WaitGone(w);
    });
    EXPECT_EQ(loaded, "1.5");
    EXPECT_EQ(message, "Please enter a number.");
    EXPECT_TRUE(openAfterMessage);
    EXPECT_EQ(focusedAfterMessage, IDC_TEST_VALUE);
    EXPECT_EQ(result, dlg::IdOk);
    EXPECT_DOUBLE_EQ(dialog.m_value, 2.5);
}

// ---------------------------------------------------------------------------------------------

class CCountPage : public dlg::PropertyPage {
public:
    // The counters record how often the framework runs each handler. m_count starts at 3, the
    // value that the cancel test expects to find unchanged.
    CCountPage() : PropertyPage(IDD_TEST_PAGE_COUNT) {}
    std::int32_t m_count = 3;
    int inits = 0;
    int activations = 0;
    int oks = 0;

protected:
    // The exchange accepts whole numbers only; with "seven" in the field it shows its message, and
    // the sheet then stays on this page.
    void DoDataExchange(dlg::DataExchange& dx) override { dx.Integer(IDC_TEST_COUNT, m_count); }
    bool OnInitDialog() override {
        ++inits;
        return PropertyPage::OnInitDialog();
    }
    // Counted on each arrival at the page, unlike OnInitDialog, which runs once for the life of
    // the page's window. Going to the other tab and back therefore gives two activations and one
    // initialisation.
    bool OnSetActive() override {
        ++activations;
        return PropertyPage::OnSetActive();
    }
    // Does not call the base. The sheet test still expects 7 in m_count, so saving the field must
    // not depend on this handler.
    void OnOK() override { ++oks; }
};

class CFlagPage : public dlg::PropertyPage {
public:
    // This page is added second, so its window should not exist before its tab is chosen; inits
    // makes that visible.
    CFlagPage() : PropertyPage(IDD_TEST_PAGE_FLAG) {}
    std::int32_t m_flag = 0;
    int inits = 0;

protected:
    void DoDataExchange(dlg::DataExchange& dx) override { dx.Check(IDC_TEST_FLAG, m_flag); }
    bool OnInitDialog() override {
        ++inits;
        return PropertyPage::OnInitDialog();
    }
};

// Sent, not posted, because the answer is needed: the call returns once the sheet's thread has
// handled it. The handle belongs to the page shown at that moment, so it has to be asked for again
// after a change of tab.
HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
// As a click on a tab: posted, since the page may refuse with a message box of its own.
void SelectTab(HWND sheet, int index) { PostMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0); }

// Needed after SelectTab, which returns before the sheet has acted. Looks up to 1000 times with 10
// ms between, about ten seconds, and returns false if the page is still the old one. A null page
// is a state in between and does not count as a change.
bool WaitForPageChange(HWND sheet, HWND from) {
    for (int i = 0; i < 1000; ++i) {
        HWND page = CurrentPage(sheet);
        if (page && page != from)
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// The script visits the count page, is refused, corrects the field, visits the flag page, returns,
// and presses OK. Each counter checked at the end follows from that route, so a step added here
// changes the expected numbers.
TEST(PropertySheetOnWin32, PagesAreMadeOnFirstUseARefusalKeepsThePageAndOkSavesEveryPage) {
    CCountPage countPage;
    CFlagPage flagPage;
    dlg::PropertySheet sheet("Test sheet");
    sheet.SetApplyButtonShown(false);
    sheet.SetMultiRowTabs(false);
    sheet.AddPage(countPage);
    sheet.AddPage(flagPage);
    // The three values start out as failures: a button shown, a page not kept, and -1 where 0 is
    // expected. A script that returns early therefore cannot satisfy the checks.
    std::atomic<bool> applyShown{true};
    std::atomic<bool> stayedOnRefusal{false};
    std::atomic<int> flagInitsBeforeItsTab{-1};
    std::string message;
    std::string reloaded;
    int result = 0;
    result = PlayOn("Test sheet", [&] { return sheet.DoModal(); }, [&](User& u, HWND w) {
        HWND apply = GetDlgItem(w, dlg::ApplyButtonId);
        // A button that is absent and one that exists but is hidden both count as not shown.
        applyShown = apply && IsWindowVisible(apply);
        flagInitsBeforeItsTab = flagPage.inits;
        HWND count = CurrentPage(w);
        User::Type(count, IDC_TEST_COUNT, "seven");
        SelectTab(w, 1);
        HWND box = u.WaitForWindow("LUMEK");
        if (!box)
            return;
        message = User::BoxText(box);
        User::Click(box, IDOK);
        u.WaitGone(box);
        u.WaitForWindow("Test sheet");
        // count is the window from before the refusal, so equality shows that the sheet kept the
        // page itself and not a rebuilt copy of it.
        stayedOnRefusal = CurrentPage(w) == count;
        User::Type(count, IDC_TEST_COUNT, "7");
        SelectTab(w, 1);
        if (!WaitForPageChange(w, count))
            return;
        User::Click(CurrentPage(w), IDC_TEST_FLAG);
        // Kept before the tab is changed, because WaitForPageChange needs the page being left to
        // tell when another one has come.
        HWND flag = CurrentPage(w);
        SelectTab(w, 0);
        if (!WaitForPageChange(w, flag))
            return;
        // Read on the second visit. As inits stays at 1, this is the page's first window shown
        // again, with the accepted value in it.
        reloaded = TextOf(GetDlgItem(CurrentPage(w), IDC_TEST_COUNT));
        User::Click(w, IDOK);
        u.WaitGone(w);
    });
    EXPECT_FALSE(applyShown);
    EXPECT_EQ(flagInitsBeforeItsTab, 0);
    EXPECT_EQ(message, "Please enter an integer.");
    EXPECT_TRUE(stayedOnRefusal);
    EXPECT_EQ(reloaded, "7");
    EXPECT_EQ(result, dlg::IdOk);
    EXPECT_EQ(countPage.m_count, 7);
    // The flag page is not in front when OK is pressed, yet its tick must be in the member: OK
    // covers the pages visited earlier too.
    EXPECT_EQ(flagPage.m_flag, 1);
    EXPECT_EQ(countPage.inits, 1);
    EXPECT_EQ(flagPage.inits, 1);
    // One activation when the sheet opened and one on the return from the flag page. The refused
    // change adds none, since the page was not left.
    EXPECT_EQ(countPage.activations, 2);
    EXPECT_EQ(countPage.oks, 1);
    EXPECT_FALSE(countPage.IsOpen());
    EXPECT_FALSE(sheet.IsOpen());
}

// The typed 12 is a valid number, so the exchange would accept it; m_count staying at 3 shows that
// leaving this way does not save, and oks at 0 that the page was not told of an OK.
TEST(PropertySheetOnWin32, CancelAndTheCloseBoxSaveNothing) {
    const std::function<void(HWND)> ways[] = {
        [](HWND w) { User::Click(w, IDCANCEL); },
        [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& leave : ways) {
        CCountPage countPage;
        dlg::PropertySheet sheet("Test sheet");
        sheet.AddPage(countPage);
        int result = 0;
        result = PlayOn("Test sheet", [&] { return sheet.DoModal(); }, [&](User& u, HWND w) {
            User::Type(CurrentPage(w), IDC_TEST_COUNT, "12");
            leave(w);
            u.WaitGone(w);
        });
        EXPECT_EQ(result, dlg::IdCancel);
        EXPECT_EQ(countPage.m_count, 3);
        EXPECT_EQ(countPage.oks, 0);
    }
}

// ---------------------------------------------------------------------------------------------

class CListDialog : public dlg::Dialog {
public:
    // The user's thread works the list while the handlers below run on the dialog's thread and
    // write last and clicks. clicks is atomic and is the signal that the other thread waits on.
    CListDialog() : Dialog(IDD_TEST_LIST) {}
    std::atomic<int> clicks{0};
    dlg::ListNotification last;
    dlg::Rect cellBounds;
    dlg::Alignment secondAlignment = dlg::Alignment::Left;

protected:
    bool OnInitDialog() override {
        dlg::ListView list = GetListView(IDC_TEST_LIST);
        list.InsertColumn(0, "Period", 60);
        // The alignment is tried on the second column, because the system's list view keeps its
        // first column left-aligned whatever is asked for.
        list.InsertColumn(1, "Head", 80, dlg::Alignment::Right);
        for (int row = 0; row < 3; ++row) {
            // The row has to exist before its second cell can be set. Inserting at index row
            // appends, so row 2 reads "row 2" and "value 2".
            list.InsertItem(row, "row " + std::to_string(row));
            list.SetItemText(row, 1, "value " + std::to_string(row));
        }
        // Read back from the control while its window exists; the test compares it after the
        // dialog has closed.
        secondAlignment = list.ColumnAlignment(1);
        return Dialog::OnInitDialog();
    }
    int OnNotify(int id, const dlg::ListNotification& n) override {
        if (id == IDC_TEST_LIST) {
            last = n;
            list().ItemBounds(n.item, cellBounds);
            // Raised last on purpose. The test polls clicks and then copies last, so raising it
            // before last is filled in would let the other thread read a half-written or older
            // notification.
            ++clicks;
        }
        return 0;
    }

private:
    dlg::ListView list() const { return GetListView(IDC_TEST_LIST); }
};

// A mouse click as the system would bring it: the pointer moves there, then the button goes down
// and up on the window under it (client coordinates).
void MouseClick(HWND target, POINT client) {
    POINT screen = client;
    // SetCursorPos works in screen coordinates, while the button messages carry client
    // coordinates, so both forms of the point are kept.
    ClientToScreen(target, &screen);
    // The pointer moves on the X display too; a motion event of its own may still be on its way
    // and move it back, so it is placed until it stays.
    for (int attempt = 0; attempt < 20; ++attempt) {
        SetCursorPos(screen.x, screen.y);
        std::this_thread::sleep_for(20ms);
        POINT now{};
        if (GetCursorPos(&now) && now.x == screen.x && now.y == screen.y)
            break;
    }
    // Posted as a pair, so that the release is already queued while the control handles the press.
    // A control may run a loop of its own there until the button comes up, and a sent press would
    // then block this thread.
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

TEST(ListViewOnWin32, CellAndHeaderClicksArriveWithTheCellAndTheMousePosition) {
    CListDialog dialog;
    std::string cellText;
    std::atomic<bool> cellSeen{false};
    std::atomic<bool> headerSeen{false};
    dlg::ListNotification cell;
    dlg::ListNotification header;
    POINT cellPoint{};
    EXPECT_EQ(PlayOn("List view", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
        HWND list = GetDlgItem(w, IDC_TEST_LIST);
        RECT r{};
        // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: top holds the sub-item and
        // left the part wanted, while the row, 2, goes in wParam. On return the fields hold the
        // bounds in the list's client coordinates.
        r.top = 1; // sub-item 1 of row 2
        r.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETSUBITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
        // Five pixels inside the cell's left edge, at half its height: bounds with left 60, top 20
        // and bottom 40 would give the point (65, 30).
        cellPoint = {r.left + 5, (r.top + r.bottom) / 2};
        MouseClick(list, cellPoint);
        // Waits about five seconds at most for the handler to count the click. After that the
        // script goes on, and cellSeen records whether it came.
        for (int i = 0; i < 500 && dialog.clicks < 1; ++i)
            std::this_thread::sleep_for(10ms);
        // Copied before the header is clicked, since the next notification overwrites last.
        cell = dialog.last;
        cellSeen = dialog.clicks >= 1;
        // The header is a child window with a coordinate system of its own, so the click goes to
        // it and not to the list.
        HWND head = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        RECT item{};
        SendMessageA(head, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        // The middle of the heading, away from its edges, where a press would take hold of the
        // divider and resize the column.
        MouseClick(head, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        for (int i = 0; i < 500 && dialog.clicks < 2; ++i)
            std::this_thread::sleep_for(10ms);
        header = dialog.last;
        headerSeen = dialog.clicks >= 2;
        User::Click(w, IDOK);
        u.WaitGone(w);
    }), dlg::IdOk);
    EXPECT_EQ(dialog.secondAlignment, dlg::Alignment::Right);
    // Stops the test here if no click came, since the comparisons below would only look at default
    // values.
    ASSERT_TRUE(cellSeen);
    EXPECT_EQ(cell.code, dlg::ListClick);
    EXPECT_EQ(cell.item, 2);
    EXPECT_EQ(cell.subItem, 1);
    EXPECT_EQ(cell.point.x, cellPoint.x);
    EXPECT_EQ(cell.point.y, cellPoint.y);
    ASSERT_TRUE(headerSeen);
    EXPECT_EQ(header.code, dlg::ListColumnClick);
    // A heading belongs to no row, so item is -1 and subItem carries the column.
    EXPECT_EQ(header.item, -1);
    EXPECT_EQ(header.subItem, 1);
}

// ---------------------------------------------------------------------------------------------

// Runs a check on the open dialog from its initialisation and closes it at once.
class CCheckedDialog : public dlg::Dialog {
public:
    // The check is stored and runs inside DoModal, on the calling thread. What it captures by
    // reference must live until DoModal has returned.
    CCheckedDialog(int templateId, std::function<void(dlg::Dialog&)> check)
        : Dialog(templateId), check_(std::move(check)) {}

protected:
    // The controls exist by now, so the check can work on them. EndDialog straight after it makes
    // DoModal return without a user to press a button; the base's handler is not called, so no
    // data exchange is asked for here.
    bool OnInitDialog() override {
        check_(*this);
        EndDialog(dlg::IdOk);
        return true;
    }

private:
    std::function<void(dlg::Dialog&)> check_;
};

// The same script runs on three kinds of control. Its steps build on each other, each one starting
// from the items and the selection the last one left, so they cannot be reordered.
TEST(ControlsOnWin32, ItemsOfListsBehaveAsTheFrameworkSays) {
    struct Case {
        const char* name;
        int id;
        bool keepsText; // has an edit field of its own
    };
    const Case cases[] = {
        {"drop-down list", IDC_TEST_DROPDOWNLIST, false},
        {"combo box", IDC_TEST_COMBO, true},
        {"list box", IDC_TEST_LISTBOX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCheckedDialog dialog(IDD_TEST_ITEMS, [&c](dlg::Dialog& d) {
            dlg::Control list = d.GetControl(c.id);
            EXPECT_EQ(list.AddItem("Alpha"), 0);
            EXPECT_EQ(list.AddItem("beta"), 1);
            EXPECT_EQ(list.AddItem("Gamma"), 2);
            // With three items the valid positions end at 3, so 5 is refused with -1 and the count
            // is unchanged.
            EXPECT_EQ(list.InsertItem(5, "out of range"), -1);
            // The list is now Alpha, Between, beta, Gamma, which the indices in the checks below
            // rely on.
            EXPECT_EQ(list.InsertItem(1, "Between"), 1);
            EXPECT_EQ(list.ItemCount(), 4);
            EXPECT_EQ(list.ItemText(2), "beta");
            EXPECT_EQ(list.ItemText(7), "");
            // The search matches the start of an item without regard to case and takes the first
            // hit: "BE" fits both Between at 1 and beta at 2, and 1 is returned.
            EXPECT_EQ(list.SelectString("BE"), 1);
            EXPECT_EQ(list.SelectString("zz"), -1);
            // The failed search for "zz" has left the earlier selection in place.
            EXPECT_EQ(list.Selection(), 1);
            EXPECT_EQ(list.SelectString(""), 0);
            // An index past the end clears the selection; it is neither ignored nor moved to the
            // last item.
            list.SetSelection(9);
            EXPECT_EQ(list.Selection(), -1);
            list.SetSelection(3);
            EXPECT_EQ(list.Text(), "Gamma");
            list.SetText("typed");
            // Only the combo box has a field that takes free text. The other two go on showing the
            // selected item, because "typed" is not in the list.
            EXPECT_EQ(list.Text(), c.keepsText ? "typed" : "Gamma");
            list.DeleteItem(0);
            EXPECT_EQ(list.ItemCount(), 3);
            EXPECT_EQ(list.ItemText(0), "Between");
            list.ResetContent();
            EXPECT_EQ(list.ItemCount(), 0);
            EXPECT_EQ(list.Selection(), -1);
        });
        EXPECT_EQ(dialog.DoModal(), dlg::IdOk);
    }
}

TEST(ControlsOnWin32, AMissingControlDoesNothingAndAnswersEmpty) {
    CCheckedDialog dialog(IDD_TEST_ITEMS, [](dlg::Dialog& d) {
        // The template has no control with this id. The returned object tests as false, and the
        // calls below must pass without effect and give an empty text, 0 or -1.
        dlg::Control none = d.GetControl(4000);
        EXPECT_FALSE(none);
        none.SetText("x");
        none.Enable(false);
        EXPECT_EQ(none.Text(), "");
        EXPECT_EQ(none.AddItem("x"), -1);
        EXPECT_EQ(none.ItemCount(), 0);
        EXPECT_EQ(none.Selection(), -1);
        EXPECT_EQ(none.ClassName(), "");
        // Controls that do exist are asked in the same dialog, so the empty answers above cannot
        // come from a dialog without controls.
        EXPECT_EQ(d.GetControl(IDC_TEST_COMBO).ClassName(), "ComboBox");
        EXPECT_EQ(d.GetControl(IDC_TEST_LISTBOX).ClassName(), "ListBox");
    });
    EXPECT_EQ(dialog.DoModal(), dlg::IdOk);
    EXPECT_FALSE(dialog.GetControl(IDC_TEST_COMBO)); // closed: the handle no longer reaches it
}

TEST(DialogOnWin32, TheHostWindowIsTheOwnerAndIsDisabledWhileTheDialogRuns) {
    HWND host = CreateWindowExA(0, "STATIC", "Host window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    // The dialog is not told about this window anywhere in the test. Making it the thread's active
    // window before DoModal is what lets it be found as the owner.
    SetActiveWindow(host);
    std::atomic<bool> ownedByHost{false};
    std::atomic<bool> hostEnabledMeanwhile{true};
    CRealFieldDialog dialog;
    const int result = PlayOn("Real field", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
        ownedByHost = GetWindow(w, GW_OWNER) == host;
        // Looked at while the dialog is open. The check after the run then shows that the window
        // is enabled again; left disabled, it would take no input.
        hostEnabledMeanwhile = IsWindowEnabled(host) != FALSE;
        User::Click(w, IDCANCEL);
        u.WaitGone(w);
    });
    EXPECT_EQ(result, dlg::IdCancel);
    EXPECT_TRUE(ownedByHost);
    EXPECT_FALSE(hostEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(host));
    // Removed so that it does not become the owner of a dialog in a later test.
    DestroyWindow(host);
}

TEST(DialogOnWin32, ATemplateThatIsNotInTheResourcesGivesMinusOne) {
    dlg::Dialog dialog(4321);
    // -1 is neither IdOk nor IdCancel, so a caller can tell a dialog that could not be made from
    // one the user cancelled. No window appears, so no user is needed.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.IsOpen());
}

// ---------------------------------------------------------------------------------------------
// An exception inside a handler that a window procedure runs may not leave it: the unwinder
// cannot pass the system's frames. It ends the modal run as cancelled, with its text shown.

enum class Thrown { None, OutOfMemory, Error, Other };

// Each kind stands for a separate way of catching: bad_alloc, another std::exception with a text,
// and a value that is no std::exception at all, for which 42 serves.
[[noreturn]] void ThrowAs(Thrown kind) {
    switch (kind) {
    case Thrown::OutOfMemory: throw std::bad_alloc();
    case Thrown::Error: throw std::runtime_error("the record is broken");
    default: throw 42;
    }
}

// Where a test makes a handler throw.
enum class In {
    // No handler passes this value to Fault::At, so a default Fault does not throw.
    Nowhere,
    InitDialog,
    Command,
    Notify,
    DataExchange,
    PreTranslate,
    ContinueModal,
    SetActive,
    KillActive,
    PageOk,
    SheetInit,
    SheetCommand,
    PageCreation, // the allocations of the next page's creation
};

// Says where to throw and what. Each overridden handler calls At with its own place, and just the
// one that matches throws, so one class serves all the cases of a table.
struct Fault {
    In where = In::Nowhere;
    Thrown kind = Thrown::None;
    void At(In here) const {
        if (where == here)
            ThrowAs(kind);
    }
};

class CFaultyDialog : public dlg::Dialog {
public:
    // m_value shows whether a handler ran to its end: it stays at 1.5 unless OnCommand completes
    // for IdOk.
    explicit CFaultyDialog(Fault fault) : Dialog(IDD_TEST_LIST), fault_(fault) {}
    double m_value = 1.5;

protected:
    void DoDataExchange(dlg::DataExchange& dx) override {
        // Loading is let through; otherwise the exchange could throw when the dialog opens, long
        // before the user presses OK, which is the moment this case is about.
        if (dx.IsSaving())
            fault_.At(In::DataExchange);
    }
    bool OnInitDialog() override {
        fault_.At(In::InitDialog);
        return Dialog::OnInitDialog();
    }
    bool OnCommand(int id, int notification) override {
        fault_.At(In::Command);
        // For OK the base saves the data, so a throw in DoDataExchange comes out of this call and
        // m_value below is not reached.
        const bool handled = Dialog::OnCommand(id, notification);
        if (id == dlg::IdOk)
            m_value = 2.5; // what the handler saves when it completes
        return handled;
    }
    int OnNotify(int, const dlg::ListNotification&) override {
        fault_.At(In::Notify);
        return 0;
    }
    void PreTranslateMessage() override { fault_.At(In::PreTranslate); }
    bool ContinueModal() override {
        fault_.At(In::ContinueModal);
        return Dialog::ContinueModal();
    }

private:
    Fault fault_;
};

class CFaultyPage : public dlg::PropertyPage {
public:
    CFaultyPage(int templateId, Fault fault) : PropertyPage(templateId), fault_(fault) {}
    int oks = 0;

protected:
    bool OnInitDialog() override {
        fault_.At(In::InitDialog);
        return PropertyPage::OnInitDialog();
    }
    bool OnSetActive() override {
        fault_.At(In::SetActive);
        return PropertyPage::OnSetActive();
    }
    // Asks the base first and arms the failure only if the page may be left, since no new page is
    // created otherwise. The failure is held in a member because it has to outlast this call: the
    // next page is made after it returns.
    bool OnKillActive() override {
        fault_.At(In::KillActive);
        const bool left = PropertyPage::OnKillActive();
        // The next allocation of the window procedures' thread is the first the page to come makes.
        if (left && fault_.where == In::PageCreation)
            nextPageFails_.emplace(1, std::this_thread::get_id());
        return left;
    }
    bool OnCommand(int id, int notification) override {
        fault_.At(In::Command);
        return PropertyPage::OnCommand(id, notification);
    }
    void OnOK() override {
        fault_.At(In::PageOk);
        // Counted after the fault, so a page whose handler threw does not count as saved.
        ++oks;
    }

private:
    Fault fault_;
    std::optional<lumek::testing::AllocationFailure> nextPageFails_;
};

class CFaultySheet : public dlg::PropertySheet {
public:
    // The caption is fixed, because the user script finds the sheet by it.
    explicit CFaultySheet(Fault fault) : PropertySheet("Test sheet"), fault_(fault) {}

protected:
    bool OnInitDialog() override {
        fault_.At(In::SheetInit);
        return PropertySheet::OnInitDialog();
    }
    bool OnCommand(int id, int notification) override {
        fault_.At(In::SheetCommand);
        return PropertySheet::OnCommand(id, notification);
    }
    bool ContinueModal() override {
        fault_.At(In::ContinueModal);
        return PropertySheet::ContinueModal();
    }

private:
    Fault fault_;
};

// bad_alloc is a std::exception too, yet gets a fixed text instead of its own what(). An error
// shows its what(), and a value without any text gets the general message.
const char* ExpectedText(Thrown kind) {
    switch (kind) {
    case Thrown::OutOfMemory: return "LUMEK: not enough memory";
    case Thrown::Error: return "the record is broken";
    default: return "LUMEK: unexpected error";
    }
}

// A click into the list's rows as the list reports it to its dialog.
void NotifyListClick(HWND dialog) {
    NMHDR header{};
    header.hwndFrom = GetDlgItem(dialog, IDC_TEST_LIST);
    header.idFrom = IDC_TEST_LIST;
    header.code = NM_CLICK;
    // Sent, not posted: header lives on this function's stack, so it must stay valid until the
    // dialog has handled the message.
    SendMessageA(dialog, WM_NOTIFY, IDC_TEST_LIST, reinterpret_cast<LPARAM>(&header));
}

// Plays the action (none: the handler runs by itself), then answers the message box; returns its text.
std::string ActThenReadTheMessage(User& u, const std::string& caption, const std::function<void(HWND)>& act) {
    HWND w = act ? u.WaitForWindow(caption) : nullptr;
    if (w)
        act(w);
    // The box comes after a step of the modal loop (nudged, when no action makes one), and the first
    // window of a program may take long under load.
    HWND box = nullptr;
    // Up to 6000 rounds of 10 ms, about a minute, with a nudge in every tenth round, that is about
    // every 100 ms. Without the nudge an idle modal loop would take no step, and handlers such as
    // ContinueModal would not be reached.
    for (int wait = 0; wait < 6000 && !box; ++wait) {
        if (wait % 10 == 0)
            u.Nudge();
        std::this_thread::sleep_for(10ms);
        box = u.FindNow("LUMEK");
    }
    if (!box) {
        ADD_FAILURE() << "no message box came";
        if (w) // the run goes on: it is ended, so that the test can fail
            PostMessageA(w, WM_CLOSE, 0, 0);
        return {};
    }
    std::string text = User::BoxText(box);
    // The box must be answered for the run to end; DoModal does not return while it is open.
    User::Click(box, IDOK);
    u.WaitGone(box);
    return text;
}

// Runs the dialog while a user plays the action and answers the message box that follows.
int RunAndReadTheMessage(const std::function<int()>& run, const std::string& caption,
                         const std::function<void(HWND)>& act, std::string& message) {
    // The user has to exist before run is called, since run blocks until the dialog has closed.
    // message is filled through the reference, and the callers look at it after this function has
    // returned and user is gone.
    User user([&](User& u) { message = ActThenReadTheMessage(u, caption, act); });
    return run();
}

TEST(HandlerFailureOnWin32, AnExceptionInADialogHandlerCancelsTheDialogWithItsMessage) {
    struct Case {
        In where;
        Thrown kind;
        std::function<void(HWND)> act;
    };
    // A null action marks the places reached without the user: initialisation and the steps of the
    // loop. The others need a click, a close or a notification to get to their handler.
    const Case cases[] = {
        {In::InitDialog, Thrown::OutOfMemory, nullptr},
        {In::InitDialog, Thrown::Error, nullptr},
        {In::InitDialog, Thrown::Other, nullptr},
        {In::Command, Thrown::OutOfMemory, [](HWND w) { User::Click(w, IDOK); }},
        {In::Command, Thrown::Error, [](HWND w) { PostMessageA(w, WM_CLOSE, 0, 0); }},
        {In::Notify, Thrown::OutOfMemory, NotifyListClick},
        {In::DataExchange, Thrown::Error, [](HWND w) { User::Click(w, IDOK); }},
        {In::PreTranslate, Thrown::OutOfMemory, nullptr},
        {In::ContinueModal, Thrown::Other, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.where));
        SCOPED_TRACE(ExpectedText(c.kind));
        CFaultyDialog dialog(Fault{c.where, c.kind});
        std::string message;
        const int result = RunAndReadTheMessage([&] { return dialog.DoModal(); }, "List view", c.act, message);
        EXPECT_EQ(result, dlg::IdCancel);
        EXPECT_EQ(message, ExpectedText(c.kind));
        // Still the first value, so even the runs that began with OK did not get past the failing
        // handler.
        EXPECT_EQ(dialog.m_value, 1.5);
        EXPECT_FALSE(dialog.IsOpen());
    }
}

TEST(HandlerFailureOnWin32, AnExceptionInAPageOrSheetHandlerCancelsTheSheetAndSavesNoPage) {
    struct Case {
        In where;
        bool inSheet; // the sheet's handler, else the first page's
        Thrown kind;
        std::function<void(HWND)> act;
    };
    const auto clickOk = [](HWND w) { User::Click(w, IDOK); };
    // KillActive appears twice, because a page is asked to let go both on a change of tab and on
    // OK. The Command case types into the field, as an edit control reports its changes to the
    // page as commands.
    const Case cases[] = {
        {In::InitDialog, false, Thrown::OutOfMemory, nullptr},
        {In::SetActive, false, Thrown::Error, nullptr},
        {In::KillActive, false, Thrown::OutOfMemory, [](HWND w) { SelectTab(w, 1); }},
        {In::KillActive, false, Thrown::Other, clickOk},
        {In::Command, false, Thrown::Error, [](HWND w) { User::Type(CurrentPage(w), IDC_TEST_COUNT, "8"); }},
        {In::PageOk, false, Thrown::OutOfMemory, clickOk},
        {In::PageCreation, false, Thrown::OutOfMemory, [](HWND w) { SelectTab(w, 1); }},
        {In::SheetInit, true, Thrown::Error, nullptr},
        {In::SheetCommand, true, Thrown::OutOfMemory, clickOk},
        {In::SheetCommand, true, Thrown::Error, [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {In::ContinueModal, true, Thrown::OutOfMemory, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.where));
        SCOPED_TRACE(ExpectedText(c.kind));
        const Fault fault{c.where, c.kind};
        // The fault goes either to the first page or to the sheet, and the other gets a default
        // Fault. The second page has none in any case, so what fails can be traced to one object.
        CFaultyPage first(IDD_TEST_PAGE_COUNT, c.inSheet ? Fault{} : fault);
        CFaultyPage second(IDD_TEST_PAGE_FLAG, Fault{});
        CFaultySheet sheet(c.inSheet ? fault : Fault{});
        sheet.AddPage(first);
        sheet.AddPage(second);
        std::string message;
        const int result = RunAndReadTheMessage([&] { return sheet.DoModal(); }, "Test sheet", c.act, message);
        EXPECT_EQ(result, dlg::IdCancel);
        EXPECT_EQ(message, ExpectedText(c.kind));
        // Holds for the PageOk case too: the first page throws before it counts, and the second
        // must not be told of an OK after that.
        EXPECT_EQ(first.oks + second.oks, 0);
        EXPECT_FALSE(sheet.IsOpen());
        EXPECT_FALSE(first.IsOpen());
    }
}

// A control of a class the backend does not know, whatever the length of its name, is told apart
// without an allocation: its commands and notifications reach the dialog's window procedure
// outside every handler, where no exception may arise.
LRESULT CALLBACK PlainControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(HandlerFailureOnWin32, TheCommandsAndNotificationsOfAControlOfAnyClassAllocateNothing) {
    WNDCLASSA control{};
    control.lpfnWndProc = PlainControlProc;
    control.hInstance = GetModuleHandleA(nullptr);
    // With 32 characters the name does not fit the inline buffer of the usual std::string
    // implementations, so code that copied it into a string would have to allocate.
    control.lpszClassName = "LumekTestControlOfALongClassName";
    // Registered before DoModal, since a dialog cannot be created while the class of one of its
    // controls is unknown. A class left from an earlier run in the same process is accepted, so
    // the test can be repeated.
    ASSERT_TRUE(RegisterClassA(&control) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    dlg::Dialog dialog(IDD_TEST_LONG_CLASS);
    std::atomic<bool> allocated{true};
    std::atomic<bool> answered{false};
    const int result = PlayOn("Long class", [&] { return dialog.DoModal(); }, [&](User& u, HWND w) {
        HWND sender = GetDlgItem(w, IDC_TEST_LONG_CLASS);
        NMHDR header{sender, IDC_TEST_LONG_CLASS, static_cast<UINT>(NM_CLICK)};
        DWORD_PTR reply = 0;
        {
            // Aimed at the thread of the window procedures, not at this one: its first allocation
            // would fail and be recorded. The block ends before OK is clicked, so that closing the
            // dialog may allocate again.
            lumek::testing::AllocationFailure failure(1, u.UiThread());
            // The timeout of 5000 ms keeps a stuck dialog from hanging the test. What counts is
            // that both calls return non-zero, meaning the messages were handled; the reply itself
            // is not looked at.
            answered = SendMessageTimeoutA(w, WM_COMMAND, MAKEWPARAM(IDC_TEST_LONG_CLASS, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(sender), SMTO_NORMAL, 5000, &reply) != 0 &&
                       SendMessageTimeoutA(w, WM_NOTIFY, IDC_TEST_LONG_CLASS, reinterpret_cast<LPARAM>(&header),
                                           SMTO_NORMAL, 5000, &reply) != 0;
            // Asked inside the block, while the failure object still exists. allocated starts as
            // true, so it becomes false only if this line is reached without an allocation.
            allocated = failure.Fired();
        }
        User::Click(w, IDOK);
        u.WaitGone(w);
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(allocated);
    EXPECT_EQ(result, dlg::IdOk);
}

// ---------------------------------------------------------------------------------------------
// The properties that tell the template and the result to a program working the windows.

struct PropertyWatch {
    // One entry for each window that carried a result when it was destroyed. leftAfterLastMessage
    // starts as true and is withdrawn if a property is still found after the window's last
    // message.
    struct Seen {
        HWND hwnd;
        INT_PTR resultAtDestroy;
        bool leftAfterLastMessage = true;
    };
    std::vector<Seen> windows;
    HHOOK before = nullptr;
    HHOOK after = nullptr;
};
// A hook procedure gets no pointer of the caller's, so the current watch is reached through this
// global. While it is null, the hooks just pass messages on.
PropertyWatch* Watch = nullptr;

const char* const PropertyNames[] = {"LumekTemplate", "LumekResult"};

// Runs before the window procedure sees the message, so the result must already be set when
// WM_DESTROY arrives. Windows without the property, such as controls and pages, are not recorded.
// lParam is read only after code is found to be HC_ACTION.
LRESULT CALLBACK WatchBefore(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && Watch && m->message == WM_DESTROY)
        if (HANDLE result = GetPropA(m->hwnd, "LumekResult"))
            Watch->windows.push_back({m->hwnd, reinterpret_cast<INT_PTR>(result)});
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs after the window procedure has returned from WM_NCDESTROY, the last message of a window, so
// properties removed during that message count as gone. Only windows recorded by WatchBefore are
// examined, and both names are looked for.
LRESULT CALLBACK WatchAfter(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && Watch && m->message == WM_NCDESTROY)
        for (PropertyWatch::Seen& seen : Watch->windows)
            if (seen.hwnd == m->hwnd)
                for (const char* name : PropertyNames)
                    if (GetPropA(m->hwnd, name))
                        seen.leftAfterLastMessage = false;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(WindowPropertiesOnWin32, AreReadableAsTheWindowGoesAndRemovedWithItsLastMessage) {
    struct Case {
        const char* name;
        std::function<int()> run;
        int result;
    };
    // Needs no user, since CCheckedDialog ends itself with IdOk. The sheet has no such way out and
    // is cancelled by one, so the table covers two different results.
    CCheckedDialog dialog(IDD_TEST_ITEMS, [](dlg::Dialog&) {});
    CCountPage page;
    dlg::PropertySheet sheet("Test sheet");
    sheet.AddPage(page);
    const Case cases[] = {
        {"dialog", [&] { return dialog.DoModal(); }, dlg::IdOk},
        {"property sheet",
         [&] {
             return PlayOn("Test sheet", [&] { return sheet.DoModal(); }, [](User& u, HWND w) {
                 User::Click(w, IDCANCEL);
                 u.WaitGone(w);
             });
         },
         dlg::IdCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyWatch watch;
        Watch = &watch;
        // Both hooks are bound to the current thread, which works because the dialogs run on it.
        // Watch is set before they are installed, so no message is missed.
        watch.before = SetWindowsHookExA(WH_CALLWNDPROC, WatchBefore, nullptr, GetCurrentThreadId());
        watch.after = SetWindowsHookExA(WH_CALLWNDPROCRET, WatchAfter, nullptr, GetCurrentThreadId());
        ASSERT_TRUE(watch.before && watch.after);
        EXPECT_EQ(c.run(), c.result);
        // Removed before Watch is cleared and before watch goes out of scope, so that no hook can
        // write into a record that is gone.
        UnhookWindowsHookEx(watch.before);
        UnhookWindowsHookEx(watch.after);
        Watch = nullptr;
        // Exactly one window: for the sheet this also shows that its page does not carry a result
        // of its own.
        ASSERT_EQ(watch.windows.size(), 1u);
        // The property must agree with what DoModal returned, so a program watching from outside
        // reads the same result as the caller.
        EXPECT_EQ(watch.windows[0].resultAtDestroy, c.result);
        EXPECT_TRUE(watch.windows[0].leftAfterLastMessage);
    }
}

} // namespace
