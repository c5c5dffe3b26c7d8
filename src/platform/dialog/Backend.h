// What a dialog backend provides for the controls of an open window: plain operations on one
// control, found by its window and id, with no rule of the framework in them. Control, ListView
// and Window::RadioIndex/SetRadioIndex (platform/dialog/Control.cpp, ListView.cpp) build every
// rule on these once: an index out of range, the text a list shows, the prefix search, the check
// states a button can take, the radio group's walk, the columns and rows a list view has. A backend implements the interface for its controls and returns
// it from BuildBackend(); it changes a control as the platform's control does when told so
// (an item inserted before the selection moves it, a combo box shows the item selected), and raises
// no command for a change made through it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog/ListView.h"

namespace lumek::dialog {

class PropertySheet;
class Window;

// The window classes the framework knows; a combo box without edit field is a drop-down list.
enum class ControlClass { None, Edit, Static, Button, ComboBox, DropDownList, ListBox, ListView, Other };

class Backend {
public:
    // ControlClass::None when the window is not open or has no control of that id.
    virtual ControlClass ClassOf(const Window& window, int id) const = 0;
    // The name the platform gives the class ("Edit", ..., "SysListView32", another for Other).
    virtual std::string ClassName(const Window& window, int id) const = 0;
    // The control's style bits as its template gave them.
    virtual std::uint32_t Style(const Window& window, int id) const = 0;

    virtual bool IsEnabled(const Window& window, int id) const = 0;
    virtual void Enable(const Window& window, int id, bool enable) = 0;
    virtual bool IsShown(const Window& window, int id) const = 0;
    virtual void Show(const Window& window, int id, bool show) = 0;

    // The control's own text: an edit field's, a label's, a button's, a combo box's edit field;
    // a drop-down list's or list box's items are read through ItemText.
    virtual std::string Text(const Window& window, int id) const = 0;
    virtual void SetText(const Window& window, int id, const std::string& text) = 0;
    // Typing limit, at least 0 (none).
    virtual int LimitText(const Window& window, int id) const = 0;
    virtual void SetLimitText(const Window& window, int id, int limit) = 0;

    // Items of a list, combo box or drop-down list; rows of a list view (their first cell).
    // Indices are in range; InsertItem's may be the count (append).
    virtual int ItemCount(const Window& window, int id) const = 0;
    virtual std::string ItemText(const Window& window, int id, int index) const = 0;
    virtual int InsertItem(const Window& window, int id, int index, const std::string& text) = 0;
    virtual void DeleteItem(const Window& window, int id, int index) = 0;
    // Every item (row) goes.
    virtual void ResetContent(const Window& window, int id) = 0;
    // -1: none. SetSelection gets an index in range or -1.
    virtual int Selection(const Window& window, int id) const = 0;
    virtual void SetSelection(const Window& window, int id, int index) = 0;

    // 0 unchecked, 1 checked, 2 indeterminate (three-state buttons).
    virtual int Check(const Window& window, int id) const = 0;
    virtual void SetCheck(const Window& window, int id, int state) = 0;

    virtual void Focus(const Window& window, int id) = 0;
    virtual bool HasFocus(const Window& window, int id) const = 0;

    // The controls in template order: their count and the id at an index.
    virtual int ControlCount(const Window& window) const = 0;
    virtual int ControlIdAt(const Window& window, int index) const = 0;
    virtual std::uint32_t StyleAt(const Window& window, int index) const = 0;
    virtual ControlClass ClassAt(const Window& window, int index) const = 0;

    // Report-view list views (the class ListView): columns, cells, row states and geometry in
    // the list's client pixels. Columns and rows are in range; InsertColumn's index may be the
    // count (append).
    virtual int InsertColumn(const Window& window, int id, int index, const std::string& title, int width,
                             Alignment alignment) = 0;
    virtual int ColumnCount(const Window& window, int id) const = 0;
    virtual std::string ColumnTitle(const Window& window, int id, int column) const = 0;
    virtual int ColumnWidth(const Window& window, int id, int column) const = 0;
    virtual Alignment ColumnAlignment(const Window& window, int id, int column) const = 0;
    virtual void SetColumnWidth(const Window& window, int id, int column, int width) = 0;
    virtual bool SetCellText(const Window& window, int id, int row, int column, const std::string& text) = 0;
    // Empty for a cell never set.
    virtual std::string CellText(const Window& window, int id, int row, int column) const = 0;
    virtual void SetItemState(const Window& window, int id, int row, std::uint32_t state, std::uint32_t mask) = 0;
    virtual std::uint32_t ItemState(const Window& window, int id, int row, std::uint32_t mask) const = 0;
    virtual int HeaderHeight(const Window& window, int id) const = 0;
    virtual int RowHeight(const Window& window, int id) const = 0;
    virtual int TopIndex(const Window& window, int id) const = 0;
    virtual int CountPerPage(const Window& window, int id) const = 0;
    virtual void EnsureVisible(const Window& window, int id, int row) = 0;
    virtual bool ItemBounds(const Window& window, int id, int row, Rect& bounds) const = 0;
    virtual void ScreenToClient(const Window& window, int id, Point& point) const = 0;
    virtual void ClientToScreen(const Window& window, int id, Point& point) const = 0;

    // The window's caption (the window is open; the framework keeps the text).
    virtual void SetCaption(const Window& window, const std::string& caption) = 0;
    // The caption of the dialog template of that id, empty when there is none.
    virtual std::string TemplateCaption(int templateId) const = 0;
    // Shows a message box modally (caption not empty); IdOk, IdCancel, IdYes or IdNo.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
    // The mouse position of the message being handled (see dialog::MessagePosition).
    virtual std::uint32_t MessagePosition() const = 0;

    // Activates a page of an open sheet, as a click on its tab (index in range, not the active
    // page): the current page's OnKillActive may refuse (false); a page is created on its first
    // activation (OnInitDialog), then OnSetActive runs.
    virtual bool ActivatePage(PropertySheet& sheet, int index) = 0;

protected:
    ~Backend() = default;
};

// The backend of this build: each backend defines it.
Backend& BuildBackend();
// The backend the framework uses: the build's, or the one a test put in its place.
Backend& CurrentBackend();
// Puts a backend in place of the build's (tests of the framework's rules); null restores it.
void UseBackend(Backend* backend);

} // namespace lumek::dialog
