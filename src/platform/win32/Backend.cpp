// The Win32 dialog backend: real windows made from the dialog templates compiled into the module
// that holds this code, a modal loop of our own (owner disabled, messages dispatched, dialog keys
// handled, the continue-modal step after every message), the system property sheet run modelessly
// under the same loop, the report-view list view and the system message boxes.
#include <windows.h>

#include <commctrl.h>
// The system's names for its A and W functions would rename the framework's own members.
#undef MessageBox
#undef PropertySheet

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/dialog/Access.h"
#include "platform/dialog/Backend.h"
#include "platform/dialog/DataExchange.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/HandlerFailure.h"
#include "platform/dialog/MessageBox.h"
#include "platform/dialog/PropertySheet.h"
#include "platform/win32/Win32.h"
#include "platform/win32/WindowText.h"

namespace lumek::dialog {
namespace detail {

struct WindowState {
    HWND hwnd = nullptr;
    std::map<int, int> limits; // typing limits set through SetLimitText (0: none)
    int programmatic = 0;      // >0 while the backend itself changes a control
};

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

using win32::WindowText;
std::string ClassOf(HWND hwnd) { return win32::WindowClassName(hwnd); }

HWND Item(const Window* window, int id) {
    if (!window)
        return nullptr;
    const WindowState* state = Access::State(*window);
    return state && state->hwnd ? GetDlgItem(state->hwnd, id) : nullptr;
}

enum class Kind { None, Edit, Static, Button, ComboBox, DropDownList, ListBox, ListView, Other };

Kind KindOf(HWND hwnd) {
    if (!hwnd)
        return Kind::None;
    const std::string name = ClassOf(hwnd);
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    if (lstrcmpiA(name.c_str(), "Edit") == 0)
        return Kind::Edit;
    if (lstrcmpiA(name.c_str(), "Static") == 0)
        return Kind::Static;
    if (lstrcmpiA(name.c_str(), "Button") == 0)
        return Kind::Button;
    if (lstrcmpiA(name.c_str(), "ComboBox") == 0)
        return (style & 0x3) == CBS_DROPDOWNLIST ? Kind::DropDownList : Kind::ComboBox;
    if (lstrcmpiA(name.c_str(), "ListBox") == 0)
        return Kind::ListBox;
    if (lstrcmpiA(name.c_str(), WC_LISTVIEWA) == 0)
        return Kind::ListView;
    return Kind::Other;
}

bool HasItems(Kind kind) { return kind == Kind::ComboBox || kind == Kind::DropDownList || kind == Kind::ListBox; }
bool IsCombo(Kind kind) { return kind == Kind::ComboBox || kind == Kind::DropDownList; }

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

std::string ItemTextOf(HWND hwnd, Kind kind, int index) {
    const UINT lengthMessage = IsCombo(kind) ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT textMessage = IsCombo(kind) ? CB_GETLBTEXT : LB_GETTEXT;
    const LRESULT length = SendMessageA(hwnd, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(hwnd, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

std::string ListCellText(HWND list, int item, int subItem) {
    std::string buffer(1024, '\0');
    LVITEMA lv{};
    lv.iSubItem = subItem;
    lv.pszText = buffer.data();
    lv.cchTextMax = static_cast<int>(buffer.size());
    const LRESULT got = SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
    buffer.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return buffer;
}

int ListRowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }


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
    switch (KindOf(control)) {
    case Kind::Button: return code == BN_CLICKED ? ButtonClicked : -1;
    case Kind::Edit: return code == EN_CHANGE ? EditChanged : -1;
    case Kind::ComboBox:
    case Kind::DropDownList:
        if (code == CBN_SELCHANGE)
            return SelectionChanged;
        return code == CBN_EDITCHANGE ? EditChanged : -1;
    case Kind::ListBox: return code == LBN_SELCHANGE ? SelectionChanged : -1;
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
    if (KindOf(header.hwndFrom) != Kind::ListView)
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

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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

// One message at a time: the window's pre-translation, the dialog keys or the dispatch, then the
// continue-modal step.
template <class Ended, class ContinueModal, class DialogKeys>
void RunModalLoop(Window& window, Ended ended, ContinueModal continueModal, DialogKeys dialogKeys) {
    while (!ended()) {
        MSG msg;
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got == -1)
            return;
        if (!Guarded(&window, false, [&] {
                Access::PreTranslate(window);
                return true;
            }))
            return;
        if (!dialogKeys(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (!Guarded(&window, false, continueModal))
            return;
    }
}

void CloseWindowState(Window& window) {
    delete Access::State(window);
    Access::State(window) = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Property sheets

INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* page = reinterpret_cast<PropertyPage*>(sheetPage->lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, sheetPage->lParam);
        delete Access::State(*page);
        Access::State(*page) = new WindowState;
        Access::State(*page)->hwnd = hwnd;
        Access::FirstSetActive(*page) = true;
        return Guarded(page->GetSheet(), false, [&] {
                   Access::CaptionOf(*page) = WindowText(hwnd);
                   return Access::InitDialog(*page);
               })
                   ? TRUE
                   : FALSE;
    }
    auto* page = reinterpret_cast<PropertyPage*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!page || !Access::State(*page))
        return FALSE;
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

// What a program working our windows from outside cannot see otherwise: the template of a dialog
// and the result a dialog or sheet ends with, as window properties.
constexpr const char* TemplateProperty = "LumekTemplate";
constexpr const char* ResultProperty = "LumekResult";

void SetIntegerProperty(HWND hwnd, const char* name, int value) {
    SetPropA(hwnd, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
}

constexpr UINT_PTR PropertyRemoverId = 0x4C4D4C;

// The properties stay readable while the window is told that it goes (WM_DESTROY) and are removed
// with its last message, as a window must remove every property it was given.
LRESULT CALLBACK PropertyRemover(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        RemovePropA(hwnd, TemplateProperty);
        RemovePropA(hwnd, ResultProperty);
        RemoveWindowSubclass(hwnd, PropertyRemover, PropertyRemoverId);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void DestroyWithProperties(HWND hwnd) {
    SetWindowSubclass(hwnd, PropertyRemover, PropertyRemoverId, 0);
    DestroyWindow(hwnd);
}

} // namespace
} // namespace detail

using detail::Access;
using detail::Item;
using detail::Kind;
using detail::KindOf;

// ---------------------------------------------------------------------------------------------
// The controls' operations

namespace {

ControlClass ClassOfWindow(HWND hwnd) {
    switch (KindOf(hwnd)) {
    case Kind::None: return ControlClass::None;
    case Kind::Edit: return ControlClass::Edit;
    case Kind::Static: return ControlClass::Static;
    case Kind::Button: return ControlClass::Button;
    case Kind::ComboBox: return ControlClass::ComboBox;
    case Kind::DropDownList: return ControlClass::DropDownList;
    case Kind::ListBox: return ControlClass::ListBox;
    case Kind::ListView: return ControlClass::ListView;
    default: return ControlClass::Other;
    }
}

HWND ChildAt(const Window& w, int index) {
    const detail::WindowState* state = Access::State(w);
    HWND h = state && state->hwnd ? GetWindow(state->hwnd, GW_CHILD) : nullptr;
    for (int i = 0; h && i < index; ++i)
        h = GetWindow(h, GW_HWNDNEXT);
    return h;
}

class Win32Backend final : public Backend {
public:
    ControlClass ClassOf(const Window& w, int id) const override { return ClassOfWindow(Item(&w, id)); }
    std::string ClassName(const Window& w, int id) const override {
        HWND hwnd = Item(&w, id);
        switch (KindOf(hwnd)) {
        case Kind::None: return {};
        case Kind::Edit: return "Edit";
        case Kind::Static: return "Static";
        case Kind::Button: return "Button";
        case Kind::ComboBox:
        case Kind::DropDownList: return "ComboBox";
        case Kind::ListBox: return "ListBox";
        case Kind::ListView: return "SysListView32";
        default: return detail::ClassOf(hwnd);
        }
    }
    std::uint32_t Style(const Window& w, int id) const override {
        return static_cast<std::uint32_t>(GetWindowLongA(Item(&w, id), GWL_STYLE));
    }
    bool IsEnabled(const Window& w, int id) const override { return IsWindowEnabled(Item(&w, id)) != FALSE; }
    void Enable(const Window& w, int id, bool enable) override { EnableWindow(Item(&w, id), enable ? TRUE : FALSE); }
    bool IsShown(const Window& w, int id) const override { return (Style(w, id) & WS_VISIBLE) != 0; }
    void Show(const Window& w, int id, bool show) override { ShowWindow(Item(&w, id), show ? SW_SHOW : SW_HIDE); }
    std::string Text(const Window& w, int id) const override { return detail::WindowText(Item(&w, id)); }
    void SetText(const Window& w, int id, const std::string& text) override {
        detail::Programmatic quiet(&w);
        SetWindowTextA(Item(&w, id), text.c_str());
    }
    int LimitText(const Window& w, int id) const override {
        const auto& limits = Access::State(w)->limits;
        const auto found = limits.find(id);
        return found == limits.end() ? 0 : found->second;
    }
    void SetLimitText(const Window& w, int id, int limit) override {
        HWND hwnd = Item(&w, id);
        Access::State(w)->limits[id] = limit;
        if (KindOf(hwnd) == Kind::Edit)
            SendMessageA(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        else if (KindOf(hwnd) == Kind::ComboBox)
            SendMessageA(hwnd, CB_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    }

    int ItemCount(const Window& w, int id) const override {
        HWND hwnd = Item(&w, id);
        const Kind kind = KindOf(hwnd);
        if (kind == Kind::ListView)
            return detail::ListRowCount(hwnd);
        const LRESULT count = SendMessageA(hwnd, detail::IsCombo(kind) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        return count > 0 ? static_cast<int>(count) : 0;
    }
    std::string ItemText(const Window& w, int id, int index) const override {
        HWND hwnd = Item(&w, id);
        const Kind kind = KindOf(hwnd);
        return kind == Kind::ListView ? detail::ListCellText(hwnd, index, 0) : detail::ItemTextOf(hwnd, kind, index);
    }
    int InsertItem(const Window& w, int id, int index, const std::string& text) override {
        HWND hwnd = Item(&w, id);
        const Kind kind = KindOf(hwnd);
        detail::Programmatic quiet(&w);
        if (kind == Kind::ListView) {
            LVITEMA lv{};
            lv.mask = LVIF_TEXT;
            lv.iItem = index;
            lv.pszText = const_cast<char*>(text.c_str());
            return static_cast<int>(SendMessageA(hwnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv)));
        }
        const LRESULT at = SendMessageA(hwnd, detail::IsCombo(kind) ? CB_INSERTSTRING : LB_INSERTSTRING,
                                        static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
        return at >= 0 ? static_cast<int>(at) : -1;
    }
    void DeleteItem(const Window& w, int id, int index) override {
        HWND hwnd = Item(&w, id);
        const Kind kind = KindOf(hwnd);
        detail::Programmatic quiet(&w);
        if (kind == Kind::ListView)
            SendMessageA(hwnd, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
        else
            SendMessageA(hwnd, detail::IsCombo(kind) ? CB_DELETESTRING : LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    }
    void ResetContent(const Window& w, int id) override {
        HWND hwnd = Item(&w, id);
        const Kind kind = KindOf(hwnd);
        detail::Programmatic quiet(&w);
        if (kind == Kind::ListView)
            SendMessageA(hwnd, LVM_DELETEALLITEMS, 0, 0);
        else if (detail::HasItems(kind))
            SendMessageA(hwnd, detail::IsCombo(kind) ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    }
    int Selection(const Window& w, int id) const override {
        HWND hwnd = Item(&w, id);
        const LRESULT selected = SendMessageA(hwnd, detail::IsCombo(KindOf(hwnd)) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        return selected >= 0 ? static_cast<int>(selected) : -1;
    }
    void SetSelection(const Window& w, int id, int index) override {
        HWND hwnd = Item(&w, id);
        detail::Programmatic quiet(&w);
        SendMessageA(hwnd, detail::IsCombo(KindOf(hwnd)) ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    int Check(const Window& w, int id) const override {
        return static_cast<int>(SendMessageA(Item(&w, id), BM_GETCHECK, 0, 0));
    }
    void SetCheck(const Window& w, int id, int state) override {
        const WPARAM value = state == 0 ? BST_UNCHECKED : state == 2 ? BST_INDETERMINATE : BST_CHECKED;
        SendMessageA(Item(&w, id), BM_SETCHECK, value, 0);
    }
    void Focus(const Window& w, int id) override {
        HWND hwnd = Item(&w, id);
        SetFocus(hwnd);
        if (KindOf(hwnd) == Kind::Edit)
            SendMessageA(hwnd, EM_SETSEL, 0, -1);
    }
    bool HasFocus(const Window& w, int id) const override {
        HWND hwnd = Item(&w, id);
        HWND focus = GetFocus();
        return focus && (focus == hwnd || IsChild(hwnd, focus));
    }

    int ControlCount(const Window& w) const override {
        int count = 0;
        for (HWND h = ChildAt(w, 0); h; h = GetWindow(h, GW_HWNDNEXT))
            ++count;
        return count;
    }
    int ControlIdAt(const Window& w, int index) const override { return GetDlgCtrlID(ChildAt(w, index)); }
    std::uint32_t StyleAt(const Window& w, int index) const override {
        return static_cast<std::uint32_t>(GetWindowLongA(ChildAt(w, index), GWL_STYLE));
    }
    ControlClass ClassAt(const Window& w, int index) const override { return ClassOfWindow(ChildAt(w, index)); }
    int InsertColumn(const Window& w, int id, int index, const std::string& title, int width,
                     Alignment alignment) override {
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.fmt = alignment == Alignment::Right    ? LVCFMT_RIGHT
                     : alignment == Alignment::Center ? LVCFMT_CENTER
                                                      : LVCFMT_LEFT;
        column.cx = width;
        column.pszText = const_cast<char*>(title.c_str());
        column.iSubItem = index;
        const LRESULT at =
            SendMessageA(Item(&w, id), LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
        return at >= 0 ? static_cast<int>(at) : -1;
    }
    int ColumnCount(const Window& w, int id) const override {
        HWND header = reinterpret_cast<HWND>(SendMessageA(Item(&w, id), LVM_GETHEADER, 0, 0));
        const LRESULT count = header ? SendMessageA(header, HDM_GETITEMCOUNT, 0, 0) : 0;
        return count > 0 ? static_cast<int>(count) : 0;
    }
    std::string ColumnTitle(const Window& w, int id, int column) const override {
        std::string buffer(256, '\0');
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT;
        c.pszText = buffer.data();
        c.cchTextMax = static_cast<int>(buffer.size());
        if (!SendMessageA(Item(&w, id), LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)))
            return {};
        return std::string(c.pszText);
    }
    int ColumnWidth(const Window& w, int id, int column) const override {
        return static_cast<int>(SendMessageA(Item(&w, id), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }
    Alignment ColumnAlignment(const Window& w, int id, int column) const override {
        LVCOLUMNA c{};
        c.mask = LVCF_FMT;
        if (!SendMessageA(Item(&w, id), LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)))
            return Alignment::Left;
        switch (c.fmt & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT: return Alignment::Right;
        case LVCFMT_CENTER: return Alignment::Center;
        default: return Alignment::Left;
        }
    }
    void SetColumnWidth(const Window& w, int id, int column, int width) override {
        SendMessageA(Item(&w, id), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
    }
    bool SetCellText(const Window& w, int id, int row, int column, const std::string& text) override {
        LVITEMA lv{};
        lv.iSubItem = column;
        lv.pszText = const_cast<char*>(text.c_str());
        return SendMessageA(Item(&w, id), LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&lv)) !=
               FALSE;
    }
    std::string CellText(const Window& w, int id, int row, int column) const override {
        return detail::ListCellText(Item(&w, id), row, column);
    }
    void SetItemState(const Window& w, int id, int row, std::uint32_t state, std::uint32_t mask) override {
        LVITEMA lv{};
        lv.state = state;
        lv.stateMask = mask;
        SendMessageA(Item(&w, id), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&lv));
    }
    std::uint32_t ItemState(const Window& w, int id, int row, std::uint32_t mask) const override {
        return static_cast<std::uint32_t>(SendMessageA(Item(&w, id), LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
    }
    int HeaderHeight(const Window& w, int id) const override {
        HWND header = reinterpret_cast<HWND>(SendMessageA(Item(&w, id), LVM_GETHEADER, 0, 0));
        RECT r{};
        if (!header || !GetWindowRect(header, &r))
            return 0;
        return r.bottom - r.top;
    }
    int RowHeight(const Window& w, int id) const override {
        // The height of a row: what the list reports for one row more than none.
        HWND list = Item(&w, id);
        const DWORD none = static_cast<DWORD>(SendMessageA(list, LVM_APPROXIMATEVIEWRECT, 0, MAKELPARAM(-1, -1)));
        const DWORD one = static_cast<DWORD>(SendMessageA(list, LVM_APPROXIMATEVIEWRECT, 1, MAKELPARAM(-1, -1)));
        return static_cast<int>(HIWORD(one)) - static_cast<int>(HIWORD(none));
    }
    int TopIndex(const Window& w, int id) const override {
        return static_cast<int>(SendMessageA(Item(&w, id), LVM_GETTOPINDEX, 0, 0));
    }
    int CountPerPage(const Window& w, int id) const override {
        return static_cast<int>(SendMessageA(Item(&w, id), LVM_GETCOUNTPERPAGE, 0, 0));
    }
    void EnsureVisible(const Window& w, int id, int row) override {
        SendMessageA(Item(&w, id), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    }
    bool ItemBounds(const Window& w, int id, int row, Rect& bounds) const override {
        RECT r{};
        r.left = LVIR_BOUNDS;
        if (!SendMessageA(Item(&w, id), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)))
            return false;
        bounds = {r.left, r.top, r.right, r.bottom};
        return true;
    }
    void ScreenToClient(const Window& w, int id, Point& point) const override {
        POINT p{point.x, point.y};
        ::ScreenToClient(Item(&w, id), &p);
        point = {p.x, p.y};
    }
    void ClientToScreen(const Window& w, int id, Point& point) const override {
        POINT p{point.x, point.y};
        ::ClientToScreen(Item(&w, id), &p);
        point = {p.x, p.y};
    }
    bool ActivatePage(PropertySheet& sheet, int index) override {
        SendMessageA(Access::State(sheet)->hwnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        return Access::Active(sheet) == index;
    }
};

} // namespace

Backend& BuildBackend() {
    static Win32Backend backend;
    return backend;
}

std::uint32_t MessagePosition() { return static_cast<std::uint32_t>(GetMessagePos()); }

// ---------------------------------------------------------------------------------------------
// Window

Window::~Window() { delete state_; }

void Window::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (state_ && state_->hwnd)
        SetWindowTextA(state_->hwnd, caption.c_str());
}

// ---------------------------------------------------------------------------------------------
// Dialog

int Dialog::DoModal() {
    const detail::TemplateBytes t = detail::FindTemplate(TemplateId());
    if (!t.data)
        return -1;
    detail::EnsureCommonControls();
    Access::Reset(*this);
    HWND owner = detail::NextOwner();
    detail::DisabledOwner disabled(owner);
    delete Access::State(*this);
    Access::State(*this) = new detail::WindowState;
    detail::ModalFrame frame(*this);
    HWND hwnd = CreateDialogIndirectParamA(detail::ThisModule(), reinterpret_cast<LPCDLGTEMPLATEA>(t.data), owner,
                                           detail::DialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd) {
        detail::CloseWindowState(*this);
        return -1;
    }
    detail::SetIntegerProperty(hwnd, detail::TemplateProperty, TemplateId());
    detail::OpenModals.push_back(hwnd);
    if (!frame.Failed()) {
        ShowWindow(hwnd, SW_SHOW);
        detail::RunModalLoop(
            *this, [this] { return Access::Ended(*this); }, [this] { return Access::ContinueModal(*this); },
            [hwnd](MSG& msg) { return IsDialogMessageA(hwnd, &msg) != FALSE; });
    }
    detail::OpenModals.pop_back();
    disabled.Restore();
    if (frame.Failed())
        EndDialog(IdCancel);
    detail::SetIntegerProperty(hwnd, detail::ResultProperty, Access::Result(*this));
    detail::DestroyWithProperties(hwnd);
    detail::CloseWindowState(*this);
    frame.Report();
    return Access::Result(*this);
}

// ---------------------------------------------------------------------------------------------
// PropertyPage and PropertySheet

std::string PropertyPage::Caption() const {
    if (IsOpen())
        return Window::Caption();
    return detail::TemplateCaption(detail::FindTemplate(TemplateId()));
}

int PropertySheet::DoModal() {
    if (pages_.empty())
        return -1;
    std::vector<PROPSHEETPAGEA> sheetPages;
    for (PropertyPage* page : pages_) {
        const detail::TemplateBytes t = detail::FindTemplate(page->TemplateId());
        if (!t.data)
            return -1;
        PROPSHEETPAGEA p{};
        p.dwSize = sizeof p;
        p.dwFlags = PSP_DLGINDIRECT;
        p.hInstance = detail::ThisModule();
        p.pResource = reinterpret_cast<LPCDLGTEMPLATEA>(t.data);
        p.pfnDlgProc = detail::PageProc;
        p.lParam = reinterpret_cast<LPARAM>(page);
        sheetPages.push_back(p);
    }
    detail::EnsureCommonControls();
    Access::Reset(*this);
    HWND owner = detail::NextOwner();
    detail::DisabledOwner disabled(owner);
    delete Access::State(*this);
    Access::State(*this) = new detail::WindowState;
    detail::ModalFrame frame(*this);

    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | (applyButton_ ? 0 : PSH_NOAPPLYNOW);
    header.hwndParent = owner;
    header.hInstance = detail::ThisModule();
    const std::string caption = Caption();
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(sheetPages.size());
    header.nStartPage = static_cast<UINT>(firstPage_ >= 0 && firstPage_ < PageCount() ? firstPage_ : 0);
    header.ppsp = sheetPages.data();
    HWND hwnd = reinterpret_cast<HWND>(::PropertySheetA(&header));
    if (!hwnd || hwnd == reinterpret_cast<HWND>(-1)) {
        detail::CloseWindowState(*this);
        for (PropertyPage* page : pages_)
            detail::CloseWindowState(*page);
        return -1;
    }
    Access::State(*this)->hwnd = hwnd;
    SetWindowSubclass(hwnd, detail::SheetSubclass, detail::SheetSubclassId, reinterpret_cast<DWORD_PTR>(this));
    if (!multiRowTabs_)
        detail::MakeTabsOneRow(hwnd);
    if (!frame.Failed())
        detail::Guarded(this, false, [this] { return Access::SheetInit(*this); });
    detail::OpenModals.push_back(hwnd);
    if (!frame.Failed()) {
        ShowWindow(hwnd, SW_SHOW);
        detail::RunModalLoop(
            *this, [this] { return Access::Ended(*this); }, [this] { return Access::ContinueModal(*this); },
            [hwnd](MSG& msg) { return SendMessageA(hwnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&msg)) != FALSE; });
    }
    detail::OpenModals.pop_back();
    disabled.Restore();
    RemoveWindowSubclass(hwnd, detail::SheetSubclass, detail::SheetSubclassId);
    if (frame.Failed())
        EndDialog(IdCancel);
    detail::SetIntegerProperty(hwnd, detail::ResultProperty, result_);
    detail::DestroyWithProperties(hwnd);
    for (PropertyPage* page : pages_)
        detail::CloseWindowState(*page);
    detail::CloseWindowState(*this);
    frame.Report();
    return result_;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    const std::string shown = caption.empty() ? DefaultMessageBoxCaption : caption;
    const int answer = MessageBoxA(detail::NextOwner(), text.c_str(), shown.c_str(), type);
    return answer == 0 ? IdCancel : answer;
}

} // namespace lumek::dialog

namespace lumek::win32 {

void* ResourceModule() { return dialog::detail::ThisModule(); }

} // namespace lumek::win32
