/*
 * Reads and operates a live dialog through window messages, addressing controls by id. Control
 * queries walk the child windows afresh through Controls and Find, so an answer holds for that
 * moment, while Remember keeps the caption and a message box's text for when the window is gone.
 * Most texts returned as const char* share scratch_, so copy one before asking for the next.
 * Actions check their target first and, through Refuse, leave the reason in error_ and return
 * false; those that go ahead set acted before sending or posting what the user's input would
 * bring.
 */
#include "win32driver/WindowView.h"

#include <commctrl.h>

#include <vector>

#include "dialog/ControlRules.h"

namespace standin::win32 {
namespace {

// Window class names ignore case in Windows, so "BUTTON" and "Button" must compare equal.
bool SameClass(HWND hwnd, const char* name) { return lstrcmpiA(WindowClassName(hwnd).c_str(), name) == 0; }

// Reads the window's own style bit. IsWindowVisible would also require its parents to be visible,
// so a control on a hidden parent would count as hidden there but counts as shown here.
bool IsShownWindow(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// The class alone does not settle the kind: "Button" covers push buttons, check boxes and radio
// buttons, which differ in their style bits.
ControlKind KindOfControl(HWND hwnd) {
    return lumek::dialog::rules::KindOfControl(WindowClassName(hwnd),
                                               static_cast<std::uint32_t>(GetWindowLongA(hwnd, GWL_STYLE)));
}

std::string ListItemText(HWND hwnd, ControlKind kind, int index) {
    return lumek::win32::ListItemText(hwnd, IsCombo(kind), index);
}

std::string ListViewCell(HWND list, int row, int column) { return lumek::win32::ListViewCellText(list, row, column); }

HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)); }

// Gives 0 for a missing or hidden header. ClickListPoint relies on that: with height 0 no point
// falls on the header, and the click goes to the list itself.
int HeaderHeight(HWND list) {
    HWND header = HeaderOf(list);
    RECT r{};
    if (!header || !IsShownWindow(header) || !GetWindowRect(header, &r))
        return 0;
    return r.bottom - r.top;
}

// Counts the items of the header control; a list without a header, or a failed query, has 0
// columns, which makes the column range checks below reject every index.
int ColumnsOf(HWND list) {
    HWND header = HeaderOf(list);
    const LRESULT count = header ? SendMessageA(header, HDM_GETITEMCOUNT, 0, 0) : 0;
    return count > 0 ? static_cast<int>(count) : 0;
}

// A column's header item in the list's client coordinates.
bool ColumnBounds(HWND list, int column, RECT& bounds) {
    HWND header = HeaderOf(list);
    if (!header || !SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&bounds)))
        return false;
    // The RECT is passed as two points, its corners. The header moves as the list scrolls
    // sideways, so the result follows the scroll position and left can be negative.
    MapWindowPoints(header, list, reinterpret_cast<POINT*>(&bounds), 2);
    return true;
}

std::string Number(int value) { return std::to_string(value); }

} // namespace

// A template's id of -1 is stored in 16 bits and can come back as 65535; both forms become -1, so
// labels without an id of their own look the same to callers.
int ControlIdOf(HWND control) {
    const int id = GetDlgCtrlID(control);
    return id == 0xFFFF || id == -1 ? -1 : id;
}

// Looks at direct children for a tab control before it considers the module, so the tab control
// decides first. The result is taken once, in the constructor, and steers nearly every later
// choice in the class.
DialogKind KindOfDialogWindow(HWND hwnd) {
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (SameClass(child, WC_TABCONTROLA))
            return DialogKind::PropertySheet;
    // The system makes its message boxes from its own template, for no module or for its own.
    const auto instance = reinterpret_cast<HMODULE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
    return !instance || instance == GetModuleHandleA("user32.dll") ? DialogKind::MessageBox : DialogKind::Dialog;
}

WindowView::WindowView(HWND hwnd, int depth, int templateId)
    : hwnd_(hwnd), kind_(KindOfDialogWindow(hwnd)), depth_(depth), templateId_(templateId) {
    // Runs after the member initializers, because Remember needs hwnd_ and kind_.
    Remember();
}

// Refreshes the stored caption and message while the window exists. Once it is destroyed the call
// changes nothing, so the last known texts stay available.
void WindowView::Remember() {
    if (!IsWindow(hwnd_))
        return;
    rememberedCaption_ = WindowText(hwnd_);
    rememberedMessage_.clear();
    if (kind_ == DialogKind::MessageBox)
        for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (SameClass(child, "Static") && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
                !WindowText(child).empty()) {
                rememberedMessage_ = WindowText(child);
                break;
            }
}

// Reads the live caption while the window exists and falls back to the remembered one afterwards.
// The pointer lasts until the next call that writes scratch_.
const char* WindowView::Caption() const {
    scratch_ = IsWindow(hwnd_) ? WindowText(hwnd_) : rememberedCaption_;
    return scratch_.c_str();
}

// Gives the text as of the last Remember, not the live one, and does not touch scratch_. It is
// empty for dialogs other than message boxes.
const char* WindowView::MessageText() const { return rememberedMessage_.c_str(); }

// Null unless this is a property sheet, which is what keeps Controls from adding page children
// elsewhere. The kind is tested before sending because PSM_ messages lie in the WM_USER range,
// where another dialog may give the same number a different meaning.
HWND WindowView::Page() const {
    return kind_ == DialogKind::PropertySheet ? reinterpret_cast<HWND>(SendMessageA(hwnd_, PSM_GETCURRENTPAGEHWND, 0, 0))
                                              : nullptr;
}

// Builds the list in an order others depend on: a sheet's own buttons come before its page's
// controls, so Find prefers the sheet's button when ids collide, and a message box's buttons come
// before its text, so DefaultButton can take the front entry.
std::vector<HWND> WindowView::Controls() const {
    std::vector<HWND> controls;
    if (!IsWindow(hwnd_))
        return controls;
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (kind_ == DialogKind::PropertySheet) {
            const int id = GetDlgCtrlID(child);
            // The tab control and the page window are left out. OK and Cancel are listed even
            // while hidden, but 0x3021 counts only while it is shown.
            const bool sheetButton = SameClass(child, "Button") &&
                                     (id == IDOK || id == IDCANCEL || (id == 0x3021 && IsShownWindow(child)));
            if (sheetButton)
                controls.push_back(child);
        } else if (kind_ == DialogKind::MessageBox) {
            if (SameClass(child, "Button") && IsShownWindow(child))
                controls.push_back(child);
        } else {
            controls.push_back(child);
        }
    }
    if (kind_ == DialogKind::MessageBox) {
        // The text comes after the buttons, as the headless box has it.
        for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (SameClass(child, "Static") && WindowText(child) == rememberedMessage_ && !rememberedMessage_.empty()) {
                controls.push_back(child);
                break;
            }
    }
    if (HWND page = Page())
        for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            controls.push_back(child);
    return controls;
}

int WindowView::ControlCount() const { return static_cast<int>(Controls().size()); }

// An index outside the list gives 0. The list is rebuilt on each call, so an index holds only
// while the dialog's children and its current page stay the same.
int WindowView::ControlIdAt(int index) const {
    const std::vector<HWND> controls = Controls();
    return index >= 0 && index < static_cast<int>(controls.size()) ? ControlIdOf(controls[static_cast<std::size_t>(index)])
                                                                    : 0;
}

// With duplicate ids the first control in the order of Controls wins. Labels share the id -1, so
// looking up -1 finds just the first of them.
HWND WindowView::Find(int id) const {
    for (HWND control : Controls())
        if (ControlIdOf(control) == id)
            return control;
    return nullptr;
}

// Both texts are compared without their mnemonic marks. Null counts as an empty text, which
// matches the first control that has no text; 0 means nothing matched.
int WindowView::FindControlByText(const char* text) const {
    const std::string wanted = lumek::dialog::rules::WithoutMnemonics(text ? text : "");
    for (HWND control : Controls())
        if (lumek::dialog::rules::WithoutMnemonics(WindowText(control)) == wanted)
            return ControlIdOf(control);
    return 0;
}

ControlKind WindowView::KindOf(int id) const {
    HWND control = Find(id);
    return control ? KindOfControl(control) : ControlKind::Other;
}

const char* WindowView::ControlText(int id) const {
    scratch_.clear();
    if (HWND control = Find(id)) {
        const ControlKind kind = KindOfControl(control);
        // What a user reads in a list box is the selected item, not the window text. Without a
        // selection LB_GETCURSEL gives -1 and the result stays empty.
        if (kind == ControlKind::ListBox) {
            const LRESULT selected = SendMessageA(control, LB_GETCURSEL, 0, 0);
            if (selected >= 0)
                scratch_ = ListItemText(control, kind, static_cast<int>(selected));
        } else {
            scratch_ = WindowText(control);
        }
    }
    return scratch_.c_str();
}

bool WindowView::IsEnabled(int id) const {
    HWND control = Find(id);
    return control && IsWindowEnabled(control);
}

bool WindowView::IsShown(int id) const {
    HWND control = Find(id);
    return control && IsShownWindow(control);
}

// 0 is unchecked, 1 checked and 2 indeterminate, as BM_GETCHECK reports them. Missing controls and
// other kinds also give 0.
int WindowView::CheckState(int id) const {
    HWND control = Find(id);
    const ControlKind kind = control ? KindOfControl(control) : ControlKind::Other;
    if (kind != ControlKind::CheckBox && kind != ControlKind::RadioButton && kind != ControlKind::PushButton)
        return 0;
    return static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
}

// Gives -1 when nothing is selected, the control is missing or it has no items.
int WindowView::Selection(int id) const {
    HWND control = Find(id);
    const ControlKind kind = control ? KindOfControl(control) : ControlKind::Other;
    LRESULT selected = -1;
    if (HasItems(kind))
        selected = SendMessageA(control, IsCombo(kind) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    else if (kind == ControlKind::ListView)
        selected = SendMessageA(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    return selected >= 0 ? static_cast<int>(selected) : -1;
}

int WindowView::ItemCount(int id) const {
    HWND control = Find(id);
    const ControlKind kind = control ? KindOfControl(control) : ControlKind::Other;
    LRESULT count = 0;
    if (HasItems(kind))
        count = SendMessageA(control, IsCombo(kind) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    else if (kind == ControlKind::ListView)
        count = SendMessageA(control, LVM_GETITEMCOUNT, 0, 0);
    return count > 0 ? static_cast<int>(count) : 0;
}

// For a list view the item text is the cell in column 0, and CellText does the range checks. For
// lists and combo boxes a bad index gives an empty text.
const char* WindowView::ItemText(int id, int index) const {
    HWND control = Find(id);
    const ControlKind kind = control ? KindOfControl(control) : ControlKind::Other;
    if (kind == ControlKind::ListView)
        return CellText(id, index, 0);
    scratch_.clear();
    if (HasItems(kind) && index >= 0 && index < ItemCount(id))
        scratch_ = ListItemText(control, kind, index);
    return scratch_.c_str();
}

int WindowView::DefaultButton() const {
    if (kind_ == DialogKind::MessageBox) {
        const std::vector<HWND> controls = Controls();
        return controls.empty() ? IDOK : ControlIdOf(controls.front());
    }
    // The dialog manager moves the default look with the focus; the default the template made
    // stays the dialog's default id.
    const LRESULT defaultId = SendMessageA(hwnd_, DM_GETDEFID, 0, 0);
    if (kind_ == DialogKind::Dialog && HIWORD(defaultId) == DC_HASDEFID)
        return LOWORD(defaultId);
    return IDOK;
}

int WindowView::ColumnCount(int id) const {
    HWND control = Find(id);
    return control && KindOfControl(control) == ControlKind::ListView ? ColumnsOf(control) : 0;
}

const char* WindowView::ColumnTitle(int id, int column) const {
    scratch_.clear();
    HWND control = Find(id);
    if (control && KindOfControl(control) == ControlKind::ListView && column >= 0 && column < ColumnsOf(control)) {
        // A title longer than 255 characters is cut to fit, leaving room for the terminating zero.
        char buffer[256] = {};
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT;
        c.pszText = buffer;
        c.cchTextMax = sizeof buffer;
        if (SendMessageA(control, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&c)))
            scratch_ = buffer;
    }
    return scratch_.c_str();
}

int WindowView::ColumnWidth(int id, int column) const {
    HWND control = Find(id);
    if (!control || KindOfControl(control) != ControlKind::ListView || column < 0 || column >= ColumnsOf(control))
        return 0;
    return static_cast<int>(SendMessageA(control, LVM_GETCOLUMNWIDTH, column, 0));
}

// Row and column are checked against the current counts, and anything out of range gives an empty
// text rather than a failure. ItemText comes through here for list views.
const char* WindowView::CellText(int id, int row, int column) const {
    scratch_.clear();
    HWND control = Find(id);
    if (control && KindOfControl(control) == ControlKind::ListView && row >= 0 &&
        row < static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0)) && column >= 0 &&
        column < ColumnsOf(control))
        scratch_ = ListViewCell(control, row, column);
    return scratch_.c_str();
}

// Counts the tabs, not the page windows, since a sheet creates a page's window when that page is
// first shown.
int WindowView::PageCount() const {
    if (kind_ != DialogKind::PropertySheet)
        return 0;
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(hwnd_, PSM_GETTABCONTROL, 0, 0));
    return tabs ? static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

const char* WindowView::PageCaption(int index) const {
    scratch_.clear();
    HWND tabs = kind_ == DialogKind::PropertySheet ? reinterpret_cast<HWND>(SendMessageA(hwnd_, PSM_GETTABCONTROL, 0, 0))
                                                   : nullptr;
    if (tabs && index >= 0 && index < PageCount()) {
        char buffer[256] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        if (SendMessageA(tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)))
            scratch_ = buffer;
    }
    return scratch_.c_str();
}

// The index of the selected tab, or -1 when this is no sheet or nothing is selected.
int WindowView::ActivePage() const {
    if (kind_ != DialogKind::PropertySheet)
        return -1;
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(hwnd_, PSM_GETTABCONTROL, 0, 0));
    return tabs ? static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

// Returns a copy, so unlike PageCaption's pointer it survives later calls that write scratch_.
std::string WindowView::ActivePageCaption() const {
    const int page = ActivePage();
    return page >= 0 ? std::string(PageCaption(page)) : std::string();
}

// --- actions

bool WindowView::Refuse(const std::string& why) {
    // The false result lets an action end with "return Refuse(...)". A later success does not
    // clear error_, so read it only after an action has returned false.
    error_ = why;
    return false;
}

// Tests in the order missing, hidden, disabled, and records the first that applies. Callers that
// get null can return false straight away, as the reason is already in error_.
HWND WindowView::Usable(int id) {
    HWND control = Find(id);
    if (!control) {
        Refuse("there is no control " + Number(id));
        return nullptr;
    }
    if (!IsShownWindow(control)) {
        Refuse("control " + Number(id) + " is hidden");
        return nullptr;
    }
    if (!IsWindowEnabled(control)) {
        Refuse("control " + Number(id) + " is disabled");
        return nullptr;
    }
    return control;
}

bool WindowView::TypeText(int id, const char* text) {
    HWND control = Usable(id);
    if (!control)
        return false;
    const ControlKind kind = KindOfControl(control);
    if (kind != ControlKind::Edit && kind != ControlKind::ComboBox)
        return Refuse("control " + Number(id) + " takes no typing");
    // Typing stops at the field's limit; a text set in one go would not.
    HWND edit = kind == ControlKind::Edit ? control : FindWindowExA(control, nullptr, "Edit", nullptr);
    std::string typed = text ? text : "";
    const LRESULT limit = edit ? SendMessageA(edit, EM_GETLIMITTEXT, 0, 0) : 0;
    // With a limit of 8, "ABCDEFGHIJ" is cut to "ABCDEFGH". The size counts bytes, as the ANSI
    // messages used here do.
    if (limit > 0 && typed.size() > static_cast<std::size_t>(limit))
        typed.resize(static_cast<std::size_t>(limit));
    acted = true;
    SetFocus(control);
    if (kind == ControlKind::Edit) {
        // A one-line edit field tells its dialog of the change itself.
        SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        return true;
    }
    // A combo box's edit field does not: the change a user's typing brings is sent here.
    SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_EDITCHANGE),
                 reinterpret_cast<LPARAM>(control));
    return true;
}

// Both fields are set before the click because SendMessageA returns only after the button's
// handler has run, and that handler may close this dialog or open another one on top.
bool WindowView::ClickButton(HWND button, int id) {
    acted = true;
    lastCommand = id;
    SendMessageA(button, BM_CLICK, 0, 0);
    return true;
}

// Message boxes go through Answer. Elsewhere the control must be shown, enabled and some kind of
// button, or the click is refused.
bool WindowView::Click(int id) {
    if (kind_ == DialogKind::MessageBox)
        return Answer(id);
    HWND control = Usable(id);
    if (!control)
        return false;
    const ControlKind kind = KindOfControl(control);
    if (kind != ControlKind::PushButton && kind != ControlKind::RadioButton && kind != ControlKind::CheckBox)
        return Refuse("control " + Number(id) + " is no button");
    return ClickButton(control, id);
}

bool WindowView::ChooseItem(int id, int index) {
    HWND control = Usable(id);
    if (!control)
        return false;
    const ControlKind kind = KindOfControl(control);
    if (!HasItems(kind))
        return Refuse("control " + Number(id) + " has no list");
    // Checked before acted is set, so a refused choice does not count as a user action.
    if (index < 0 || index >= ItemCount(id))
        return Refuse("control " + Number(id) + " has no item " + Number(index));
    acted = true;
    SetFocus(control);
    SendMessageA(control, IsCombo(kind) ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
    // Picking an item with the mouse tells the parent; the message that sets it does not.
    SendMessageA(GetParent(control), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(control), IsCombo(kind) ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
    return true;
}

// True means the click was made, not that the page changed: the shown page may refuse to be left,
// so check ActivePage for the outcome. Clicking the tab already shown also succeeds.
bool WindowView::SelectTab(int index) {
    if (kind_ != DialogKind::PropertySheet)
        return Refuse("not a property sheet");
    if (index < 0 || index >= PageCount())
        return Refuse("the sheet has no tab " + Number(index));
    acted = true;
    if (index == ActivePage())
        return true;
    // A click on the tab: the sheet asks the page shown whether it may be left first.
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(hwnd_, PSM_GETTABCONTROL, 0, 0));
    NMHDR changing{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGING)};
    if (SendMessageA(hwnd_, WM_NOTIFY, changing.idFrom, reinterpret_cast<LPARAM>(&changing)))
        return true; // refused: the user stays on the page
    // TCM_SETCURSEL sends no notifications, so the sheet would not switch pages by itself. The tab
    // is selected before TCN_SELCHANGE goes out, because the sheet turns to the tab that is
    // current when it is told.
    SendMessageA(tabs, TCM_SETCURSEL, index, 0);
    NMHDR changed{tabs, changing.idFrom, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(hwnd_, WM_NOTIFY, changed.idFrom, reinterpret_cast<LPARAM>(&changed));
    return true;
}

HWND WindowView::UsableListView(int id) {
    HWND control = Usable(id);
    if (control && KindOfControl(control) != ControlKind::ListView) {
        Refuse("control " + Number(id) + " is no list view");
        return nullptr;
    }
    return control;
}

// Adds the column check to UsableListView; with no columns every index is refused.
HWND WindowView::UsableList(int id, int column) {
    HWND control = UsableListView(id);
    if (!control)
        return nullptr;
    if (column < 0 || column >= ColumnsOf(control)) {
        Refuse("the list has no column " + Number(column));
        return nullptr;
    }
    return control;
}

// Aims at the middle of the cell: a column from 100 to 180 and a row from 20 to 37 give the point
// (140, 28). ClickListPoint then does the clicking.
bool WindowView::ClickListCell(int id, int row, int column) {
    HWND list = UsableList(id, column);
    if (!list)
        return false;
    if (row < 0 || row >= static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)))
        return Refuse("the list has no row " + Number(row));
    // Scrolls first, since the row's rectangle is measured at the current scroll position.
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    RECT cell{};
    RECT rowBounds{};
    // LVM_GETITEMRECT reads from left which rectangle is wanted, then overwrites the whole
    // structure with the answer.
    rowBounds.left = LVIR_BOUNDS;
    if (!ColumnBounds(list, column, cell) ||
        !SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rowBounds)))
        return Refuse("the list has no bounds for row " + Number(row));
    RECT client{};
    GetClientRect(list, &client);
    const int x = (cell.left + cell.right) / 2;
    // Rows are scrolled into view, columns are not, so a column whose middle is past the right
    // edge is refused here with its own message.
    if (x >= client.right)
        return Refuse("column " + Number(column) + " lies outside the list");
    return ClickListPoint(id, x, (rowBounds.top + rowBounds.bottom) / 2);
}

bool WindowView::ClickListHeader(int id, int column) {
    HWND list = UsableList(id, column);
    if (!list)
        return false;
    RECT cell{};
    if (!ColumnBounds(list, column, cell))
        return Refuse("the list has no header for column " + Number(column));
    return ClickListPoint(id, (cell.left + cell.right) / 2, HeaderHeight(list) / 2);
}

// Takes list client coordinates. A true result means the click has been queued; its effect shows
// only after the dialog's loop has handled the messages.
bool WindowView::ClickListPoint(int id, int x, int y) {
    HWND list = UsableListView(id);
    if (!list)
        return false;
    RECT client{};
    GetClientRect(list, &client);
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom)
        return Refuse("the point lies outside the list");
    HWND target = list;
    POINT at{x, y};
    // The header is a window of its own and must get the click itself, in its own coordinates.
    // With the list scrolled 30 pixels to the right, x = 50 in the list is x = 80 in the header.
    if (y < HeaderHeight(list)) {
        RECT last{};
        const int columns = ColumnsOf(list);
        if (columns == 0 || !ColumnBounds(list, columns - 1, last) || x >= last.right)
            return Refuse("the point lies right of the last column header");
        target = HeaderOf(list);
        MapWindowPoints(list, target, &at, 1);
    }
    // The pointer goes where the user would click, so that the position the messages carry is
    // the real one; the button messages are posted, to come through the dialog's loop as input.
    POINT screen{x, y};
    ClientToScreen(list, &screen);
    SetCursorPos(screen.x, screen.y);
    acted = true;
    const LPARAM position = MAKELPARAM(at.x, at.y);
    PostMessageA(target, WM_MOUSEMOVE, 0, position);
    // Handling the press, a list view can go on reading the queue until it finds the release, so
    // the release is posted right behind it without waiting for the press to be handled.
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, position);
    PostMessageA(target, WM_LBUTTONUP, 0, position);
    return true;
}

bool WindowView::PressSpaceOnRow(int id, int row) {
    HWND list = UsableListView(id);
    if (!list)
        return false;
    if (row < 0 || row >= static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)))
        return Refuse("the list has no row " + Number(row));
    acted = true;
    // Where the arrow keys leave the user: the row focused and selected, in view, the list focused.
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    LVITEMA state{};
    // The mask names the bits to change; the row's other state bits stay as they are.
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
    SetFocus(list);
    const UINT scan = MapVirtualKeyA(VK_SPACE, MAPVK_VK_TO_VSC);
    // The low word is the repeat count 1 and the scan code starts at bit 16; a release also sets
    // bits 30 and 31. With scan code 0x39 the two values are 0x00390001 and 0xC0390001.
    PostMessageA(list, WM_KEYDOWN, VK_SPACE, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageA(list, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(1 | (scan << 16) | (1u << 30) | (1u << 31)));
    return true;
}

// Sends the command straight to the dialog, without checking that a button with this id exists or
// is enabled; if there is none, the handle passed along is null.
bool WindowView::SendCommand(int id) {
    acted = true;
    lastCommand = id;
    HWND button = GetDlgItem(hwnd_, id);
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

// An existing control must be enabled and shown and is clicked; when no control has the id, the
// bare command is sent instead. A control that is both disabled and hidden is reported as
// disabled.
bool WindowView::PressCommand(int id) {
    if (kind_ == DialogKind::MessageBox)
        return Answer(id);
    if (HWND control = Find(id)) {
        if (!IsWindowEnabled(control) || !IsShownWindow(control))
            return Refuse("button " + Number(id) + " is " + (IsWindowEnabled(control) ? "hidden" : "disabled"));
        return ClickButton(control, id);
    }
    return SendCommand(id);
}

// A message box is escaped through its Cancel button or, failing that, its single button. An OK
// box with text lists 2 controls and is answered; a Yes/No box with text lists 3 and is refused.
// Other dialogs get the IDCANCEL command.
bool WindowView::PressEscape() {
    if (kind_ == DialogKind::MessageBox) {
        if (Find(IDCANCEL))
            return Answer(IDCANCEL);
        const std::vector<HWND> controls = Controls();
        if (controls.size() == 2) // one button and the text
            return Answer(ControlIdOf(controls.front()));
        return Refuse("this message box cannot be escaped");
    }
    return SendCommand(IDCANCEL);
}

bool WindowView::PressCloseBox() {
    if (kind_ == DialogKind::MessageBox)
        return PressEscape();
    acted = true;
    lastCommand = IDCANCEL;
    // The default handling turns SC_CLOSE into WM_CLOSE, which a dialog by default answers with an
    // IDCANCEL command, hence the value of lastCommand. A dialog that handles WM_CLOSE itself gets
    // its chance this way.
    SendMessageA(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

// An existing default button goes through Click, so a hidden or disabled one is refused; the bare
// command is sent only when no control has the id.
bool WindowView::PressDefault() {
    const int id = DefaultButton();
    if (kind_ == DialogKind::MessageBox)
        return Answer(id);
    if (Find(id))
        return Click(id);
    return SendCommand(id);
}

bool WindowView::Answer(int commandId) {
    if (kind_ != DialogKind::MessageBox)
        return Refuse("not a message box");
    HWND button = Find(commandId);
    // The class test keeps the message text, which Controls also lists, from being clicked as an
    // answer. Hidden buttons are not listed, so they count as missing.
    if (!button || !SameClass(button, "Button"))
        return Refuse("the message box has no button " + Number(commandId));
    return ClickButton(button, commandId);
}

} // namespace standin::win32
