// Rules of the framework's controls that hold on every backend, written once: the framework's
// Control applies them, and the backends and the programs that work their windows use the same
// ones where they play the platform (a click on a radio button, a control found by its text).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/ControlKind.h"

namespace lumek::dialog {
class Backend;
class Window;
} // namespace lumek::dialog

namespace lumek::dialog::rules {

inline constexpr std::uint32_t StyleGroup = 0x00020000u; // WS_GROUP

// The selection an index gives in a list of count items: none (-1) when out of range.
inline int SelectionIndex(int index, int count) { return index >= 0 && index < count ? index : -1; }

// True when text begins with prefix, ignoring the case of ASCII letters; every text begins with
// the empty prefix.
bool BeginsIgnoringCase(std::string_view text, std::string_view prefix);
// The first of count items (texts from itemText) that begins with prefix, ignoring case; -1 when
// none. So an empty prefix finds the first item of a list that has any.
int FindByPrefix(int count, const std::function<std::string(int)>& itemText, const std::string& prefix);

// A button text as the user reads it: each '&' marks the next character as the mnemonic and is
// not shown ("&&" shows one '&'); a last '&' stays.
std::string WithoutMnemonics(const std::string& text);

// Button styles (the low four bits): which buttons hold a check state, and the state that a
// request for state gives (0 unchecked, 1 checked, 2 indeterminate for three-state buttons).
bool HoldsCheck(std::uint32_t buttonStyle);
bool IsRadioStyle(std::uint32_t buttonStyle);
int CheckState(std::uint32_t buttonStyle, int state);

// The kind of a control of the window class className ("Static", "Button", ..., "SysListView32",
// compared ignoring case as the platform compares class names) with the style bits style; Other
// for a class of none of these kinds. Allocates nothing, so that a window procedure may ask it
// outside the handlers' barrier.
ControlKind KindOfControl(std::string_view className, std::uint32_t style);

// The radio group that begins with the control firstId: the ids of the radio buttons from it, in
// template order, up to the next control with WS_GROUP. Empty when there is no such control.
std::vector<int> RadioGroup(const Backend& backend, const Window& window, int firstId);
// The radio group that the control id belongs to: the one that begins at the WS_GROUP control at
// or before it (or at the first control).
std::vector<int> RadioGroupOf(const Backend& backend, const Window& window, int id);

} // namespace lumek::dialog::rules
