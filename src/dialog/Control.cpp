// The rules of the controls, on the operations of the backend (dialog/Backend.h).
#include "dialog/Backend.h"
#include "dialog/ControlRules.h"
#include "dialog/Window.h"

namespace lumek::dialog {

Control::operator bool() const { return window_ && BuildBackend().KindOf(*window_, id_) != ControlKind::None; }

bool Control::IsEnabled() const { return *this && BuildBackend().IsEnabled(*window_, id_); }
void Control::Enable(bool enable) {
    if (*this)
        BuildBackend().Enable(*window_, id_, enable);
}
bool Control::IsShown() const { return *this && BuildBackend().IsShown(*window_, id_); }
void Control::Show(bool show) {
    if (*this)
        BuildBackend().Show(*window_, id_, show);
}

std::string Control::Text() const {
    if (!window_)
        return {};
    const ControlKind c = BuildBackend().KindOf(*window_, id_);
    if (c == ControlKind::None)
        return {};
    if (c == ControlKind::DropDownList || c == ControlKind::ListBox) {
        const int selected = Selection();
        return selected >= 0 ? ItemText(selected) : std::string();
    }
    return BuildBackend().Text(*window_, id_);
}
void Control::SetText(const std::string& text) {
    if (!window_)
        return;
    const ControlKind c = BuildBackend().KindOf(*window_, id_);
    if (c == ControlKind::None || c == ControlKind::DropDownList || c == ControlKind::ListBox)
        return; // no edit field to hold the text
    BuildBackend().SetText(*window_, id_, text);
}
std::string Control::ClassName() const { return *this ? BuildBackend().ClassName(*window_, id_) : std::string(); }

void Control::SetLimitText(int limit) {
    if (*this)
        BuildBackend().SetLimitText(*window_, id_, limit > 0 ? limit : 0);
}
int Control::LimitText() const { return *this ? BuildBackend().LimitText(*window_, id_) : 0; }

int Control::ItemCount() const {
    if (!window_)
        return 0;
    const ControlKind c = BuildBackend().KindOf(*window_, id_);
    return HasItems(c) || c == ControlKind::ListView ? BuildBackend().ItemCount(*window_, id_) : 0;
}
std::string Control::ItemText(int index) const {
    if (index < 0 || index >= ItemCount())
        return {};
    return BuildBackend().ItemText(*window_, id_, index);
}
int Control::AddItem(const std::string& text) { return InsertItem(-1, text); }
int Control::InsertItem(int index, const std::string& text) {
    if (!window_)
        return -1;
    const ControlKind c = BuildBackend().KindOf(*window_, id_);
    const int count = ItemCount();
    if (c == ControlKind::ListView) // a row out of range is appended
        return BuildBackend().InsertItem(*window_, id_, index < 0 || index > count ? count : index, text);
    if (!HasItems(c))
        return -1;
    if (index == -1)
        index = count;
    if (index < 0 || index > count)
        return -1;
    return BuildBackend().InsertItem(*window_, id_, index, text);
}
void Control::DeleteItem(int index) {
    if (index >= 0 && index < ItemCount())
        BuildBackend().DeleteItem(*window_, id_, index);
}
void Control::ResetContent() {
    if (!window_)
        return;
    const ControlKind c = BuildBackend().KindOf(*window_, id_);
    if (c == ControlKind::None)
        return;
    BuildBackend().ResetContent(*window_, id_);
    if (c == ControlKind::ComboBox)
        BuildBackend().SetText(*window_, id_, "");
}
int Control::Selection() const {
    if (!window_ || !HasItems(BuildBackend().KindOf(*window_, id_)))
        return -1;
    return BuildBackend().Selection(*window_, id_);
}
void Control::SetSelection(int index) {
    if (!window_)
        return;
    const ControlKind c = BuildBackend().KindOf(*window_, id_);
    if (!HasItems(c))
        return;
    index = rules::SelectionIndex(index, ItemCount());
    BuildBackend().SetSelection(*window_, id_, index);
    if (c == ControlKind::ComboBox && index < 0) // its edit field shows what is selected: nothing
        BuildBackend().SetText(*window_, id_, "");
}
int Control::SelectString(const std::string& prefix) {
    if (!window_ || !HasItems(BuildBackend().KindOf(*window_, id_)))
        return -1;
    const int found = rules::FindByPrefix(ItemCount(), [this](int i) { return ItemText(i); }, prefix);
    if (found >= 0)
        SetSelection(found);
    return found;
}

int Control::Check() const {
    if (!window_ || !IsButton(BuildBackend().KindOf(*window_, id_)))
        return 0;
    return BuildBackend().Check(*window_, id_);
}
void Control::SetCheck(int state) {
    if (!window_ || !IsButton(BuildBackend().KindOf(*window_, id_)))
        return;
    const std::uint32_t style = BuildBackend().Style(*window_, id_);
    if (rules::HoldsCheck(style))
        BuildBackend().SetCheck(*window_, id_, rules::CheckState(style, state));
}

void Control::Focus() {
    if (*this)
        BuildBackend().Focus(*window_, id_);
}
bool Control::HasFocus() const { return *this && BuildBackend().HasFocus(*window_, id_); }

int Window::RadioIndex(int firstId) const {
    const auto group = rules::RadioGroup(BuildBackend(), *this, firstId);
    for (std::size_t i = 0; i < group.size(); ++i)
        if (BuildBackend().Check(*this, group[i]) == 1)
            return static_cast<int>(i);
    return -1;
}

void Window::SetRadioIndex(int firstId, int index) {
    const auto group = rules::RadioGroup(BuildBackend(), *this, firstId);
    for (std::size_t i = 0; i < group.size(); ++i)
        BuildBackend().SetCheck(*this, group[i], static_cast<int>(i) == index ? 1 : 0);
}

} // namespace lumek::dialog
