// What the headless backend offers beyond the dialog framework: its templates, its geometry and
// the driver it asks for the user's actions.
#pragma once

#include <string>
#include <vector>

#include "dialog/driver/DialogDriver.h"
#include "dialog/rc/ResourceScript.h"

namespace lumek::headless {

// The template of that id from the embedded resource scripts (and those added below); null when
// there is none.
const rc::DialogTemplate* FindDialogTemplate(int id);
// Adds a resource script (tests use this for templates of their own); templates it defines take
// precedence over earlier ones of the same id. Includes are looked up among the embedded files.
void AddResourceScript(const std::string& name, const std::string& text);
// Problems the reader reported for the embedded and added scripts.
std::vector<std::string> ResourceProblems();
// Names of the embedded files ("ui/Dialogs.rc", "ui/DialogIds.h", ...).
std::vector<std::string> EmbeddedFileNames();

// The driver used in this process in place of the one installed through the callback library
// (tests); null restores that one. Without either, every dialog is answered with its default
// button and each such answer is added to DefaultAnswers().
void SetDriver(dialog::DialogDriver* driver);
dialog::DialogDriver* CurrentDriver();
std::vector<std::string>& DefaultAnswers();

// Geometry in pixels: dialog units are converted with a base unit of 6 x 13 pixels
// (x * 6 / 4, y * 13 / 8); a list view has a 2-pixel border, a header of HeaderHeight and rows
// of RowHeight.
inline constexpr int ListHeaderHeight = 17;
inline constexpr int ListRowHeight = 14;
inline constexpr int ListBorder = 2;

} // namespace lumek::headless
