#include "win32driver/Win32Driver.h"

// Before the system's headers, whose Yield macro would rename a host operation.
#include "anecb/HostBackend.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "dialog/driver/DialogDriver.h"
#include "pictures/TextEncoding.h"
#include "win32driver/WindowView.h"

namespace standin::win32 {
namespace {

using lumek::dialog::DialogDriver;

constexpr UINT StepMessage = WM_APP + 0x4C;
constexpr DWORD PollMilliseconds = 15;

struct Tracked {
    explicit Tracked(HWND hwnd, int depth, int templateId) : view(hwnd, depth, templateId) {}
    WindowView view;
    int idle = 0;    // steps without an action of the script, as the headless loop counts them
    int actions = 0;
};

struct Engine {
    DWORD thread = 0;
    HWND stepWindow = nullptr;
    HHOOK hook = nullptr;
    HANDLE stepTaken = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<bool> pending{false};
    std::thread waiter;
    std::vector<std::shared_ptr<Tracked>> open; // outermost first
    std::string pictureFolder;
};

Engine* TheEngine = nullptr;

DialogDriver* InstalledDriver() { return static_cast<DialogDriver*>(AnecbDialogDriver()); }

void NoteToDriver(const std::string& text) {
    if (DialogDriver* driver = InstalledDriver())
        driver->Note(text.c_str());
}

std::string Describe(WindowView& view) {
    switch (view.Kind()) {
    case DialogKind::MessageBox: return std::string("message box \"") + view.MessageText() + "\"";
    case DialogKind::PropertySheet: return std::string("property sheet \"") + view.Caption() + "\"";
    default: return std::string("dialog \"") + view.Caption() + "\"";
    }
}

// The dialog window of the main thread that takes the user's input: shown and enabled (the
// windows behind a modal one are disabled).
struct FrontSearch {
    HWND found = nullptr;
};

BOOL CALLBACK VisitWindow(HWND hwnd, LPARAM data) {
    auto* search = reinterpret_cast<FrontSearch*>(data);
    if (WindowClassName(hwnd) == "#32770" && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FrontDialog(DWORD thread) {
    FrontSearch search;
    EnumThreadWindows(thread, VisitWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The template a dialog of the plug-in was made from, as the backend tells it (0 when it does not).
int TemplateOf(HWND hwnd) { return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(hwnd, "LumekTemplate"))); }

// The result a dialog or sheet ended with, as the backend tells it as the window goes; else the
// command of the last action (a message box, which the system makes, tells nothing).
int ResultOf(const WindowView& view) {
    const HANDLE told = IsWindow(view.Handle()) ? GetPropA(view.Handle(), "LumekResult") : nullptr;
    return told ? static_cast<int>(reinterpret_cast<INT_PTR>(told)) : view.lastCommand;
}

void Close(Engine& engine, std::size_t index) {
    // Inner dialogs go first, as they do on the screen.
    while (engine.open.size() > index) {
        std::shared_ptr<Tracked> closing = engine.open.back();
        WindowView& view = closing->view;
        const int result = ResultOf(view);
        view.Remember();
        engine.open.pop_back();
        if (DialogDriver* driver = InstalledDriver())
            driver->Closed(view, result);
    }
}

// A window about to be destroyed (its properties still readable). A hook on the window
// events only: one that sees every message would make each message the dialogs send cost a
// round trip to Wine's server, which a list of thousands of rows pays for several times a row.
LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND && TheEngine) {
        const auto hwnd = reinterpret_cast<HWND>(wParam);
        for (std::size_t i = 0; i < TheEngine->open.size(); ++i)
            if (TheEngine->open[i]->view.Handle() == hwnd) {
                Close(*TheEngine, i);
                break;
            }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A picture of the window, frame and caption included, as a 24-bit BMP file.
void TakePicture(HWND hwnd, const std::string& path) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return;
    // From the window's own drawing surface, which holds what was painted last; the screen may
    // show it a little later.
    HDC window = GetWindowDC(hwnd);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    if (FILE* out = OpenFile(PathFromNative(path), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(pixels.data(), 1, pixels.size(), out);
        std::fclose(out);
    }
}

// Taken before every action, so that the picture a dialog or page leaves shows it as the user
// left it (the choices made, the fields typed).
void Picture(Engine& engine, WindowView& view) {
    if (engine.pictureFolder.empty())
        return;
    const std::string name = PictureName(view.Caption(), view.ActivePageCaption());
    TakePicture(view.Handle(), engine.pictureFolder + "\\" + name + ".bmp");
}

// What the headless loop does when the script gives no action: the default button, then
// Cancel, then the dialog is closed by force.
void AnswerUnacted(Tracked& tracked) {
    WindowView& view = tracked.view;
    if (tracked.idle == 0) {
        NoteToDriver(Describe(view) + ": answered with the default button (" +
                     std::to_string(view.Kind() == DialogKind::MessageBox ? IDOK : view.DefaultButton()) + ")");
        if (!view.PressDefault())
            view.PressCancel();
    } else if (tracked.idle == 1) {
        NoteToDriver(Describe(view) + ": still open, answered with Cancel");
        if (!view.PressCancel() && !view.PressEscape())
            PostMessageA(view.Handle(), WM_CLOSE, 0, 0);
    } else {
        NoteToDriver(Describe(view) + ": closed by force");
        PostMessageA(view.Handle(), WM_CLOSE, 0, 0);
    }
    ++tracked.idle;
}

// One step on the main thread, when the loop that dispatched it has nothing else to do.
void Step(Engine& engine) {
    SetEvent(engine.stepTaken);
    engine.pending = false;
    if (HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY)) != 0)
        return;
    for (std::size_t i = 0; i < engine.open.size(); ++i)
        if (!IsWindow(engine.open[i]->view.Handle())) {
            Close(engine, i);
            break;
        }
    HWND front = FrontDialog(engine.thread);
    if (!front)
        return;
    std::shared_ptr<Tracked> tracked;
    if (!engine.open.empty() && engine.open.back()->view.Handle() == front) {
        tracked = engine.open.back();
    } else {
        for (const auto& known : engine.open)
            if (known->view.Handle() == front)
                return; // an inner window is on its way
        tracked = std::make_shared<Tracked>(front, static_cast<int>(engine.open.size()) + 1, TemplateOf(front));
        engine.open.push_back(tracked);
        if (DialogDriver* driver = InstalledDriver())
            driver->Opened(tracked->view);
    }
    Picture(engine, tracked->view);
    WindowView& view = tracked->view;
    view.acted = false;
    if (DialogDriver* driver = InstalledDriver())
        driver->NextAction(view);
    if (!view.acted)
        AnswerUnacted(*tracked);
    else
        tracked->idle = 0;
    if (++tracked->actions >= lumek::dialog::MaxActionsPerDialog && IsWindow(view.Handle())) {
        NoteToDriver(Describe(view) + ": too many actions, closed by force");
        PostMessageA(view.Handle(), WM_CLOSE, 0, 0);
    }
}

LRESULT CALLBACK StepWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == StepMessage && TheEngine) {
        Step(*TheEngine);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The waiting thread: one step message at a time, the next one a little after the last was taken.
void Wait(Engine& engine) {
    while (!engine.stop) {
        if (!engine.pending) {
            engine.pending = true;
            if (!PostMessageA(engine.stepWindow, StepMessage, 0, 0))
                engine.pending = false;
        }
        WaitForSingleObject(engine.stepTaken, PollMilliseconds);
        Sleep(PollMilliseconds);
    }
}

} // namespace

std::string PictureName(const std::string& caption, const std::string& page) {
    std::string name = page.empty() ? caption : caption + " - " + page;
    for (char& c : name)
        if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
            c == '|' || static_cast<unsigned char>(c) < 32)
            c = '_';
    return name;
}

void StartDriver() {
    if (TheEngine)
        return;
    auto* engine = new Engine;
    engine->thread = GetCurrentThreadId();
    if (const char* folder = std::getenv("LUMEK_SCREENSHOT_DIR"))
        engine->pictureFolder = folder;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = StepWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "LumekScriptStep";
    RegisterClassA(&windowClass);
    engine->stepWindow = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         windowClass.hInstance, nullptr);
    engine->stepTaken = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!engine->stepWindow || !engine->stepTaken) {
        delete engine;
        return;
    }
    engine->hook = SetWindowsHookExA(WH_CBT, WatchDestroy, nullptr, engine->thread);
    TheEngine = engine;
    engine->waiter = std::thread([engine] { Wait(*engine); });
}

void StopDriver() {
    Engine* engine = TheEngine;
    if (!engine)
        return;
    engine->stop = true;
    if (engine->waiter.joinable())
        engine->waiter.join();
    if (engine->hook)
        UnhookWindowsHookEx(engine->hook);
    DestroyWindow(engine->stepWindow);
    CloseHandle(engine->stepTaken);
    TheEngine = nullptr;
    delete engine;
}

} // namespace standin::win32
