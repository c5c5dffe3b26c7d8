// Texts of a window that the Win32 backend and the programs that work its windows both read.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace lumek::win32 {

// The window's text (caption, control text), whole.
inline std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

// The window's class name as the system reports it ("Button", "SysListView32", "#32770").
inline std::string WindowClassName(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// An item's text of a list box, or of a combo box's list (combo true).
inline std::string ListItemText(HWND hwnd, bool combo, int index) {
    const LRESULT length = SendMessageA(hwnd, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(hwnd, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

// A cell's text of a report-view list view (at most 1023 characters).
inline std::string ListViewCellText(HWND list, int row, int column) {
    std::string buffer(1024, '\0');
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const LRESULT got = SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    buffer.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return buffer;
}

} // namespace lumek::win32
