// The short way for the reals that result files hold nearly always: a sign, a few digits with a
// point, and an exponent after "E", "e", "D" or no letter at all ("1.234567+02"). Such a text
// is read in words of eight characters and converted exactly; anything else is left to the field
// rules (ParseFieldReal), which give the same value for every text this accepts.
#pragma once

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/NearestDouble.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumek::results {

// Characters beyond the end of a text that ReadCommonReal may load (never use): they must be
// addressable, as the padding behind the reader's block is.
constexpr std::size_t CommonRealOverread = 16;

namespace common_real {

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The value of eight digit values (0 to 9) in the bytes of v, the first in the lowest byte:
// joined in pairs, fours and eights.
inline std::uint32_t JoinDigits(std::uint64_t v) {
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
    return static_cast<std::uint32_t>((v * 10000 + (v >> 32)) & 0xFFFFFFFFull);
}

// The value of the n digits (0 to 8) at p, their count known.
inline std::uint32_t Digits(const char* p, int n) {
    if (n == 0)
        return 0;
    if constexpr (std::endian::native == std::endian::little && sizeof(void*) >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        // The n digits moved to the top with zeros above them (the first character is the lowest
        // byte).
        return JoinDigits((word ^ 0x3030303030303030ull) << (64 - 8 * n));
    } else if constexpr (std::endian::native == std::endian::little) {
        // Words of four digits, so that a 32-bit build needs no 64-bit arithmetic.
        auto four = [](const char* q, int m) {
            std::uint32_t word;
            std::memcpy(&word, q, 4);
            std::uint32_t v = (word ^ 0x30303030u) << (32 - 8 * m);
            v = (v * 10 + (v >> 8)) & 0x00FF00FFu;
            return (v * 100 + (v >> 16)) & 0xFFFFu;
        };
        static constexpr std::uint32_t Scales[] = {1, 10, 100, 1000, 10000};
        return n <= 4 ? four(p, n) : four(p, 4) * Scales[n - 4] + four(p + 4, n - 4);
    } else {
        std::uint32_t value = 0;
        for (int i = 0; i < n; ++i)
            value = value * 10 + static_cast<std::uint32_t>(p[i] - '0');
        return value;
    }
}

// How many digits open the eight characters at p, at most limit of them, and their value.
inline int DigitRun(const char* p, std::ptrdiff_t limit, std::uint64_t& value) {
    int n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // The high bit of every character that is not a digit (above 9 or beyond ASCII once a
        // digit has become 0 to 9), in words of the machine's width.
        using Word = std::conditional_t<sizeof(void*) >= 8, std::uint64_t, std::uint32_t>;
        constexpr auto Ones = static_cast<Word>(0x0101010101010101ull);
        for (int at = 0; at < 8; at += static_cast<int>(sizeof(Word))) {
            Word word;
            std::memcpy(&word, p + at, sizeof word);
            const Word x = word ^ (Ones * 0x30);
            const Word others = (((x & (Ones * 0x7F)) + Ones * 0x76) | x) & (Ones * 0x80);
            n = at + (others == 0 ? static_cast<int>(sizeof(Word)) : std::countr_zero(others) / 8);
            if (others != 0)
                break;
        }
    } else {
        while (n < 8 && IsDigit(p[n]))
            ++n;
    }
    if (n > limit)
        n = static_cast<int>(limit);
    value = Digits(p, n);
    return n;
}

// ±m * 10^power for -22 <= power <= 22 as one multiplication and one division, one of them by
// ±1 or 1 (exact either way): entry 2 * (power + 22) + (1 for a negative value).
struct Scales {
    double multiplier[90], divisor[90];
};

constexpr Scales MakeScales() {
    Scales t{};
    for (int power = -22; power <= 22; ++power)
        for (int negative = 0; negative < 2; ++negative) {
            const int at = 2 * (power + 22) + negative;
            const double sign = negative ? -1.0 : 1.0;
            t.multiplier[at] = sign * (power >= 0 ? ExactPowersOfTen[power] : 1.0);
            t.divisor[at] = power < 0 ? ExactPowersOfTen[-power] : 1.0;
        }
    return t;
}

inline constexpr Scales ScaleTable = MakeScales();

} // namespace common_real

// Reads the real that opens [first, last) when it has the common form and its value can be had
// exactly: at most 19 digits worth at most 2^53, and a power of ten of at most 22 either way, so
// that the digits and the power are exact doubles and one multiplication or division rounds
// correctly (the value is then the nearest double, which NearestDouble gives for the same digits
// and exponent). end is where the number stops; the caller decides whether the token ends there.
// False: nothing is said about the text, and it goes the general way.
inline bool ReadCommonReal(const char* first, const char* last, double& value, const char*& end) {
#if FLT_EVAL_METHOD == 0
    using common_real::DigitRun;
    using common_real::IsDigit;
    static constexpr std::uint64_t Scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    const char* p = first;
    const bool negative = p < last && *p == '-';
    p += negative;
    std::uint64_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    for (;;) {
        std::uint64_t run;
        const int n = DigitRun(p, last - p, run);
        count += n;
        if (count > 19)
            return false;
        digits = digits * Scales[n] + run;
        p += n;
        fraction += point ? n : 0;
        if (n == 8)
            continue;
        if (point || p == last || *p != '.')
            break;
        point = true;
        ++p;
    }
    if (count == 0)
        return false;
    int exponent = 0;
    if (p < last) {
        const char c = *p;
        const bool letter = c == 'E' || c == 'e' || c == 'D';
        // Without a letter, a sign just after a digit opens the exponent.
        if (letter || ((c == '+' || c == '-') && IsDigit(p[-1]))) {
            const char* q = p + letter;
            const bool negativeExponent = q < last && *q == '-';
            q += q < last && (*q == '+' || *q == '-');
            const char* exponentDigits = q;
            for (; q < last && IsDigit(*q) && q - exponentDigits < 4; ++q)
                exponent = exponent * 10 + (*q - '0');
            // No digits (the letter is then not part of the number) or more than four.
            if (q == exponentDigits || (q < last && IsDigit(*q)))
                return false;
            exponent = negativeExponent ? -exponent : exponent;
            p = q;
        }
    }
    const int power = exponent - fraction;
    if (digits > (std::uint64_t{1} << 53) || power < -22 || power > 22)
        return false;
    const double mantissa = static_cast<double>(static_cast<std::int64_t>(digits));
    const double magnitude = power < 0 ? mantissa / ExactPowersOfTen[-power] : mantissa * ExactPowersOfTen[power];
    value = negative ? -magnitude : magnitude;
    end = p;
    return true;
#else
    (void)first, (void)last, (void)value, (void)end;
    return false;
#endif
}

// The form of the last real read: a file of fixed columns writes every real alike (a digit, the
// point, some digits, the exponent with or without its letter), so the next ones are checked
// against that form sixteen characters at a time and read at fixed places, by a loop made for
// the form's fraction and exponent lengths. Any other goes to ReadCommonReal, and a token of such
// a form read there becomes the form looked for.
class CommonRealForm {
public:
    // As ReadCommonReal; when the form fits, end is also where the token ends.
    bool Read(const char* first, const char* last, double& value, const char*& end) {
        const char* done = first;
        if (readRow_(*this, done, last, &value, 1) == 1) {
            end = done;
            return true;
        }
        return ReadOther(first, last, value, end);
    }

    // Reads up to count reals of the form in a row from done on, each after blanks (or none) and
    // ending at a blank or at last; done moves to the end of each. The number read: the next
    // token, if any, does not fit the form and is for Read.
    int ReadRow(const char*& done, const char* last, double* values, int count) const {
        return readRow_(*this, done, last, values, count);
    }

private:
    using RowReader = int (*)(const CommonRealForm&, const char*&, const char*, double*, int);

    static int ReadNoRow(const CommonRealForm&, const char*&, const char*, double*, int) { return 0; }

#if defined(__SSE2__) && FLT_EVAL_METHOD == 0
    // The digit before the point and the fraction's, y holding the token's characters less
    // offset_ (the digits' values, 0 at the point). Up to six fraction digits, the first eight
    // characters are joined by sums of products in two steps, pairs and then fours, with weights
    // that leave out the point and what follows the fraction.
    template <int Fraction>
    [[gnu::always_inline]] static double Mantissa(const char* s, __m128i y) {
        if constexpr (Fraction <= 6) {
            // Character c (0 the digit before the point) and its weight in its pair: the digit
            // before the point alone; then (1, 2), (3, 4), (5, 6), (7, 8) as tens and ones as far
            // as the fraction goes; the fours joined by hundreds, or by ten where the second pair
            // of a four holds one digit; and the two fours joined, all in the vector register.
            constexpr auto weight = [](int c) -> short {
                const int digit = c == 0 ? 0 : c - 1; // place among the digits, the point skipped
                if (c == 1 || digit > Fraction)
                    return 0;
                if (c == 0)
                    return 1;
                const bool second = c % 2 == 1;
                return second || digit == Fraction ? 1 : 10;
            };
            constexpr auto pairDigits = [](int pair) { // digits in pair 0 to 3
                int n = 0;
                for (int c = 2 * pair; c < 2 * pair + 2; ++c)
                    n += c != 1 && (c == 0 ? 0 : c - 1) <= Fraction;
                return n;
            };
            constexpr short Tens[] = {1, 10, 100};
            const __m128i pairs = _mm_madd_epi16(
                _mm_unpacklo_epi8(y, _mm_setzero_si128()),
                _mm_setr_epi16(weight(0), weight(1), weight(2), weight(3), weight(4), weight(5), weight(6), weight(7)));
            const __m128i fours = _mm_madd_epi16(_mm_packs_epi32(pairs, pairs),
                                                 _mm_setr_epi16(Tens[pairDigits(1)], 1, Tens[pairDigits(3)], 1, 0, 0, 0, 0));
            constexpr int lowDigits = pairDigits(2) + pairDigits(3);
            constexpr short LowScale = lowDigits == 0 ? 1 : lowDigits == 1 ? 10 : lowDigits == 2 ? 100 : lowDigits == 3 ? 1000 : 10000;
            const __m128i joined =
                _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_setr_epi16(LowScale, 1, 0, 0, 0, 0, 0, 0));
            return _mm_cvtsd_f64(_mm_cvtepi32_pd(joined));
        } else {
            (void)y;
            static constexpr std::int32_t Scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
            return static_cast<double>((s[0] - '0') * Scale[Fraction] + static_cast<std::int32_t>(common_real::Digits(s + 2, Fraction)));
        }
    }

    template <int Fraction, int ExponentDigits>
    static int ReadRowOf(const CommonRealForm& form, const char*& done, const char* last, double* values, int count) {
        const std::ptrdiff_t length = form.length_;
        const __m128i offset = _mm_load_si128(reinterpret_cast<const __m128i*>(form.offset_));
        const __m128i keep = _mm_load_si128(reinterpret_cast<const __m128i*>(form.keep_));
        const __m128i limit = _mm_load_si128(reinterpret_cast<const __m128i*>(form.limit_));
        const char* p = done;
        int i = 0;
        for (; i < count; ++i) {
            // The bytes at and after last may be loaded: the text has padding behind it, and a
            // token beyond last does not fit.
            const char* first = p;
            if (*first == ' ' && first[1] != ' ')
                ++first;
            else
                while (first < last && *first == ' ')
                    ++first;
            const bool negative = *first == '-';
            const char* s = first + negative;
            const char* e = s + length;
            if (e > last)
                break;
            // Each character less its offset, masked: a digit gives 0 to 9, the point or the
            // letter 0, a sign 0 or 2 (masked to 0), characters beyond the token anything; none
            // may pass its limit.
            const __m128i y = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), offset);
            const __m128i over = _mm_subs_epu8(_mm_and_si128(y, keep), limit);
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) != 0xFFFF || (e != last && *e != ' '))
                break;
            int exponent = e[-1] - '0';
            if constexpr (ExponentDigits >= 2)
                exponent += (e[-2] - '0') * 10;
            if constexpr (ExponentDigits == 3)
                exponent += (e[-3] - '0') * 100;
            // The exponent's sign without a branch: signs of exponents follow no pattern.
            const int negativeExponent = -static_cast<int>(e[-ExponentDigits - 1] == '-');
            const int power = ((exponent ^ negativeExponent) - negativeExponent) - Fraction;
            // One exponent digit keeps the power within the exact ones.
            if (ExponentDigits >= 2 && static_cast<unsigned>(power + 22) > 44)
                break;
            const double m = Mantissa<Fraction>(s, y);
            const int at = 2 * (power + 22) + negative;
            values[i] = m * common_real::ScaleTable.multiplier[at] / common_real::ScaleTable.divisor[at];
            p = e;
        }
        done = p;
        return i;
    }

    template <std::size_t... F>
    static constexpr auto RowReaders(std::index_sequence<F...>) {
        struct {
            RowReader of[8][3];
        } table{{{&ReadRowOf<F + 1, 1>, &ReadRowOf<F + 1, 2>, &ReadRowOf<F + 1, 3>}...}};
        return table;
    }
#endif

    // Out of the loops that read the fitting ones, which then keep their registers.
    [[gnu::noinline]] bool ReadOther(const char* first, const char* last, double& value, const char*& end) {
        if (!ReadCommonReal(first, last, value, end))
            return false;
        Learn(first + (*first == '-'), end);
        return true;
    }

    // Takes the form of [s, end) when it is one: a digit, the point, 1 to 8 digits, "E", "e",
    // "D" or no letter, a sign and 1 to 3 digits.
    void Learn(const char* s, const char* end) {
        using common_real::IsDigit;
        const auto length = static_cast<int>(end - s);
        if (length > 16 || length < 5 || !IsDigit(s[0]) || s[1] != '.')
            return;
        int fraction = 0;
        while (2 + fraction < length && IsDigit(s[2 + fraction]))
            ++fraction;
        int at = 2 + fraction;
        const char letter = s[at] == 'E' || s[at] == 'e' || s[at] == 'D' ? s[at] : 0;
        at += letter != 0;
        if (fraction < 1 || fraction > 8 || at >= length || (s[at] != '+' && s[at] != '-'))
            return;
        const int exponentDigits = length - at - 1;
        for (int i = at + 1; i < length; ++i)
            if (!IsDigit(s[i]))
                return;
        if (exponentDigits < 1 || exponentDigits > 3)
            return;
#if defined(__SSE2__) && FLT_EVAL_METHOD == 0
        length_ = length;
        for (int i = 0; i < 16; ++i) {
            // Beyond the token: anything.
            offset_[i] = 0;
            keep_[i] = 0;
            limit_[i] = 0xFF;
            if (i < length) {
                const bool digit = i != 1 && i != at && !(letter != 0 && i == at - 1);
                offset_[i] = static_cast<unsigned char>(digit ? '0' : i == at ? '+' : s[i]);
                keep_[i] = i == at ? 0xFD : 0xFF; // '-' is '+' and 2
                limit_[i] = digit ? 9 : 0;
            }
        }
        static constexpr auto Readers = RowReaders(std::make_index_sequence<8>());
        readRow_ = Readers.of[fraction - 1][exponentDigits - 1];
#endif
    }

    RowReader readRow_ = &ReadNoRow;
    std::ptrdiff_t length_ = 0; // characters after the sign
    // Per character of the token: what is taken from it, the bits kept, and the most the rest may be.
    alignas(16) unsigned char offset_[16] = {};
    alignas(16) unsigned char keep_[16] = {};
    alignas(16) unsigned char limit_[16] = {};
};

} // namespace lumek::results
