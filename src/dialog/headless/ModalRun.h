// One open dialog, property sheet or message box of the headless backend as the driver sees and
// works it (the DialogView), and the modal loop that asks the driver for the user's actions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialog/Backend.h"
#include "dialog/driver/DialogDriver.h"
#include "dialog/headless/State.h"

namespace lumek::dialog::detail {

class ModalRun;
// The modal runs: one per open dialog, sheet or message box, innermost last.
extern std::vector<ModalRun*> OpenRuns;

// As the framework's modal window: each step asks the driver for one action; when it gives none
// the default button is pressed, then Cancel, then the run is closed by force, as it is after too
// many actions. Handlers run on the program's own frames, their exceptions leave the run.
class ModalRun final : public DialogView, public ModalWindow {
public:
    ModalRun(DialogKind kind, Window* window);
    // Closes the window (a sheet's pages too).
    ~ModalRun() override;
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    // Message boxes keep their controls here.
    WindowState boxState;
    std::string boxText;
    std::string boxCaption;
    bool boxEnded = false;
    int boxResult = IdOk;

    bool acted = false;

    int DepthValue() const { return depth_; }

    // --- the modal run
    void Show() override {}
    ModalStep Step() override;
    bool Continues() override;
    void Close(int result) override;

    // --- what the driver sees
    int Version() const override { return DialogViewVersion; }
    DialogKind Kind() const override { return kind_; }
    const char* Caption() const override;
    int Depth() const override { return depth_; }
    int TemplateId() const override;
    const char* MessageText() const override { return boxText.c_str(); }

    int ControlCount() const override;
    int ControlIdAt(int index) const override;
    bool HasControl(int id) const override { return Find(id).control != nullptr; }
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

    int PageCount() const override { return Sheet() ? Sheet()->PageCount() : 0; }
    const char* PageCaption(int index) const override;
    int ActivePage() const override { return Sheet() ? Sheet()->GetActiveIndex() : -1; }

    // --- actions
    bool TypeText(int id, const char* text) override;
    bool Click(int id) override;
    bool ChooseItem(int id, int index) override;
    bool SelectTab(int index) override;
    bool ClickListCell(int id, int row, int column) override;
    bool ClickListHeader(int id, int column) override;
    bool ClickListPoint(int id, int x, int y) override;
    bool PressSpaceOnRow(int id, int row) override;
    bool PressOk() override;
    bool PressCancel() override;
    bool PressEscape() override;
    bool PressCloseBox() override;
    bool PressDefault() override;
    bool Answer(int commandId) override;
    const char* Error() const override;

    std::string LastError() const;

private:
    struct Target {
        Window* owner = nullptr; // the window whose handlers get the action
        WindowState* state = nullptr;
        ControlState* control = nullptr;
    };

    PropertySheet* Sheet() const;

    std::vector<const WindowState*> States() const;

    Target Find(int id) const;

    Target Usable(int id);

    bool Refuse(const std::string& why);

    // Runs the message pre-translation of the owner (and of its sheet), then the control's own
    // change (a button checks itself while it handles the click), then the window's handler.
    void Dispatch(const Target& t, const std::function<void()>& change, const std::function<void()>& handler);

    bool PressCommand(int id);

    bool SendCommand(int id);

    // The usable list view of that id (no control, with the error, when not), and one that has
    // the column (null, with the error, when not).
    Target UsableListView(int id);
    ControlState* UsableList(int id, int column);

    static int ColumnLeft(const ControlState& c, int column);

    DialogKind kind_;
    Window* window_;
    int depth_ = 1;
    std::string error_;
    mutable std::string scratch_;
    bool driverAsked_ = false;
    DialogDriver* driver_ = nullptr; // the one active when the loop began
    int idle_ = 0;                             // steps in a row without an action of the driver
    int actions_ = 0;
};

// The driver set by a test (SetDriver), else the one installed through the callback library.
extern DialogDriver* OverrideDriver;
DialogDriver* ActiveDriver();
// A line about what the backend did of its own accord: to the driver, else the default answers.
void NoteToDriver(const std::string& text);
void OpenedToDriver(ModalRun& run);

} // namespace lumek::dialog::detail
