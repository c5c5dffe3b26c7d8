// The contract between the open dialogs and whoever plays the user (a UI script driver in
// lumek-host and in tests): the headless backend shows its dialogs through a DialogView and asks a
// DialogDriver for the user's actions; lumek-host's Win32 driver shows real windows through the
// same view. The host program installs its driver through the stand-in callback library
// (AnecbInstallDialogDriver), so the plug-in library and the host program meet there; only plain
// types cross: texts returned by a view stay valid until the next call on it.
//
// The two sides are built apart, so the order of the virtual functions of both interfaces is their
// binary contract: Version() comes first and stays there, the others stand in the order of the
// version that added them. A new operation goes at the end, under a new version; a side calls it
// only on an object whose Version() is at least that one. Nothing is inserted, removed or reordered.
#pragma once

#include "dialog/ControlKind.h" // the kinds a view reports

namespace lumek::dialog {

enum class DialogKind : int { Dialog = 0, PropertySheet = 1, MessageBox = 2 };

// One open modal dialog, property sheet (its buttons and the active page's controls) or message box.
class DialogView {
public:
    // The version of this interface that the view implements.
    virtual int Version() const = 0;

    // --- version 1
    virtual DialogKind Kind() const = 0;
    virtual const char* Caption() const = 0;
    // 1 for the outermost open dialog, 2 for one opened from it, ...
    virtual int Depth() const = 0;
    virtual int TemplateId() const = 0; // 0 for a property sheet or message box
    // A message box's text (empty for other kinds).
    virtual const char* MessageText() const = 0;

    // Controls in template order (a sheet: its buttons first, then the active page's).
    virtual int ControlCount() const = 0;
    virtual int ControlIdAt(int index) const = 0;
    virtual bool HasControl(int id) const = 0;
    // The id of the first control whose text equals text, '&' marks ignored; 0 when none.
    virtual int FindControlByText(const char* text) const = 0;
    virtual ControlKind KindOf(int id) const = 0; // Other for an id the dialog lacks
    virtual const char* ControlText(int id) const = 0;
    virtual bool IsEnabled(int id) const = 0;
    virtual bool IsShown(int id) const = 0;
    virtual int CheckState(int id) const = 0;
    virtual int Selection(int id) const = 0;
    virtual int ItemCount(int id) const = 0;
    virtual const char* ItemText(int id, int index) const = 0;
    // The default push button's id (IdOk when there is none).
    virtual int DefaultButton() const = 0;
    // List views: a cell's text.
    virtual int ColumnCount(int id) const = 0;
    virtual const char* CellText(int id, int row, int column) const = 0;

    // Property sheets.
    virtual int PageCount() const = 0;
    virtual const char* PageCaption(int index) const = 0;
    virtual int ActivePage() const = 0;

    // Actions: each dispatches one user action to the dialog and returns true, or refuses it
    // (no such control, disabled, hidden, wrong kind) and returns false with Error() saying why.
    virtual bool TypeText(int id, const char* text) = 0;     // replaces an edit field's text
    virtual bool Click(int id) = 0;                          // button, radio button, check box
    virtual bool ChooseItem(int id, int index) = 0;          // drop-down list, combo box, list box
    virtual bool SelectTab(int index) = 0;
    virtual bool ClickListCell(int id, int row, int column) = 0;
    virtual bool ClickListHeader(int id, int column) = 0;
    virtual bool ClickListPoint(int id, int x, int y) = 0;   // client coordinates
    virtual bool PressOk() = 0;        // the OK command (Enter on a dialog without default button)
    virtual bool PressCancel() = 0;    // the Cancel command
    virtual bool PressEscape() = 0;
    virtual bool PressCloseBox() = 0;
    virtual bool PressDefault() = 0;   // Enter: the default button
    // Message boxes: the answer to give (IdOk, IdCancel, IdYes, IdNo).
    virtual bool Answer(int commandId) = 0;
    virtual const char* Error() const = 0;

    // --- version 2: list view columns.
    virtual const char* ColumnTitle(int id, int column) const = 0;
    virtual int ColumnWidth(int id, int column) const = 0; // pixels, 0 for none

    // --- version 3: keys.
    // Moves a list view's focus to the row, scrolling it into view (as the arrow keys bring it
    // there), and presses Space.
    virtual bool PressSpaceOnRow(int id, int row) = 0;

protected:
    ~DialogView() = default;
};

// The version the views of this build implement.
inline constexpr int DialogViewVersion = 3;

// Whoever plays the user, as the backend calls it. Versioned as DialogView is: Version() first,
// the others in the order of the versions that added them; the backend calls an operation added
// later only on a driver whose Version() is at least that one.
class DialogDriver {
public:
    // The version of this interface that the driver implements.
    virtual int Version() const = 0;

    // --- version 1
    virtual void Opened(DialogView& view) = 0;
    // The dialog waits for the user: perform one action on the view. When the driver performs
    // none, the backend presses the default button and notes that.
    virtual void NextAction(DialogView& view) = 0;
    virtual void Closed(DialogView& view, int result) = 0;
    // Something the backend did of its own accord (a default answer, a forced close).
    virtual void Note(const char* text) = 0;

protected:
    ~DialogDriver() = default;
};

// The version the drivers built with this header implement.
inline constexpr int DialogDriverVersion = 1;

// Actions dispatched to one dialog before it is closed with Cancel, on either side.
inline constexpr int MaxActionsPerDialog = 10000;

} // namespace lumek::dialog
