// The Win32 dialog backend: real windows made from the dialog templates compiled into the module
// that holds this code, the steps of the framework's modal loop (owner disabled, messages
// dispatched, dialog keys handled), the system property sheet run modelessly under the same loop,
// the report-view list view and the system message boxes.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "dialog/ControlRules.h"
#include "dialog/DataExchange.h"
#include "dialog/Dialog.h"
#include "dialog/HandlerFailure.h"
#include "dialog/MessageBox.h"
#include "dialog/PropertySheet.h"
#include "dialog/win32/Controls.h"
#include "dialog/win32/Win32.h"
#include "dialog/win32/WindowText.h"

namespace lumek::dialog {
namespace detail {

namespace {

// The modal windows of ours that are open, innermost last: the owner of the next one.
std::vector<HWND> OpenModals;

HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

void EnsureCommonControls() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)done;
}

struct TemplateBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

TemplateBytes FindTemplate(int id) {
    HMODULE module = ThisModule();
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!resource)
        return {};
    HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<const unsigned char*>(data), static_cast<std::size_t>(SizeofResource(module, resource))};
}

// The caption of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX), read within its bytes.
std::string TemplateCaption(const TemplateBytes& t) {
    auto word = [&t](std::size_t at) -> unsigned {
        return at + 2 <= t.size ? static_cast<unsigned>(t.data[at] | (t.data[at + 1] << 8)) : 0xFFFFFFFFu;
    };
    // A menu and a window class come first, each none (0), an ordinal (0xFFFF, n) or a text.
    std::size_t at = word(2) == 0xFFFF ? 26 : 18;
    for (int field = 0; field < 2; ++field) {
        const unsigned first = word(at);
        if (first == 0xFFFFFFFFu)
            return {};
        if (first == 0xFFFF) {
            at += 4;
            continue;
        }
        while (at + 2 <= t.size && word(at) != 0)
            at += 2;
        at += 2;
    }
    std::wstring wide;
    while (at + 2 <= t.size && word(at) != 0) {
        wide.push_back(static_cast<wchar_t>(word(at)));
        at += 2;
    }
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

// The owner of a new modal window: the innermost of ours, else the window the host has active.
HWND NextOwner() {
    if (!OpenModals.empty())
        return OpenModals.back();
    HWND active = GetActiveWindow();
    return active ? GetAncestor(active, GA_ROOT) : nullptr;
}

// The owner is disabled while a modal window of ours runs and enabled again before that window
// goes, so that the activation returns to it.
class DisabledOwner {
public:
    explicit DisabledOwner(HWND owner) : owner_(owner && IsWindowEnabled(owner) ? owner : nullptr) {
        if (owner_)
            EnableWindow(owner_, FALSE);
    }
    ~DisabledOwner() { Restore(); }
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;
    void Restore() {
        if (owner_)
            EnableWindow(owner_, TRUE);
        owner_ = nullptr;
    }

private:
    HWND owner_;
};

// A control notification as the framework names it; -1 for those it does not pass on.
int CommandCode(HWND control, int code) {
    if (!control)
        return code; // menu, accelerator, or a dialog key (IDOK, IDCANCEL)
    switch (KindOfWindow(control)) {
    case ControlKind::GroupBox:
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: return code == BN_CLICKED ? ButtonClicked : -1;
    case ControlKind::Edit: return code == EN_CHANGE ? EditChanged : -1;
    case ControlKind::ComboBox:
    case ControlKind::DropDownList:
        if (code == CBN_SELCHANGE)
            return SelectionChanged;
        return code == CBN_EDITCHANGE ? EditChanged : -1;
    case ControlKind::ListBox: return code == LBN_SELCHANGE ? SelectionChanged : -1;
    default: return -1;
    }
}

// The mouse position of the current message, as signed client coordinates of the list: a click
// on a monitor left of or above the primary one has negative screen coordinates.
Point MessagePointIn(HWND list) {
    const DWORD position = GetMessagePos();
    POINT p{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ScreenToClient(list, &p);
    return {p.x, p.y};
}

bool ListNotificationOf(const NMHDR& header, ListNotification& n) {
    if (KindOfWindow(header.hwndFrom) != ControlKind::ListView)
        return false;
    if (header.code == NM_CLICK) {
        n.code = ListClick;
        n.point = MessagePointIn(header.hwndFrom);
        LVHITTESTINFO hit{};
        hit.pt = {n.point.x, n.point.y};
        const LRESULT row = SendMessageA(header.hwndFrom, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        n.item = row >= 0 && (hit.flags & LVHT_ONITEM) ? hit.iItem : -1;
        n.subItem = n.item >= 0 ? hit.iSubItem : -1;
        return true;
    }
    if (header.code == LVN_KEYDOWN) {
        // Told before the list moves its focus for the key.
        n.code = ListKeyDown;
        n.key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
        const LRESULT focused = SendMessageA(header.hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
        n.item = focused >= 0 ? static_cast<int>(focused) : -1;
        n.subItem = -1;
        n.point = MessagePointIn(header.hwndFrom);
        return true;
    }
    if (header.code == LVN_COLUMNCLICK) {
        const auto& list = reinterpret_cast<const NMLISTVIEW&>(header);
        n.code = ListColumnClick;
        n.item = -1;
        n.subItem = list.iSubItem;
        n.point = MessagePointIn(header.hwndFrom);
        return true;
    }
    return false;
}

// What dialogs and pages share: commands, list notifications, the close box. The handlers run
// guarded, modal being the dialog or the page's sheet.
bool HandleWindowMessage(Window& window, const Window* modal, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                         INT_PTR& result) {
    WindowState* state = Access::State(window);
    switch (message) {
    case WM_COMMAND: {
        const int code = CommandCode(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        if (code < 0 || (state && state->programmatic > 0 && code != ButtonClicked))
            return true;
        Guarded(modal, false, [&] { return Access::Command(window, LOWORD(wParam), code); });
        result = TRUE;
        return true;
    }
    case WM_NOTIFY: {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        ListNotification n;
        if (!ListNotificationOf(header, n))
            return false;
        const int answer = Guarded(modal, 0, [&] { return Access::Notify(window, static_cast<int>(header.idFrom), n); });
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, answer);
        result = TRUE;
        return true;
    }
    default: return false;
    }
}

// What a program working our windows from outside cannot see otherwise: the template of a dialog
// and the result a dialog or sheet ends with, as window properties. They stay readable while the
// window is told that it goes (WM_DESTROY) and are removed with its last message, as a window
// must remove every property it was given.
constexpr const char* TemplateProperty = "LumekTemplate";
constexpr const char* ResultProperty = "LumekResult";

void SetIntegerProperty(HWND hwnd, const char* name, int value) {
    SetPropA(hwnd, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
}

void RemoveProperties(HWND hwnd) {
    RemovePropA(hwnd, TemplateProperty);
    RemovePropA(hwnd, ResultProperty);
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        RemoveProperties(hwnd);
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<Dialog*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        Access::State(*dialog)->hwnd = hwnd;
        return Guarded(dialog, false, [&] {
                   Access::CaptionOf(*dialog) = WindowText(hwnd);
                   return Access::InitDialog(*dialog);
               })
                   ? TRUE
                   : FALSE;
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!dialog || !Access::State(*dialog))
        return FALSE;
    if (message == WM_CLOSE) {
        Guarded(dialog, false, [&] { return Access::Command(*dialog, IdCancel, ButtonClicked); });
        return TRUE;
    }
    INT_PTR result = FALSE;
    return HandleWindowMessage(*dialog, dialog, hwnd, message, wParam, lParam, result) ? result : FALSE;
}

void CloseWindowState(Window& window) {
    delete Access::State(window);
    Access::State(window) = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Property sheets

// Posted to a page when it has become active, so that it is seen once the sheet has shown it.
constexpr UINT PageShownMessage = WM_APP + 0x4D;

// The control that gets the focus on entering the page: its first tab stop that is shown and
// enabled, of a radio group the checked button (a radio button that gets the focus checks
// itself, and the user's choice would change); a group with none checked is passed over. 0: none.
int FirstTabStop(const Window& page) {
    Backend& backend = CurrentBackend();
    for (int i = 0; i < backend.ControlCount(page); ++i) {
        const int id = backend.ControlIdAt(page, i);
        if (!(backend.StyleAt(page, i) & WS_TABSTOP) || !backend.IsShown(page, id) || !backend.IsEnabled(page, id))
            continue;
        if (!rules::IsRadioStyle(backend.StyleAt(page, i)))
            return id;
        for (int member : rules::RadioGroupOf(backend, page, id))
            if (backend.Check(page, member) == BST_CHECKED && backend.IsShown(page, member) &&
                backend.IsEnabled(page, member))
                return member;
    }
    return 0;
}

// The sheet shows the active page but leaves the focus where it was: after Ctrl+Tab on a field of
// the page just hidden, where typing goes unseen and is not saved. Unless the focus is on a
// visible control of the page shown, it goes to the page's first tab stop.
void FocusOnShownPage(PropertyPage& page, HWND hwnd) {
    HWND sheet = GetParent(hwnd);
    if (GetActiveWindow() != sheet || reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) != hwnd ||
        !IsWindowVisible(hwnd))
        return;
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus) && IsWindowVisible(focus))
        return;
    if (const int first = FirstTabStop(page))
        CurrentBackend().Focus(page, first);
}

INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* page = reinterpret_cast<PropertyPage*>(sheetPage->lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, sheetPage->lParam);
        // The page's state is made inside the barrier: a failure to allocate it ends the run.
        return Guarded(page->GetSheet(), false, [&] {
                   CloseWindowState(*page);
                   Access::State(*page) = new WindowState;
                   Access::State(*page)->hwnd = hwnd;
                   Access::FirstSetActive(*page) = true;
                   Access::CaptionOf(*page) = WindowText(hwnd);
                   return Access::InitDialog(*page);
               })
                   ? TRUE
                   : FALSE;
    }
    auto* page = reinterpret_cast<PropertyPage*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!page || !Access::State(*page))
        return FALSE;
    if (message == PageShownMessage) {
        Guarded(page->GetSheet(), false, [&] {
            FocusOnShownPage(*page, hwnd);
            return true;
        });
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        PropertySheet* sheet = page->GetSheet();
        switch (header.code) {
        case PSN_SETACTIVE: {
            if (sheet) {
                const auto& pages = Access::Pages(*sheet);
                Access::Active(*sheet) =
                    static_cast<int>(std::find(pages.begin(), pages.end(), page) - pages.begin());
            }
            const bool accepted = Guarded(sheet, false, [&] { return Access::SetActive(*page); });
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, accepted ? 0 : -1);
            if (accepted)
                PostMessageA(hwnd, PageShownMessage, 0, 0);
            return TRUE;
        }
        case PSN_KILLACTIVE:
            // A failure keeps the page: the sheet ends as cancelled anyway.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT,
                              Guarded(sheet, false, [&] { return Access::KillActive(*page); }) ? FALSE : TRUE);
            return TRUE;
        case PSN_APPLY:
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        default: break;
        }
    }
    INT_PTR result = FALSE;
    return HandleWindowMessage(*page, page->GetSheet(), hwnd, message, wParam, lParam, result) ? result : FALSE;
}

constexpr UINT_PTR SheetSubclassId = 0x4C4D4B; // any number of ours
constexpr UINT_PTR PropertyRemoverId = 0x4C4D4C;

// A sheet's window procedure is the system's: its properties go with a subclass of the last
// moments. (A dialog's procedure removes them itself: a subclass costs each message the list of a
// closing dialog sends, a row at a time, a look-up of the window's properties.)
LRESULT CALLBACK PropertyRemover(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        RemoveProperties(hwnd);
        RemoveWindowSubclass(hwnd, PropertyRemover, PropertyRemoverId);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The sheet's OK, Cancel, Escape and close box go to the framework's rules (PropertySheet::
// OnCommand) instead of the system's.
LRESULT CALLBACK SheetSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* sheet = reinterpret_cast<PropertySheet*>(data);
    if (message == WM_COMMAND && lParam != 0 && HIWORD(wParam) != BN_CLICKED)
        return DefSubclassProc(hwnd, message, wParam, lParam);
    auto command = [sheet](int id) {
        Guarded(sheet, false, [&] { return Access::Command(*sheet, id, ButtonClicked); });
        return 0;
    };
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        return command(LOWORD(wParam));
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        return command(IdCancel);
    if (message == WM_CLOSE)
        return command(IdCancel);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// One scrolling row of tabs: the tab control lays its tabs out again only when its size changes,
// so it is told its own size once more; the current page then moves to the new display area.
void MakeTabsOneRow(HWND sheet) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    if (!tabs)
        return;
    SetWindowLongA(tabs, GWL_STYLE, GetWindowLongA(tabs, GWL_STYLE) & ~TCS_MULTILINE);
    RECT client{};
    GetClientRect(tabs, &client);
    SendMessageA(tabs, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    InvalidateRect(tabs, nullptr, TRUE);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    if (!page)
        return;
    RECT area = client;
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(tabs, sheet, reinterpret_cast<POINT*>(&area), 2);
    RECT now{};
    GetWindowRect(page, &now);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&now), 2);
    if (now.top != area.top)
        SetWindowPos(page, nullptr, now.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// One modal run of ours: the owner disabled while it runs, then our loop over the thread's
// messages (the window's pre-translation, the dialog keys or the dispatch).
class SystemModal final : public ModalWindow {
public:
    SystemModal(Window& window, PropertySheet* sheet) : window_(window), sheet_(sheet), owner_(NextOwner()), disabled_(owner_) {}
    ~SystemModal() override {
        if (!closed_)
            Close(IdCancel);
    }
    SystemModal(const SystemModal&) = delete;
    SystemModal& operator=(const SystemModal&) = delete;

    HWND Owner() const { return owner_; }
    void SetWindow(HWND hwnd) { hwnd_ = hwnd; }

    void Show() override {
        OpenModals.push_back(hwnd_);
        shown_ = true;
        ShowWindow(hwnd_, SW_SHOW);
    }
    ModalStep Step() override {
        MSG msg;
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return ModalStep::Stop;
        }
        if (got == -1)
            return ModalStep::Stop;
        if (!Guarded(&window_, false, [this] {
                Access::PreTranslate(window_);
                return true;
            }))
            return ModalStep::Stop;
        const bool dialogKey =
            sheet_ ? SendMessageA(hwnd_, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&msg)) != FALSE
                   : IsDialogMessageA(hwnd_, &msg) != FALSE;
        if (!dialogKey) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return ModalStep::Dispatched;
    }
    bool Continues() override { return true; }
    // Also what the run does when its window could not be made (no window then).
    void Close(int result) override {
        closed_ = true;
        if (shown_)
            OpenModals.pop_back();
        disabled_.Restore();
        if (hwnd_) {
            SetIntegerProperty(hwnd_, ResultProperty, result);
            if (sheet_) {
                RemoveWindowSubclass(hwnd_, SheetSubclass, SheetSubclassId);
                SetWindowSubclass(hwnd_, PropertyRemover, PropertyRemoverId, 0);
            }
            DestroyWindow(hwnd_);
        }
        if (sheet_)
            for (PropertyPage* page : Access::Pages(*sheet_))
                CloseWindowState(*page);
        CloseWindowState(window_);
    }

private:
    Window& window_;
    PropertySheet* sheet_;
    HWND owner_;
    DisabledOwner disabled_;
    HWND hwnd_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
};

} // namespace

bool HasModuleTemplate(int templateId) { return FindTemplate(templateId).data != nullptr; }

void ReleaseWindowState(Window& window) { CloseWindowState(window); }

std::unique_ptr<ModalWindow> OpenSystemDialog(Dialog& dialog) {
    const TemplateBytes t = FindTemplate(dialog.TemplateId());
    if (!t.data)
        return nullptr;
    EnsureCommonControls();
    auto run = std::make_unique<SystemModal>(dialog, nullptr);
    delete Access::State(dialog);
    Access::State(dialog) = new WindowState;
    HWND hwnd = CreateDialogIndirectParamA(ThisModule(), reinterpret_cast<LPCDLGTEMPLATEA>(t.data), run->Owner(),
                                           DialogProc, reinterpret_cast<LPARAM>(&dialog));
    if (!hwnd)
        return nullptr;
    SetIntegerProperty(hwnd, TemplateProperty, dialog.TemplateId());
    run->SetWindow(hwnd);
    return run;
}

std::unique_ptr<ModalWindow> OpenSystemSheet(PropertySheet& sheet, int firstPage) {
    std::vector<PROPSHEETPAGEA> sheetPages;
    for (PropertyPage* page : Access::Pages(sheet)) {
        const TemplateBytes t = FindTemplate(page->TemplateId());
        if (!t.data)
            return nullptr;
        PROPSHEETPAGEA p{};
        p.dwSize = sizeof p;
        p.dwFlags = PSP_DLGINDIRECT;
        p.hInstance = ThisModule();
        p.pResource = reinterpret_cast<LPCDLGTEMPLATEA>(t.data);
        p.pfnDlgProc = PageProc;
        p.lParam = reinterpret_cast<LPARAM>(page);
        sheetPages.push_back(p);
    }
    EnsureCommonControls();
    auto run = std::make_unique<SystemModal>(sheet, &sheet);
    delete Access::State(sheet);
    Access::State(sheet) = new WindowState;

    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | (sheet.ApplyButtonShown() ? 0 : PSH_NOAPPLYNOW);
    header.hwndParent = run->Owner();
    header.hInstance = ThisModule();
    const std::string caption = sheet.Caption();
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(sheetPages.size());
    header.nStartPage = static_cast<UINT>(firstPage);
    header.ppsp = sheetPages.data();
    HWND hwnd = reinterpret_cast<HWND>(::PropertySheetA(&header));
    if (!hwnd || hwnd == reinterpret_cast<HWND>(-1))
        return nullptr;
    Access::State(sheet)->hwnd = hwnd;
    SetWindowSubclass(hwnd, SheetSubclass, SheetSubclassId, reinterpret_cast<DWORD_PTR>(&sheet));
    if (!sheet.MultiRowTabs())
        MakeTabsOneRow(hwnd);
    run->SetWindow(hwnd);
    return run;
}

} // namespace detail

// ---------------------------------------------------------------------------------------------
// Message boxes

int detail::SystemMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    const int answer = MessageBoxA(detail::NextOwner(), text.c_str(), caption.c_str(), type);
    return answer == 0 ? IdCancel : answer;
}

std::string detail::CaptionOfTemplate(int templateId) { return TemplateCaption(FindTemplate(templateId)); }

} // namespace lumek::dialog

namespace lumek::win32 {

void* ResourceModule() { return dialog::detail::ThisModule(); }

} // namespace lumek::win32
