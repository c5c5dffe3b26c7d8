/*
 * Turns integers and reals into text with std::to_chars, which ignores the locale. The Append
 * functions add to the caller's string, and the Format functions run them on an empty one. Both
 * real conversions share one path: non-finite values are written as words and end there, the rest
 * are formatted into a buffer and then copied out with the exponent padded.
 */
#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace lumek {
namespace {

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        // A NaN compares false with everything, so only the sign bit can tell its sign.
        out += std::signbit(value) ? "-nan" : "nan";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return true;
    }
    return false;
}

// to_chars writes at least two exponent digits; widen the exponent to the wanted minimum.
void AppendWithExponentDigits(std::string& out, const char* first, const char* last, int exponentDigits) {
    const char* e = static_cast<const char*>(std::memchr(first, 'e', static_cast<std::size_t>(last - first)));
    // The general form often has no exponent, and the text then needs no padding.
    if (e == nullptr) {
        out.append(first, last);
        return;
    }
    out.append(first, e + 2); // mantissa, 'e' and the exponent's sign
    // With three digits wanted, "1e-05" has two here, so one zero goes between "1e-" and "05" to
    // give "1e-005".
    const long digits = last - (e + 2);
    for (long i = digits; i < exponentDigits; ++i)
        out += '0';
    out.append(e + 2, last);
}

void AppendFormatted(std::string& out, double value, std::chars_format format, int precision,
                     int exponentDigits) {
    if (AppendNonFinite(out, value))
        return;
    // The longest form is a sign, a digit, the point, precision digits, 'e', a sign and three
    // exponent digits; a long precision gets a buffer of its own.
    char buffer[400];
    std::string large;
    char* first = buffer;
    char* last = buffer + sizeof buffer;
    // Precisions up to 384 fit the fixed buffer. Testing for a positive value first keeps a
    // negative precision from becoming a huge size in the cast.
    if (precision > 0 && static_cast<std::size_t>(precision) + 16 > sizeof buffer) {
        large.resize(static_cast<std::size_t>(precision) + 16);
        first = large.data();
        last = first + large.size();
    }
    const auto result = std::to_chars(first, last, value, format, precision);
    AppendWithExponentDigits(out, first, result.ptr, exponentDigits);
}

} // namespace

void AppendInteger(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters; to_chars adds no terminator,
    // so the end comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendUnsigned(std::string& out, std::uint32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendGeneral(std::string& out, double value, int precision, int exponentDigits) {
    // printf's general conversion counts significant digits and takes a precision of 0 as 1.
    AppendFormatted(out, value, std::chars_format::general, precision == 0 ? 1 : precision, exponentDigits);
}

void AppendExponent(std::string& out, double value, int precision, int exponentDigits) {
    AppendFormatted(out, value, std::chars_format::scientific, precision, exponentDigits);
}

std::string FormatInteger(std::int64_t value) {
    std::string text;
    AppendInteger(text, value);
    return text;
}

std::string FormatUnsigned(std::uint32_t value) {
    std::string text;
    AppendUnsigned(text, value);
    return text;
}

std::string FormatGeneral(double value, int precision, int exponentDigits) {
    std::string text;
    AppendGeneral(text, value, precision, exponentDigits);
    return text;
}

std::string FormatExponent(double value, int precision, int exponentDigits) {
    std::string text;
    AppendExponent(text, value, precision, exponentDigits);
    return text;
}

} // namespace lumek
