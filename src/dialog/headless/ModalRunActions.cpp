// The user's actions on a modal run, each dispatched to the window's handlers as the platform
// dispatches a message, or refused with the reason.
#include "dialog/Backend.h"
#include "dialog/ControlRules.h"
#include "dialog/headless/ModalRun.h"
#include "platform/NumberFormat.h"

namespace lumek::dialog::detail {

// Replaces the whole text instead of appending to it; null counts as empty.
bool ModalRun::TypeText(int id, const char* text) {
    Target t = Usable(id);
    if (!t.control)
        return false;
    if (t.control->kind != ControlKind::Edit && t.control->kind != ControlKind::ComboBox)
        return Refuse("control " + FormatInteger(id) + " takes no typing");
    std::string typed = text ? text : "";
    // A limit of 0 means no limit. With a limit of 5, "abcdefg" is cut to "abcde"; the length is
    // counted in bytes.
    if (t.control->limit > 0 && typed.size() > static_cast<std::size_t>(t.control->limit))
        typed.resize(static_cast<std::size_t>(t.control->limit));
    Dispatch(
        t,
        [&] {
            t.control->text = typed;
            // Typed text is no longer a choice from the list, so the selection is dropped before
            // the handler can read it.
            if (t.control->kind == ControlKind::ComboBox)
                t.control->selection = -1;
        },
        [&] { Access::Command(*t.owner, id, EditChanged); });
    return true;
}

// Usable runs first, so the id is checked even for a message box, where the click then becomes its
// answer.
bool ModalRun::Click(int id) {
    Target t = Usable(id);
    if (!t.control)
        return false;
    ControlState& c = *t.control;
    if (kind_ == DialogKind::MessageBox)
        return Answer(id);
    if (c.kind != ControlKind::PushButton && c.kind != ControlKind::RadioButton &&
        c.kind != ControlKind::CheckBox)
        return Refuse("control " + FormatInteger(id) + " is no button");
    Dispatch(
        t,
        [&] {
            // The button changes its own check here only for the automatic styles; with other
            // styles the check stays as it is and changing it is left to the handler.
            if (c.IsAutoRadio()) {
                for (int other : rules::RadioGroupOf(CurrentBackend(), *t.owner, id))
                    t.state->Find(other)->check = 0;
                // Set after the group is cleared, so this button ends up checked even if the group
                // contains it.
                c.check = 1;
            } else if (c.kind == ControlKind::CheckBox && (c.style & 0xF) == 0x3) {
                c.check = c.check == 0 ? 1 : 0;
            } else if (c.kind == ControlKind::CheckBox && (c.style & 0xF) == 0x6) {
                // Cycles through three states: 0, 1, 2 and back to 0.
                c.check = (c.check + 1) % 3;
            }
        },
        [&] { Access::Command(*t.owner, id, ButtonClicked); });
    return true;
}

// Choosing the item that is already selected still sends SelectionChanged.
bool ModalRun::ChooseItem(int id, int index) {
    Target t = Usable(id);
    if (!t.control)
        return false;
    ControlState& c = *t.control;
    if (!c.HasItems())
        return Refuse("control " + FormatInteger(id) + " has no list");
    if (index < 0 || index >= static_cast<int>(c.items.size()))
        return Refuse("control " + FormatInteger(id) + " has no item " + FormatInteger(index));
    Dispatch(
        t,
        [&] {
            c.selection = index;
            if (c.kind == ControlKind::ComboBox)
                c.text = c.items[static_cast<std::size_t>(index)];
        },
        [&] { Access::Command(*t.owner, id, SelectionChanged); });
    return true;
}

bool ModalRun::SelectTab(int index) {
    PropertySheet* sheet = Sheet();
    if (!sheet)
        return Refuse("not a property sheet");
    if (index < 0 || index >= sheet->PageCount())
        return Refuse("the sheet has no tab " + FormatInteger(index));
    // A tab change does not pass through Dispatch, so it has to mark the step as acted itself;
    // otherwise Step would take it for an idle one.
    acted = true;
    Access::PreTranslate(*sheet);
    sheet->SetActivePage(index);
    return true;
}

// Turns the cell into the point at its centre and lets ClickListPoint find the cell again, so a
// cell click and a click by position reach the handler in the same way.
bool ModalRun::ClickListCell(int id, int row, int column) {
    ControlState* c = UsableList(id, column);
    if (!c)
        return false;
    if (row < 0 || row >= static_cast<int>(c->rows.size()))
        return Refuse("the list has no row " + FormatInteger(row));
    // Must come before y is computed, because it may change topIndex.
    ScrollIntoView(*c, row);
    // With columns 40 and 60 wide, column 1 is clicked at 40 + 30 = 70. If that centre is beyond
    // the client width, the click is refused, as the list is not scrolled sideways.
    const int x = ColumnLeft(*c, column) + c->columns[static_cast<std::size_t>(column)].width / 2;
    if (x >= ListClientWidth(*c))
        return Refuse("column " + FormatInteger(column) + " lies outside the list");
    // Rows are placed relative to the first visible one: row 7 with topIndex 5 lies two row
    // heights below the header, plus half a row to hit its middle.
    const int y = headless::ListHeaderHeight + (row - c->topIndex) * headless::ListRowHeight +
                  headless::ListRowHeight / 2;
    return ClickListPoint(id, x, y);
}

bool ModalRun::ClickListHeader(int id, int column) {
    ControlState* c = UsableList(id, column);
    if (!c)
        return false;
    return ClickListPoint(id, ColumnLeft(*c, column) + c->columns[static_cast<std::size_t>(column)].width / 2,
                          headless::ListHeaderHeight / 2);
}

// Takes client coordinates of the list, finds what lies under them and sends a column click or a
// list click. Both kinds of notification carry the point.
bool ModalRun::ClickListPoint(int id, int x, int y) {
    Target t = UsableListView(id);
    if (!t.control)
        return false;
    ControlState& c = *t.control;
    if (x < 0 || y < 0 || x >= ListClientWidth(c) || y >= ListClientHeight(c))
        return Refuse("the point lies outside the list");
    const Point origin = ListClientOrigin(*t.state, c);
    // Screen position with x in the low and y in the high 16 bits: (100, 50) gives 0x00320064. The
    // masks keep a negative coordinate from spilling into the other half. It is set before the
    // dispatch so that handlers can read it.
    MessagePos = (static_cast<std::uint32_t>(origin.x + x) & 0xFFFFu) |
                 ((static_cast<std::uint32_t>(origin.y + y) & 0xFFFFu) << 16);
    ListNotification n;
    n.point = {x, y};
    int column = -1;
    int right = 0;
    // Adds up the widths until the point is inside a column. With widths 40 and 60, x = 39 is
    // column 0, x = 40 is column 1, and x = 100 leaves column at -1.
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        right += c.columns[i].width;
        if (x < right) {
            column = static_cast<int>(i);
            break;
        }
    }
    if (y < headless::ListHeaderHeight) {
        if (column < 0)
            return Refuse("the point lies right of the last column header");
        n.code = ListColumnClick;
        n.subItem = column;
    } else {
        n.code = ListClick;
        const int row = c.topIndex + (y - headless::ListHeaderHeight) / headless::ListRowHeight;
        // A click below the last row or right of the last column is still notified, but item and
        // subItem keep their initial values.
        if (row < static_cast<int>(c.rows.size()) && column >= 0) {
            n.item = row;
            n.subItem = column;
        }
    }
    // The click changes nothing in the list itself apart from giving it the focus; any reaction to
    // it is the handler's.
    Dispatch(t, [] {}, [&] { Access::Notify(*t.owner, id, n); });
    return true;
}

bool ModalRun::PressSpaceOnRow(int id, int row) {
    Target t = UsableListView(id);
    if (!t.control)
        return false;
    ControlState& c = *t.control;
    if (row < 0 || row >= static_cast<int>(c.rows.size()))
        return Refuse("the list has no row " + FormatInteger(row));
    // Brings the row into view but leaves the row's own state alone; the key reaches the window as
    // a notification.
    ScrollIntoView(c, row);
    ListNotification n;
    n.code = ListKeyDown;
    n.item = row;
    n.key = KeySpace;
    Dispatch(t, [] {}, [&] { Access::Notify(*t.owner, id, n); });
    return true;
}

bool ModalRun::PressOk() { return PressCommand(IdOk); }

bool ModalRun::PressCancel() { return PressCommand(IdCancel); }

// A message box can be escaped through its Cancel button or, without one, when it has just a
// single button. A dialog gets the Cancel command even if it has no such control or the control is
// disabled.
bool ModalRun::PressEscape() {
    if (kind_ == DialogKind::MessageBox) {
        if (boxState.Find(IdCancel))
            return Answer(IdCancel);
        if (boxState.controls.size() == 1)
            return Answer(boxState.controls[0].id);
        return Refuse("this message box cannot be escaped");
    }
    return SendCommand(IdCancel);
}

bool ModalRun::PressCloseBox() { return PressEscape(); }

bool ModalRun::PressDefault() {
    const int id = kind_ == DialogKind::MessageBox
                       ? (boxState.controls.empty() ? IdOk : boxState.controls[0].id)
                       : DefaultButton();
    if (kind_ == DialogKind::MessageBox)
        return Answer(id);
    // An existing default button goes through Click and its checks. Without one, DefaultButton
    // falls back to IdOk, which is sent as a bare command if no control has that id.
    if (Find(id).control)
        return Click(id);
    return SendCommand(id);
}

// No handler runs for a message box: the answer is just recorded in boxResult and boxEnded, and
// acted is set here because Dispatch is bypassed.
bool ModalRun::Answer(int commandId) {
    if (kind_ != DialogKind::MessageBox)
        return Refuse("not a message box");
    if (!boxState.Find(commandId))
        return Refuse("the message box has no button " + FormatInteger(commandId));
    acted = true;
    boxResult = commandId;
    boxEnded = true;
    return true;
}

// Holds the reason of the last refusal; a later successful action does not clear it.
const char* ModalRun::Error() const { return error_.c_str(); }

std::string ModalRun::LastError() const { return error_; }

// The order matters: pre-translation first, then the control's change and the focus, then the
// handler, which thus sees the new state. The state and control pointers are not used here after
// the handler, which may run arbitrary program code.
void ModalRun::Dispatch(const Target& t, const std::function<void()>& change, const std::function<void()>& handler) {
    acted = true;
    // For a control on a page, the page pre-translates before its sheet; a window that owns the
    // control itself does so once.
    if (t.owner && t.owner != window_)
        Access::PreTranslate(*t.owner);
    if (window_)
        Access::PreTranslate(*window_);
    change();
    if (t.state && t.control)
        t.state->focus = t.control->id;
    if (t.owner)
        handler();
}

bool ModalRun::PressCommand(int id) {
    if (kind_ == DialogKind::MessageBox)
        return Answer(id);
    // A missing control is no obstacle: a dialog without a Cancel button still gets the command.
    // One that exists must be enabled and shown.
    if (const ControlState* c = Find(id).control) {
        if (!c->enabled || !c->shown)
            return Refuse("button " + FormatInteger(id) + " is " + (c->enabled ? "hidden" : "disabled"));
    }
    return SendCommand(id);
}

// The target has no control, so the focus stays where it was, and the command goes to the dialog
// or sheet itself, not to the active page.
bool ModalRun::SendCommand(int id) {
    Target t;
    t.owner = window_;
    Dispatch(t, [] {}, [&] { Access::Command(*window_, id, ButtonClicked); });
    return true;
}

ModalRun::Target ModalRun::UsableListView(int id) {
    Target t = Usable(id);
    // If Usable has already refused, its reason stands; only a control of the wrong kind gets this
    // one.
    if (t.control && t.control->kind != ControlKind::ListView) {
        Refuse("control " + FormatInteger(id) + " is no list view");
        t.control = nullptr;
    }
    return t;
}

// The pointer leads into the window's control vector and is good only until that window is closed
// or opened anew.
ControlState* ModalRun::UsableList(int id, int column) {
    ControlState* c = UsableListView(id).control;
    if (!c)
        return nullptr;
    if (column < 0 || column >= static_cast<int>(c->columns.size())) {
        Refuse("the list has no column " + FormatInteger(column));
        return nullptr;
    }
    return c;
}

// The column must not exceed the number of columns, which UsableList checks for the callers.
// Column 0 starts at 0.
int ModalRun::ColumnLeft(const ControlState& c, int column) {
    int left = 0;
    for (int i = 0; i < column; ++i)
        left += c.columns[static_cast<std::size_t>(i)].width;
    return left;
}

} // namespace lumek::dialog::detail
