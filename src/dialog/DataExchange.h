// Data exchange between a window's members and its controls, one function per field kind.
// Load (IsSaving() false) moves a member into its control; save moves the control's content into
// the member. A refused text shows its message in a message box, puts the focus into the control
// and stops the exchange: the function throws DataExchange::Refused, which Window::UpdateData
// catches (DoDataExchange lets it pass). A field whose control does not exist is skipped.
#pragma once

#include <cstdint>
#include <string>

#include "dialog/Control.h"

namespace lumek::dialog {

class Window;

class DataExchange {
public:
    struct Refused {
        int controlId = 0;
    };

    DataExchange(Window& window, bool saving) : window_(window), saving_(saving) {}
    bool IsSaving() const { return saving_; }
    Window& GetWindow() const { return window_; }

    // Edit, "%.15g"; a decimal real, "Please enter a number.".
    void Real(int id, double& value);
    // Edit, "%ld"; a decimal integer, "Please enter an integer.".
    void Integer(int id, std::int32_t& value);
    // Edit, "%u"; a decimal integer without minus sign, "Please enter a positive integer.".
    void Unsigned(int id, std::uint32_t& value);
    // Edit; load also limits typing to maxLength characters (0: no limit); save refuses a longer
    // text with "Please enter no more than <maxLength> characters.".
    void Text(int id, std::string& value, int maxLength = 0);
    // Check box: 1 checked, 0 not; load first replaces a value below 0 or above 2 by 0 (in the
    // member too).
    void Check(int id, std::int32_t& value);
    // Drop-down list or list box: load selects the item with that index (none when out of range),
    // save stores the selected index or -1.
    void ListIndex(int id, std::int32_t& value);
    // Combo box or list box: load selects the first item whose text begins with value ignoring
    // case, else puts value into the edit field (a drop-down list then selects nothing); save
    // stores the text the control shows.
    void ListText(int id, std::string& value);
    // Radio group beginning with firstId (see Window::RadioIndex): index of the checked button.
    void Radio(int firstId, std::int32_t& value);
    // Binds the control to a member handle, in both directions; moves no value.
    void BindControl(int id, Control& control);

    // Shows text in a message box, puts the focus into the control and throws Refused.
    [[noreturn]] void Fail(int id, const std::string& text);

private:
    Window& window_;
    bool saving_;
};

} // namespace lumek::dialog
