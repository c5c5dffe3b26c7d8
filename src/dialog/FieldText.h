// The texts of the edit-field kinds of the data exchange: how a value is written into its control
// and which texts are accepted back. A refused text leaves the value untouched.
#pragma once

#include <cstdint>
#include <string>

namespace lumek::dialog {

inline constexpr const char* NumberRefused = "Please enter a number.";
inline constexpr const char* IntegerRefused = "Please enter an integer.";
inline constexpr const char* PositiveIntegerRefused = "Please enter a positive integer.";
// "Please enter no more than <limit> characters."
std::string TooLongRefused(int limit);

std::string RealFieldText(double value);          // "%.15g"
std::string IntegerFieldText(std::int32_t value); // "%ld"
std::string UnsignedFieldText(std::uint32_t value); // "%u"

// Blanks and tabs may stand before and after the number and nothing else may follow it; a text
// whose value is zero must begin with the digit 0 (so an empty text is refused).
bool ParseRealField(const std::string& text, double& value);
bool ParseIntegerField(const std::string& text, std::int32_t& value);
// As ParseIntegerField, but a minus sign is refused.
bool ParseUnsignedField(const std::string& text, std::uint32_t& value);

} // namespace lumek::dialog
