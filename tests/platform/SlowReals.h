// Random decimal tokens of the kinds that the short ways of the readers leave to the general
// conversion: long mantissas, exponents beyond the exact powers of ten, subnormals, the exact
// points halfway between two doubles and their near neighbours, and short mantissas in the forms
// that only the general way takes. Each in the forms a result file may hold (a sign or none,
// "E", "e", "D" or no letter) and in the E form that NumberScan reads. The same seed gives the
// same tokens on every build.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "ExactReals.h" // beside this file, for the benchmarks too

namespace slow_reals {

enum Kind { Long, WideExponent, Subnormal, Halfway, LongHalfway, NearHalfway, ExactShortForms, TwiceRounded, KindCount };

inline const char* KindName(int kind) {
    static const char* const names[] = {"more than 19 digits", "exponent beyond +-22",  "subnormal",
                                        "halfway, short",      "halfway, any length",   "near halfway",
                                        "short, forms of the general way", "short, rounded twice when wide"};
    return kind >= 0 && kind < KindCount ? names[kind] : "?";
}

struct Token {
    std::string text;  // as a result file may hold it
    std::string eForm; // the same number with "E" before the exponent, or without an exponent
    int kind = 0;
};

class TokenGenerator {
public:
    explicit TokenGenerator(std::uint64_t seed) : random_(seed) {}

    // A token of the kind, of at most maxLength characters: at least 80, and at least 800 for
    // LongHalfway, whose points lie anywhere in the range, subnormals among them.
    Token Next(int kind, std::size_t maxLength) {
        for (;;) {
            std::string digits;
            long power = 0;
            bool generalForms = false;
            switch (kind) {
            case Long: {
                digits = Digits(20 + Below(21));
                power = Between(-335, 314) - static_cast<long>(digits.size());
                break;
            }
            case WideExponent: {
                digits = Digits(1 + Below(19));
                do
                    power = Between(-335, 314) - static_cast<long>(digits.size());
                while (power >= -22 && power <= 22);
                break;
            }
            case Subnormal: {
                digits = Digits(1 + Below(25));
                power = Between(-323, -307) - static_cast<long>(digits.size());
                break;
            }
            case Halfway: // points of at most about 70 digits
                exact_reals::Midpoint(RandomDouble(-20, 200), digits, power);
                break;
            case LongHalfway:
                exact_reals::Midpoint(RandomDouble(-1100, 1024), digits, power);
                break;
            case NearHalfway:
                exact_reals::Midpoint(RandomDouble(-1100, 1024), digits, power);
                NearBy(digits, power);
                break;
            case TwiceRounded:
                Rounded64Then53(digits, power);
                generalForms = Below(4) != 0;
                break;
            default: {
                // Exact digits and a power of ten of -22 to 22: one rounding would do, and the
                // general way must not round twice.
                std::uint64_t value;
                do {
                    digits = Digits(1 + Below(16));
                    value = std::stoull(digits);
                } while (value > (std::uint64_t{1} << 53));
                power = Between(-22, 22);
                generalForms = Below(4) != 0;
                break;
            }
            }
            Token t = Write(digits, power, generalForms);
            t.kind = kind;
            if (t.text.size() <= maxLength && t.eForm.size() <= maxLength)
                return t;
        }
    }

private:
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    long Between(long low, long high) { return low + static_cast<long>(Below(static_cast<std::uint64_t>(high - low + 1))); }

    // count digits, the first not 0.
    std::string Digits(std::uint64_t count) {
        std::string s;
        for (std::uint64_t i = 0; i < count; ++i)
            s += static_cast<char>('0' + (i == 0 ? 1 + Below(9) : Below(10)));
        return s;
    }

    // A positive finite double of a binary exponent in [low, high), or a subnormal.
    double RandomDouble(int low, int high) {
        const long exponent = Between(low, high - 1);
        std::uint64_t bits = random_() & ((std::uint64_t{1} << 52) - 1);
        if (exponent >= -1022)
            bits |= static_cast<std::uint64_t>(exponent + 1023) << 52;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

    // w * 10^q with w at most 2^53 and q of 7 to 21 (one exact multiplication, correctly rounded
    // where its product is rounded once) whose product, rounded first to 64 significant bits as
    // the x87's extended precision does, then to the double's 53, gives the double next to the
    // nearest one. N = w * 5^q is built to end in the bits that do so: below d = (bits of N) - 53,
    // just under halfway with the double's last bit 1, or just over it with that bit 0, both
    // within half a unit of the 64 bits from halfway. w is that ending times the inverse of 5^q
    // modulo 2^(d + 1), plus a multiple of 2^(d + 1) that gives N its length.
    void Rounded64Then53(std::string& digits, long& power) {
        for (;;) {
            const long q = Between(7, 21);
            std::uint64_t five = 1;
            for (long i = 0; i < q; ++i)
                five *= 5;
            const long length = Between(67, 53 + static_cast<long>(std::bit_width(five)) - 1);
            const long d = length - 53;
            const bool odd = Below(2) == 0;
            const std::uint64_t half = std::uint64_t{1} << (d - 1), step = std::uint64_t{1} << (d - 12);
            const std::uint64_t r = odd ? half - step + 1 + Below(step - 1) : half + 1 + Below(step - 1);
            const std::uint64_t modulus = std::uint64_t{1} << (d + 1);
            std::uint64_t inverse = five; // of 5^q modulo 2^64, by Newton's steps
            for (int i = 0; i < 5; ++i)
                inverse *= 2 - five * inverse;
            const std::uint64_t w0 = ((odd ? modulus / 2 : 0) | r) * inverse & (modulus - 1);
            const double low = std::ldexp(1.0, static_cast<int>(length - 1)) / static_cast<double>(five);
            const double span = low / static_cast<double>(modulus); // multiples of 2^(d + 1) that fit
            if (span < 2)
                continue;
            const double first = std::max(0.0, std::ceil((low - static_cast<double>(w0)) / static_cast<double>(modulus)));
            const std::uint64_t w = w0 + (static_cast<std::uint64_t>(first) + Below(static_cast<std::uint64_t>(span) - 1)) * modulus;
            exact_reals::Natural n(w);
            n.MultiplyPower(5, q);
            if (w > (std::uint64_t{1} << 53) || n.BitLength() != length || !exact_reals::RoundsTwiceAmiss(n))
                continue;
            digits = std::to_string(w);
            power = q;
            return;
        }
    }

    // The midpoint's digits cut to 17 to 40, then left so (below or at the point), one unit of
    // the last digit up (above it) or one down.
    void NearBy(std::string& digits, long& power) {
        const std::size_t keep = 17 + Below(24);
        if (digits.size() > keep) {
            power += static_cast<long>(digits.size() - keep);
            digits.resize(keep);
        }
        const auto pick = Below(3);
        if (pick == 1) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[i - 1];
        } else if (pick == 2) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '0')
                digits[--i] = '9';
            if (i > 0)
                --digits[i - 1];
            digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        }
    }

    // digits * 10^power written with the point somewhere (or none), the exponent after a letter
    // or none, signs; generalForms adds what only the general way takes: a "+" before the
    // number, more than 19 digits through leading zeros, an exponent of five digits.
    Token Write(const std::string& digits, long power, bool generalForms) {
        const long n = static_cast<long>(digits.size());
        std::string mantissa;
        long exponent = 0;
        bool withExponent = true;
        switch (Below(6)) {
        case 0: // d.ddd
            mantissa = digits.substr(0, 1) + "." + digits.substr(1);
            exponent = power + n - 1;
            break;
        case 1: { // the point anywhere
            const long at = Between(0, n);
            mantissa = digits.substr(0, static_cast<std::size_t>(at)) + "." + digits.substr(static_cast<std::size_t>(at));
            exponent = power + n - at;
            break;
        }
        case 2: { // 0.ddd or 0.000ddd
            const long zeros = Below(2) ? 0 : Between(1, 5);
            mantissa = "0." + std::string(static_cast<std::size_t>(zeros), '0') + digits;
            exponent = power + n + zeros;
            break;
        }
        case 3: // no point
            mantissa = digits;
            exponent = power;
            break;
        default: // no exponent where the number is written in few enough characters
            if (power >= 0 && power <= 30) {
                mantissa = digits + std::string(static_cast<std::size_t>(power), '0') + (Below(2) ? ".0" : "");
                withExponent = false;
            } else if (power < 0 && -power <= 30 + n) {
                const long whole = n + power;
                mantissa = whole > 0 ? digits.substr(0, static_cast<std::size_t>(whole)) + "." + digits.substr(static_cast<std::size_t>(whole))
                                     : "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
                withExponent = false;
            } else {
                mantissa = digits.substr(0, 1) + "." + digits.substr(1);
                exponent = power + n - 1;
            }
            break;
        }
        std::string sign = Below(3) == 0 ? "-" : "";
        std::size_t exponentWidth = 1 + Below(3);
        if (generalForms) {
            switch (Below(3)) {
            case 0: sign = "+"; break;
            case 1: mantissa.insert(0, 20, '0'); break;
            default: exponentWidth = 5; withExponent = true; break;
            }
        }
        Token t;
        t.text = sign + mantissa;
        t.eForm = t.text;
        if (!withExponent)
            return t;
        std::string written = std::to_string(exponent < 0 ? -exponent : exponent);
        if (written.size() < exponentWidth)
            written.insert(0, exponentWidth - written.size(), '0');
        const char* letters[] = {"E", "e", "D", ""};
        std::string letter = letters[Below(4)];
        // Without a letter the exponent's sign must follow a digit.
        if (letter.empty() && mantissa.back() == '.')
            letter = "E";
        const std::string exponentSign = exponent < 0 ? "-" : letter.empty() || Below(2) ? "+" : "";
        t.text += letter + exponentSign + written;
        t.eForm += "E" + exponentSign + written;
        return t;
    }

    std::mt19937_64 random_;
};

} // namespace slow_reals
