/*
 * Runs real dialogs and message boxes of the framework on the headless backend, from resource
 * templates to the values left in the dialog object. A test creates a ScriptedUser with its script
 * first, because DoModal then takes its user actions from it, and afterwards checks the result,
 * the user's list of failures and the dialog's members. Where no script drives the dialog, the
 * backend gives default answers and notes them in a list shared by the whole process, so the test
 * that reads it clears it first.
 */
#include <gtest/gtest.h>

#include "dialog/ScriptedUser.h"
#include "dialog/Dialogs.h"

namespace {

using namespace lumek::dialog;
using testing_ui::ScriptedUser;

// Controls 101 to 110 of the first dialog are numbered without gaps, which FieldsDialog::OnOK
// relies on. The radios are one group opened by 108, so their indices 0 to 2 stand for 108 to 110.
// The size of the list in the second dialog decides how many rows fit in the geometry tests.
const char* const Templates = R"rc(
#define IDC_REAL 101
900 DIALOGEX 0, 0, 200, 150
CAPTION "Fields"
BEGIN
    EDITTEXT IDC_REAL, 5, 5, 50, 12
    EDITTEXT 102, 5, 20, 50, 12
    EDITTEXT 103, 5, 35, 50, 12
    EDITTEXT 104, 5, 50, 50, 12
    AUTOCHECKBOX "Check", 105, 5, 65, 50, 10
    COMBOBOX 106, 5, 80, 50, 60, CBS_DROPDOWNLIST
    COMBOBOX 107, 5, 95, 50, 60, CBS_DROPDOWN
    AUTORADIOBUTTON "A", 108, 100, 5, 40, 10, WS_GROUP
    AUTORADIOBUTTON "B", 109, 100, 17, 40, 10
    AUTORADIOBUTTON "C", 110, 100, 29, 40, 10
    LTEXT "End of group", -1, 100, 41, 40, 10
    PUSHBUTTON "OK", IDOK, 100, 120, 40, 14
    PUSHBUTTON "Cancel", IDCANCEL, 150, 120, 40, 14
END

901 DIALOGEX 0, 0, 300, 160
CAPTION "List"
BEGIN
    CONTROL "List1", 1001, "SysListView32", LVS_REPORT | WS_BORDER, 0, 0, 275, 135
    DEFPUSHBUTTON "OK", IDOK, 240, 140, 50, 14
END
)rc";

class Headless : public ::testing::Test {
protected:
    // The templates are registered once for the suite, before any test opens a dialog from them.
    static void SetUpTestSuite() { lumek::headless::AddResourceScript("test.rc", Templates); }
};

// Has one member for each kind of field. The initial values are what a load shows, and a test
// changes them before DoModal to try others.
class FieldsDialog : public Dialog {
public:
    FieldsDialog() : Dialog(900) {}
    double real = 0.1;
    std::int32_t integer = -5;
    std::uint32_t count = 7;
    std::string text = "title";
    std::int32_t check = 1;
    std::int32_t listIndex = 1;
    std::string listText = "beta";
    std::int32_t radio = 2;
    // Stays 0 unless OK was refused and one of the controls 101 to 110 then had the focus.
    int focusAfterRefusal = 0;
    int continueSteps = 0;

protected:
    // Serves both directions, load and save. The order of the calls is the order of checking, so a
    // refusal leaves the later fields as they were.
    void DoDataExchange(DataExchange& dx) override {
        dx.Real(101, real);
        dx.Integer(102, integer);
        dx.Unsigned(103, count);
        dx.Text(104, text, 80);
        dx.Check(105, check);
        dx.ListIndex(106, listIndex);
        dx.ListText(107, listText);
        dx.Radio(108, radio);
    }
    bool OnInitDialog() override {
        // The items must be in place before the base class loads the fields, since an index or a
        // text can select nothing in an empty list.
        for (const char* item : {"Alpha", "Beta", "beta two"}) {
            GetControl(106).AddItem(item);
            GetControl(107).AddItem(item);
        }
        return Dialog::OnInitDialog();
    }
    void OnOK() override {
        // On a refusal the user has already been told by a message box, and the dialog stays open
        // because EndDialog is not reached.
        if (UpdateData(true)) {
            EndDialog(IdOk);
            return;
        }
        for (int id = 101; id <= 110; ++id)
            if (GetControl(id).HasFocus())
                focusAfterRefusal = id;
    }
    bool ContinueModal() override {
        ++continueSteps;
        return Dialog::ContinueModal();
    }
};

TEST_F(Headless, LoadPutsEveryFieldKindIntoItsControl) {
    // The stored "beta" is matched against the items ignoring case, so control 107 selects item 1
    // and shows its spelling, "Beta". Radio index 2 is control 110.
    ScriptedUser user("dialog \"Fields\"\n"
                      "expect text 101 \"0.1\"\nexpect text 102 \"-5\"\nexpect text 103 \"7\"\n"
                      "expect text 104 \"title\"\nexpect checked 105\nexpect selection 106 1\n"
                      "expect selection 107 1\nexpect text 107 \"Beta\"\n"
                      "expect unchecked 108\nexpect unchecked 109\nexpect checked 110\n"
                      "cancel\n");
    FieldsDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IdCancel);
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
}

struct RefusalCase {
    int id;
    const char* typed;
    const char* message; // empty: accepted
};

TEST_F(Headless, SaveAcceptsOrRefusesTheTypedText) {
    // Blanks around a number are accepted, and so is a plus sign. ".0" and "-0" are refused
    // although their values would fit, and 1e400 is refused because it is beyond the range of a
    // double.
    const RefusalCase cases[] = {
        {101, "abc", "Please enter a number."},      {101, "", "Please enter a number."},
        {101, ".0", "Please enter a number."},       {101, " 1e-5 ", ""},
        {101, "0.0", ""},                            {102, "1.5", "Please enter an integer."},
        {102, "-0", "Please enter an integer."},     {102, " -12\t", ""},
        {103, "-3", "Please enter a positive integer."}, {103, "x", "Please enter a positive integer."},
        {103, "+3", ""},                             {101, "1e400", "Please enter a number."},
        {101, "-1e400", "Please enter a number."},
    };
    for (const RefusalCase& c : cases) {
        std::string script = "dialog \"Fields\"\nset " + std::to_string(c.id) + " \"" + c.typed + "\"\nok\n";
        // A refused OK leaves two windows to deal with: the message box, and then the dialog,
        // which is still open and has to be cancelled.
        if (*c.message)
            script += "message \"" + std::string(c.message) + "\"\ncancel\n";
        ScriptedUser user(script);
        FieldsDialog dialog;
        const int result = dialog.DoModal();
        EXPECT_TRUE(user.Failures().empty()) << c.typed << '\n' << user.Transcript();
        if (*c.message) {
            EXPECT_EQ(result, IdCancel) << c.typed;
            // The focus goes to the refused field, so the user can correct it at once.
            EXPECT_EQ(dialog.focusAfterRefusal, c.id) << c.typed;
        } else {
            EXPECT_EQ(result, IdOk) << c.typed;
        }
    }
}

TEST_F(Headless, ARefusalStopsTheExchangeAtThatField) {
    // Cancelling afterwards does not undo the exchange: the 2.5 saved before the refusal at 102
    // remains in the object.
    ScriptedUser user("set 101 \"2.5\"\nset 102 \"many\"\nset 103 \"9\"\nok\n"
                      "message \"Please enter an integer.\"\ncancel\n");
    FieldsDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IdCancel);
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
    EXPECT_EQ(dialog.real, 2.5);   // before the refused field
    EXPECT_EQ(dialog.integer, -5); // refused
    EXPECT_EQ(dialog.count, 7u);   // after it: not exchanged
}

TEST_F(Headless, TextFieldLimitsTypingAndRefusesALongerText) {
    {
        // Of 90 typed characters the control takes the first 80, so the save has nothing to
        // refuse.
        ScriptedUser user("set 104 \"" + std::string(90, 'x') + "\"\nok\n");
        FieldsDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IdOk);
        EXPECT_EQ(dialog.text, std::string(80, 'x'));
    }
    ScriptedUser user("ok\nmessage \"Please enter no more than 80 characters.\"\ncancel\n");
    FieldsDialog dialog;
    dialog.text = std::string(81, 'y'); // loaded whole: the limit binds typing only
    EXPECT_EQ(dialog.DoModal(), IdCancel);
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
    EXPECT_EQ(dialog.focusAfterRefusal, 104);
}

TEST_F(Headless, CheckListAndRadioFieldsNormaliseAsThePlatformDoes) {
    struct Case {
        std::int32_t check, listIndex;
        const char* listText;
        std::int32_t radio;
        std::int32_t savedCheck, savedListIndex;
        const char* savedListText;
        std::int32_t savedRadio;
    };
    // A check of 5 or -1 comes back as 0, while 2 comes back as 1 from the two-state box. Index 7
    // of three items and radio 5 of three buttons select nothing and are saved as -1.
    const Case cases[] = {
        {5, 7, "BETA", 0, 0, -1, "Beta", 0},      // check out of range, index out of range, prefix ignoring case
        {-1, 0, "Gamma", 5, 0, 0, "Gamma", -1},   // text not in the list stays in the edit field
        {2, 2, "", 1, 1, 2, "Alpha", 1},          // the empty text selects the first item
    };
    for (const Case& c : cases) {
        // Nothing is typed or clicked before OK, so any difference between the values before and
        // after comes from loading and saving them.
        ScriptedUser user("ok\n");
        FieldsDialog dialog;
        dialog.check = c.check;
        dialog.listIndex = c.listIndex;
        dialog.listText = c.listText;
        dialog.radio = c.radio;
        ASSERT_EQ(dialog.DoModal(), IdOk);
        EXPECT_EQ(dialog.check, c.savedCheck) << c.check;
        EXPECT_EQ(dialog.listIndex, c.savedListIndex) << c.listIndex;
        EXPECT_EQ(dialog.listText, c.savedListText) << c.listText;
        EXPECT_EQ(dialog.radio, c.savedRadio) << c.radio;
    }
}

TEST_F(Headless, UserActionsChangeRadiosChecksAndLists) {
    // The script starts from radio 2 and a ticked box, so clicking 108 must clear 110 and clicking
    // 105 must untick it. An item can be chosen by its text or by its index, and typed text
    // replaces the chosen item's.
    ScriptedUser user("click 108\nexpect unchecked 110\nclick 105\nchoose 106 \"beta two\"\n"
                      "choose 107 0\nexpect text 107 \"Alpha\"\nset 107 \"Typed\"\nok\n");
    FieldsDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IdOk);
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
    EXPECT_EQ(dialog.radio, 0);
    EXPECT_EQ(dialog.check, 0);
    EXPECT_EQ(dialog.listIndex, 2);
    EXPECT_EQ(dialog.listText, "Typed");
}

TEST_F(Headless, ContinueModalRunsAfterEveryAction) {
    ScriptedUser user("set 101 \"1\"\nclick 109\nok\n");
    FieldsDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IdOk);
    // One for each action, including the OK that ends the dialog.
    EXPECT_EQ(dialog.continueSteps, 3);
}

TEST_F(Headless, EscapeAndCloseBoxCancelWithoutSaving) {
    for (const char* key : {"escape", "close", "cancel"}) {
        ScriptedUser user(std::string("set 101 \"42\"\n") + key + "\n");
        FieldsDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IdCancel) << key;
        // 42 was typed but never exchanged, so the member keeps its initial value.
        EXPECT_EQ(dialog.real, 0.1) << key;
    }
}

TEST_F(Headless, WithoutDriverTheDefaultButtonAnswersAndIsRecorded) {
    lumek::headless::DefaultAnswers().clear();
    {
        FieldsDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IdOk);
    }
    ASSERT_EQ(lumek::headless::DefaultAnswers().size(), 1u);
    EXPECT_EQ(lumek::headless::DefaultAnswers()[0], "dialog \"Fields\": answered with the default button (1)");
    // A dialog whose OK is refused is cancelled next, so nothing hangs.
    lumek::headless::DefaultAnswers().clear();
    FieldsDialog refusing;
    refusing.text = std::string(81, 'z');
    EXPECT_EQ(refusing.DoModal(), IdCancel);
    // The 81 characters exceed the limit of 80, so the default OK is refused; the message box and
    // the cancel that follow are default answers too.
    EXPECT_EQ(lumek::headless::DefaultAnswers().size(), 3u); // OK, the message box, Cancel
}

TEST_F(Headless, ScriptFailuresAreReported) {
    // A failing line does not stop the script. The first four lines each fail, the cancel works
    // and ends the dialog, and the ok after it is reported as not reached, which makes five.
    ScriptedUser user("frobnicate\nexpect text 101 \"9\"\nclick 4242\nset 105 \"x\"\ncancel\nok\n");
    FieldsDialog dialog;
    dialog.DoModal();
    const auto failures = user.Failures();
    ASSERT_EQ(failures.size(), 5u) << user.Transcript();
    EXPECT_NE(failures[0].find("unknown action"), std::string::npos);
    EXPECT_NE(failures[1].find("expected control 101 text \"9\", found \"0.1\""), std::string::npos);
    EXPECT_NE(failures[2].find("no control 4242"), std::string::npos);
    EXPECT_NE(failures[3].find("takes no typing"), std::string::npos);
    EXPECT_NE(failures[4].find("not reached"), std::string::npos);
}

TEST_F(Headless, DisabledAndHiddenControlsCannotBeUsed) {
    struct Disabling : FieldsDialog {
        bool OnInitDialog() override {
            // The base class goes first, so the fields are loaded before the two controls are
            // taken away from the user.
            FieldsDialog::OnInitDialog();
            GetControl(109).Enable(false);
            GetControl(101).Show(false);
            return true;
        }
    };
    ScriptedUser user("expect disabled 109\nexpect hidden 101\nclick 109\nset 101 \"3\"\nok\n");
    Disabling dialog;
    ASSERT_EQ(dialog.DoModal(), IdOk);
    const auto failures = user.Failures();
    ASSERT_EQ(failures.size(), 2u) << user.Transcript();
    EXPECT_NE(failures[0].find("is disabled"), std::string::npos);
    EXPECT_NE(failures[1].find("is hidden"), std::string::npos);
    // The refused click on 109 changed nothing, and OK still saved the dialog with the radio it
    // was loaded with.
    EXPECT_EQ(dialog.radio, 2);
}

TEST_F(Headless, MessageBoxesAreAnsweredLikeDialogs) {
    {
        ScriptedUser user("expect message \"Go on?\"\nanswer no\n");
        EXPECT_EQ(ShowMessageBox("Go on?", "Question", MessageBoxYesNo), IdNo);
        EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
        EXPECT_NE(user.Transcript().find("message box opened \"Question\": \"Go on?\""), std::string::npos);
    }
    {
        // A box with just an OK button answers Escape with OK; where there is a Cancel button, as
        // in the next case, Escape means that.
        ScriptedUser user("escape\n");
        EXPECT_EQ(ShowMessageBox("Note", {}, MessageBoxOk), IdOk);
    }
    {
        ScriptedUser user("escape\n");
        EXPECT_EQ(ShowMessageBox("Sure?", {}, MessageBoxOkCancel), IdCancel);
    }
    // With an empty script the box is answered by its default button, here Yes.
    ScriptedUser user("");
    EXPECT_EQ(ShowMessageBox("Sure?", {}, MessageBoxYesNoCancel), IdYes);
}

// --- list view

class ListDialog : public Dialog {
public:
    ListDialog() : Dialog(901) {}
    std::vector<ListNotification> notifications;
    std::vector<Point> messagePoints; // MessagePosition converted to client coordinates
    ListView list;

protected:
    // Ties the member to its control; until this has run, list refers to no control of the dialog.
    void DoDataExchange(DataExchange& dx) override { dx.BindControl(1001, list); }
    bool OnInitDialog() override {
        // Must come first, in contrast to FieldsDialog: the base class runs the exchange that
        // binds list, and the columns and rows are added through it.
        Dialog::OnInitDialog();
        list.InsertColumn(0, "Time Step", 60, Alignment::Left);
        list.InsertColumn(1, "A", 80, Alignment::Center);
        list.InsertColumn(2, "B", 80, Alignment::Center);
        // Thirty rows are more than fit in the window, so reaching the last ones needs scrolling.
        // The cells of column 2 are left unwritten and read as empty.
        for (int row = 0; row < 30; ++row) {
            list.InsertItem(row, std::to_string(row + 1));
            list.SetItemText(row, 1, "no");
        }
        return true;
    }
    int OnNotify(int id, const ListNotification& n) override {
        if (id == 1001) {
            notifications.push_back(n);
            const std::uint32_t position = MessagePosition();
            // The position holds x in the low 16 bits and y in the high 16, in screen coordinates,
            // so it is converted before it can be compared with the notification's point.
            Point p{static_cast<int>(position & 0xFFFF), static_cast<int>(position >> 16)};
            list.ScreenToClient(p);
            messagePoints.push_back(p);
        }
        return 0;
    }
};

TEST_F(Headless, ListViewHasARealGeometry) {
    // The columns are 60 + 80 + 80 = 220 wide, so the point at x = 300 lies beside them and hits
    // no row. The click on row 29 is possible because the list is scrolled first.
    ScriptedUser user("expect columns 1001 3\nexpect column 1001 0 \"Time Step\" 60\n"
                      "expect cell 1001 2 1 \"no\"\nexpect cell 1001 2 2 \"\"\n"
                      "cell 1001 2 1\nheader 1001 2\npoint 1001 300 40\ncell 1001 29 0\nok\n");
    ListDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IdOk);
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
    ASSERT_EQ(dialog.notifications.size(), 4u);

    const ListNotification& cell = dialog.notifications[0];
    EXPECT_EQ(cell.code, ListClick);
    EXPECT_EQ(cell.item, 2);
    EXPECT_EQ(cell.subItem, 1);
    // The row's bounds contain the point; the columns' widths place it in column 1.
    EXPECT_EQ(cell.point.x, 60 + 40);
    // The middle of row 2: the header's 17, two rows of 14 above it and half a row, which makes
    // 52.
    EXPECT_EQ(cell.point.y, 17 + 2 * 14 + 7);
    EXPECT_EQ(dialog.messagePoints[0].x, cell.point.x);
    EXPECT_EQ(dialog.messagePoints[0].y, cell.point.y);

    EXPECT_EQ(dialog.notifications[1].code, ListColumnClick);
    EXPECT_EQ(dialog.notifications[1].subItem, 2);

    EXPECT_EQ(dialog.notifications[2].code, ListClick);
    EXPECT_EQ(dialog.notifications[2].item, -1); // right of the last column

    // The last row was scrolled into view first.
    const ListNotification& last = dialog.notifications[3];
    EXPECT_EQ(last.item, 29);
    EXPECT_EQ(last.subItem, 0);
}

TEST_F(Headless, SpaceOnARowTellsTheListItsKeyAndTheRow) {
    // With 30 rows the valid ones are 0 to 29, so 30 and -1 are refused, and control 1 is the OK
    // button. A refused key reaches no handler, which leaves two notifications for five attempts.
    ScriptedUser user("space 1001 25\nspace 1001 30\nspace 1001 -1\nspace 1 0\nspace 1001 0\nok\n");
    ListDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IdOk);
    ASSERT_EQ(dialog.notifications.size(), 2u) << user.Transcript();
    for (const ListNotification& n : dialog.notifications) {
        EXPECT_EQ(n.code, ListKeyDown);
        EXPECT_EQ(n.key, KeySpace);
        EXPECT_EQ(n.subItem, -1);
    }
    EXPECT_EQ(dialog.notifications[0].item, 25);
    EXPECT_EQ(dialog.notifications[1].item, 0);
    EXPECT_EQ(user.Failures(), (std::vector<std::string>{
                                   "line 2 (space 1001 30): the list has no row 30",
                                   "line 3 (space 1001 -1): the list has no row -1",
                                   "line 4 (space 1 0): control 1 is no list view",
                               }));
}

TEST_F(Headless, ListViewRowBoundsFollowTheScrollPosition) {
    struct Probe : ListDialog {
        int perPage = 0, topAfter = 0;
        Rect first, visible;
        // Measured here, while the window exists and its rows are in place, and kept in members to
        // be checked after the dialog has closed.
        bool OnInitDialog() override {
            ListDialog::OnInitDialog();
            perPage = list.CountPerPage();
            list.ItemBounds(0, first);
            list.EnsureVisible(29);
            topAfter = list.TopIndex();
            list.ItemBounds(29, visible);
            return true;
        }
    };
    ScriptedUser user("ok\n");
    Probe probe;
    ASSERT_EQ(probe.DoModal(), IdOk);
    // 275 x 135 dialog units: 413 x 219 pixels, less the borders: 215 high; (215 - 17) / 14 rows.
    EXPECT_EQ(probe.perPage, 14);
    EXPECT_EQ(probe.first.top, 17);
    EXPECT_EQ(probe.first.bottom, 31);
    EXPECT_EQ(probe.first.right, 220);
    // Scrolling goes just far enough to make row 29 the last of 14 visible rows: 29 - 14 + 1 = 16.
    // That row then stands 13 rows below the header, which gives the top edge checked next.
    EXPECT_EQ(probe.topAfter, 16);
    EXPECT_EQ(probe.visible.top, 17 + 13 * 14);
}

} // namespace
