// Numbers written into texts. Each function reproduces one printf conversion exactly, built on
// std::to_chars, so that every build writes the same characters whatever its C library does.
// Non-finite values are written "inf", "-inf", "nan" and "-nan" on every build.
#pragma once

#include <cstdint>
#include <string>

namespace lumek {

// "%ld" / "%d"
void AppendInteger(std::string& out, std::int64_t value);
// "%u"
void AppendUnsigned(std::string& out, std::uint32_t value);
// "%.<precision>g"; the exponent has at least exponentDigits digits (2 as in C99 printf,
// 3 as in the project text's "1e-005").
void AppendGeneral(std::string& out, double value, int precision, int exponentDigits = 2);
// "%.<precision>e"; the exponent has at least exponentDigits digits.
void AppendExponent(std::string& out, double value, int precision, int exponentDigits = 2);

std::string FormatInteger(std::int64_t value);
std::string FormatUnsigned(std::uint32_t value);
std::string FormatGeneral(double value, int precision, int exponentDigits = 2);
std::string FormatExponent(double value, int precision, int exponentDigits = 2);

} // namespace lumek
