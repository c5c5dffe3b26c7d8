// The rules of the controls, on the operations of the backend (dialog/Backend.h).
#include "dialog/Backend.h"
#include "dialog/ControlRules.h"
#include "dialog/Window.h"

namespace lumek::dialog {
namespace {

// Not owned: whoever passes a backend to UseBackend keeps it alive until another one, or null,
// takes its place.
Backend* Replacement = nullptr;

} // namespace

// The choice is made afresh on every call, so a replacement also takes effect for Control handles
// that already exist.
Backend& CurrentBackend() { return Replacement ? *Replacement : BuildBackend(); }
void UseBackend(Backend* backend) { Replacement = backend; }

// window_ is tested first because a default-constructed Control has none. KindOf then answers None
// both for a closed window and for an unknown id, so this one test guards the methods that begin
// with *this.
Control::operator bool() const { return window_ && CurrentBackend().KindOf(*window_, id_) != ControlKind::None; }

bool Control::IsEnabled() const { return *this && CurrentBackend().IsEnabled(*window_, id_); }
void Control::Enable(bool enable) {
    if (*this)
        CurrentBackend().Enable(*window_, id_, enable);
}
bool Control::IsShown() const { return *this && CurrentBackend().IsShown(*window_, id_); }
void Control::Show(bool show) {
    if (*this)
        CurrentBackend().Show(*window_, id_, show);
}

std::string Control::Text() const {
    if (!window_)
        return {};
    // The kind is fetched once here instead of testing *this, since it both proves that the
    // control exists and decides where the text comes from.
    const ControlKind c = CurrentBackend().KindOf(*window_, id_);
    if (c == ControlKind::None)
        return {};
    // These kinds have no edit field, so what they show is the selected item; without a selection
    // (-1) the text is empty.
    if (c == ControlKind::DropDownList || c == ControlKind::ListBox) {
        const int selected = Selection();
        return selected >= 0 ? ItemText(selected) : std::string();
    }
    return CurrentBackend().Text(*window_, id_);
}
void Control::SetText(const std::string& text) {
    if (!window_)
        return;
    const ControlKind c = CurrentBackend().KindOf(*window_, id_);
    if (c == ControlKind::None || c == ControlKind::DropDownList || c == ControlKind::ListBox)
        return; // no edit field to hold the text
    CurrentBackend().SetText(*window_, id_, text);
}
std::string Control::ClassName() const { return *this ? CurrentBackend().ClassName(*window_, id_) : std::string(); }

void Control::SetLimitText(int limit) {
    // A negative limit would break the backend's rule of at least 0, so -5 is passed on as 0,
    // which means no limit.
    if (*this)
        CurrentBackend().SetLimitText(*window_, id_, limit > 0 ? limit : 0);
}
int Control::LimitText() const { return *this ? CurrentBackend().LimitText(*window_, id_) : 0; }

int Control::ItemCount() const {
    if (!window_)
        return 0;
    const ControlKind c = CurrentBackend().KindOf(*window_, id_);
    // HasItems leaves list views out, so their rows are admitted by name. The 0 for other kinds
    // makes ItemText and DeleteItem turn down every index there.
    return HasItems(c) || c == ControlKind::ListView ? CurrentBackend().ItemCount(*window_, id_) : 0;
}
std::string Control::ItemText(int index) const {
    // The backend expects indices in range, so the check has to come before the call.
    if (index < 0 || index >= ItemCount())
        return {};
    return CurrentBackend().ItemText(*window_, id_, index);
}
int Control::AddItem(const std::string& text) { return InsertItem(-1, text); }
int Control::InsertItem(int index, const std::string& text) {
    if (!window_)
        return -1;
    const ControlKind c = CurrentBackend().KindOf(*window_, id_);
    const int count = ItemCount();
    // With 3 rows, both -1 and 7 insert at 3. A list box with 3 items appends for -1 but refuses
    // 7.
    if (c == ControlKind::ListView) // a row out of range is appended
        return CurrentBackend().InsertItem(*window_, id_, index < 0 || index > count ? count : index, text);
    if (!HasItems(c))
        return -1;
    if (index == -1)
        index = count;
    // index == count is allowed and appends: with 3 items, 3 is accepted, while 4 and -2 return
    // -1.
    if (index < 0 || index > count)
        return -1;
    return CurrentBackend().InsertItem(*window_, id_, index, text);
}
void Control::DeleteItem(int index) {
    if (index >= 0 && index < ItemCount())
        CurrentBackend().DeleteItem(*window_, id_, index);
}
void Control::ResetContent() {
    if (!window_)
        return;
    const ControlKind c = CurrentBackend().KindOf(*window_, id_);
    if (c == ControlKind::None)
        return;
    CurrentBackend().ResetContent(*window_, id_);
    // A combo box's edit field is separate from its items, so it is emptied explicitly; otherwise
    // it could still show the text of an item that is gone.
    if (c == ControlKind::ComboBox)
        CurrentBackend().SetText(*window_, id_, "");
}
int Control::Selection() const {
    if (!window_ || !HasItems(CurrentBackend().KindOf(*window_, id_)))
        return -1;
    return CurrentBackend().Selection(*window_, id_);
}
void Control::SetSelection(int index) {
    if (!window_)
        return;
    const ControlKind c = CurrentBackend().KindOf(*window_, id_);
    if (!HasItems(c))
        return;
    // The adjusted index replaces the argument because both the backend call and the edit field
    // test below depend on it: an index out of range has become -1 by then.
    index = rules::SelectionIndex(index, ItemCount());
    CurrentBackend().SetSelection(*window_, id_, index);
    if (c == ControlKind::ComboBox && index < 0) // its edit field shows what is selected: nothing
        CurrentBackend().SetText(*window_, id_, "");
}
int Control::SelectString(const std::string& prefix) {
    if (!window_ || !HasItems(CurrentBackend().KindOf(*window_, id_)))
        return -1;
    // Items are read one at a time and the search stops at the first match. An empty prefix
    // matches item 0 if there is one.
    const int found = rules::FindByPrefix(ItemCount(), [this](int i) { return ItemText(i); }, prefix);
    // Going through SetSelection keeps one set of selection rules; without a match the current
    // selection stays.
    if (found >= 0)
        SetSelection(found);
    return found;
}

int Control::Check() const {
    if (!window_ || !IsButton(CurrentBackend().KindOf(*window_, id_)))
        return 0;
    return CurrentBackend().Check(*window_, id_);
}
void Control::SetCheck(int state) {
    if (!window_ || !IsButton(CurrentBackend().KindOf(*window_, id_)))
        return;
    const std::uint32_t style = CurrentBackend().Style(*window_, id_);
    // IsButton also lets push buttons and group boxes through, so the style decides whether a
    // state can be held at all. CheckState then fits the value to the button: 2 on a two-state
    // check box is stored as 1.
    if (rules::HoldsCheck(style))
        CurrentBackend().SetCheck(*window_, id_, rules::CheckState(style, state));
}

void Control::Focus() {
    if (*this)
        CurrentBackend().Focus(*window_, id_);
}
bool Control::HasFocus() const { return *this && CurrentBackend().HasFocus(*window_, id_); }

// The result is a position within the group, not a control id: for radio buttons 101, 102 and 103
// with 102 checked it is 1. An unknown firstId gives an empty group and so -1, the same as a group
// with nothing checked.
int Window::RadioIndex(int firstId) const {
    const auto group = rules::RadioGroup(CurrentBackend(), *this, firstId);
    for (std::size_t i = 0; i < group.size(); ++i)
        if (CurrentBackend().Check(*this, group[i]) == 1)
            return static_cast<int>(i);
    return -1;
}

void Window::SetRadioIndex(int firstId, int index) {
    const auto group = rules::RadioGroup(CurrentBackend(), *this, firstId);
    // Every button of the group is written, so the one checked before is cleared. An index that
    // matches no position, such as -1, leaves the whole group unchecked.
    for (std::size_t i = 0; i < group.size(); ++i)
        CurrentBackend().SetCheck(*this, group[i], static_cast<int>(i) == index ? 1 : 0);
}

} // namespace lumek::dialog
