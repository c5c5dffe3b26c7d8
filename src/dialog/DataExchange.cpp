#include "dialog/DataExchange.h"

#include "dialog/FieldText.h"
#include "dialog/MessageBox.h"
#include "dialog/Window.h"

namespace lumek::dialog {

void DataExchange::Fail(int id, const std::string& text) {
    window_.MessageBox(text, {}, MessageBoxOk | MessageBoxIconWarning);
    window_.GetControl(id).Focus();
    throw Refused{id};
}

namespace {

// An edit field of a number: load writes the value's text, save reads the text back into the
// value or refuses it with its message.
template <typename Number>
void ExchangeNumber(DataExchange& exchange, int id, Number& value, std::string (*fieldText)(Number),
                    bool (*parseField)(const std::string&, Number&), const char* refused) {
    Control control = exchange.GetWindow().GetControl(id);
    if (!control)
        return;
    if (!exchange.IsSaving()) {
        control.SetText(fieldText(value));
        return;
    }
    if (!parseField(control.Text(), value))
        exchange.Fail(id, refused);
}

} // namespace

void DataExchange::Real(int id, double& value) {
    ExchangeNumber(*this, id, value, RealFieldText, ParseRealField, NumberRefused);
}

void DataExchange::Integer(int id, std::int32_t& value) {
    ExchangeNumber(*this, id, value, IntegerFieldText, ParseIntegerField, IntegerRefused);
}

void DataExchange::Unsigned(int id, std::uint32_t& value) {
    ExchangeNumber(*this, id, value, UnsignedFieldText, ParseUnsignedField, PositiveIntegerRefused);
}

void DataExchange::Text(int id, std::string& value, int maxLength) {
    Control control = window_.GetControl(id);
    if (!control)
        return;
    if (!saving_) {
        control.SetText(value);
        if (maxLength > 0)
            control.SetLimitText(maxLength);
        return;
    }
    std::string text = control.Text();
    if (maxLength > 0 && text.size() > static_cast<std::size_t>(maxLength))
        Fail(id, TooLongRefused(maxLength));
    value = std::move(text);
}

void DataExchange::Check(int id, std::int32_t& value) {
    Control control = window_.GetControl(id);
    if (!control)
        return;
    if (!saving_) {
        if (value < 0 || value > 2)
            value = 0;
        control.SetCheck(value);
        return;
    }
    value = control.Check();
}

void DataExchange::ListIndex(int id, std::int32_t& value) {
    Control control = window_.GetControl(id);
    if (!control)
        return;
    if (!saving_)
        control.SetSelection(value);
    else
        value = control.Selection();
}

void DataExchange::ListText(int id, std::string& value) {
    Control control = window_.GetControl(id);
    if (!control)
        return;
    if (saving_) {
        value = control.Text();
        return;
    }
    if (control.SelectString(value) >= 0)
        return;
    control.SetText(value);
    // A list without edit field cannot show the text: it then selects nothing.
    if (control.Text() != value)
        control.SetSelection(-1);
}

void DataExchange::Radio(int firstId, std::int32_t& value) {
    if (!window_.HasControl(firstId))
        return;
    if (!saving_)
        window_.SetRadioIndex(firstId, value);
    else
        value = window_.RadioIndex(firstId);
}

void DataExchange::BindControl(int id, Control& control) { control = window_.GetControl(id); }

} // namespace lumek::dialog
