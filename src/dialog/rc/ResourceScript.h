// A reader for the subset of Windows resource scripts (.rc) that the plug-in's dialog templates
// use: #include and #define (integer values) from headers of ids, #ifdef/#ifndef/#if/#else/
// #endif, DIALOG and DIALOGEX with STYLE, EXSTYLE, CAPTION, FONT, and the control statements
// LTEXT, RTEXT, CTEXT, EDITTEXT, COMBOBOX, LISTBOX, GROUPBOX, PUSHBUTTON, DEFPUSHBUTTON,
// AUTORADIOBUTTON, AUTOCHECKBOX, RADIOBUTTON, CHECKBOX, STATE3, AUTO3STATE and CONTROL. Other
// resources are skipped. The reader is safe on any bytes: it never reads outside its input,
// always ends, and reports what it did not understand in problems.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumek::rc {

struct ControlTemplate {
    std::string statement; // "AUTORADIOBUTTON", "CONTROL", ...
    std::string text;
    int id = 0;
    std::string className; // "Button", "Edit", "Static", "ComboBox", "ListBox", "SysListView32", ...
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0; // dialog units
};

struct DialogTemplate {
    int id = -1;      // numeric id, -1 for a template known by name only
    std::string name; // the identifier the script used, empty for a plain number
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string caption;
    int fontSize = 0;
    std::string fontFace;
    std::vector<ControlTemplate> controls;
};

struct ResourceScript {
    std::vector<DialogTemplate> dialogs;
    std::vector<std::string> problems; // "line N: ..."
};

// Gives the text of an included file by the name the #include line uses; nothing when unknown
// (system headers such as <windows.h> are never asked for).
using IncludeResolver = std::function<std::optional<std::string>(const std::string& name)>;

ResourceScript ParseResourceScript(std::string_view text, const IncludeResolver& resolver = {});

// Window style constants by name (WS_GROUP, BS_AUTORADIOBUTTON, CBS_DROPDOWNLIST, IDOK, ...).
std::optional<std::int64_t> StyleConstant(std::string_view name);

} // namespace lumek::rc
