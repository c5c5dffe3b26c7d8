// Controls of an open dialog or property page, found by id. A Control is a small handle (window
// and id); it never dangles: once the window is closed, or when the window has no control with
// that id, every operation does nothing and every query returns its empty value.
#pragma once

#include <cstdint>
#include <string>

namespace lumek::dialog {

class Window;

// Command ids that end dialogs and message boxes.
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdYes = 6;
inline constexpr int IdNo = 7;

// Notification codes passed to Window::OnCommand with the control id.
inline constexpr int ButtonClicked = 0;        // push button, radio button, check box
inline constexpr int SelectionChanged = 1;     // drop-down list, combo box, list box
inline constexpr int EditChanged = 0x0300;     // edit field, combo box edit field

struct Point {
    int x = 0;
    int y = 0;
};

// Half-open rectangle: contains (x, y) when left <= x < right and top <= y < bottom.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

class Control {
public:
    Control() = default;
    Control(const Window* window, int id) : window_(window), id_(id) {}

    // True while the window is open and has a control with this id.
    explicit operator bool() const;
    int Id() const { return id_; }

    bool IsEnabled() const;
    void Enable(bool enable = true);
    bool IsShown() const;
    void Show(bool show = true);

    // Edit text, label text, button text; for a combo box the text it shows (its edit field,
    // or for a drop-down list the selected item's text).
    std::string Text() const;
    // A drop-down list or list box has no text of its own: SetText leaves it as it is.
    void SetText(const std::string& text);
    // The window class: "Edit", "Static", "Button", "ComboBox", "ListBox" or "SysListView32".
    std::string ClassName() const;

    // Typing limit of an edit field or combo box edit field; 0 means none.
    void SetLimitText(int limit);
    int LimitText() const;

    // Items of a drop-down list, combo box or list box (rows of a list view).
    int ItemCount() const;
    std::string ItemText(int index) const;
    int AddItem(const std::string& text); // index of the new item
    int InsertItem(int index, const std::string& text); // index -1 appends; -1 when out of range
    void DeleteItem(int index);
    void ResetContent();
    // Index of the selected item, -1 when none.
    int Selection() const;
    // Selects the item (none when index is out of range); a combo box edit field then shows it.
    void SetSelection(int index);
    // Selects the first item whose text begins with prefix, ignoring case; its index or -1.
    int SelectString(const std::string& prefix);

    // Check box and radio button state: 0 unchecked, 1 checked.
    int Check() const;
    void SetCheck(int state);

    // Puts the input focus into the control.
    void Focus();
    bool HasFocus() const;

protected:
    const Window* window_ = nullptr;
    int id_ = 0;
};

} // namespace lumek::dialog
