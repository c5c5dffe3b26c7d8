// The headless backend's controls in memory: what a window built from a template holds, and the
// helpers every part of the backend uses on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialog/Access.h"
#include "dialog/headless/Headless.h"

namespace lumek::dialog::detail {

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
    int limit = 0;
    std::vector<std::string> items;
    int selection = -1;
    int check = 0;
    Rect rect; // pixels, in the window's client coordinates
    std::vector<Column> columns;
    std::vector<Row> rows;
    int topIndex = 0;

    bool IsAutoRadio() const { return kind == ControlKind::RadioButton && (style & 0xF) == 0x9; }
    bool IsDefaultButton() const { return kind == ControlKind::PushButton && (style & 0xF) == 0x1; }
    bool HasItems() const { return dialog::HasItems(kind); }
};

struct WindowState {
    std::vector<ControlState> controls;
    int focus = 0;
    Point clientOrigin; // screen position of the client area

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

ControlState MakeControl(const rc::ControlTemplate& t);
ControlState MakeButton(int id, const std::string& text, bool isDefault, int x);

// Where a dialog of that depth has its client area on the headless screen.
Point ClientOriginAt(int depth);
// A page's client area lies inside its sheet's, below the tabs.
constexpr Point PageOffset{11, 30};

// The mouse position of the message being handled (MessagePosition).
extern std::uint32_t MessagePos;

void OpenWindow(Window& window, const rc::DialogTemplate& t, Point origin);
void CloseWindow(Window& window);
// Focus into the first enabled, shown tab stop (what the platform does when the initialisation
// returns true).
void FocusFirstTabStop(WindowState& state);
ControlState* Lookup(const Window* window, int id);

int ListClientWidth(const ControlState& c);
int ListClientHeight(const ControlState& c);
int ListCountPerPage(const ControlState& c);
Point ListClientOrigin(const WindowState& state, const ControlState& c);
// Scrolls the fewest rows that bring the row into view.
void ScrollIntoView(ControlState& c, int row);

// Activates the page of an open sheet (index in range, not the active page): leaves the current
// page, creates the new one on its first activation, activates it; false when refused.
bool ActivateHeadlessPage(PropertySheet& sheet, int index);

// A message box as a modal run of its own; its answer.
int RunMessageBox(const std::string& text, const std::string& caption, unsigned type);

// The text a control shows (a drop-down list or list box: its selected item).
std::string ControlTextOf(const ControlState& c);

} // namespace lumek::dialog::detail
