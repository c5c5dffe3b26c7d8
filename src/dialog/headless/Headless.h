// What the headless backend offers beyond the dialog framework: its templates, its geometry and
// the driver it asks for the user's actions.
#pragma once

#include <string>
#include <vector>

#include "dialog/driver/DialogDriver.h"
#include "dialog/rc/ResourceScript.h"

namespace lumek::headless {

// The template of that id from the embedded resource scripts; null when there is none.
const rc::DialogTemplate* FindDialogTemplate(int id);

// Without a driver installed through the callback library, every dialog is answered with its
// default button and each such answer is added to DefaultAnswers().
std::vector<std::string>& DefaultAnswers();

// Geometry in pixels: dialog units are converted with a base unit of 6 x 13 pixels
// (x * 6 / 4, y * 13 / 8); a list view has a 2-pixel border, a header of HeaderHeight and rows
// of RowHeight.
inline constexpr int ListHeaderHeight = 17;
inline constexpr int ListRowHeight = 14;
inline constexpr int ListBorder = 2;

} // namespace lumek::headless
