// The backend contract on the headless controls: each operation on the control's state in memory
// (the list view's in ListView.cpp).
#pragma once

#include "dialog/Backend.h"
#include "dialog/headless/State.h"

namespace lumek::dialog::detail {

// Answers the framework's control calls from state held in memory instead of real windows. The
// class has no data of its own: Lookup and Access::State lead from a Window to its controls, so
// each open window keeps separate state. Most operations go through Get, which dereferences
// without a check, while KindOf is the one that accepts an unknown id. List views store rows and
// other item controls store strings, so the item operations branch on the kind. Opening, closing,
// page changes and message boxes are passed on to functions defined elsewhere.
class HeadlessBackend final : public Backend {
public:
    ControlKind KindOf(const Window& w, int id) const override {
        // Lookup gives null for an id the window lacks; reporting None here is what lets callers
        // avoid Get for such an id.
        const ControlState* c = Lookup(&w, id);
        return c ? c->kind : ControlKind::None;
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
    // Only records the limit; SetText stores its text whole, whatever the limit says.
    void SetLimitText(const Window& w, int id, int limit) override { Get(w, id).limit = limit; }

    int ItemCount(const Window& w, int id) const override {
        const ControlState& c = Get(w, id);
        // The vector must match the kind: a list view's items vector is not filled by InsertItem,
        // so its size would say nothing about the rows.
        return static_cast<int>(c.kind == ControlKind::ListView ? c.rows.size() : c.items.size());
    }
    std::string ItemText(const Window& w, int id, int index) const override {
        const ControlState& c = Get(w, id);
        if (c.kind != ControlKind::ListView)
            return c.items[static_cast<std::size_t>(index)];
        const auto& texts = c.rows[static_cast<std::size_t>(index)].texts;
        // Column 0 is the item's text; a row without any texts reads as empty.
        return texts.empty() ? std::string() : texts[0];
    }
    int InsertItem(const Window& w, int id, int index, const std::string& text) override {
        ControlState& c = Get(w, id);
        if (c.kind == ControlKind::ListView) {
            detail::Row row;
            // The new row starts with column 0 only; SetCellText widens it when further columns
            // are written. The row's state bits live in the row, so they move with it and need no
            // adjusting.
            row.texts.push_back(text);
            c.rows.insert(c.rows.begin() + index, std::move(row));
            return index;
        }
        c.items.insert(c.items.begin() + index, text);
        // Keeps the same item selected when it moves down. With selection 1, inserting at 1 makes
        // it 2, while inserting at 2 leaves it. No selection (-1) is below every valid index and
        // stays -1.
        if (c.selection >= index)
            ++c.selection;
        return index;
    }
    void DeleteItem(const Window& w, int id, int index) override {
        ControlState& c = Get(w, id);
        if (c.kind == ControlKind::ListView) {
            // Returns early because the selection below is an index into items, not rows.
            c.rows.erase(c.rows.begin() + index);
            return;
        }
        c.items.erase(c.items.begin() + index);
        // Deleting the selected item clears the selection; deleting one before it shifts the
        // index. With selection 2, deleting 0 gives 1, deleting 2 gives -1 and deleting 3 changes
        // nothing.
        if (c.selection == index)
            c.selection = -1;
        else if (c.selection > index)
            --c.selection;
    }
    void ResetContent(const Window& w, int id) override {
        ControlState& c = Get(w, id);
        c.items.clear();
        c.rows.clear();
        // Scroll position and selection refer to the removed entries, so they must be reset with
        // them. Columns and the control's text are kept.
        c.topIndex = 0;
        c.selection = -1;
    }
    int Selection(const Window& w, int id) const override { return Get(w, id).selection; }
    void SetSelection(const Window& w, int id, int index) override {
        ControlState& c = Get(w, id);
        c.selection = index;
        // Clearing the selection with -1 leaves the edit text as it was. For a combo box, any
        // other index must name an existing item, since the lookup is unchecked.
        if (c.kind == ControlKind::ComboBox && index >= 0) // its edit field shows the item
            c.text = c.items[static_cast<std::size_t>(index)];
    }
    int Check(const Window& w, int id) const override { return Get(w, id).check; }
    // Changes this one control only; unchecking the other buttons of a radio group is up to the
    // caller.
    void SetCheck(const Window& w, int id, int state) override { Get(w, id).check = state; }
    // The focus is one id per window, so setting it takes the focus from the previous control. The
    // window must be open, as its state is dereferenced.
    void Focus(const Window& w, int id) override { Access::State(w)->focus = id; }
    bool HasFocus(const Window& w, int id) const override { return Access::State(w)->focus == id; }

    int ControlCount(const Window& w) const override {
        const detail::WindowState* state = Access::State(w);
        // A closed window has no state and counts as having no controls, so a loop up to this
        // count never reaches At.
        return state ? static_cast<int>(state->controls.size()) : 0;
    }
    // The index is a position in the controls vector, not an id. StyleAt and KindAt use the same
    // positions, which lets a caller walk neighbouring controls.
    int ControlIdAt(const Window& w, int index) const override { return At(w, index).id; }
    std::uint32_t StyleAt(const Window& w, int index) const override { return At(w, index).style; }
    ControlKind KindAt(const Window& w, int index) const override { return At(w, index).kind; }
    bool ActivatePage(PropertySheet& sheet, int index) override { return detail::ActivateHeadlessPage(sheet, index); }

    // The handlers run on the program's own frames: an exception reaches the host callback's catch.
    HandlerFailures HandlerFailurePolicy() const override { return HandlerFailures::LeaveDoModal; }
    bool HasTemplate(int templateId) const override { return headless::FindDialogTemplate(templateId) != nullptr; }
    // In Windows.cpp.
    std::unique_ptr<ModalWindow> OpenDialog(Dialog& dialog) override;
    std::unique_ptr<ModalWindow> OpenSheet(PropertySheet& sheet, int firstPage) override;
    void ReleaseWindow(Window& window) override { CloseWindow(window); }

    void SetCaption(const Window&, const std::string&) override {} // the framework keeps it
    std::string TemplateCaption(int templateId) const override {
        const rc::DialogTemplate* t = headless::FindDialogTemplate(templateId);
        // An unknown template gives an empty caption rather than an error; PropertyPage::Caption
        // relies on this call while its page is closed.
        return t ? t->caption : std::string();
    }
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
        return RunMessageBox(text, caption, type);
    }
    std::uint32_t MessagePosition() const override { return MessagePos; }

    // The list view's operations, in Controls.cpp.
    int InsertColumn(const Window& w, int id, int index, const std::string& title, int width,
                     Alignment alignment) override;
    int ColumnCount(const Window& w, int id) const override;
    std::string ColumnTitle(const Window& w, int id, int column) const override;
    int ColumnWidth(const Window& w, int id, int column) const override;
    Alignment ColumnAlignment(const Window& w, int id, int column) const override;
    void SetColumnWidth(const Window& w, int id, int column, int width) override;
    bool SetCellText(const Window& w, int id, int row, int column, const std::string& text) override;
    std::string CellText(const Window& w, int id, int row, int column) const override;
    void SetItemState(const Window& w, int id, int row, std::uint32_t state, std::uint32_t mask) override;
    std::uint32_t ItemState(const Window& w, int id, int row, std::uint32_t mask) const override;
    int HeaderHeight(const Window& w, int id) const override;
    int RowHeight(const Window& w, int id) const override;
    int TopIndex(const Window& w, int id) const override;
    int CountPerPage(const Window& w, int id) const override;
    void EnsureVisible(const Window& w, int id, int row) override;
    bool ItemBounds(const Window& w, int id, int row, Rect& bounds) const override;
    void ScreenToClient(const Window& w, int id, Point& point) const override;
    void ClientToScreen(const Window& w, int id, Point& point) const override;
    void ReserveRows(const Window& w, int id, int count) override;
    void SetRedraw(const Window& w, int id, bool redraw) override;

private:
    // Only called for a control that exists (the framework asks KindOf first).
    static ControlState& Get(const Window& w, int id) { return *Lookup(&w, id); }
    // Requires an open window and an index below ControlCount; neither is checked here.
    static const ControlState& At(const Window& w, int index) {
        return Access::State(w)->controls[static_cast<std::size_t>(index)];
    }
};

} // namespace lumek::dialog::detail
