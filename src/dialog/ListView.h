// A list view control in report view: columns with a title, a width in pixels and an alignment,
// rows (items) with sub-item texts, and the geometry that hit tests need. Coordinates are the
// list's client coordinates in pixels unless a name says screen.
#pragma once

#include <cstdint>
#include <string>

#include "dialog/Control.h"

namespace lumek::dialog {

enum class Alignment { Left, Right, Center };

// Notification codes of a list view, passed to Window::OnNotify.
inline constexpr int ListClick = -2;        // a click into the list's rows area
inline constexpr int ListColumnClick = -108; // a click on a column header
inline constexpr int ListKeyDown = -155;     // a key pressed while the list has the focus

// Keys a ListKeyDown tells (the platform's virtual-key codes).
inline constexpr int KeySpace = 0x20;

struct ListNotification {
    int code = 0;
    // ListClick: the row and column under the point, -1 when none;
    // ListColumnClick: item -1 and subItem the clicked column;
    // ListKeyDown: item the row that has the focus (-1 when none) and subItem -1.
    int item = -1;
    int subItem = -1;
    // Where the mouse was, in the list's client coordinates.
    Point point;
    // ListKeyDown: the key; 0 for the other codes.
    int key = 0;
};

class ListView : public Control {
public:
    ListView() = default;
    ListView(const Window* window, int id) : Control(window, id) {}

    using Control::ItemText;

    // Index of the new column, -1 when the control is no list view.
    int InsertColumn(int index, const std::string& title, int width, Alignment alignment = Alignment::Left);
    int ColumnCount() const;
    std::string ColumnTitle(int column) const;
    int ColumnWidth(int column) const; // 0 for a column that does not exist
    Alignment ColumnAlignment(int column) const; // Left for a column that does not exist
    void SetColumnWidth(int column, int width);

    // Rows: Control::InsertItem, AddItem, ItemCount and ResetContent work on rows too.
    // Makes room for that many rows before they are inserted one by one.
    void SetItemCount(int count);
    bool SetItemText(int item, int subItem, const std::string& text);
    std::string ItemText(int item, int subItem) const;
    bool DeleteAllItems();
    // Item state bits (for example the state-image bits, mask 0xF000).
    void SetItemState(int item, std::uint32_t state, std::uint32_t mask);
    std::uint32_t ItemState(int item, std::uint32_t mask) const;

    // Geometry.
    int HeaderHeight() const;
    int RowHeight() const;
    int TopIndex() const;       // the first visible row
    int CountPerPage() const;   // rows that fit wholly below the header
    void EnsureVisible(int item); // scrolls so that the row is visible
    // Bounds of a row (all of its columns), false when there is no such row.
    bool ItemBounds(int item, Rect& bounds) const;
    void ScreenToClient(Point& point) const;
    void ClientToScreen(Point& point) const;

    // Many rows or cells changed at once: while a BatchUpdate lives the list does not draw its
    // changes, and when it goes the list is drawn once, whole. What the list holds, how it looks
    // afterwards and what it notifies are as without it. One at a time for a list.
    class BatchUpdate {
    public:
        explicit BatchUpdate(const ListView& list);
        ~BatchUpdate();
        BatchUpdate(const BatchUpdate&) = delete;
        BatchUpdate& operator=(const BatchUpdate&) = delete;

    private:
        const Window* window_;
        int id_;
    };

private:
    bool IsList() const;
    bool HasColumn(int column) const;
    bool HasRow(int item) const;
};

} // namespace lumek::dialog
