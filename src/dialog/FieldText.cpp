#include "dialog/FieldText.h"

#include <cmath>

#include "platform/NumberFormat.h"
#include "platform/NumberScan.h"

namespace lumek::dialog {
namespace {

const char* SkipBlanks(const char* p, const char* last) {
    while (p < last && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// After the number only blanks and tabs may follow.
bool OnlyBlanksFollow(const char* p, const char* last) { return SkipBlanks(p, last) == last; }

// The scanners skip white space of every kind; before the number only blanks and tabs may stand.
bool OtherSpaceBefore(const char* p, const char* last) { return p < last && IsSpace(*p); }

} // namespace

std::string TooLongRefused(int limit) {
    return "Please enter no more than " + FormatInteger(limit) + " characters.";
}

std::string RealFieldText(double value) { return FormatGeneral(value, 15); }
std::string IntegerFieldText(std::int32_t value) { return FormatInteger(value); }
std::string UnsignedFieldText(std::uint32_t value) { return FormatUnsigned(value); }

bool ParseRealField(const std::string& text, double& value) {
    const char* last = text.data() + text.size();
    const char* p = SkipBlanks(text.data(), last);
    if (OtherSpaceBefore(p, last))
        return false;
    const char first = p < last ? *p : '\0';
    const auto scanned = ScanReal(p, last);
    const double parsed = scanned.ok ? scanned.value : 0.0;
    if (parsed == 0.0 && first != '0')
        return false;
    if (!std::isfinite(parsed)) // a value too large for the field, which could not show it back
        return false;
    if (!OnlyBlanksFollow(p + scanned.consumed, last))
        return false;
    value = parsed;
    return true;
}

bool ParseIntegerField(const std::string& text, std::int32_t& value) {
    const char* last = text.data() + text.size();
    const char* p = SkipBlanks(text.data(), last);
    if (OtherSpaceBefore(p, last))
        return false;
    const char first = p < last ? *p : '\0';
    const auto scanned = ScanInteger(p, last);
    const std::int32_t parsed = scanned.ok ? scanned.value : 0;
    if (parsed == 0 && first != '0')
        return false;
    if (!OnlyBlanksFollow(p + scanned.consumed, last))
        return false;
    value = parsed;
    return true;
}

bool ParseUnsignedField(const std::string& text, std::uint32_t& value) {
    const char* last = text.data() + text.size();
    const char* p = SkipBlanks(text.data(), last);
    if (OtherSpaceBefore(p, last))
        return false;
    const char first = p < last ? *p : '\0';
    const char* q = p;
    while (q < last && IsSpace(*q))
        ++q;
    if (q < last && *q == '+')
        ++q;
    else if (q < last && *q == '-')
        return false;
    const char* digits = q;
    std::uint64_t parsed = 0;
    while (q < last && *q >= '0' && *q <= '9') {
        parsed = parsed * 10 + static_cast<std::uint64_t>(*q - '0');
        if (parsed > 0xFFFFFFFFu)
            parsed = 0x100000000u; // saturates below, whatever digits follow
        ++q;
    }
    if (q == digits)
        q = p; // nothing converted
    if (parsed > 0xFFFFFFFFu)
        parsed = 0xFFFFFFFFu;
    if (parsed == 0 && first != '0')
        return false;
    if (!OnlyBlanksFollow(q, last))
        return false;
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

} // namespace lumek::dialog
