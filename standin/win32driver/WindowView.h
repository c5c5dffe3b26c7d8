// One real dialog window of this process (a dialog of the plug-in, a property sheet or a system
// message box) shown to the UI script driver as the headless backend shows its dialogs: the same
// controls, texts and states, the same actions, and the same refusals. Every call is made on the
// thread that owns the window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "dialog/driver/DialogDriver.h"
#include "dialog/win32/WindowText.h"

namespace standin::win32 {

using lumek::dialog::ControlKind;
using lumek::dialog::DialogKind;
using lumek::win32::WindowClassName;
using lumek::win32::WindowText;

// What a window of the class of dialogs is: a property sheet (it holds a tab control), a system
// message box (made by the system's module) or a dialog of the plug-in.
DialogKind KindOfDialogWindow(HWND hwnd);

class WindowView final : public lumek::dialog::DialogView {
public:
    WindowView(HWND hwnd, int depth, int templateId);
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    HWND Handle() const { return hwnd_; }
    // Set by every action; the engine presses the default button when a step brought none.
    bool acted = false;
    // The command the last action gave the window (OK, Cancel, a button's id): the result when
    // the window tells none of its own.
    int lastCommand = 2;
    // Keeps the caption and message text for the transcript line written as the window goes.
    void Remember();
    // The caption of the page shown (a property sheet), empty for other kinds.
    std::string ActivePageCaption() const;

    int Version() const override { return lumek::dialog::DialogViewVersion; }
    DialogKind Kind() const override { return kind_; }
    const char* Caption() const override;
    int Depth() const override { return depth_; }
    int TemplateId() const override { return kind_ == DialogKind::Dialog ? templateId_ : 0; }
    const char* MessageText() const override;

    int ControlCount() const override;
    int ControlIdAt(int index) const override;
    bool HasControl(int id) const override { return Find(id) != nullptr; }
    int FindControlByText(const char* text) const override;
    ControlKind KindOf(int id) const override;
    const char* ControlText(int id) const override;
    bool IsEnabled(int id) const override;
    bool IsShown(int id) const override;
    int CheckState(int id) const override;
    int Selection(int id) const override;
    int ItemCount(int id) const override;
    const char* ItemText(int id, int index) const override;
    int DefaultButton() const override;
    int ColumnCount(int id) const override;
    const char* ColumnTitle(int id, int column) const override;
    int ColumnWidth(int id, int column) const override;
    const char* CellText(int id, int row, int column) const override;

    int PageCount() const override;
    const char* PageCaption(int index) const override;
    int ActivePage() const override;

    bool TypeText(int id, const char* text) override;
    bool Click(int id) override;
    bool ChooseItem(int id, int index) override;
    bool SelectTab(int index) override;
    bool ClickListCell(int id, int row, int column) override;
    bool ClickListHeader(int id, int column) override;
    bool ClickListPoint(int id, int x, int y) override;
    // The key comes through the dialog's own loop, as a key the user presses does.
    bool PressSpaceOnRow(int id, int row) override;
    bool PressOk() override { return PressCommand(IDOK); }
    bool PressCancel() override { return PressCommand(IDCANCEL); }
    bool PressEscape() override;
    bool PressCloseBox() override;
    bool PressDefault() override;
    bool Answer(int commandId) override;
    const char* Error() const override { return error_.c_str(); }

private:
    // The controls the user sees, in template order: a dialog's children; a sheet's OK and Cancel
    // (and Apply when shown) and then the shown page's children; a message box's shown buttons and
    // its text.
    std::vector<HWND> Controls() const;
    HWND Page() const;
    HWND Find(int id) const;
    HWND Usable(int id);
    HWND UsableListView(int id);
    HWND UsableList(int id, int column);
    bool Refuse(const std::string& why);
    bool PressCommand(int id);
    bool SendCommand(int id);
    bool ClickButton(HWND button, int id);

    HWND hwnd_;
    DialogKind kind_;
    int depth_;
    int templateId_;
    std::string rememberedCaption_;
    std::string rememberedMessage_;
    std::string error_;
    mutable std::string scratch_;
};

// The id a control reports to the driver: the message box's text and the labels without an id
// of their own are -1, as in the templates.
int ControlIdOf(HWND control);

} // namespace standin::win32
