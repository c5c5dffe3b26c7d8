/*
 * Reads a number from the front of a character range and reports its value, how many characters it
 * took and whether there was one. The scanners share one pattern: a local pointer moves past white
 * space and sign, then over the number, and consumed is its distance from first. Each failure
 * returns the untouched default result, so consumed is 0 even when white space or a sign had been
 * passed. ScanReal only finds where mantissa and exponent end and leaves the conversion to
 * NearestDouble; infinities and NaNs have a scanner of their own.
 */
#include "platform/NumberScan.h"

#include <cmath>
#include <limits>

#include "platform/NearestDouble.h"

namespace lumek {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipSpace(const char* p, const char* last) {
    while (p < last && IsSpace(*p))
        ++p;
    return p;
}

// Whether [p, last) begins with word.
bool StartsWith(const char* p, const char* last, const char* word) {
    for (; *word != '\0'; ++p, ++word)
        if (p == last || *p != *word)
            return false;
    return true;
}

// After "1.#": the runtime's name of the value, then its zeros and an optional exponent; null when
// the text is none of them.
const char* ScanRuntimeNonFinite(const char* p, const char* last, bool& infinite) {
    // No entry is the beginning of another, so at most one matches; only INF must stay first,
    // because infinite is decided by comparing with Names[0].
    static constexpr const char* Names[] = {"INF", "IND", "QNAN", "SNAN"};
    const char* name = nullptr;
    for (const char* candidate : Names)
        if (StartsWith(p, last, candidate))
            name = candidate;
    if (name == nullptr)
        return nullptr;
    infinite = name == Names[0];
    for (; *name != '\0'; ++name)
        ++p;
    while (p < last && *p == '0')
        ++p;
    // The exponent is tried with q and taken only once a digit is seen: "1.#INF00e+000" is
    // consumed whole, "1.#INFe+" only up to the e.
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-'))
            ++q;
        if (q < last && IsDigit(*q)) {
            while (q < last && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    return p;
}

} // namespace

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

Scanned<std::int32_t> ScanInteger(const char* first, const char* last) {
    Scanned<std::int32_t> result;
    const char* p = SkipSpace(first, last);
    bool negative = false;
    if (p < last && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* digits = p;
    std::int64_t magnitude = 0;
    constexpr std::int64_t limit = std::int64_t{1} << 32;
    while (p < last && IsDigit(*p)) {
        // Below 2^32 one more digit cannot overflow 64 bits, and from there on the value is out of
        // range with either sign, so further digits are only consumed: "99999999999" stops growing
        // at 9999999999, gives 2147483647 and consumes 11 characters.
        if (magnitude < limit)
            magnitude = magnitude * 10 + (*p - '0');
        ++p;
    }
    if (p == digits)
        return result;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        result.value = std::numeric_limits<std::int32_t>::max();
    else if (value < std::numeric_limits<std::int32_t>::min())
        result.value = std::numeric_limits<std::int32_t>::min();
    else
        result.value = static_cast<std::int32_t>(value);
    result.consumed = static_cast<std::size_t>(p - first);
    result.ok = true;
    return result;
}

Scanned<double> ScanReal(const char* first, const char* last) {
    Scanned<double> result;
    const char* p = SkipSpace(first, last);
    bool negative = false;
    if (p < last && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* number = p;
    std::size_t mantissaDigits = 0;
    for (; p < last && IsDigit(*p); ++p)
        ++mantissaDigits;
    // The point needs digits on one side only: "5." and ".5" are read, while "." alone leaves
    // mantissaDigits at 0 and fails.
    if (p < last && *p == '.')
        for (++p; p < last && IsDigit(*p); ++p)
            ++mantissaDigits;
    if (mantissaDigits == 0)
        return result;
    const char* mantissaEnd = p;
    // Beyond this an exponent only says "infinity" or "0", which it says as well.
    constexpr std::int64_t exponentLimit = std::int64_t{1} << 40;
    std::int64_t exponent = 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        // "2e+" has no exponent digit, so p stays on the e and only the "2" is consumed.
        const char* q = p + 1;
        bool exponentNegative = false;
        if (q < last && (*q == '+' || *q == '-')) {
            exponentNegative = *q == '-';
            ++q;
        }
        if (q < last && IsDigit(*q)) {
            for (; q < last && IsDigit(*q); ++q)
                if (exponent < exponentLimit)
                    exponent = exponent * 10 + (*q - '0');
            exponent = exponentNegative ? -exponent : exponent;
            p = q;
        }
    }
    const double value = NearestDouble(number, mantissaEnd, exponent);
    // The digits were handed over without their sign; negating the result keeps the sign even for
    // zero, as -0.0.
    result.value = negative ? -value : value;
    result.consumed = static_cast<std::size_t>(p - first);
    result.ok = true;
    return result;
}

Scanned<double> ScanNonFiniteReal(const char* first, const char* last) {
    Scanned<double> result;
    const char* p = SkipSpace(first, last);
    // Only a minus is taken; "+inf" matches no spelling and fails.
    const bool negative = p < last && *p == '-';
    if (negative)
        ++p;
    bool infinite = false;
    if (StartsWith(p, last, "inf") || StartsWith(p, last, "nan")) {
        infinite = *p == 'i';
        p += 3;
    } else if (StartsWith(p, last, "1.#")) {
        p = ScanRuntimeNonFinite(p + 3, last, infinite);
        if (p == nullptr)
            return result;
    } else {
        return result;
    }
    const double value =
        infinite ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    result.value = negative ? -value : value;
    result.consumed = static_cast<std::size_t>(p - first);
    result.ok = true;
    return result;
}

} // namespace lumek
