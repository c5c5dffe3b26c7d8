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

inline constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace common_real

// Reads the real that opens [first, last) when it has the common form and its value can be had
// exactly: at most 19 digits worth at most 2^53, and a power of ten of at most 22 either way, so
// that the digits and the power are exact doubles and one multiplication or division rounds
// correctly (the value is then the one from_chars gives for the text with "E"). end is where the
// number stops; the caller decides whether the token ends there. False: nothing is said about
// the text, and it goes the general way.
inline bool ReadCommonReal(const char* first, const char* last, double& value, const char*& end) {
#if FLT_EVAL_METHOD == 0
    using common_real::DigitRun;
    using common_real::IsDigit;
    static constexpr std::uint64_t Scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    using common_real::Powers;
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
    const double magnitude = power < 0 ? mantissa / Powers[-power] : mantissa * Powers[power];
    value = negative ? -magnitude : magnitude;
    end = p;
    return true;
#else
    (void)first, (void)last, (void)value, (void)end;
    return false;
#endif
}

// The form of the last real read: a file of fixed columns writes every real alike (a digit, the
// point, some digits, the exponent with or without its letter), so the next one is checked
// against that form all at once and read at fixed places. Any other goes to ReadCommonReal,
// and a token of such a form read there becomes the form looked for.
class CommonRealForm {
public:
    // As ReadCommonReal; when the form fits, end is also where the token ends.
    [[gnu::always_inline]] bool Read(const char* first, const char* last, double& value, const char*& end) {
#if defined(__SSE2__) && FLT_EVAL_METHOD == 0
        const bool negative = *first == '-';
        const char* s = first + negative;
        // Without a form, required_ is more than any mask can be.
        if (last - s >= length_) {
            const char* e = s + length_;
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8('0'));
            const auto digits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d)));
            const auto fixed = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(fixed_)))));
            const auto signs = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('+')), _mm_cmpeq_epi8(x, _mm_set1_epi8('-')))));
            if (((digits & digitMask_) | (fixed & fixedMask_) | (signs & signMask_)) == required_ &&
                (e == last || *e == ' ')) {
                const auto mantissa = static_cast<std::int32_t>(Mantissa(s, d));
                // One to three digits (the token has at least five characters to look at).
                const int exponent = (e[-1] - '0') + (exponentDigits_ >= 2 ? (e[-2] - '0') * 10 : 0) +
                                     (exponentDigits_ == 3 ? (e[-3] - '0') * 100 : 0);
                const int power = (e[-exponentDigits_ - 1] == '-' ? -exponent : exponent) - fraction_;
                if (power >= -22 && power <= 22) {
                    const double m = static_cast<double>(mantissa);
                    const double magnitude = power < 0 ? m / common_real::Powers[-power] : m * common_real::Powers[power];
                    value = negative ? -magnitude : magnitude;
                    end = e;
                    return true;
                }
            }
        }
        return ReadOther(first, last, value, end);
#else
        return ReadCommonReal(first, last, value, end);
#endif
    }

private:
#if defined(__SSE2__)
    // The digit before the point and the fraction's, d holding the token's characters less '0'.
    [[gnu::always_inline]] std::uint32_t Mantissa(const char* s, __m128i d) const {
#if defined(__x86_64__)
        if (fraction_ <= 6) {
            // The first digit moved into the point's place, the characters after the fraction
            // shifted out at the top.
            const auto w = static_cast<std::uint64_t>(_mm_cvtsi128_si64(d));
            return common_real::JoinDigits(((w & ~std::uint64_t{0xFFFF}) | (w & 0xFF) << 8) << shift_);
        }
#else
        (void)d;
#endif
        static constexpr std::uint32_t Scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        return static_cast<std::uint32_t>(s[0] - '0') * Scales[fraction_] + common_real::Digits(s + 2, fraction_);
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
        fraction_ = fraction;
        exponentDigits_ = exponentDigits;
        length_ = length;
        shift_ = 8 * (6 - std::min(fraction, 6));
        required_ = (1u << length) - 1;
        digitMask_ = (((1u << fraction) - 1) << 2) | 1u | (((1u << exponentDigits) - 1) << (length - exponentDigits));
        std::memset(fixed_, 0, sizeof fixed_);
        fixed_[1] = '.';
        fixedMask_ = 1u << 1;
        if (letter != 0) {
            fixed_[2 + fraction] = letter;
            fixedMask_ |= 1u << (2 + fraction);
        }
        signMask_ = 1u << (length - exponentDigits - 1);
    }

    int length_ = 0; // characters after the sign
    int fraction_ = 0;
    int exponentDigits_ = 0;
    int shift_ = 0;
    // What must stand in each of the first length_ characters: a digit, the point or the letter
    // (as in fixed_), or a sign; required_ is all of them.
    unsigned required_ = ~0u, digitMask_ = 0, fixedMask_ = 0, signMask_ = 0;
    char fixed_[16] = {};
};

} // namespace lumek::results
