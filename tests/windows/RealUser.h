// The user of real windows in the Windows tests: a thread of its own that finds the window in
// front, clicks its buttons, types into its fields, presses real keys (SendInput: under Wine the
// keys reach the input queue of the thread in front, as the keyboard's do) and reads where the
// focus is, while the tested thread runs the dialog.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

#include <gtest/gtest.h>

// After the framework's headers: the system's A and W names must not rename its members.
#include <windows.h>

#include <commctrl.h>
#undef MessageBox
#undef PropertySheet

#include "dialog/win32/WindowText.h"

namespace win32_test {

using namespace std::chrono_literals;

inline std::string TextOf(HWND hwnd) { return lumek::win32::WindowText(hwnd); }

// Plays the user from a thread of its own; every step waits for the window it needs.
class User {
public:
    explicit User(std::function<void(User&)> script)
        : uiThread_(GetCurrentThreadId()), uiThreadId_(std::this_thread::get_id()),
          thread_([this, script] { script(*this); }) {}
    ~User() { thread_.join(); }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // The enabled top-level dialog window of the tested thread with this caption, after waiting
    // for it; null when it did not come.
    HWND WaitForWindow(const std::string& caption) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until) {
            if (HWND found = FindNow(caption))
                return found;
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << "no window \"" << caption << "\" came";
        return nullptr;
    }
    // The window as WaitForWindow finds it, without waiting; null when it is not there.
    HWND FindNow(const std::string& caption) const {
        Search search{&caption, nullptr};
        EnumThreadWindows(uiThread_, &User::Visit, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // A message of no meaning to the tested thread: a modal loop waiting for one runs a step.
    void Nudge() const { PostThreadMessageA(uiThread_, WM_NULL, 0, 0); }
    bool WaitGone(HWND hwnd) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until) {
            if (!IsWindow(hwnd) || !IsWindowVisible(hwnd))
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // A push button: what its click sends to the dialog. A radio button or check box: the system's
    // click, which changes its state, notifies the dialog and returns when both are done; Wine's
    // click of another thread can be lost to a change of activation in between, so it is repeated
    // until the button shows the change.
    static void Click(HWND dialog, int id) {
        HWND button = GetDlgItem(dialog, id);
        const LONG type = GetWindowLongA(button, GWL_STYLE) & 0xF;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
            return;
        }
        const LRESULT before = SendMessageA(button, BM_GETCHECK, 0, 0);
        for (int attempt = 0; attempt < 5; ++attempt) {
            SendMessageA(button, BM_CLICK, 0, 0);
            const LRESULT after = SendMessageA(button, BM_GETCHECK, 0, 0);
            if (after != before || (type == BS_AUTORADIOBUTTON && after == BST_CHECKED))
                return;
        }
        ADD_FAILURE() << "the click on " << id << " changed nothing";
    }
    static void Type(HWND dialog, int id, const char* text) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    // The text of a message box: its static control.
    static std::string BoxText(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }
    // The tested thread, whose allocations a test may make fail.
    std::thread::id UiThread() const { return uiThreadId_; }
    // The id of the control that has the focus in the tested thread.
    int FocusedId() const {
        HWND focus = FocusedWindow();
        return focus ? GetDlgCtrlID(focus) : 0;
    }
    // The window that has the focus in the tested thread; null when none.
    HWND FocusedWindow() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(uiThread_, &info) ? info.hwndFocus : nullptr;
    }

    // Real keys: each of the chord goes down in order and up in the reverse order ({VK_CONTROL,
    // VK_TAB} is Ctrl+Tab). The window in front of the tested thread gets them.
    static void Press(std::initializer_list<WORD> chord) {
        for (WORD key : chord)
            Key(key, false);
        for (auto key = std::rbegin(chord); key != std::rend(chord); ++key)
            Key(*key, true);
    }
    // Types the text key by key (letters, digits, blanks and what the layout has a key for).
    static void TypeKeys(const std::string& text) {
        for (char c : text) {
            const SHORT key = VkKeyScanA(c);
            if (key == -1) {
                ADD_FAILURE() << "no key types '" << c << "'";
                continue;
            }
            if (key & 0x100)
                Press({VK_SHIFT, static_cast<WORD>(key & 0xFF)});
            else
                Press({static_cast<WORD>(key & 0xFF)});
        }
    }
    // Waits until condition holds, for at most 5 seconds; whether it held.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

private:
    static void Key(WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        if (SendInput(1, &input, sizeof input) != 1)
            ADD_FAILURE() << "the key " << key << " could not be pressed";
    }

    struct Search {
        const std::string* caption;
        HWND found;
    };
    static BOOL CALLBACK Visit(HWND hwnd, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && TextOf(hwnd) == *s->caption) {
            s->found = hwnd;
            return FALSE;
        }
        return TRUE;
    }

    DWORD uiThread_;
    std::thread::id uiThreadId_;
    std::thread thread_;
};

// Runs the dialog (run returns when it has closed) while the user plays the script on its window;
// the script does not run when the window never comes.
inline int PlayOn(const std::string& caption, const std::function<int()>& run, const std::function<void(User&, HWND)>& script) {
    User user([&](User& u) {
        if (HWND w = u.WaitForWindow(caption))
            script(u, w);
    });
    return run();
}

} // namespace win32_test
