// Exact arithmetic on decimal texts, for telling whether a double is the nearest one to a text:
// natural numbers of any size, the exact decimal digits of the point halfway between two
// doubles, and the check itself. Plain and slow on purpose; it shares nothing with the readers
// it judges.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace exact_reals {

class Natural {
public:
    explicit Natural(std::uint64_t v = 0) {
        for (; v != 0; v >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(v));
    }

    bool IsZero() const { return limbs_.empty(); }

    Natural& MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        Trim();
        return *this;
    }

    // Times base^n, base 5 or 10.
    Natural& MultiplyPower(std::uint32_t base, long n) {
        const std::uint32_t chunk = base == 5 ? 1220703125u : 1000000000u; // 5^13, 10^9
        const int chunkPower = base == 5 ? 13 : 9;
        for (; n >= chunkPower; n -= chunkPower)
            MultiplyAdd(chunk);
        for (; n > 0; --n)
            MultiplyAdd(base);
        return *this;
    }

    Natural& ShiftLeft(long bits) {
        if (IsZero() || bits <= 0)
            return *this;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0u);
        const int rest = static_cast<int>(bits % 32);
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        return *this;
    }

    // The decimal digits, "0" for zero.
    std::string Decimal() const {
        std::vector<std::uint32_t> rest = limbs_;
        std::string digits;
        while (!rest.empty()) {
            std::uint64_t remainder = 0;
            for (std::size_t i = rest.size(); i-- > 0;) {
                const std::uint64_t part = (remainder << 32) | rest[i];
                rest[i] = static_cast<std::uint32_t>(part / 1000000000u);
                remainder = part % 1000000000u;
            }
            while (!rest.empty() && rest.back() == 0)
                rest.pop_back();
            for (int i = 0; i < 9 && (!rest.empty() || remainder != 0); ++i, remainder /= 10)
                digits += static_cast<char>('0' + remainder % 10);
        }
        std::reverse(digits.begin(), digits.end());
        return digits.empty() ? "0" : digits;
    }

    long BitLength() const {
        if (limbs_.empty())
            return 0;
        long n = 32 * static_cast<long>(limbs_.size() - 1);
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1)
            ++n;
        return n;
    }

    bool Bit(long i) const {
        return i >= 0 && i / 32 < static_cast<long>(limbs_.size()) && (limbs_[static_cast<std::size_t>(i / 32)] >> (i % 32) & 1u) != 0;
    }

    // Whether a bit below position i is set.
    bool AnyBelow(long i) const {
        for (long k = 0; k < i; ++k)
            if (Bit(k))
                return true;
        return false;
    }

    friend int Compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_; // least significant first, no zero at the top
};

// A finite double d >= 0 as mantissa * 2^exponent, mantissa a whole number below 2^53.
inline void Dyadic(double d, std::uint64_t& mantissa, int& exponent) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        exponent = -1074;
    } else {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
}

// The decimal number digits * 10^power, digits without leading zeros, exactly halfway between
// the finite double d >= 0 and the next one up (2^1024 above the largest).
inline void Midpoint(double d, std::string& digits, long& power) {
    std::uint64_t m;
    int e;
    Dyadic(d, m, e);
    // (2m + 1) * 2^(e - 1): the next double is (m + 1) * 2^e, also across a binade's end.
    Natural n(2 * m + 1);
    const long k = e - 1;
    if (k >= 0) {
        n.ShiftLeft(k);
        power = 0;
    } else {
        n.MultiplyPower(5, -k); // (2m + 1) * 5^-k * 10^k
        power = k;
    }
    digits = n.Decimal();
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++power;
    }
}

// n rounded to its first `bits` significant bits, ties to even: m * 2^shift, m at most 2^bits.
struct Rounded {
    std::uint64_t m = 0;
    long shift = 0;
};

inline Rounded RoundTo(const Natural& n, int bits) {
    const long length = n.BitLength();
    const long drop = std::max(0L, length - bits);
    Rounded r{0, drop};
    for (long i = length - 1; i >= drop; --i)
        r.m = r.m << 1 | (n.Bit(i) ? 1u : 0u);
    if (drop > 0 && n.Bit(drop - 1) && (n.AnyBelow(drop - 1) || r.m % 2 == 1))
        ++r.m;
    return r;
}

// Whether n rounded first to 64 significant bits, as an extended-precision product is, and then
// to a double's 53 gives another number than rounding it once.
inline bool RoundsTwiceAmiss(const Natural& n) {
    const Rounded wide = RoundTo(n, 64);
    Natural widened(wide.m);
    widened.ShiftLeft(wide.shift);
    const Rounded twice = RoundTo(widened, 53), once = RoundTo(n, 53);
    auto value = [](Rounded r) {
        Natural v(r.m);
        v.ShiftLeft(r.shift);
        return v;
    };
    return Compare(value(twice), value(once)) != 0;
}

// A decimal text in one of the forms the readers take: a sign, digits with at most one point, an
// exponent after "E", "e", "D" or no letter (a sign right after a digit); digits * 10^power.
struct DecimalText {
    bool ok = false, negative = false;
    Natural digits;
    long power = 0;
    long magnitude = 0; // the value is below 10^magnitude and, when not 0, at least 10^(magnitude - 1)
};

inline DecimalText ParseDecimal(std::string_view text) {
    DecimalText d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        d.negative = text[i++] == '-';
    int count = 0;
    long significant = 0; // digits from the first that is not 0
    bool point = false;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        significant += significant > 0 || text[i] != '0';
        d.digits.MultiplyAdd(10, static_cast<std::uint32_t>(text[i] - '0'));
        d.power -= point;
        ++count;
    }
    if (count == 0)
        return d;
    if (i < text.size()) {
        i += text[i] == 'E' || text[i] == 'e' || text[i] == 'D';
        const bool negativeExponent = i < text.size() && text[i] == '-';
        i += i < text.size() && (text[i] == '-' || text[i] == '+');
        if (i == text.size())
            return d;
        long exponent = 0;
        for (; i < text.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return d;
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000000L);
        }
        d.power += negativeExponent ? -exponent : exponent;
    }
    d.magnitude = d.power + significant;
    d.ok = true;
    return d;
}

// The sign of (digits * 10^power) - (m * 2^k).
inline int CompareWithDyadic(const DecimalText& d, std::uint64_t m, long k) {
    Natural left = d.digits, right(m);
    if (d.power >= 0)
        left.MultiplyPower(5, d.power);
    else
        right.MultiplyPower(5, -d.power);
    if (d.power >= k)
        left.ShiftLeft(d.power - k);
    else
        right.ShiftLeft(k - d.power);
    return Compare(left, right);
}

// Whether x is the double nearest to the text, ties to the even one, with the text's sign: 0
// where the text is at most halfway to the smallest double, infinity where it is at least
// halfway from the largest to 2^1024. False for a text that is not one number of those forms.
inline bool IsNearest(std::string_view text, double x) {
    const DecimalText d = ParseDecimal(text);
    if (!d.ok || std::isnan(x) || std::signbit(x) != d.negative)
        return false;
    x = std::fabs(x);
    if (d.digits.IsZero())
        return x == 0;
    // Far outside the range, without numbers of thousands of digits.
    if (d.magnitude > 400)
        return std::isinf(x);
    if (d.magnitude < -400)
        return x == 0;
    if (x == 0)
        return CompareWithDyadic(d, 1, -1075) <= 0;
    if (std::isinf(x))
        return CompareWithDyadic(d, (std::uint64_t{1} << 54) - 1, 970) >= 0;
    std::uint64_t m;
    int e;
    Dyadic(x, m, e);
    const bool even = m % 2 == 0;
    // Halfway up: (2m + 1) * 2^(e - 1); halfway down: (2m - 1) * 2^(e - 1), or (4m - 1) * 2^(e - 2)
    // at the bottom of a binade, where the step below is half as long.
    const int up = CompareWithDyadic(d, 2 * m + 1, e - 1);
    const bool binadeBottom = m == std::uint64_t{1} << 52 && e > -1074;
    const int down = binadeBottom ? CompareWithDyadic(d, 4 * m - 1, e - 2) : CompareWithDyadic(d, 2 * m - 1, e - 1);
    return (up < 0 || (up == 0 && even)) && (down > 0 || (down == 0 && even));
}

} // namespace exact_reals
