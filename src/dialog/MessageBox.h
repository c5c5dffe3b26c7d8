// Message boxes: modal dialogs of their own with a text, a caption and one to three buttons.
#pragma once

#include <string>

namespace lumek::dialog {

// Buttons (low four bits) and icon of a message box, with the platform's values.
inline constexpr unsigned MessageBoxOk = 0x0;
inline constexpr unsigned MessageBoxOkCancel = 0x1;
inline constexpr unsigned MessageBoxYesNoCancel = 0x3;
inline constexpr unsigned MessageBoxYesNo = 0x4;
inline constexpr unsigned MessageBoxIconError = 0x10;
inline constexpr unsigned MessageBoxIconQuestion = 0x20;
inline constexpr unsigned MessageBoxIconWarning = 0x30;
inline constexpr unsigned MessageBoxIconInformation = 0x40;

// The caption of a message box given none.
inline constexpr const char* DefaultMessageBoxCaption = "LUMEK";

// Shows the box modally; IdOk, IdCancel, IdYes or IdNo (Escape and the close box: IdCancel, or
// IdOk for a box with the single OK button).
int ShowMessageBox(const std::string& text, const std::string& caption = {}, unsigned type = MessageBoxOk);

} // namespace lumek::dialog
