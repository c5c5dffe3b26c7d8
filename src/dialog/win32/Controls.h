// The Win32 backend's controls: the state it keeps for an open window and the helpers both of its
// parts use on the system's controls.
#pragma once

#include <windows.h>

#include <commctrl.h>
// The system's names for its A and W functions would rename the framework's own members.
#undef MessageBox
#undef PropertySheet

#include <map>
#include <memory>
#include <string>

#include "dialog/Access.h"
#include "dialog/Backend.h"
#include "dialog/win32/WindowText.h"

namespace lumek::dialog::detail {

struct WindowState {
    HWND hwnd = nullptr;
    std::map<int, int> limits; // typing limits set through SetLimitText (0: none)
    int programmatic = 0;      // >0 while the backend itself changes a control
    // The controls found so far by id: the system's search asks the server every time, which
    // makes a long list filled cell by cell slow.
    std::map<int, HWND> found;
};

using win32::WindowText;
// The control of an open window, null when there is none (not inside a window procedure: the
// first search of an id allocates).
HWND Item(const Window* window, int id);

// The control's kind from its class and style (None for no window), without an allocation.
ControlKind KindOfWindow(HWND hwnd);

// Changes made by the backend itself raise no command: the headless backend raises none either.
struct Programmatic {
    WindowState* state;
    explicit Programmatic(const Window* window) : state(window ? Access::State(*window) : nullptr) {
        if (state)
            ++state->programmatic;
    }
    ~Programmatic() {
        if (state)
            --state->programmatic;
    }
    Programmatic(const Programmatic&) = delete;
    Programmatic& operator=(const Programmatic&) = delete;
};

// An item's text of a list or combo box; a list view's cell.
std::string ItemTextOf(HWND hwnd, ControlKind kind, int index);
std::string ListCellText(HWND list, int item, int subItem);
int ListRowCount(HWND list);

// The system's message box, owned by the innermost modal window of ours (or the host's).
int SystemMessageBox(const std::string& text, const std::string& caption, unsigned type);
// The caption of a template in the module's resources; empty when there is none.
std::string CaptionOfTemplate(int templateId);

// The modal runs (Backend.cpp): the windows made from the module's templates.
bool HasModuleTemplate(int templateId);
std::unique_ptr<ModalWindow> OpenSystemDialog(Dialog& dialog);
std::unique_ptr<ModalWindow> OpenSystemSheet(PropertySheet& sheet, int firstPage);
void ReleaseWindowState(Window& window);

} // namespace lumek::dialog::detail
