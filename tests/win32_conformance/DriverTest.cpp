// The Win32 driver on a real dialog of this program (template 300 of its resources) with a modal
// loop of the kind the plug-in runs: what each script line makes the controls tell the dialog,
// where list-view clicks land by the mouse position of their message, how message boxes are
// answered, and the transcript lines, which must be those of the headless driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverTestIds.h"
#include "driver/ScriptDriver.h"
#include "driver/UiScript.h"
#include "win32driver/Win32Driver.h"

// After the driver's headers: the system's macros would rename their members.
#include <windows.h>

#include <commctrl.h>

namespace {

// Rows are numbered 0 to 49, so the scripts' row 45 exists and row 60 is one the driver has to
// refuse.
constexpr int Rows = 50;

// The zeroed buffer gives an empty string when the window has no text or the call fails; anything
// longer than 255 characters is cut.
std::string TextOf(HWND hwnd) {
    char buffer[256] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

// The dialog and its loop; every notification it gets becomes an event line.
class TestDialog {
public:
    // Creates the dialog modeless and pumps messages itself until End raises ended_. Returns -1
    // when the dialog cannot be created. The common controls come first, because a template with a
    // list view cannot be created before that window class is registered.
    int Run() {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        HWND hwnd = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_DRIVER_TEST), nullptr, Proc,
                                       reinterpret_cast<LPARAM>(this));
        if (!hwnd)
            return -1;
        ShowWindow(hwnd, SW_SHOW);
        SetTimer(hwnd, 1, 30000, nullptr); // a driver that answers nothing must not hang the test
        while (!ended_) {
            MSG msg;
            // Zero means WM_QUIT and -1 an error; both leave the loop with result_ as it stands,
            // which is IDCANCEL unless End has run.
            if (GetMessageA(&msg, nullptr, 0, 0) <= 0)
                break;
            // This call turns Enter into the default button's command and Escape into IDCANCEL,
            // which is how keys reach Command. A message it has handled must not be dispatched a
            // second time.
            if (!IsDialogMessageA(hwnd, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        // The property needs a live window, so the result is attached before DestroyWindow, where
        // it can still be read while the window goes away.
        SetPropA(hwnd, "LumekResult", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(result_)));
        DestroyWindow(hwnd);
        return result_;
    }

    // In order of arrival; the test compares the whole list, so an extra notification fails a case
    // just as a missing one does.
    std::vector<std::string> events;

private:
    // WM_INITDIALOG brings the object that Run passed as the creation parameter. Messages sent
    // before it, such as WM_SETFONT, find no object yet and get FALSE, the default handling.
    static INT_PTR CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG)
            SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        auto* self = reinterpret_cast<TestDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
        return self ? self->Handle(hwnd, message, wParam, lParam) : FALSE;
    }

    // Only marks the end. The window stays valid for the handler still running, and Run destroys
    // it after the loop.
    void End(int result) {
        ended_ = true;
        result_ = result;
    }

    INT_PTR Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_INITDIALOG:
            // What the plug-in's backend tells the driver of its dialogs.
            SetPropA(hwnd, "LumekTemplate", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(IDD_DRIVER_TEST)));
            Fill(hwnd);
            return TRUE;
        // The extra event makes a stalled case fail on its event list as well as on the result -1.
        case WM_TIMER:
            events.push_back("timed out");
            End(-1);
            return TRUE;
        case WM_CLOSE: End(IDCANCEL); return TRUE;
        case WM_COMMAND: Command(hwnd, LOWORD(wParam), HIWORD(wParam)); return TRUE;
        case WM_NOTIFY: Notify(hwnd, *reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
        default: return FALSE;
        }
    }

    static void Fill(HWND hwnd) {
        for (const char* item : {"First", "Second", "Third"})
            SendDlgItemMessageA(hwnd, IDC_DRIVER_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // Selecting by message sends no CBN_SELCHANGE, so filling the dialog leaves events empty.
        SendDlgItemMessageA(hwnd, IDC_DRIVER_KIND, CB_SETCURSEL, 0, 0);
        HWND list = GetDlgItem(hwnd, IDC_DRIVER_LIST);
        for (int c = 0; c < 3; ++c) {
            std::string title = "Column " + std::to_string(c);
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = 90;
            column.pszText = title.data();
            SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
        }
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < 3; ++c) {
                std::string text = "r" + std::to_string(r) + "c" + std::to_string(c);
                LVITEMA item{};
                item.mask = LVIF_TEXT;
                item.iItem = r;
                item.iSubItem = c;
                item.pszText = text.data();
                // Column 0 inserts the row and the later columns set texts in it, so column 0 has
                // to come first. Row 2, column 1 gets "r2c1", the text the first case expects
                // there.
                SendMessageA(list, c == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
            }
    }

    void Command(HWND hwnd, int id, int code) {
        // Each EN_CHANGE adds an event, so the single "changed abc" of the first case holds only
        // if the text arrives as one change, not letter by letter.
        if (id == IDC_DRIVER_NAME && code == EN_CHANGE)
            events.push_back("changed " + TextOf(GetDlgItem(hwnd, id)));
        else if (id == IDC_DRIVER_OVERLAY && code == BN_CLICKED)
            events.push_back("clicked, check " + std::to_string(IsDlgButtonChecked(hwnd, id)));
        else if (id == IDC_DRIVER_KIND && code == CBN_SELCHANGE)
            events.push_back("selected " + std::to_string(SendDlgItemMessageA(hwnd, id, CB_GETCURSEL, 0, 0)));
        else if (id == IDOK && code == BN_CLICKED) {
            // The box runs its own message loop inside this call, so Run's loop stands still until
            // the box is answered. Cancel leaves the dialog open, and a later OK asks again.
            const int answer = MessageBoxA(hwnd, "Close the test?", "Driver test", MB_OKCANCEL);
            events.push_back(answer == IDOK ? "asked, OK" : "asked, Cancel");
            if (answer == IDOK)
                End(IDOK);
        } else if (id == IDCANCEL)
            End(IDCANCEL);
    }

    // Where the mouse was for the message that brought the notification, in the list's client
    // coordinates (signed: screens left of the primary one have negative coordinates).
    static POINT MessagePointIn(HWND list) {
        // This is the position stored with the last message retrieved, not where the pointer is
        // now. The casts restore the sign: a low word of 65526 is x = -10.
        const DWORD position = GetMessagePos();
        POINT p{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
        ScreenToClient(list, &p);
        return p;
    }

    void Notify(HWND, const NMHDR& header) {
        if (header.idFrom != IDC_DRIVER_LIST)
            return;
        HWND list = header.hwndFrom;
        if (header.code == NM_CLICK) {
            LVHITTESTINFO hit{};
            hit.pt = MessagePointIn(list);
            // The cell is worked out from the point alone, so "cell 2 1" appears only if the
            // click's message carried a position over that cell. A point outside the rows gives
            // -1.
            SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            events.push_back("cell " + std::to_string(hit.iItem) + " " + std::to_string(hit.iSubItem));
        } else if (header.code == LVN_COLUMNCLICK) {
            const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem;
            HWND titles = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
            RECT bounds{};
            SendMessageA(titles, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&bounds));
            // The header reports the rectangle in its own coordinates while the pointer is in the
            // list's. A RECT is converted as two points, hence the 2.
            MapWindowPoints(titles, list, reinterpret_cast<POINT*>(&bounds), 2);
            const bool under = PtInRect(&bounds, MessagePointIn(list)) != FALSE;
            events.push_back("header " + std::to_string(column) + (under ? " under the pointer" : " elsewhere"));
        }
    }

    bool ended_ = false;
    int result_ = IDCANCEL;
};

// One script and what it must lead to: events must match exactly, transcript may have other lines
// in between, and failures is the number of entries the driver reports.
struct Case {
    const char* name;
    const char* script;
    int result;
    std::vector<std::string> events;
    std::vector<std::string> transcript; // lines that must appear, in this order
    std::size_t failures;
};

const Case Cases[] = {
    {"EveryKindOfControl",
     "dialog \"Driver test\"\n"
     "expect caption \"Driver test\"\n"
     "expect items 1003 3\n"
     "expect text 1003 \"First\"\n"
     "expect cell 1004 2 1 \"r2c1\"\n"
     "set 1001 \"abc\"\n"
     "expect text 1001 \"abc\"\n"
     "click \"Overlay\"\n"
     "expect checked 1002\n"
     "choose 1003 \"Third\"\n"
     "expect selection 1003 2\n"
     "cell 1004 2 1\n"
     "header 1004 2\n"
     "ok\n"
     "expect message \"Close the test?\"\n"
     "answer cancel\n"
     "expect caption \"Driver test\"\n"
     "enter\n"
     "message \"Close the test?\"\n",
     IDOK,
     {"changed abc", "clicked, check 1", "selected 2", "cell 2 1", "header 2 under the pointer", "asked, Cancel",
      "asked, OK"},
     {"ui dialog opened \"Driver test\" (template 300)", "ui line 1: dialog \"Driver test\"",
      "ui line 6: set 1001 \"abc\"", "ui line 14: ok", "  ui message box opened \"Driver test\": \"Close the test?\"",
      "  ui line 16: answer cancel", "  ui message box closed with Cancel", "ui line 18: enter",
      "  ui message box closed with OK", "ui dialog \"Driver test\" closed with OK"},
     0},
    {"RowScrolledIntoView",
     "cell 1004 45 2\n"
     "ok\n"
     "answer ok\n",
     IDOK,
     {"cell 45 2", "asked, OK"},
     {"ui line 1: cell 1004 45 2", "ui dialog \"Driver test\" closed with OK"},
     0},
    {"DefaultAnswers",
     "",
     IDOK,
     {"asked, OK"},
     {"ui dialog \"Driver test\": answered with the default button (1)",
      "  ui message box \"Close the test?\": answered with the default button (1)",
      "ui dialog \"Driver test\" closed with OK"},
     0},
    {"RefusedActions",
     "click 1009\n"
     "set 1002 \"x\"\n"
     "choose 1003 7\n"
     "cell 1004 60 0\n"
     "header 1004 3\n"
     "escape\n",
     IDCANCEL,
     {},
     {"ui FAILED line 1 (click 1009): there is no control 1009",
      "ui FAILED line 2 (set 1002 \"x\"): control 1002 takes no typing",
      "ui FAILED line 3 (choose 1003 7): control 1003 has no item 7",
      "ui FAILED line 4 (cell 1004 60 0): the list has no row 60",
      "ui FAILED line 5 (header 1004 3): the list has no column 3", "ui dialog \"Driver test\" closed with Cancel"},
     5},
    // The box is answered with its default button, which closes the dialog behind it.
    {"UnexpectedMessageBox",
     "ok\n"
     "click 1002\n"
     "cancel\n",
     IDOK,
     {"asked, OK"},
     {"  ui FAILED line 2 (click 1002): an unexpected message box is open: \"Close the test?\"",
      "ui dialog \"Driver test\" closed with OK", "ui FAILED line 2 (click 1002): not reached",
      "ui FAILED line 3 (cancel): not reached"},
     3},
};

class Win32Driver : public testing::TestWithParam<Case> {};

TEST_P(Win32Driver, PlaysTheScriptOnTheRealDialog) {
    const Case& c = GetParam();
    // Declared before the driver, whose callback holds a reference to it.
    std::vector<std::string> transcript;
    standin::ScriptDriver driver(standin::ParseUiScript(c.script),
                                 [&transcript](const std::string& line) { transcript.push_back(line); });
    driver.Install();
    // The driver has to be running before the dialog is created, since the cases expect its
    // opening in the transcript. Finish comes after the run, when the lines not reached are known,
    // and before Failures is read.
    standin::win32::StartDriver();
    TestDialog dialog;
    const int result = dialog.Run();
    standin::win32::StopDriver();
    driver.Finish();

    std::string all;
    for (const std::string& line : transcript)
        all += line + "\n";
    EXPECT_EQ(result, c.result) << all;
    EXPECT_EQ(dialog.events, c.events) << all;
    // Looks for each wanted line after the previous match, so order counts but gaps are allowed.
    std::size_t at = 0;
    for (const std::string& wanted : c.transcript) {
        std::size_t found = at;
        while (found < transcript.size() && transcript[found] != wanted)
            ++found;
        EXPECT_LT(found, transcript.size()) << "no line \"" << wanted << "\" after line " << at << " in\n" << all;
        // A missing line leaves the position where it was, so the lines wanted after it are still
        // searched for and one gap is not reported as many.
        at = found < transcript.size() ? found + 1 : at;
    }
    EXPECT_EQ(driver.Failures().size(), c.failures) << all;
}

// The test library finds this overload by the argument's namespace and prints the case's name
// instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, Win32Driver, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Win32DriverPictureName, KeepsWhatAFileNameCanHold) {
    // Spaces, brackets and hyphens are kept, and the second part follows after " - ".
    EXPECT_EQ(standin::win32::PictureName("LUMEK Non-Spatial Information (UNIT K1)", "Headings"),
              "LUMEK Non-Spatial Information (UNIT K1) - Headings");
    // Each of the nine characters Windows forbids in file names becomes an underscore, and an
    // empty second part adds no separator.
    EXPECT_EQ(standin::win32::PictureName("a/b\\c:d*e?f\"g<h>i|j", ""), "a_b_c_d_e_f_g_h_i_j");
}

} // namespace
