// Numbers read from texts the way standard formatted input reads "%ld" and "%lf": leading white
// space of any kind is skipped, then an optional sign and the number; reading stops at the first
// character that cannot belong to it. No locale is consulted. The functions never read outside
// [first, last) and never throw.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumek {

template <typename T> struct Scanned {
    T value{};
    // Characters consumed from first, the skipped white space included; 0 when ok is false.
    std::size_t consumed = 0;
    bool ok = false;
};

// Blank, tab, line feed, vertical tab, form feed, carriage return.
bool IsSpace(char c);

// A decimal integer with an optional sign; a value outside the 32-bit range saturates, as the
// 32-bit strtol does.
Scanned<std::int32_t> ScanInteger(const char* first, const char* last);

// A decimal real: optional sign, digits with an optional decimal point (at least one digit),
// optional exponent (e or E, optional sign, digits; an incomplete exponent is not consumed).
// No hexadecimal, infinity or NaN forms. A value too large gives an infinity, one too small 0.
Scanned<double> ScanReal(const char* first, const char* last);

// A real that is not finite, after white space of any kind, in one of the spellings that texts
// hold: "inf", "nan", each with an optional "-" (as NumberFormat writes them; reading stops after
// the three letters), and the Windows C runtime's "1.#INF", "1.#IND", "1.#QNAN", "1.#SNAN" with an
// optional "-", the zeros that a precision adds and an optional exponent ("-1.#IND00",
// "1.#INF00e+000"). INF gives an infinity, the others a quiet NaN, each with its sign.
Scanned<double> ScanNonFiniteReal(const char* first, const char* last);

} // namespace lumek
