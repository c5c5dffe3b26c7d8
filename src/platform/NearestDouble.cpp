#include "platform/NearestDouble.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstring>

namespace lumek {
namespace {

// Three ways, each taken only where it is sure of the nearest double:
//  1. at most 2^53 as digits and a power of ten within 22 either way: both exact doubles, so one
//     multiplication or division rounds once, correctly;
//  2. the first 19 significant digits times a power of five cut to 128 bits: the value lies in a
//     short interval known exactly, and when both ends round to the same double, that is it;
//  3. otherwise the interval holds one halfway point between two doubles, and whole numbers of a
//     few thousand bits say on which side of it the value lies.

constexpr int HeadDigits = 19;                         // of a 64-bit whole number
constexpr int SmallestPower = -342, LargestPower = 308; // of ten, for a head whose value is not 0 or infinity
constexpr std::uint64_t InfinityBits = 0x7FF0000000000000ull;

struct Wide {
    std::uint64_t high = 0, low = 0;
};

// a * b, exact: by the compiler's 128-bit numbers where it has them, else from 32-bit halves.
constexpr Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Product = unsigned __int128;
    const Product p = static_cast<Product>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32, bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
#endif
}

// A whole number of up to Limbs * 32 bits; what would not fit is dropped, which the sizes used
// here never reach.
template <int Limbs> class Natural {
public:
    constexpr explicit Natural(std::uint64_t v = 0) {
        for (; v != 0; v >>= 32)
            limb_[size_++] = static_cast<std::uint32_t>(v);
    }

    constexpr void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            carry += std::uint64_t{limb_[i]} * factor;
            limb_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0 && size_ < Limbs)
            limb_[size_++] = static_cast<std::uint32_t>(carry);
    }

    // Divided by a small divisor, the remainder dropped.
    constexpr void Divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_; i-- > 0;) {
            const std::uint64_t part = remainder << 32 | limb_[i];
            limb_[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        while (size_ > 0 && limb_[size_ - 1] == 0)
            --size_;
    }

    constexpr void MultiplyPowerOfFive(std::int64_t n) {
        for (; n >= 13; n -= 13)
            MultiplyAdd(1220703125u, 0); // 5^13
        for (; n > 0; --n)
            MultiplyAdd(5, 0);
    }

    constexpr void ShiftLeft(std::int64_t bits) {
        if (size_ == 0 || bits <= 0)
            return;
        const int words = static_cast<int>(bits / 32), rest = static_cast<int>(bits % 32);
        const int from = size_;
        size_ = size_ + words + 1 < Limbs ? size_ + words + 1 : Limbs;
        for (int i = size_; i-- > 0;) {
            const int source = i - words;
            const std::uint32_t upper = source < from && source >= 0 ? limb_[source] : 0;
            const std::uint32_t lower = rest != 0 && source >= 1 && source - 1 < from ? limb_[source - 1] : 0;
            limb_[i] = rest == 0 ? upper : (upper << rest | lower >> (32 - rest));
        }
        while (size_ > 0 && limb_[size_ - 1] == 0)
            --size_;
    }

    constexpr int BitLength() const {
        return size_ == 0 ? 0 : 32 * (size_ - 1) + (32 - std::countl_zero(limb_[size_ - 1]));
    }

    // Bits from..from + 63 (below 0: zeros).
    constexpr std::uint64_t Bits64(int from) const {
        std::uint64_t v = 0;
        for (int bit = 63; bit >= 0; --bit) {
            const int at = from + bit;
            v <<= 1;
            if (at >= 0 && at / 32 < size_)
                v |= limb_[at / 32] >> (at % 32) & 1u;
        }
        return v;
    }

    friend constexpr int Compare(const Natural& a, const Natural& b) {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_; i-- > 0;)
            if (a.limb_[i] != b.limb_[i])
                return a.limb_[i] < b.limb_[i] ? -1 : 1;
        return 0;
    }

private:
    std::uint32_t limb_[Limbs] = {};
    int size_ = 0;
};

// 5^q = (high * 2^64 + low + d) * 2^exponent with 0 <= d < 1 and 2^127 <= high * 2^64 + low < 2^128:
// the first 128 bits of 5^q, cut.
struct PowerOfFive {
    std::uint64_t high, low;
    int exponent;
};

constexpr PowerOfFive FirstBits(const Natural<32>& n, int scale) {
    const int length = n.BitLength();
    return {n.Bits64(length - 64), n.Bits64(length - 128), length - 128 - scale};
}

constexpr std::array<PowerOfFive, LargestPower - SmallestPower + 1> MakePowersOfFive() {
    std::array<PowerOfFive, LargestPower - SmallestPower + 1> table{};
    Natural<32> up(1);
    for (int q = 0; q <= LargestPower; ++q, up.MultiplyAdd(5, 0))
        table[q - SmallestPower] = FirstBits(up, 0);
    // 5^-n = 2^-Scale * (2^Scale / 5^n), the quotient cut; dividing the cut quotient by 5 again
    // cuts as dividing once by the product would.
    constexpr int Scale = 1000;
    Natural<32> down(1);
    down.ShiftLeft(Scale);
    for (int q = -1; q >= SmallestPower; --q) {
        down.Divide(5);
        table[q - SmallestPower] = FirstBits(down, Scale);
    }
    return table;
}

constexpr auto PowersOfFive = MakePowersOfFive();

// The first significant digits of a text, where they stand, and whether more follow.
struct Decimal {
    std::uint64_t head = 0;
    int headDigits = 0;
    bool more = false;      // a digit other than 0 after the head
    std::int64_t power = 0; // the value is head * 10^power, or up to one unit of head more
};

Decimal ReadDecimal(const char* first, const char* last, std::int64_t exponent) {
    Decimal d;
    const char* point = last; // none stands for one at the end
    const char* p = first;
    for (; p < last && (*p == '0' || *p == '.'); ++p)
        point = *p == '.' ? p : point;
    for (; p < last && d.headDigits < HeadDigits; ++p) {
        if (*p == '.') {
            point = p;
            continue;
        }
        d.head = d.head * 10 + static_cast<std::uint32_t>(*p - '0');
        ++d.headDigits;
    }
    const char* headEnd = p;
    for (; p < last; ++p) {
        if (*p == '.')
            point = p;
        else
            d.more = d.more || *p != '0';
    }
    // The head's last digit stands as many places before the point as digits follow it there, or
    // after the point as digits stand between them.
    d.power = exponent + (point >= headEnd ? point - headEnd : -(headEnd - point - 1));
    return d;
}

// X * 2^e to the nearest double's bits, X = x.high * 2^64 + x.low with 2^126 <= X < 2^128.
std::uint64_t RoundedBits(Wide x, int e) {
    const int top = x.high >> 63 != 0 ? 127 : 126;
    const int binary = top + e; // 2^binary <= X * 2^e < 2^(binary + 1)
    if (binary > 1023)
        return InfinityBits;
    const int keep = binary >= -1022 ? 53 : binary + 1075; // bits of the double's mantissa
    if (keep <= 0) {
        // Below the smallest subnormal: 0 up to its half (ties to even), else the smallest.
        const bool aboveHalf = keep == 0 && (x.low != 0 || x.high != std::uint64_t{1} << (top - 64));
        return aboveHalf ? 1 : 0;
    }
    const int dropHigh = top + 1 - keep - 64; // 10 to 63: the dropped bits reach into x.high
    std::uint64_t m = x.high >> dropHigh;
    const std::uint64_t rest = x.high & ((std::uint64_t{1} << dropHigh) - 1), half = std::uint64_t{1} << (dropHigh - 1);
    const bool tie = rest == half && x.low == 0;
    m += (rest > half || (rest == half && x.low != 0) || (tie && (m & 1) != 0)) ? 1 : 0;
    // A mantissa of 2^53 after rounding carries into the exponent field, up to infinity.
    return (binary >= -1022 ? static_cast<std::uint64_t>(binary + 1022) << 52 : 0) + m;
}

// The first 128 bits of w * 5^power, cut, and their scale: w * 10^power lies in
// [X * 2^e, (X + 2) * 2^e).
Wide Scaled(std::uint64_t w, std::int64_t power, int& e) {
    const PowerOfFive& f = PowersOfFive[static_cast<std::size_t>(power - SmallestPower)];
    const int shift = std::countl_zero(w);
    const std::uint64_t normal = w << shift;
    const Wide high = MultiplyWide(normal, f.high), low = MultiplyWide(normal, f.low);
    Wide x;
    x.low = high.low + low.high;
    x.high = high.high + (x.low < high.low ? 1 : 0);
    e = f.exponent + static_cast<int>(power) - shift + 64;
    return x;
}

// The nearest double's bits: below or at `candidate`'s, and one up, by whole numbers.
std::uint64_t DecideExactly(const Decimal& d, const char* first, const char* last, std::uint64_t candidate) {
    // A halfway point has at most 768 significant digits (an odd number below 2^54 times 5^1075
    // at most), so 800 digits and one more that stands for all the rest, when any of them is not
    // 0, put the value on the same side of every halfway point as the whole text.
    constexpr int MostDigits = 800;
    constexpr int Limbs = 96; // 3072 bits: the sides compared need at most about 2670
    Natural<Limbs> digits;
    int count = 0;
    std::uint32_t chunk = 0, chunkScale = 1;
    bool rest = false;
    const char* significant = first;
    while (*significant == '0' || *significant == '.')
        ++significant;
    for (const char* p = significant; p < last; ++p) {
        if (*p == '.')
            continue;
        if (count == MostDigits) {
            rest = rest || *p != '0';
            continue;
        }
        chunk = chunk * 10 + static_cast<std::uint32_t>(*p - '0');
        chunkScale *= 10;
        ++count;
        if (chunkScale == 1000000000u) {
            digits.MultiplyAdd(chunkScale, chunk);
            chunk = 0;
            chunkScale = 1;
        }
    }
    if (rest) {
        chunk = chunk * 10 + 1;
        chunkScale *= 10;
        ++count;
    }
    if (chunkScale > 1)
        digits.MultiplyAdd(chunkScale, chunk);
    // value = digits * 10^power against halfway = (2m + 1) * 2^(binary - 1), m * 2^binary the
    // candidate.
    const std::int64_t power = d.power - (count - d.headDigits);
    const int biased = static_cast<int>(candidate >> 52);
    const std::uint64_t fraction = candidate & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int binary = biased == 0 ? -1074 : biased - 1075;
    Natural<Limbs> halfway(2 * m + 1);
    if (power >= 0)
        digits.MultiplyPowerOfFive(power);
    else
        halfway.MultiplyPowerOfFive(-power);
    if (power >= binary - 1)
        digits.ShiftLeft(power - (binary - 1));
    else
        halfway.ShiftLeft(binary - 1 - power);
    const int side = Compare(digits, halfway);
    return side < 0 || (side == 0 && m % 2 == 0) ? candidate : candidate + 1;
}

double FromBits(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

double NearestDouble(const char* first, const char* last, std::int64_t exponent) {
    const Decimal d = ReadDecimal(first, last, exponent);
    if (d.head == 0)
        return 0.0;
    // The value is at least 10^(magnitude - 1) and below 10^magnitude.
    const std::int64_t magnitude = d.power + d.headDigits;
    if (magnitude > LargestPower + 1)
        return FromBits(InfinityBits);
    if (magnitude < SmallestPower + HeadDigits)
        return 0.0;
#if FLT_EVAL_METHOD == 0
    if (!d.more && d.head <= std::uint64_t{1} << 53 && d.power >= -22 && d.power <= 22) {
        const auto mantissa = static_cast<double>(static_cast<std::int64_t>(d.head));
        return d.power < 0 ? mantissa / ExactPowersOfTen[-d.power] : mantissa * ExactPowersOfTen[d.power];
    }
#endif
    // The interval: from the head's value to that of one unit more where digits were cut.
    int lowScale, highScale;
    const Wide low = Scaled(d.head, d.power, lowScale);
    Wide high = low;
    highScale = lowScale;
    if (d.more)
        high = Scaled(d.head + 1, d.power, highScale);
    high.high += high.low > ~std::uint64_t{0} - 2 ? 1 : 0;
    high.low += 2;
    const std::uint64_t below = RoundedBits(low, lowScale);
    if (below == RoundedBits(high, highScale))
        return FromBits(below);
    return FromBits(DecideExactly(d, first, last, below));
}

} // namespace lumek
