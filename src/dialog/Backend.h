// What a dialog backend provides: plain operations on one control of an open window, found by
// its window and id, with no rule of the framework in them, and the modal runs' windows and steps.
// Control, ListView and Window::RadioIndex/SetRadioIndex (dialog/Control.cpp,
// ListView.cpp) build every rule on these once: an index out of range, the text a list shows, the
// prefix search, the check states a button can take, the radio group's walk, the columns and rows
// a list view has; Dialog::DoModal and PropertySheet::DoModal (Modal.cpp) run the modal loop on the
// backend's steps. A backend implements the interface and returns it from BuildBackend(); it
// changes a control as the platform's control does when told so (an item inserted before the
// selection moves it, a combo box shows the item selected), and raises no command for a change
// made through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dialog/ControlKind.h"
#include "dialog/ListView.h"

namespace lumek::dialog {

class Dialog;
class PropertySheet;
class Window;

// What one step of a modal run came to.
enum class ModalStep {
    Dispatched, // a user action (or the backend's own answer in its place) went to the window
    ForceEnd,   // the backend closes the run: it ends as cancelled
    Stop,       // the run stops at once (the platform quits, or a failed handler ended it)
};

// One modal run of a dialog or property sheet, from the window the backend made to its close;
// Dialog::DoModal and PropertySheet::DoModal (dialog/Modal.cpp) drive it.
class ModalWindow {
public:
    // Frees the window's controls; when Close was not called (a handler's exception leaves the
    // run) the window goes too.
    virtual ~ModalWindow() = default;
    // The window appears and owns the modal windows opened from now on.
    virtual void Show() = 0;
    // Waits for the next user action and dispatches it, with the window's message pre-translation.
    virtual ModalStep Step() = 0;
    // Asked after every step whose continue-modal step went on: false when the backend ends the
    // run by force (it then ends as cancelled, the continue-modal step is asked once more).
    virtual bool Continues() = 0;
    // The run ended with result: the window goes.
    virtual void Close(int result) = 0;
};

// What becomes of an exception that a handler of a window throws during its modal run.
enum class HandlerFailures {
    // The handlers run on the program's own frames: the exception leaves DoModal.
    LeaveDoModal,
    // The platform's frames cannot be unwound: every handler runs guarded (detail::Guarded), the
    // run ends as cancelled and the exception's text is shown once the window has gone.
    EndRunCancelled,
};

class Backend {
public:
    // The control's kind (rules::KindOfControl of its class and style); ControlKind::None when the
    // window is not open or has no control of that id.
    virtual ControlKind KindOf(const Window& window, int id) const = 0;
    // The name the platform gives the control's class ("Edit", ..., "SysListView32", another for
    // Other).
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
    virtual ControlKind KindAt(const Window& window, int index) const = 0;

    // Report-view list views (the kind ListView): columns, cells, row states and geometry in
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
    // Room for count rows (at least 1) before they are inserted.
    virtual void ReserveRows(const Window& window, int id, int count) = 0;
    // false: the list stops drawing its changes; true: it draws again, and draws itself whole.
    virtual void SetRedraw(const Window& window, int id, bool redraw) = 0;

    // The window's caption (the window is open; the framework keeps the text).
    virtual void SetCaption(const Window& window, const std::string& caption) = 0;
    // The caption of the dialog template of that id, empty when there is none.
    virtual std::string TemplateCaption(int templateId) const = 0;
    // Shows a message box modally (caption not empty); IdOk, IdCancel, IdYes or IdNo.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
    // The mouse position of the message being handled (see dialog::MessagePosition).
    virtual std::uint32_t MessagePosition() const = 0;

    // The modal runs. Every handler the backend calls it calls as HandlerFailurePolicy says.
    virtual HandlerFailures HandlerFailurePolicy() const = 0;
    // Whether the dialog template of that id exists.
    virtual bool HasTemplate(int templateId) const = 0;
    // Makes the dialog's window from its template and runs its OnInitDialog (true: the focus goes
    // to the first tab stop); null when the window cannot be made.
    virtual std::unique_ptr<ModalWindow> OpenDialog(Dialog& dialog) = 0;
    // Makes the sheet's window with its buttons and activates the page firstPage (in range), as
    // ActivatePage does; null when the window cannot be made.
    virtual std::unique_ptr<ModalWindow> OpenSheet(PropertySheet& sheet, int firstPage) = 0;
    // Frees what the backend keeps for the window, if anything (the window is being destroyed).
    virtual void ReleaseWindow(Window& window) = 0;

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
