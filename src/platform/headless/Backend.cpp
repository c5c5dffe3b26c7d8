// The headless dialog backend: controls in memory, built from the embedded dialog templates, and
// a modal loop that asks a driver for the user's next action.
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

#include "platform/NumberFormat.h"
#include "platform/dialog/Backend.h"
#include "platform/dialog/ControlRules.h"
#include "platform/dialog/DataExchange.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/dialog/PropertySheet.h"
#include "platform/headless/Headless.h"
#include "platform/headless/InstalledDriver.h"

namespace lumek::dialog {
namespace detail {

using headless::ControlKind;

constexpr std::uint32_t StyleGroup = 0x00020000u;
constexpr std::uint32_t StyleTabStop = 0x00010000u;
constexpr std::uint32_t StyleVisible = 0x10000000u;
constexpr std::uint32_t StyleDisabled = 0x08000000u;

struct Column {
    std::string title;
    int width = 0;
    Alignment alignment = Alignment::Left;
};

struct Row {
    // InsertItem stores just the first text and SetItemText lengthens the list when a later column
    // is written. A row can therefore hold fewer texts than there are columns, and readers must
    // treat a missing one as empty.
    std::vector<std::string> texts; // one per column at least the first
    std::uint32_t state = 0;
};

struct ControlState {
    int id = 0;
    std::string className;
    std::uint32_t style = 0;
    ControlKind kind = ControlKind::Other;
    std::string text;
    bool enabled = true;
    bool shown = true;
    // Zero means no limit. The limit counts chars of the std::string, and it is applied to typing
    // by the driver, not to SetText.
    int limit = 0;
    std::vector<std::string> items;
    // Index into items, -1 for none. InsertItem and DeleteItem shift it so that it stays with the
    // same item.
    int selection = -1;
    int check = 0;
    Rect rect; // pixels, in the window's client coordinates
    std::vector<Column> columns;
    std::vector<Row> rows;
    int topIndex = 0;

    // The low four style bits hold the button type. 0x9 is the radio button that checks itself
    // when clicked; the plain type 0x4 has the same kind but leaves its check mark to the window's
    // handler.
    bool IsAutoRadio() const { return kind == ControlKind::RadioButton && (style & 0xF) == 0x9; }
    bool IsDefaultButton() const { return kind == ControlKind::PushButton && (style & 0xF) == 0x1; }
    bool HasItems() const {
        return kind == ControlKind::ComboBox || kind == ControlKind::DropDownList || kind == ControlKind::ListBox;
    }
};

struct WindowState {
    std::vector<ControlState> controls;
    // Id of the focused control, 0 as long as none has been focused.
    int focus = 0;
    Point clientOrigin; // screen position of the client area

    // The first control with the id wins, so later duplicates cannot be reached by id. The pointer
    // leads into the vector and is valid until controls grows or the window is closed.
    ControlState* Find(int id) {
        for (ControlState& c : controls)
            if (c.id == id)
                return &c;
        return nullptr;
    }
    int IndexOf(int id) const {
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].id == id)
                return static_cast<int>(i);
        return -1;
    }
};

ControlKind KindOf(const std::string& className, std::uint32_t style) {
    if (className == "Static")
        return ControlKind::Label;
    if (className == "Edit")
        return ControlKind::Edit;
    // The low two bits select the combo box type. 0x3 is the pure drop-down list, whose text is
    // its selected item; the other types have an edit field with a text of its own.
    if (className == "ComboBox")
        return (style & 0x3) == 0x3 ? ControlKind::DropDownList : ControlKind::ComboBox;
    if (className == "ListBox")
        return ControlKind::ListBox;
    if (className == "SysListView32")
        return ControlKind::ListView;
    if (className == "Button") {
        // Plain and self-checking types share a kind: 0x2 and 0x3 are check boxes, 0x5 and 0x6
        // their three-state forms. Click looks at the style again to tell which of them change
        // their own state.
        switch (style & 0xF) {
        case 0x0:
        case 0x1: return ControlKind::PushButton;
        case 0x2:
        case 0x3:
        case 0x5:
        case 0x6: return ControlKind::CheckBox;
        case 0x4:
        case 0x9: return ControlKind::RadioButton;
        case 0x7: return ControlKind::GroupBox;
        default: return ControlKind::Other;
        }
    }
    return ControlKind::Other;
}

// Converts dialog units to pixels for a base unit of 6 by 13 pixels, rounding to the nearest by
// adding half the divisor. A width of 50 units gives (300 + 2) / 4 = 75, and a height of 14 gives
// (182 + 4) / 8 = 23, the size MakeButton uses.
int PixelsX(int units) { return (units * 6 + 2) / 4; }
int PixelsY(int units) { return (units * 13 + 4) / 8; }

ControlState MakeControl(const headless::ControlTemplate& t) {
    ControlState c;
    c.id = t.id;
    c.className = t.className;
    c.style = t.style;
    c.kind = KindOf(t.className, t.style);
    // Edit fields and controls with items start empty whatever the template says; their content
    // comes from the data exchange, the handlers or the driver.
    if (c.kind != ControlKind::Edit && !c.HasItems())
        c.text = t.text;
    c.enabled = (t.style & StyleDisabled) == 0;
    c.shown = (t.style & StyleVisible) != 0;
    // The right and bottom edges are converted from the sum in dialog units, so neighbouring
    // controls share an edge. For x = 1 and width = 1 the right edge is PixelsX(2) = 3, while
    // adding two converted values would give 4.
    c.rect = {PixelsX(t.x), PixelsY(t.y), PixelsX(t.x + t.width), PixelsY(t.y + t.height)};
    return c;
}

// Makes the buttons that no template describes, those of sheets and message boxes. Callers place
// them 80 pixels apart, which leaves a gap of 5 between buttons 75 wide.
ControlState MakeButton(int id, const std::string& text, bool isDefault, int x) {
    ControlState c;
    c.id = id;
    c.className = "Button";
    c.style = StyleVisible | StyleTabStop | (isDefault ? 0x1u : 0x0u);
    c.kind = ControlKind::PushButton;
    c.text = text;
    c.rect = {x, 0, x + 75, 23};
    return c;
}

// Where a dialog of that depth has its client area on the headless screen.
Point ClientOriginAt(int depth) { return {100 + 24 * (depth - 1) + 3, 100 + 24 * (depth - 1) + 22}; }
// A page's client area lies inside its sheet's, below the tabs.
constexpr Point PageOffset{11, 30};

// Set by ClickListPoint before the notification goes out, so a handler can ask MessagePosition
// where the click was. It keeps the last such position afterwards.
std::uint32_t MessagePos = 0;

// The one way for the free functions and ModalRun to reach the protected handlers and private
// members of the windows. State gives a reference to the pointer itself, so OpenWindow and
// CloseWindow can replace it, and it takes a const window because the control operations do.
struct Access {
    static WindowState*& State(const Window& w) { return const_cast<Window&>(w).state_; }
    static std::string& CaptionOf(Window& w) { return w.caption_; }
    static bool InitDialog(Window& w) { return w.OnInitDialog(); }
    static bool Command(Window& w, int id, int code) { return w.OnCommand(id, code); }
    static int Notify(Window& w, int id, const ListNotification& n) { return w.OnNotify(id, n); }
    static void PreTranslate(Window& w) { w.PreTranslateMessage(); }
    static bool ContinueModal(Dialog& d) { return d.ContinueModal(); }
    static bool ContinueModal(PropertySheet& s) { return s.ContinueModal(); }
    static bool Ended(const Dialog& d) { return d.ended_; }
    static bool Ended(const PropertySheet& s) { return s.ended_; }
    static bool SetActive(PropertyPage& p) { return p.OnSetActive(); }
    static bool& FirstSetActive(PropertyPage& p) { return p.firstSetActive_; }
    static bool SheetInit(PropertySheet& s) { return s.OnInitDialog(); }
};

// The new controls are complete before the old state is deleted, so an exception while they are
// made leaves the window as it was. The caption given earlier is replaced by the template's.
void OpenWindow(Window& window, const headless::DialogTemplate& t, Point origin) {
    auto state = std::make_unique<WindowState>();
    for (const headless::ControlTemplate& c : t.controls)
        state->controls.push_back(MakeControl(c));
    state->clientOrigin = origin;
    delete Access::State(window);
    Access::State(window) = state.release();
    Access::CaptionOf(window) = t.caption;
}

// Setting the pointer to null is what makes IsOpen false. Calling this for a window that was not
// opened does nothing, which the sheet's cleanup relies on for pages the user did not visit.
void CloseWindow(Window& window) {
    delete Access::State(window);
    Access::State(window) = nullptr;
}

// Focus into the first enabled, shown tab stop (what the platform does when the initialisation
// returns true).
void FocusFirstTabStop(WindowState& state) {
    // Goes by template order. When no control qualifies, the focus stays what it was.
    for (const ControlState& c : state.controls)
        if ((c.style & StyleTabStop) && c.enabled && c.shown) {
            state.focus = c.id;
            return;
        }
}

// Gives null for a null window, a closed window and an unknown id alike, so callers need one test
// for the three cases.
ControlState* Lookup(const Window* window, int id) {
    if (!window)
        return nullptr;
    WindowState* state = Access::State(*window);
    return state ? state->Find(id) : nullptr;
}

int ListClientWidth(const ControlState& c) { return c.rect.right - c.rect.left - 2 * headless::ListBorder; }
int ListClientHeight(const ControlState& c) { return c.rect.bottom - c.rect.top - 2 * headless::ListBorder; }
int ListCountPerPage(const ControlState& c) {
    // The division drops a row that fits only in part. A list lower than its header would give a
    // negative number here, hence the floor of 0.
    const int rows = (ListClientHeight(c) - headless::ListHeaderHeight) / headless::ListRowHeight;
    return rows > 0 ? rows : 0;
}
Point ListClientOrigin(const WindowState& state, const ControlState& c) {
    return {state.clientOrigin.x + c.rect.left + headless::ListBorder,
            state.clientOrigin.y + c.rect.top + headless::ListBorder};
}

// Scrolls the fewest rows that bring the row into view.
void ScrollIntoView(ControlState& c, int row) {
    // At least one row is assumed. With 0 the second branch would hold for the top row itself and
    // scroll to the row after it. With 5 rows per page and topIndex 0, row 7 gives 7 - 5 + 1 = 3,
    // so rows 3 to 7 are in view.
    const int perPage = std::max(1, ListCountPerPage(c));
    if (row < c.topIndex)
        c.topIndex = row;
    else if (row >= c.topIndex + perPage)
        c.topIndex = row - perPage + 1;
}

// ---------------------------------------------------------------------------------------------
// The modal runs: one per open dialog, sheet or message box, innermost last.

std::string ControlTextOf(const ControlState& c) {
    // These two kinds have no edit field, so what they show is derived from the selection, empty
    // when there is none. A combo box falls through to its own text, which may match no item.
    if (c.kind == ControlKind::DropDownList || c.kind == ControlKind::ListBox)
        return c.selection >= 0 && c.selection < static_cast<int>(c.items.size())
                   ? c.items[static_cast<std::size_t>(c.selection)]
                   : std::string();
    return c.text;
}

class ModalRun;
// Plain pointers to runs that live on the stack of the DoModal and ShowMessageBox calls; a run
// adds itself when constructed and removes itself when destroyed.
std::vector<ModalRun*> OpenRuns;

void NoteToDriver(const std::string& text);

class ModalRun final : public headless::DialogView {
public:
    // The depth is taken before the push, so the outermost run has depth 1. It shifts the client
    // origin of nested windows. For a message box the window is null.
    ModalRun(headless::DialogKind kind, Window* window) : kind_(kind), window_(window) {
        depth_ = static_cast<int>(OpenRuns.size()) + 1;
        OpenRuns.push_back(this);
    }
    // Removing the last entry is right because runs are local variables and end in the reverse
    // order of their start. A copy would pop an entry it had not pushed, which is why copying is
    // deleted.
    ~ModalRun() { OpenRuns.pop_back(); }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    // Message boxes keep their controls here.
    WindowState boxState;
    std::string boxText;
    std::string boxCaption;
    bool boxEnded = false;
    int boxResult = IdOk;

    // Tells the loop whether the driver did something. RunLoop clears it before asking the driver
    // and an accepted action sets it; a refused one leaves it false, so the loop then answers by
    // itself.
    bool acted = false;

    int DepthValue() const { return depth_; }

    // --- what the driver sees
    int Version() const override { return headless::DialogViewVersion; }
    headless::DialogKind Kind() const override { return kind_; }
    const char* Caption() const override {
        // The text is kept in scratch_ so that a plain pointer can be returned. The next call on
        // this view that fills scratch_ overwrites it, so a driver must copy a text it wants to
        // keep.
        scratch_ = kind_ == headless::DialogKind::MessageBox ? boxCaption : window_->Caption();
        return scratch_.c_str();
    }
    int Depth() const override { return depth_; }
    int TemplateId() const override { return kind_ == headless::DialogKind::Dialog ? window_->TemplateId() : 0; }
    const char* MessageText() const override { return boxText.c_str(); }

    int ControlCount() const override {
        int count = 0;
        for (const WindowState* s : States())
            count += static_cast<int>(s->controls.size());
        return count;
    }
    int ControlIdAt(int index) const override {
        // The index runs through the states as one sequence: the sheet's own buttons, then the
        // controls of the active page. With three sheet buttons, index 3 becomes 0 in the page. An
        // index out of range ends at 0.
        for (const WindowState* s : States()) {
            if (index >= 0 && index < static_cast<int>(s->controls.size()))
                return s->controls[static_cast<std::size_t>(index)].id;
            index -= static_cast<int>(s->controls.size());
        }
        return 0;
    }
    bool HasControl(int id) const override { return Find(id).control != nullptr; }
    int FindControlByText(const char* text) const override {
        // The wanted text and the controls' texts go through the same function, so both are
        // compared in one form. The stored text is used, so the current content of an edit field
        // can match as well; the first match wins and 0 means none.
        const std::string wanted = rules::WithoutMnemonics(text ? text : "");
        for (const WindowState* s : States())
            for (const ControlState& c : s->controls)
                if (rules::WithoutMnemonics(c.text) == wanted)
                    return c.id;
        return 0;
    }
    ControlKind KindOf(int id) const override {
        const ControlState* c = Find(id).control;
        return c ? c->kind : ControlKind::Other;
    }
    const char* ControlText(int id) const override {
        scratch_ = Find(id).control ? ControlTextOf(*Find(id).control) : std::string();
        return scratch_.c_str();
    }
    bool IsEnabled(int id) const override {
        const ControlState* c = Find(id).control;
        return c && c->enabled;
    }
    bool IsShown(int id) const override {
        const ControlState* c = Find(id).control;
        return c && c->shown;
    }
    int CheckState(int id) const override {
        const ControlState* c = Find(id).control;
        return c ? c->check : 0;
    }
    int Selection(int id) const override {
        const ControlState* c = Find(id).control;
        return c ? c->selection : -1;
    }
    int ItemCount(int id) const override {
        const ControlState* c = Find(id).control;
        if (!c)
            return 0;
        return static_cast<int>(c->kind == ControlKind::ListView ? c->rows.size() : c->items.size());
    }
    const char* ItemText(int id, int index) const override {
        scratch_.clear();
        if (const ControlState* c = Find(id).control) {
            // CellText fills the same scratch_ buffer and checks the row, so an item of a list
            // view is the text of its first column.
            if (c->kind == ControlKind::ListView)
                return CellText(id, index, 0);
            if (index >= 0 && index < static_cast<int>(c->items.size()))
                scratch_ = c->items[static_cast<std::size_t>(index)];
        }
        return scratch_.c_str();
    }
    int DefaultButton() const override {
        for (const WindowState* s : States())
            for (const ControlState& c : s->controls)
                if (c.IsDefaultButton())
                    return c.id;
        return IdOk;
    }
    int ColumnCount(int id) const override {
        const ControlState* c = Find(id).control;
        return c ? static_cast<int>(c->columns.size()) : 0;
    }
    const char* ColumnTitle(int id, int column) const override {
        scratch_.clear();
        const ControlState* c = Find(id).control;
        if (c && column >= 0 && column < static_cast<int>(c->columns.size()))
            scratch_ = c->columns[static_cast<std::size_t>(column)].title;
        return scratch_.c_str();
    }
    int ColumnWidth(int id, int column) const override {
        const ControlState* c = Find(id).control;
        return c && column >= 0 && column < static_cast<int>(c->columns.size())
                   ? c->columns[static_cast<std::size_t>(column)].width
                   : 0;
    }
    const char* CellText(int id, int row, int column) const override {
        scratch_.clear();
        const ControlState* c = Find(id).control;
        if (c && row >= 0 && row < static_cast<int>(c->rows.size()) && column >= 0) {
            const Row& r = c->rows[static_cast<std::size_t>(row)];
            // A row may be shorter than the column list; such a cell reads as empty instead of
            // failing.
            if (column < static_cast<int>(r.texts.size()))
                scratch_ = r.texts[static_cast<std::size_t>(column)];
        }
        return scratch_.c_str();
    }

    int PageCount() const override { return Sheet() ? Sheet()->PageCount() : 0; }
    const char* PageCaption(int index) const override {
        scratch_.clear();
        if (Sheet() && Sheet()->GetPage(index))
            scratch_ = Sheet()->GetPage(index)->Caption();
        return scratch_.c_str();
    }
    int ActivePage() const override { return Sheet() ? Sheet()->GetActiveIndex() : -1; }

    // --- actions
    bool TypeText(int id, const char* text) override {
        Target t = Usable(id);
        if (!t.control)
            return false;
        if (t.control->kind != ControlKind::Edit && t.control->kind != ControlKind::ComboBox)
            return Refuse("control " + FormatInteger(id) + " takes no typing");
        std::string typed = text ? text : "";
        // Text over the limit is cut, as an edit field stops taking characters, and the action
        // still succeeds: with limit 5, "abcdefg" becomes "abcde".
        if (t.control->limit > 0 && typed.size() > static_cast<std::size_t>(t.control->limit))
            typed.resize(static_cast<std::size_t>(t.control->limit));
        Dispatch(
            t,
            [&] {
                // The typed text replaces the old one as a whole. In a combo box the selection is
                // dropped even if the text equals an item, so code that wants the item has to look
                // it up by text.
                t.control->text = typed;
                if (t.control->kind == ControlKind::ComboBox)
                    t.control->selection = -1;
            },
            [&] { Access::Command(*t.owner, id, EditChanged); });
        return true;
    }

    bool Click(int id) override {
        Target t = Usable(id);
        if (!t.control)
            return false;
        ControlState& c = *t.control;
        // This comes before the button test because a message box has no window whose handler
        // could get a command; a click there is an answer, and Answer does the remaining checks.
        if (kind_ == headless::DialogKind::MessageBox)
            return Answer(id);
        if (c.kind != ControlKind::PushButton && c.kind != ControlKind::RadioButton &&
            c.kind != ControlKind::CheckBox)
            return Refuse("control " + FormatInteger(id) + " is no button");
        Dispatch(
            t,
            [&] {
                // The group is cleared before this button is checked, so the order is right
                // whether or not the group includes the button itself. It happens in the change
                // step, so the handler already sees the new state.
                if (c.IsAutoRadio()) {
                    for (int other : rules::RadioGroupOf(CurrentBackend(), *t.owner, id))
                        t.state->Find(other)->check = 0;
                    c.check = 1;
                } else if (c.kind == ControlKind::CheckBox && (c.style & 0xF) == 0x3) {
                    // Only the self-checking type toggles here. Types 0x2 and 0x5 get the command
                    // alone, and their handler decides on the check mark.
                    c.check = c.check == 0 ? 1 : 0;
                } else if (c.kind == ControlKind::CheckBox && (c.style & 0xF) == 0x6) {
                    // The three-state box goes from 0 to 1 to 2 and back to 0.
                    c.check = (c.check + 1) % 3;
                }
            },
            [&] { Access::Command(*t.owner, id, ButtonClicked); });
        return true;
    }

    bool ChooseItem(int id, int index) override {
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
                // Choosing the item that is already selected still sends SelectionChanged. For a
                // combo box the text follows at once, so the handler finds selection and edit
                // field in agreement.
                c.selection = index;
                if (c.kind == ControlKind::ComboBox)
                    c.text = c.items[static_cast<std::size_t>(index)];
            },
            [&] { Access::Command(*t.owner, id, SelectionChanged); });
        return true;
    }

    bool SelectTab(int index) override {
        PropertySheet* sheet = Sheet();
        if (!sheet)
            return Refuse("not a property sheet");
        if (index < 0 || index >= sheet->PageCount())
            return Refuse("the sheet has no tab " + FormatInteger(index));
        // A tab click counts as an action even when the current page refuses to be left. The
        // result of SetActivePage is therefore not passed on; a driver learns the outcome from
        // ActivePage.
        acted = true;
        Access::PreTranslate(*sheet);
        sheet->SetActivePage(index);
        return true;
    }

    bool ClickListCell(int id, int row, int column) override {
        ControlState* c = UsableList(id, column);
        if (!c)
            return false;
        if (row < 0 || row >= static_cast<int>(c->rows.size()))
            return Refuse("the list has no row " + FormatInteger(row));
        // The row is scrolled into view first, because the point's y below depends on topIndex.
        ScrollIntoView(*c, row);
        // Aims at the middle of the cell: with widths 100 and 60, column 1 gives 100 + 30 = 130.
        // The list does not scroll sideways, so a middle beyond the client width is refused.
        const int x = ColumnLeft(*c, column) + c->columns[static_cast<std::size_t>(column)].width / 2;
        if (x >= ListClientWidth(*c))
            return Refuse("column " + FormatInteger(column) + " lies outside the list");
        const int y = headless::ListHeaderHeight + (row - c->topIndex) * headless::ListRowHeight +
                      headless::ListRowHeight / 2;
        // The cell goes through the same path as a raw point, so hit test, message position and
        // notification are worked out in one place.
        return ClickListPoint(id, x, y);
    }

    bool ClickListHeader(int id, int column) override {
        ControlState* c = UsableList(id, column);
        if (!c)
            return false;
        return ClickListPoint(id, ColumnLeft(*c, column) + c->columns[static_cast<std::size_t>(column)].width / 2,
                              headless::ListHeaderHeight / 2);
    }

    bool ClickListPoint(int id, int x, int y) override {
        Target t = Usable(id);
        if (!t.control)
            return false;
        ControlState& c = *t.control;
        if (c.kind != ControlKind::ListView)
            return Refuse("control " + FormatInteger(id) + " is no list view");
        if (x < 0 || y < 0 || x >= ListClientWidth(c) || y >= ListClientHeight(c))
            return Refuse("the point lies outside the list");
        const Point origin = ListClientOrigin(*t.state, c);
        // Packs the screen position as MessagePosition promises: x = 150 and y = 200 give
        // 0x00C80096. Masking keeps a negative x from spilling into the half that holds y.
        MessagePos = (static_cast<std::uint32_t>(origin.x + x) & 0xFFFFu) |
                     ((static_cast<std::uint32_t>(origin.y + y) & 0xFFFFu) << 16);
        ListNotification n;
        n.point = {x, y};
        // The first column whose right edge lies beyond x is the one hit; the edge itself belongs
        // to the next column. With widths 100 and 60, x = 99 gives 0, x = 100 gives 1 and x = 160
        // leaves -1.
        int column = -1;
        int right = 0;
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
            // The rows below the header are counted from the first visible one. Row and column are
            // reported together or not at all: below the last row or right of the last column both
            // stay -1, but the click is still sent.
            const int row = c.topIndex + (y - headless::ListHeaderHeight) / headless::ListRowHeight;
            if (row < static_cast<int>(c.rows.size()) && column >= 0) {
                n.item = row;
                n.subItem = column;
            }
        }
        // The change step is empty: a click does not alter the list's own selection or row states,
        // so what it means is left to the handler.
        Dispatch(t, [] {}, [&] { Access::Notify(*t.owner, id, n); });
        return true;
    }

    bool PressOk() override { return PressCommand(IdOk); }
    bool PressCancel() override { return PressCommand(IdCancel); }
    bool PressEscape() override {
        if (kind_ == headless::DialogKind::MessageBox) {
            if (boxState.Find(IdCancel))
                return Answer(IdCancel);
            if (boxState.controls.size() == 1)
                return Answer(boxState.controls[0].id);
            return Refuse("this message box cannot be escaped");
        }
        // Goes straight to the handler as IdCancel. Unlike PressCancel it does not look at the
        // button, so Escape works when the Cancel button is missing, hidden or disabled.
        return SendCommand(IdCancel);
    }
    bool PressCloseBox() override { return PressEscape(); }
    bool PressDefault() override {
        // A message box has its buttons in front of its label, and its first button is the
        // default, so controls[0] is the right one. In other windows the button style decides.
        const int id = kind_ == headless::DialogKind::MessageBox
                           ? (boxState.controls.empty() ? IdOk : boxState.controls[0].id)
                           : DefaultButton();
        if (kind_ == headless::DialogKind::MessageBox)
            return Answer(id);
        // A real button is clicked, so a hidden or disabled one is refused. Without a control of
        // that id the command is sent all the same, because DefaultButton gives IdOk when the
        // template marks none.
        if (Find(id).control)
            return Click(id);
        return SendCommand(id);
    }
    bool Answer(int commandId) override {
        // No handler runs for a message box: the answer is stored, and the loop ends when it sees
        // boxEnded. A command without a button in the box is refused, so the result is one the box
        // offers.
        if (kind_ != headless::DialogKind::MessageBox)
            return Refuse("not a message box");
        if (!boxState.Find(commandId))
            return Refuse("the message box has no button " + FormatInteger(commandId));
        acted = true;
        boxResult = commandId;
        boxEnded = true;
        return true;
    }
    const char* Error() const override { return error_.c_str(); }

    std::string LastError() const { return error_; }

private:
    struct Target {
        Window* owner = nullptr; // the window whose handlers get the action
        WindowState* state = nullptr;
        ControlState* control = nullptr;
    };

    PropertySheet* Sheet() const {
        // The cast rests on the constructor calls: this kind is passed along with a PropertySheet
        // and nothing else.
        return kind_ == headless::DialogKind::PropertySheet ? static_cast<PropertySheet*>(window_) : nullptr;
    }

    std::vector<const WindowState*> States() const {
        std::vector<const WindowState*> states;
        // A message box must be handled first, as its window_ is null and the lines below
        // dereference it.
        if (kind_ == headless::DialogKind::MessageBox) {
            states.push_back(&boxState);
            return states;
        }
        if (Access::State(*window_))
            states.push_back(Access::State(*window_));
        if (PropertySheet* sheet = Sheet())
            if (PropertyPage* page = sheet->GetActivePage())
                if (Access::State(*page))
                    states.push_back(Access::State(*page));
        return states;
    }

    // Returns the control with the window that owns it, since a page's control must report to the
    // page and not to the sheet. The sheet's own controls are searched first, so a page control
    // with the id of a sheet button is not found. Pages other than the active one are out of
    // reach.
    Target Find(int id) const {
        Target t;
        if (kind_ == headless::DialogKind::MessageBox) {
            t.state = const_cast<WindowState*>(&boxState);
            t.control = t.state->Find(id);
            return t;
        }
        if (WindowState* s = Access::State(*window_)) {
            if (ControlState* c = s->Find(id))
                return {window_, s, c};
        }
        if (PropertySheet* sheet = Sheet())
            if (PropertyPage* page = sheet->GetActivePage())
                if (WindowState* s = Access::State(*page))
                    if (ControlState* c = s->Find(id))
                        return {page, s, c};
        return t;
    }

    // The common test before an action on a control. The reason is stored here, so callers that
    // get an empty target return false without an error text of their own.
    Target Usable(int id) {
        Target t = Find(id);
        if (!t.control) {
            Refuse("there is no control " + FormatInteger(id));
            return {};
        }
        if (!t.control->shown) {
            Refuse("control " + FormatInteger(id) + " is hidden");
            return {};
        }
        if (!t.control->enabled) {
            Refuse("control " + FormatInteger(id) + " is disabled");
            return {};
        }
        return t;
    }

    bool Refuse(const std::string& why) {
        // The text stays after a later success, so it has a meaning only right after an action
        // that returned false.
        error_ = why;
        return false;
    }

    // Runs the message pre-translation of the owner (and of its sheet), then the control's own
    // change (a button checks itself while it handles the click), then the window's handler.
    void Dispatch(const Target& t, const std::function<void()>& change, const std::function<void()>& handler) {
        // Set before a handler can run, because a handler may open a nested dialog whose loop
        // works on its own run. For a control on a page the page's pre-translation runs before the
        // sheet's; for other windows there is a single call.
        acted = true;
        if (t.owner && t.owner != window_)
            Access::PreTranslate(*t.owner);
        if (window_)
            Access::PreTranslate(*window_);
        change();
        // The focus moves before the handler runs, so the handler sees it on this control, and a
        // focus it sets itself is kept. Commands without a control leave the focus alone.
        if (t.state && t.control)
            t.state->focus = t.control->id;
        if (t.owner)
            handler();
    }

    bool PressCommand(int id) {
        if (kind_ == headless::DialogKind::MessageBox)
            return Answer(id);
        // A button that exists must be visible and enabled. One that does not exist is no
        // obstacle: the command is sent anyway, as a window can handle IdOk or IdCancel without
        // having such a button.
        if (const ControlState* c = Find(id).control) {
            if (!c->enabled || !c->shown)
                return Refuse("button " + FormatInteger(id) + " is " + (c->enabled ? "hidden" : "disabled"));
        }
        return SendCommand(id);
    }

    bool SendCommand(int id) {
        Target t;
        // The target has an owner but no control, so Dispatch changes no focus. In a sheet the
        // command goes to the sheet's OnCommand, which then involves its pages.
        t.owner = window_;
        Dispatch(t, [] {}, [&] { Access::Command(*window_, id, ButtonClicked); });
        return true;
    }

    // The usable list view of that id that has the column; null (with the error) when not.
    ControlState* UsableList(int id, int column) {
        ControlState* c = Usable(id).control;
        if (!c)
            return nullptr;
        if (c->kind != ControlKind::ListView) {
            Refuse("control " + FormatInteger(id) + " is no list view");
            return nullptr;
        }
        if (column < 0 || column >= static_cast<int>(c->columns.size())) {
            Refuse("the list has no column " + FormatInteger(column));
            return nullptr;
        }
        return c;
    }

    // Sums the widths of the columns before this one, so column 0 starts at 0. The column must
    // exist; both callers get theirs checked by UsableList.
    static int ColumnLeft(const ControlState& c, int column) {
        int left = 0;
        for (int i = 0; i < column; ++i)
            left += c.columns[static_cast<std::size_t>(i)].width;
        return left;
    }

    headless::DialogKind kind_;
    Window* window_;
    int depth_ = 1;
    std::string error_;
    mutable std::string scratch_;

};

// ---------------------------------------------------------------------------------------------
// Drivers

headless::DialogDriver* OverrideDriver = nullptr;

headless::DialogDriver* ActiveDriver() {
    // A driver given to SetDriver goes before the installed one; setting null makes the installed
    // one active again.
    if (OverrideDriver)
        return OverrideDriver;
    return headless::InstalledDriver();
}

void NoteToDriver(const std::string& text) {
    // Without a driver the note would be lost, so it is kept in the list that DefaultAnswers hands
    // out.
    if (headless::DialogDriver* driver = ActiveDriver())
        driver->Note(text.c_str());
    else
        headless::DefaultAnswers().push_back(text);
}

std::string DescribeRun(const ModalRun& run) {
    switch (run.Kind()) {
    case headless::DialogKind::MessageBox: return std::string("message box \"") + run.MessageText() + "\"";
    case headless::DialogKind::PropertySheet: return std::string("property sheet \"") + run.Caption() + "\"";
    default: return std::string("dialog \"") + run.Caption() + "\"";
    }
}

// The modal loop: one user action at a time, then the continue-modal step. When the driver gives
// no action the default button is pressed, then Cancel, then the dialog is closed by force.
void RunLoop(ModalRun& run, const std::function<bool()>& ended, const std::function<bool()>& continueModal,
             const std::function<void()>& forceEnd) {
    // Taken once for the whole run: a driver set while the loop is running gets the notes, but it
    // is asked for actions only in runs that start later.
    headless::DialogDriver* driver = ActiveDriver();
    // Counts rounds in a row without a driver action and picks the next stronger answer: 0 the
    // default button, 1 Cancel, from 2 on the forced end. Any driver action sets it back to 0.
    int idle = 0;
    int actions = 0;
    while (!ended()) {
        run.acted = false;
        if (driver)
            driver->NextAction(run);
        if (!run.acted) {
            if (idle == 0) {
                // The note is written before the button is pressed, so whatever the handler opens
                // in turn is recorded after it.
                NoteToDriver(DescribeRun(run) + ": answered with the default button (" +
                             FormatInteger(run.Kind() == headless::DialogKind::MessageBox ? IdOk
                                                                                       : run.DefaultButton()) +
                             ")");
                // A default button that is hidden or disabled refuses the click, and Cancel is
                // then tried in the same round.
                if (!run.PressDefault())
                    run.PressCancel();
            } else if (idle == 1) {
                NoteToDriver(DescribeRun(run) + ": still open, answered with Cancel");
                // Both calls can refuse, for example in a Yes/No box, which has no Cancel button.
                // The forced end then follows at once instead of after another idle round.
                if (!run.PressCancel() && !run.PressEscape())
                    forceEnd();
            } else {
                NoteToDriver(DescribeRun(run) + ": closed by force");
                forceEnd();
            }
            ++idle;
        } else {
            idle = 0;
        }
        // Asked after every round, even when the handler has already ended the run, because a
        // derived class may do work of its own in ContinueModal. A false result ends the loop even
        // without EndDialog.
        const bool goOn = continueModal();
        if (!goOn)
            break;
        // Stops a run whose driver keeps acting without closing the window. Idle rounds count as
        // well, and the count is not reset by anything during the run.
        if (++actions >= headless::MaxActionsPerDialog) {
            NoteToDriver(DescribeRun(run) + ": too many actions, closed by force");
            forceEnd();
            // The continue-modal step runs once more after the forced end, so an override sees the
            // ended state; its answer no longer matters.
            continueModal();
            break;
        }
    }
}

void OpenedToDriver(ModalRun& run) {
    if (headless::DialogDriver* driver = ActiveDriver())
        driver->Opened(run);
}

void ClosedToDriver(ModalRun& run, int result) {
    if (headless::DialogDriver* driver = ActiveDriver())
        driver->Closed(run, result);
}

} // namespace detail

using detail::Access;
using detail::ControlKind;
using detail::ControlState;
using detail::Lookup;

// ---------------------------------------------------------------------------------------------
// The controls' operations

namespace {

class HeadlessBackend final : public Backend {
public:
    ControlClass ClassOf(const Window& w, int id) const override {
        // The one lookup here that allows for a missing control. The framework asks this first,
        // and the operations below then dereference what they find without a test.
        const ControlState* c = Lookup(&w, id);
        return c ? ClassOfControl(*c) : ControlClass::None;
    }
    std::string ClassName(const Window& w, int id) const override { return Get(w, id).className; }
    std::uint32_t Style(const Window& w, int id) const override { return Get(w, id).style; }
    bool IsEnabled(const Window& w, int id) const override { return Get(w, id).enabled; }
    void Enable(const Window& w, int id, bool enable) override { Get(w, id).enabled = enable; }
    bool IsShown(const Window& w, int id) const override { return Get(w, id).shown; }
    void Show(const Window& w, int id, bool show) override { Get(w, id).shown = show; }
    std::string Text(const Window& w, int id) const override { return Get(w, id).text; }
    void SetText(const Window& w, int id, const std::string& text) override { Get(w, id).text = text; }
    int LimitText(const Window& w, int id) const override { return Get(w, id).limit; }
    void SetLimitText(const Window& w, int id, int limit) override { Get(w, id).limit = limit; }

    int ItemCount(const Window& w, int id) const override {
        const ControlState& c = Get(w, id);
        return static_cast<int>(c.kind == ControlKind::ListView ? c.rows.size() : c.items.size());
    }
    std::string ItemText(const Window& w, int id, int index) const override {
        const ControlState& c = Get(w, id);
        // The index is used unchecked in both branches, so the caller must have compared it with
        // ItemCount.
        if (c.kind != ControlKind::ListView)
            return c.items[static_cast<std::size_t>(index)];
        const auto& texts = c.rows[static_cast<std::size_t>(index)].texts;
        return texts.empty() ? std::string() : texts[0];
    }
    int InsertItem(const Window& w, int id, int index, const std::string& text) override {
        ControlState& c = Get(w, id);
        if (c.kind == ControlKind::ListView) {
            detail::Row row;
            row.texts.push_back(text);
            c.rows.insert(c.rows.begin() + index, std::move(row));
            return index;
        }
        c.items.insert(c.items.begin() + index, text);
        // An item inserted at or before the selected one pushes it down: with selection 2,
        // inserting at 2 gives 3, while inserting at 3 changes nothing. A selection of -1 stays,
        // as index is not negative.
        if (c.selection >= index)
            ++c.selection;
        return index;
    }
    void DeleteItem(const Window& w, int id, int index) override {
        ControlState& c = Get(w, id);
        if (c.kind == ControlKind::ListView) {
            c.rows.erase(c.rows.begin() + index);
            return;
        }
        c.items.erase(c.items.begin() + index);
        // Deleting the selected item leaves no selection; deleting one before it moves the index
        // down, so selection 3 becomes 2 after item 1 is removed.
        if (c.selection == index)
            c.selection = -1;
        else if (c.selection > index)
            --c.selection;
    }
    void ResetContent(const Window& w, int id) override {
        ControlState& c = Get(w, id);
        // Serves every kind with contents, so items and rows are both cleared. Columns stay, and
        // so does the text in a combo box's edit field.
        c.items.clear();
        c.rows.clear();
        c.topIndex = 0;
        c.selection = -1;
    }
    int Selection(const Window& w, int id) const override { return Get(w, id).selection; }
    void SetSelection(const Window& w, int id, int index) override {
        ControlState& c = Get(w, id);
        c.selection = index;
        // Clearing the selection with -1 leaves the edit text as it is. The test also keeps -1
        // from being used as an index.
        if (c.kind == ControlKind::ComboBox && index >= 0) // its edit field shows the item
            c.text = c.items[static_cast<std::size_t>(index)];
    }
    int Check(const Window& w, int id) const override { return Get(w, id).check; }
    void SetCheck(const Window& w, int id, int state) override { Get(w, id).check = state; }
    // Dereferences the state without a test, so the window must be open; the id itself is not
    // checked.
    void Focus(const Window& w, int id) override { Access::State(w)->focus = id; }
    bool HasFocus(const Window& w, int id) const override { return Access::State(w)->focus == id; }

    int ControlCount(const Window& w) const override {
        const detail::WindowState* state = Access::State(w);
        return state ? static_cast<int>(state->controls.size()) : 0;
    }
    int ControlIdAt(const Window& w, int index) const override { return At(w, index).id; }
    std::uint32_t StyleAt(const Window& w, int index) const override { return At(w, index).style; }
    ControlClass ClassAt(const Window& w, int index) const override { return ClassOfControl(At(w, index)); }

private:
    static ControlClass ClassOfControl(const ControlState& c) {
        switch (c.kind) {
        case ControlKind::Label: return ControlClass::Static;
        case ControlKind::Edit: return ControlClass::Edit;
        case ControlKind::ComboBox: return ControlClass::ComboBox;
        case ControlKind::DropDownList: return ControlClass::DropDownList;
        case ControlKind::ListBox: return ControlClass::ListBox;
        case ControlKind::ListView: return ControlClass::ListView;
        case ControlKind::GroupBox:
        case ControlKind::PushButton:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox: return ControlClass::Button;
        // A button type that KindOf does not know has the kind Other, yet it is still reported as
        // a button because of its class name.
        default: return c.className == "Button" ? ControlClass::Button : ControlClass::Other;
        }
    }
    // Only called for a control that exists (the framework asks ClassOf first).
    static ControlState& Get(const Window& w, int id) { return *Lookup(&w, id); }
    // For walking the controls in template order; the index must lie below ControlCount, which is
    // 0 for a closed window.
    static const ControlState& At(const Window& w, int index) {
        return Access::State(w)->controls[static_cast<std::size_t>(index)];
    }
};

} // namespace

Backend& BuildBackend() {
    // Constructed on the first call and shared from then on. The backend has no data of its own:
    // the controls' state hangs on the windows.
    static HeadlessBackend backend;
    return backend;
}

// ---------------------------------------------------------------------------------------------
// ListView

namespace {
// The guard of the list view methods below. A result that is not null also proves that the window
// exists and is open, which the coordinate conversions rely on.
ControlState* ListOf(const Window* window, int id) {
    ControlState* c = Lookup(window, id);
    return c && c->kind == ControlKind::ListView ? c : nullptr;
}
} // namespace

int ListView::InsertColumn(int index, const std::string& title, int width, Alignment alignment) {
    ControlState* c = ListOf(window_, id_);
    if (!c)
        return -1;
    const int count = static_cast<int>(c->columns.size());
    if (index < 0 || index > count)
        index = count;
    c->columns.insert(c->columns.begin() + index, detail::Column{title, width, alignment});
    return index;
}
int ListView::ColumnCount() const {
    const ControlState* c = ListOf(window_, id_);
    return c ? static_cast<int>(c->columns.size()) : 0;
}
std::string ListView::ColumnTitle(int column) const {
    const ControlState* c = ListOf(window_, id_);
    return c && column >= 0 && column < static_cast<int>(c->columns.size())
               ? c->columns[static_cast<std::size_t>(column)].title
               : std::string();
}
Alignment ListView::ColumnAlignment(int column) const {
    const ControlState* c = ListOf(window_, id_);
    return c && column >= 0 && column < static_cast<int>(c->columns.size())
               ? c->columns[static_cast<std::size_t>(column)].alignment
               : Alignment::Left;
}
int ListView::ColumnWidth(int column) const {
    const ControlState* c = ListOf(window_, id_);
    return c && column >= 0 && column < static_cast<int>(c->columns.size())
               ? c->columns[static_cast<std::size_t>(column)].width
               : 0;
}
void ListView::SetColumnWidth(int column, int width) {
    ControlState* c = ListOf(window_, id_);
    if (c && column >= 0 && column < static_cast<int>(c->columns.size()))
        c->columns[static_cast<std::size_t>(column)].width = width;
}
bool ListView::SetItemText(int item, int subItem, const std::string& text) {
    ControlState* c = ListOf(window_, id_);
    if (!c || item < 0 || item >= static_cast<int>(c->rows.size()) || subItem < 0 || subItem > 1000)
        return false;
    auto& texts = c->rows[static_cast<std::size_t>(item)].texts;
    // Writing beyond the end fills the gap with empty texts: a row with one text and subItem 3
    // grows to four, of which 1 and 2 are empty. The limit checked above bounds this growth.
    if (texts.size() <= static_cast<std::size_t>(subItem))
        texts.resize(static_cast<std::size_t>(subItem) + 1);
    texts[static_cast<std::size_t>(subItem)] = text;
    return true;
}
std::string ListView::ItemText(int item, int subItem) const {
    const ControlState* c = ListOf(window_, id_);
    if (!c || item < 0 || item >= static_cast<int>(c->rows.size()) || subItem < 0)
        return {};
    const auto& texts = c->rows[static_cast<std::size_t>(item)].texts;
    return subItem < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(subItem)] : std::string();
}
bool ListView::DeleteAllItems() {
    ControlState* c = ListOf(window_, id_);
    if (!c)
        return false;
    c->rows.clear();
    // Without this the list would stay scrolled to a row that is gone, and rows added later would
    // be placed above the visible part.
    c->topIndex = 0;
    return true;
}
void ListView::SetItemState(int item, std::uint32_t state, std::uint32_t mask) {
    ControlState* c = ListOf(window_, id_);
    if (c && item >= 0 && item < static_cast<int>(c->rows.size())) {
        std::uint32_t& s = c->rows[static_cast<std::size_t>(item)].state;
        // Replaces the bits under the mask and keeps the rest: from 0x1003, with state 0x2000 and
        // mask 0xF000, it makes 0x2003.
        s = (s & ~mask) | (state & mask);
    }
}
std::uint32_t ListView::ItemState(int item, std::uint32_t mask) const {
    const ControlState* c = ListOf(window_, id_);
    return c && item >= 0 && item < static_cast<int>(c->rows.size())
               ? c->rows[static_cast<std::size_t>(item)].state & mask
               : 0;
}
int ListView::HeaderHeight() const { return ListOf(window_, id_) ? headless::ListHeaderHeight : 0; }
int ListView::RowHeight() const { return ListOf(window_, id_) ? headless::ListRowHeight : 0; }
int ListView::TopIndex() const {
    const ControlState* c = ListOf(window_, id_);
    return c ? c->topIndex : 0;
}
int ListView::CountPerPage() const {
    const ControlState* c = ListOf(window_, id_);
    return c ? detail::ListCountPerPage(*c) : 0;
}
void ListView::EnsureVisible(int item) {
    ControlState* c = ListOf(window_, id_);
    if (c && item >= 0 && item < static_cast<int>(c->rows.size()))
        detail::ScrollIntoView(*c, item);
}
bool ListView::ItemBounds(int item, Rect& bounds) const {
    const ControlState* c = ListOf(window_, id_);
    if (!c || item < 0 || item >= static_cast<int>(c->rows.size()))
        return false;
    // The row is as wide as its columns together, which can be more or less than the visible width
    // of the list.
    int width = 0;
    for (const detail::Column& column : c->columns)
        width += column.width;
    bounds.left = 0;
    bounds.right = width;
    // Measured from the first visible row, so a row scrolled out above gets a top smaller than the
    // header height, possibly negative. The call succeeds for such rows too; it does not mean that
    // the row can be seen.
    bounds.top = headless::ListHeaderHeight + (item - c->topIndex) * headless::ListRowHeight;
    bounds.bottom = bounds.top + headless::ListRowHeight;
    return true;
}
void ListView::ScreenToClient(Point& point) const {
    const ControlState* c = ListOf(window_, id_);
    if (!c)
        return;
    // The origin is the window's client origin plus the control's position and its border. For a
    // page the client origin already includes the sheet's position and the offset below the tabs.
    const Point origin = detail::ListClientOrigin(*Access::State(*window_), *c);
    point.x -= origin.x;
    point.y -= origin.y;
}
void ListView::ClientToScreen(Point& point) const {
    const ControlState* c = ListOf(window_, id_);
    if (!c)
        return;
    const Point origin = detail::ListClientOrigin(*Access::State(*window_), *c);
    point.x += origin.x;
    point.y += origin.y;
}

std::uint32_t MessagePosition() { return detail::MessagePos; }

// ---------------------------------------------------------------------------------------------
// Window

Window::~Window() { delete state_; }

void Window::SetCaption(const std::string& caption) { caption_ = caption; }

// ---------------------------------------------------------------------------------------------
// Dialog

int Dialog::DoModal() {
    // Looked up before anything is changed, so a failed call leaves the result of an earlier run
    // in place and the driver hears nothing.
    const headless::DialogTemplate* t = headless::FindDialogTemplate(TemplateId());
    if (!t)
        return -1;
    // The object can be run again, and a leftover ended_ would stop the new loop at once. IdCancel
    // is the result when the loop stops without EndDialog, as when an override of ContinueModal
    // returns false.
    ended_ = false;
    result_ = IdCancel;
    detail::ModalRun run(headless::DialogKind::Dialog, this);
    // Closes the window on every way out, including an exception from a handler. It is declared
    // after run and so destroyed before it: the controls go while the run is still listed as open.
    struct Closer {
        Window& window;
        ~Closer() { detail::CloseWindow(window); }
    } closer{*this};
    detail::OpenWindow(*this, *t, detail::ClientOriginAt(run.DepthValue()));
    // Before the initialisation, so that what it shows follows the opening in the transcript.
    detail::OpenedToDriver(run);
    // False from OnInitDialog means that the handler has placed the focus itself. If it called
    // EndDialog, the loop below ends before the driver is asked for an action.
    if (Access::InitDialog(*this))
        detail::FocusFirstTabStop(*Access::State(*this));
    detail::RunLoop(
        run, [this] { return ended_; }, [this] { return Access::ContinueModal(*this); },
        [this] { EndDialog(IdCancel); });
    // Told while the controls still exist, so the driver can read the final state; they are
    // destroyed on return.
    detail::ClosedToDriver(run, result_);
    return result_;
}

// ---------------------------------------------------------------------------------------------
// PropertyPage and PropertySheet

std::string PropertyPage::Caption() const {
    // The stored caption is filled from the template when the page is opened, so before that it
    // has to be read from the template directly.
    if (IsOpen())
        return Window::Caption();
    const headless::DialogTemplate* t = headless::FindDialogTemplate(TemplateId());
    return t ? t->caption : std::string();
}

bool PropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= PageCount())
        return false;
    if (!IsOpen()) {
        firstPage_ = index;
        return true;
    }
    if (index == active_)
        return true;
    // The current page is asked before anything changes; when it refuses, the sheet stays exactly
    // as it was. On opening there is no active page, and this step is passed over.
    if (PropertyPage* current = GetActivePage())
        if (!current->OnKillActive())
            return false;
    PropertyPage& page = *pages_[static_cast<std::size_t>(index)];
    const headless::DialogTemplate* t = headless::FindDialogTemplate(page.TemplateId());
    if (!page.IsOpen() && !t)
        return false;
    // Set before the page's handlers run, so GetActivePage and the driver's view already show the
    // new page while OnInitDialog works, for instance when it opens a message box.
    active_ = index;
    if (!page.IsOpen()) {
        Point origin = Access::State(*this)->clientOrigin;
        origin.x += detail::PageOffset.x;
        origin.y += detail::PageOffset.y;
        detail::OpenWindow(page, *t, origin);
        // A page object can take part in several runs of the sheet. Resetting the flag makes the
        // OnSetActive that follows count as the first one, so it does not reload controls that
        // OnInitDialog has just filled.
        Access::FirstSetActive(page) = true;
        if (Access::InitDialog(page))
            detail::FocusFirstTabStop(*Access::State(page));
    }
    Access::SetActive(page);
    return true;
}

int PropertySheet::DoModal() {
    if (pages_.empty())
        return -1;
    // The templates are checked for every page before the sheet opens, so a missing one shows up
    // here and not when the user first clicks the tab.
    for (PropertyPage* page : pages_)
        if (!headless::FindDialogTemplate(page->TemplateId()))
            return -1;
    ended_ = false;
    result_ = IdCancel;
    // An index left from an earlier run would make SetActivePage take the first page for already
    // active, or ask a closed page whether it may be left.
    active_ = -1;
    detail::ModalRun run(headless::DialogKind::PropertySheet, this);
    struct Closer {
        PropertySheet& sheet;
        // The pages are separate windows with controls of their own, so they are closed along with
        // the sheet. Their objects stay alive, as the sheet does not own them.
        ~Closer() {
            for (PropertyPage* page : sheet.pages_)
                detail::CloseWindow(*page);
            detail::CloseWindow(sheet);
        }
    } closer{*this};
    auto state = std::make_unique<detail::WindowState>();
    // OK is marked as the default button, so it is what the loop presses when the driver does
    // nothing. These ids are found before those of the active page.
    state->controls.push_back(detail::MakeButton(IdOk, "OK", true, 0));
    state->controls.push_back(detail::MakeButton(IdCancel, "Cancel", false, 80));
    if (applyButton_) {
        state->controls.push_back(detail::MakeButton(ApplyButtonId, "&Apply", false, 160));
        // Apply starts disabled, so a click on it is refused until something enables it.
        state->controls.back().enabled = false;
    }
    state->clientOrigin = detail::ClientOriginAt(run.DepthValue());
    // This must come before SetActivePage, which would take the sheet for closed and just note the
    // index instead of creating the page. The page's origin is derived from this state as well.
    Access::State(*this) = state.release();
    const int first = firstPage_ >= 0 && firstPage_ < PageCount() ? firstPage_ : 0;
    // The first page is created and initialised before the driver is told of the sheet, and the
    // sheet's own OnInitDialog runs after that, so it finds the controls of the first page in
    // place.
    SetActivePage(first);
    detail::OpenedToDriver(run);
    Access::SheetInit(*this);
    detail::RunLoop(
        run, [this] { return ended_; }, [this] { return Access::ContinueModal(*this); },
        [this] { EndDialog(IdCancel); });
    detail::ClosedToDriver(run, result_);
    return result_;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    // A message box is not backed by a Window; its controls and result live in the run itself,
    // which is why the run tests its kind before it touches window_.
    detail::ModalRun run(headless::DialogKind::MessageBox, nullptr);
    run.boxText = text;
    run.boxCaption = caption.empty() ? DefaultMessageBoxCaption : caption;
    auto add = [&](int id, const char* label) {
        // The emptiness test makes the first button added the default, and the count gives its
        // position: 0, 80, 160.
        run.boxState.controls.push_back(
            detail::MakeButton(id, label, run.boxState.controls.empty(), 80 * static_cast<int>(run.boxState.controls.size())));
    };
    // The low four bits choose the buttons, and the icon bits above them are not used here: 0x24
    // leaves 0x4, Yes and No. Values not listed get a single OK.
    switch (type & 0xF) {
    case MessageBoxOkCancel: add(IdOk, "OK"); add(IdCancel, "Cancel"); break;
    case MessageBoxYesNoCancel: add(IdYes, "&Yes"); add(IdNo, "&No"); add(IdCancel, "Cancel"); break;
    case MessageBoxYesNo: add(IdYes, "&Yes"); add(IdNo, "&No"); break;
    default: add(IdOk, "OK"); break;
    }
    ControlState label;
    // The text is also present as a label, so a driver can list it with the controls. It is added
    // after the buttons because controls[0] is taken to be a button elsewhere.
    label.id = -1;
    label.className = "Static";
    label.kind = ControlKind::Label;
    label.text = text;
    run.boxState.controls.push_back(label);
    run.boxState.clientOrigin = detail::ClientOriginAt(run.DepthValue());
    detail::OpenedToDriver(run);
    detail::RunLoop(
        run, [&run] { return run.boxEnded; }, [&run] { return !run.boxEnded; },
        [&run] {
            run.boxEnded = true;
            // A forced end still has to give a result the box offers: Cancel when there is such a
            // button, else the first one, which is Yes in a Yes/No box.
            run.boxResult = run.boxState.Find(IdCancel) ? IdCancel : run.boxState.controls[0].id;
        });
    detail::ClosedToDriver(run, run.boxResult);
    return run.boxResult;
}

} // namespace lumek::dialog

namespace lumek::headless {

// The pointer is kept as it is and not owned; the driver must live until it is replaced or set to
// null.
void SetDriver(DialogDriver* driver) { dialog::detail::OverrideDriver = driver; }
DialogDriver* CurrentDriver() { return dialog::detail::ActiveDriver(); }
std::vector<std::string>& DefaultAnswers() {
    // Shared by all runs and returned by reference, so the caller can read the collected notes and
    // clear them; nothing here empties the list.
    static std::vector<std::string> answers;
    return answers;
}

} // namespace lumek::headless
