// Texts of a window that the Win32 backend and the programs that work its windows both read.
#pragma once

#include <windows.h>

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

} // namespace lumek::win32
