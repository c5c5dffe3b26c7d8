/*
 * Decides what a control is and how it behaves from its class name, style bits and place in the
 * template, keeping no state of its own. KindOfControl sorts controls by class and then by the
 * style's type bits, using the same button tests that govern check states. The radio group
 * functions read the controls in template order through the backend and share one forward walk,
 * differing only in where it starts. Text matching folds case for ASCII letters only.
 */
#include "dialog/ControlRules.h"

#include "dialog/Backend.h"

namespace lumek::dialog::rules {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Returns the first match in template order, so with duplicate ids the later controls are not
// found.
int IndexOf(const Backend& backend, const Window& window, int id) {
    const int count = backend.ControlCount(window);
    for (int i = 0; i < count; ++i)
        if (backend.ControlIdAt(window, i) == id)
            return i;
    return -1;
}

std::vector<int> RadioGroupFrom(const Backend& backend, const Window& window, int start) {
    std::vector<int> group;
    if (start < 0)
        return group;
    const int count = backend.ControlCount(window);
    for (int i = start; i < count; ++i) {
        const std::uint32_t style = backend.StyleAt(window, i);
        // The group flag on the start control opens this group, while on a later control it opens
        // the next one. Controls of other kinds in between are skipped without ending the walk.
        if (i != start && (style & StyleGroup))
            break;
        if (backend.KindAt(window, i) == ControlKind::RadioButton)
            group.push_back(backend.ControlIdAt(window, i));
    }
    return group;
}

} // namespace

bool BeginsIgnoringCase(std::string_view text, std::string_view prefix) {
    // Keeps text[i] below within bounds, as the loop runs over the prefix's length.
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i]))
            return false;
    return true;
}

int FindByPrefix(int count, const std::function<std::string(int)>& itemText, const std::string& prefix) {
    for (int i = 0; i < count; ++i)
        if (BeginsIgnoringCase(itemText(i), prefix))
            return i;
    return -1;
}

std::string WithoutMnemonics(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the marker and copies the character after it: "&Save" gives "Save" and "A&&B"
        // gives "A&B". A final '&' has nothing to mark and is kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

bool HoldsCheck(std::uint32_t buttonStyle) {
    // The low four bits hold the button's type; the other style flags must not affect the choice.
    switch (buttonStyle & 0xF) {
    case 0x2: // BS_CHECKBOX
    case 0x3: // BS_AUTOCHECKBOX
    case 0x4: // BS_RADIOBUTTON
    case 0x5: // BS_3STATE
    case 0x6: // BS_AUTO3STATE
    case 0x9: // BS_AUTORADIOBUTTON
        return true;
    default: return false;
    }
}

bool IsRadioStyle(std::uint32_t buttonStyle) { return (buttonStyle & 0xF) == 0x4 || (buttonStyle & 0xF) == 0x9; }

int CheckState(std::uint32_t buttonStyle, int state) {
    const bool threeState = (buttonStyle & 0xF) == 0x5 || (buttonStyle & 0xF) == 0x6;
    if (state <= 0)
        return 0;
    // A state of 5 becomes 2 on a three-state button and 1 on any other.
    return state >= 2 && threeState ? 2 : 1;
}

ControlKind KindOfControl(std::string_view className, std::uint32_t style) {
    auto is = [className](std::string_view known) {
        // Equal lengths turn the prefix test into a whole-name comparison, so "EditBox" is not
        // taken for "Edit".
        return className.size() == known.size() && BeginsIgnoringCase(className, known);
    };
    if (is("Static"))
        return ControlKind::Label;
    if (is("Edit"))
        return ControlKind::Edit;
    if (is("Button")) {
        // Must come before HoldsCheck, which is also true for radio styles and would make them
        // check boxes.
        if (IsRadioStyle(style))
            return ControlKind::RadioButton;
        if (HoldsCheck(style))
            return ControlKind::CheckBox;
        return (style & 0xF) == 0x7 ? ControlKind::GroupBox : ControlKind::PushButton; // BS_GROUPBOX
    }
    // Both low bits must be set; testing for either one would also catch the combo box types with
    // an edit field.
    if (is("ComboBox"))
        return (style & 0x3) == 0x3 ? ControlKind::DropDownList : ControlKind::ComboBox; // CBS_DROPDOWNLIST
    if (is("ListBox"))
        return ControlKind::ListBox;
    if (is("SysListView32"))
        return ControlKind::ListView;
    return ControlKind::Other;
}

std::vector<int> RadioGroup(const Backend& backend, const Window& window, int firstId) {
    // The walk starts at firstId even if it lacks the group flag, so radio buttons before it are
    // left out. An unknown id gives -1 and an empty group.
    return RadioGroupFrom(backend, window, IndexOf(backend, window, firstId));
}

std::vector<int> RadioGroupOf(const Backend& backend, const Window& window, int id) {
    int start = IndexOf(backend, window, id);
    if (start < 0)
        return {};
    // Any member's id will do: this steps back to the control carrying the group flag, or to the
    // template's first control if none does.
    while (start > 0 && !(backend.StyleAt(window, start) & StyleGroup))
        --start;
    return RadioGroupFrom(backend, window, start);
}

} // namespace lumek::dialog::rules
