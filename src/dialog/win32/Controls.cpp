// The Win32 backend's contract: each operation of the framework's controls on the system's control.
#include "dialog/Backend.h"
#include "dialog/ControlRules.h"
#include "dialog/win32/Controls.h"

namespace lumek::dialog {
namespace detail {

HWND Item(const Window* window, int id) {
    WindowState* state = window ? Access::State(*window) : nullptr;
    if (!state || !state->hwnd)
        return nullptr;
    const auto known = state->found.find(id);
    if (known != state->found.end() && IsWindow(known->second) && GetParent(known->second) == state->hwnd &&
        GetDlgCtrlID(known->second) == id)
        return known->second;
    HWND control = GetDlgItem(state->hwnd, id);
    if (control)
        state->found[id] = control;
    return control;
}

// Without an allocation: the window procedures ask for every command and notification, outside
// the handlers' barrier. A longer name is cut to the buffer and then is of no known kind.
ControlKind KindOfWindow(HWND hwnd) {
    if (!hwnd)
        return ControlKind::None;
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return rules::KindOfControl(name, static_cast<std::uint32_t>(GetWindowLongA(hwnd, GWL_STYLE)));
}

std::string ItemTextOf(HWND hwnd, ControlKind kind, int index) { return win32::ListItemText(hwnd, IsCombo(kind), index); }

std::string ListCellText(HWND list, int item, int subItem) { return win32::ListViewCellText(list, item, subItem); }

int ListRowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

} // namespace detail

using detail::Access;
using detail::Item;
using detail::KindOfWindow;

// ---------------------------------------------------------------------------------------------
// The controls' operations

namespace {

HWND ChildAt(const Window& w, int index) {
    const detail::WindowState* state = Access::State(w);
    HWND h = state && state->hwnd ? GetWindow(state->hwnd, GW_CHILD) : nullptr;
    for (int i = 0; h && i < index; ++i)
        h = GetWindow(h, GW_HWNDNEXT);
    return h;
}

class Win32Backend final : public Backend {
public:
    ControlKind KindOf(const Window& w, int id) const override { return KindOfWindow(Item(&w, id)); }
    std::string ClassName(const Window& w, int id) const override {
        HWND hwnd = Item(&w, id);
        switch (KindOfWindow(hwnd)) {
        case ControlKind::None: return {};
        case ControlKind::Edit: return "Edit";
        case ControlKind::Label: return "Static";
        case ControlKind::GroupBox:
        case ControlKind::PushButton:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox: return "Button";
        case ControlKind::ComboBox:
        case ControlKind::DropDownList: return "ComboBox";
        case ControlKind::ListBox: return "ListBox";
        case ControlKind::ListView: return "SysListView32";
        default: return win32::WindowClassName(hwnd);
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
        if (KindOfWindow(hwnd) == ControlKind::Edit)
            SendMessageA(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        else if (KindOfWindow(hwnd) == ControlKind::ComboBox)
            SendMessageA(hwnd, CB_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    }

    int ItemCount(const Window& w, int id) const override {
        HWND hwnd = Item(&w, id);
        const ControlKind kind = KindOfWindow(hwnd);
        if (kind == ControlKind::ListView)
            return detail::ListRowCount(hwnd);
        const LRESULT count = SendMessageA(hwnd, IsCombo(kind) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        return count > 0 ? static_cast<int>(count) : 0;
    }
    std::string ItemText(const Window& w, int id, int index) const override {
        HWND hwnd = Item(&w, id);
        const ControlKind kind = KindOfWindow(hwnd);
        return kind == ControlKind::ListView ? detail::ListCellText(hwnd, index, 0) : detail::ItemTextOf(hwnd, kind, index);
    }
    int InsertItem(const Window& w, int id, int index, const std::string& text) override {
        HWND hwnd = Item(&w, id);
        const ControlKind kind = KindOfWindow(hwnd);
        detail::Programmatic quiet(&w);
        if (kind == ControlKind::ListView) {
            LVITEMA lv{};
            lv.mask = LVIF_TEXT;
            lv.iItem = index;
            lv.pszText = const_cast<char*>(text.c_str());
            return static_cast<int>(SendMessageA(hwnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv)));
        }
        const LRESULT at = SendMessageA(hwnd, IsCombo(kind) ? CB_INSERTSTRING : LB_INSERTSTRING,
                                        static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
        return at >= 0 ? static_cast<int>(at) : -1;
    }
    void DeleteItem(const Window& w, int id, int index) override {
        HWND hwnd = Item(&w, id);
        const ControlKind kind = KindOfWindow(hwnd);
        detail::Programmatic quiet(&w);
        if (kind == ControlKind::ListView)
            SendMessageA(hwnd, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
        else
            SendMessageA(hwnd, IsCombo(kind) ? CB_DELETESTRING : LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    }
    void ResetContent(const Window& w, int id) override {
        HWND hwnd = Item(&w, id);
        const ControlKind kind = KindOfWindow(hwnd);
        detail::Programmatic quiet(&w);
        if (kind == ControlKind::ListView)
            SendMessageA(hwnd, LVM_DELETEALLITEMS, 0, 0);
        else if (HasItems(kind))
            SendMessageA(hwnd, IsCombo(kind) ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    }
    int Selection(const Window& w, int id) const override {
        HWND hwnd = Item(&w, id);
        const LRESULT selected = SendMessageA(hwnd, IsCombo(KindOfWindow(hwnd)) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        return selected >= 0 ? static_cast<int>(selected) : -1;
    }
    void SetSelection(const Window& w, int id, int index) override {
        HWND hwnd = Item(&w, id);
        detail::Programmatic quiet(&w);
        SendMessageA(hwnd, IsCombo(KindOfWindow(hwnd)) ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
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
        if (KindOfWindow(hwnd) == ControlKind::Edit)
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
    ControlKind KindAt(const Window& w, int index) const override { return KindOfWindow(ChildAt(w, index)); }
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
    void ReserveRows(const Window& w, int id, int count) override {
        SendMessageA(Item(&w, id), LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
    }
    void SetRedraw(const Window& w, int id, bool redraw) override {
        HWND list = Item(&w, id);
        SendMessageA(list, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
        if (redraw)
            InvalidateRect(list, nullptr, TRUE);
    }
    void SetCaption(const Window& w, const std::string& caption) override {
        if (HWND hwnd = Access::State(w)->hwnd) // none yet while the system makes the window
            SetWindowTextA(hwnd, caption.c_str());
    }
    std::string TemplateCaption(int templateId) const override { return detail::CaptionOfTemplate(templateId); }
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
        return detail::SystemMessageBox(text, caption, type);
    }
    std::uint32_t MessagePosition() const override { return static_cast<std::uint32_t>(GetMessagePos()); }

    bool ActivatePage(PropertySheet& sheet, int index) override {
        SendMessageA(Access::State(sheet)->hwnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        return Access::Active(sheet) == index;
    }

    // No exception may cross user32's frames: every window procedure runs its handlers guarded.
    HandlerFailures HandlerFailurePolicy() const override { return HandlerFailures::EndRunCancelled; }
    bool HasTemplate(int templateId) const override { return detail::HasModuleTemplate(templateId); }
    std::unique_ptr<ModalWindow> OpenDialog(Dialog& dialog) override { return detail::OpenSystemDialog(dialog); }
    std::unique_ptr<ModalWindow> OpenSheet(PropertySheet& sheet, int firstPage) override {
        return detail::OpenSystemSheet(sheet, firstPage);
    }
    void ReleaseWindow(Window& window) override { detail::ReleaseWindowState(window); }
};

} // namespace

Backend& BuildBackend() {
    static Win32Backend backend;
    return backend;
}

} // namespace lumek::dialog
