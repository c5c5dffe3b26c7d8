// The kinds of control that the framework, its backends and the drivers that play the user tell
// apart; rules::KindOfControl (dialog/ControlRules.h) gives a control's kind from its window class
// and style. The values cross the driver boundary (DialogView::KindOf in
// dialog/driver/DialogDriver.h): a kind is only ever appended.
#pragma once

namespace lumek::dialog {

enum class ControlKind : int {
    Label = 0, // the class Static
    GroupBox,
    PushButton, // every button that holds no check state
    RadioButton,
    CheckBox, // two or three states
    Edit,
    ComboBox,     // with an edit field
    DropDownList, // a combo box without edit field
    ListBox,
    ListView,
    Other,
    // No such control: what a backend answers for a window that is not open or an id it lacks.
    // A view answers Other, as it did before there was None.
    None,
};

inline bool IsButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::RadioButton || kind == ControlKind::CheckBox ||
           kind == ControlKind::GroupBox;
}
inline bool IsCombo(ControlKind kind) { return kind == ControlKind::ComboBox || kind == ControlKind::DropDownList; }
inline bool HasItems(ControlKind kind) { return IsCombo(kind) || kind == ControlKind::ListBox; }

} // namespace lumek::dialog
