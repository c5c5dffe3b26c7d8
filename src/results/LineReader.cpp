#include "results/LineReader.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/NumberScan.h"

namespace lumek::results {
namespace {

// Big enough that reading costs one call per megabyte; a line with its line end (at most 256
// characters) always fits behind the carried-over tail.
constexpr std::size_t BlockSize = std::size_t{1} << 20;
constexpr std::size_t LineWindow = LineReader::MaxLineLength + 2;
constexpr std::size_t WorkingCopyLength = 79;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A text that can start a plain decimal number; rules out what from_chars reads and the field
// rules do not ("inf", "nan", a leading "+").
bool PlainStart(const char* first, const char* last) {
    if (first == last)
        return false;
    if (*first == '-' && ++first == last)
        return false;
    return IsDigit(*first) || *first == '.';
}

// A plain decimal number the short way, for what result files hold nearly always: at
// most 19 digits whose value fits in 53 bits, and a power of ten of at most 22 either way. Both
// the digits and the power are then exact doubles, and one multiplication or division rounds
// correctly, so the value is the one from_chars gives.
// Characters up to readable may be looked at (never used) beyond last. When letterless is given,
// the exponent's sign stands there without its letter and the digits must end just before it.
// With otherForms, "D" may stand for the letter, and a sign just after a digit may stand without it.
// False when the short way does not apply; end is where the number ends.
bool ExactDecimal(const char* first, const char* last, const char* readable, const char* letterless, double& value,
                  const char*& end, bool otherForms = false) {
#if FLT_EVAL_METHOD == 0
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = first;
    const bool negative = p < last && *p == '-';
    p += negative;
    std::uint64_t digits = 0;
    int count = 0, fraction = 0;
    for (; p < last && IsDigit(*p) && count <= 19; ++p, ++count)
        digits = digits * 10 + static_cast<unsigned>(*p - '0');
    if (p < last && *p == '.') {
        ++p;
        if constexpr (std::endian::native == std::endian::little) {
            // Up to eight fraction digits at once: the digits moved to the top of the word with
            // zeros below them, then combined in pairs, fours and eights.
            if (readable - p >= 8 && count <= 19) {
                static constexpr std::uint64_t Scales[] = {1,      10,      100,      1000,     10000,
                                                           100000, 1000000, 10000000, 100000000};
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                const std::uint64_t x = word ^ 0x3030303030303030ull; // a digit becomes 0 to 9
                const std::uint64_t others =
                    (((x & 0x7F7F7F7F7F7F7F7Full) + 0x7676767676767676ull) | x) & 0x8080808080808080ull;
                const auto n = static_cast<int>(
                    std::min<std::ptrdiff_t>(others == 0 ? 8 : std::countr_zero(others) / 8, last - p));
                if (n > 0) {
                    std::uint64_t v = x << (8 * (8 - n));
                    v = (v * 10) + (v >> 8);
                    v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
                         (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
                        32;
                    digits = digits * Scales[n] + v;
                    p += n;
                    count += n;
                    fraction += n;
                }
            }
        }
        for (; p < last && IsDigit(*p) && count <= 19; ++p, ++count, ++fraction)
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
    int exponent = 0;
    bool plain = count > 0 && count <= 19;
    const char* q = nullptr;
    if (letterless != nullptr)
        plain = plain && p == letterless;
    if (plain) {
        if (letterless != nullptr)
            q = p;
        else if (p < last && (*p == 'e' || *p == 'E' || (otherForms && *p == 'D')))
            q = p + 1;
        else if (otherForms && p < last && (*p == '+' || *p == '-') && IsDigit(p[-1]))
            q = p;
    }
    if (q != nullptr) {
        const bool negativeExponent = q < last && *q == '-';
        q += (q < last && (*q == '-' || *q == '+'));
        const char* exponentDigits = q;
        for (; q < last && IsDigit(*q) && q - exponentDigits < 4; ++q)
            exponent = exponent * 10 + (*q - '0');
        // An incomplete exponent is not part of the number, and a long one is left to from_chars.
        plain = q > exponentDigits && (q == last || !IsDigit(*q));
        exponent = negativeExponent ? -exponent : exponent;
        p = q;
    }
    exponent -= fraction;
    if (plain && digits <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        const double mantissa = static_cast<double>(digits);
        const double magnitude = exponent < 0 ? mantissa / Powers[-exponent] : mantissa * Powers[exponent];
        value = negative ? -magnitude : magnitude;
        end = p;
        return true;
    }
#else
    (void)first, (void)last, (void)readable, (void)letterless, (void)value, (void)end, (void)otherForms;
#endif
    return false;
}

// from_chars in general format, the short way first.
std::from_chars_result ReadDecimal(const char* first, const char* last, double& value, const char* readable) {
    const char* end;
    if (ExactDecimal(first, last, readable, nullptr, value, end))
        return {end, std::errc()};
    return std::from_chars(first, last, value, std::chars_format::general);
}

// The common form: the whole text is one plain decimal number that from_chars takes as it is,
// so neither the "D" change nor the exponent repair could alter it. Characters up to readable
// may be looked at beyond last.
bool ParsePlainReal(const char* first, const char* last, double& value, const char* readable = nullptr) {
    if (static_cast<std::size_t>(last - first) > WorkingCopyLength || !PlainStart(first, last))
        return false;
    const auto result = ReadDecimal(first, last, value, readable ? readable : last);
    return result.ec == std::errc() && result.ptr == last;
}

// Moves n characters one place to the left; two overlapping eight-character moves for the
// usual mantissa lengths, both read before either is written.
void ShiftLeft(char* text, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, text, 8);
        std::memcpy(&tail, text + n - 8, 8);
        std::memcpy(text - 1, &head, 8);
        std::memcpy(text - 1 + n - 8, &tail, 8);
        return;
    }
    std::memmove(text - 1, text, n);
}

// The token from first to the next blank or lineEnd, with its first "D" and its last sign
// after its first character. Eight characters at a time while readable allows (the files that
// need this write every real this way).
const char* ScanToken(const char* first, const char* lineEnd, const char* readable, const char*& d,
                      const char*& sign) {
    d = nullptr;
    sign = nullptr;
    const char* p = first;
    const char* end = nullptr;
    if (p >= lineEnd)
        return p;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        auto equal = [&](std::uint64_t word, unsigned char c) {
            const std::uint64_t x = word ^ (ones * c);
            return (x - ones) & ~x & highs;
        };
        while (end == nullptr && readable - p >= 8 && lineEnd - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t marks = equal(word, ' ') | equal(word, 'D');
            if (marks == 0) {
                p += 8;
                continue;
            }
            // The lowest mark is exact; the characters after it are looked at one by one.
            const char* chunkEnd = p + 8;
            for (p += std::countr_zero(marks) / 8; p < chunkEnd; ++p) {
                if (*p == ' ') {
                    end = p;
                    break;
                }
                if (*p == 'D' && d == nullptr)
                    d = p;
            }
        }
    }
    if (end == nullptr) {
        for (; p < lineEnd && *p != ' '; ++p)
            if (*p == 'D' && d == nullptr)
                d = p;
        end = p;
    }
    for (const char* q = end; --q > first;) {
        if (*q == '+' || *q == '-') {
            sign = q;
            break;
        }
    }
    return end;
}

} // namespace

bool ParseFieldReal(const char* first, const char* last, double& value) {
    char copy[WorkingCopyLength + 2];
    std::size_t length = std::min(static_cast<std::size_t>(last - first), WorkingCopyLength);
    std::memcpy(copy, first, length);
    if (char* d = static_cast<char*>(std::memchr(copy, 'D', length)))
        *d = 'E';
    for (std::size_t i = length; i-- > 1;) {
        if (copy[i] == '+' || copy[i] == '-') {
            if (IsDigit(copy[i - 1])) {
                std::memmove(copy + i + 1, copy + i, length - i);
                copy[i] = 'E';
                ++length;
            }
            break;
        }
    }
    if (ParsePlainReal(copy, copy + length, value))
        return true;
    const auto scanned = ScanReal(copy, copy + length);
    value = scanned.value;
    return scanned.ok;
}

LineReader::LineReader() = default;
LineReader::~LineReader() = default;

bool LineReader::Open(const std::string& path) {
    good_ = false;
    begin_ = end_ = 0;
    endOfFile_ = false;
    consumed_ = 0;
    dExponents_ = missingLetters_ = false;
    line_ = "";
    lineLength_ = cursor_ = 0;
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_)
        return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(path), ec);
    fileSize_ = ec ? UINT64_MAX : static_cast<std::uint64_t>(size);
    block_.reset(new (std::nothrow) char[BlockSize]);
    if (!block_)
        return false;
    blockSize_ = BlockSize;
    good_ = true;
    return true;
}


std::uint64_t LineReader::RemainingBytes() const {
    return fileSize_ == UINT64_MAX ? UINT64_MAX : fileSize_ - std::min(fileSize_, consumed_);
}

bool LineReader::Refill() {
    if (endOfFile_)
        return false;
    const std::size_t tail = end_ - begin_;
    std::memmove(block_.get(), block_.get() + begin_, tail);
    begin_ = 0;
    end_ = tail;
    while (end_ < blockSize_ && !endOfFile_) {
        const std::size_t got = std::fread(block_.get() + end_, 1, blockSize_ - end_, file_.get());
        end_ += got;
        if (got == 0) {
            endOfFile_ = true;
            // A read error (not the end of the file) leaves the reader not good.
            if (std::ferror(file_.get()))
                good_ = false;
        }
    }
    return true;
}

void LineReader::ReadLine() {
    if (!IsGood())
        return;
    cursor_ = 0;
    if (end_ - begin_ < LineWindow)
        Refill();
    const char* start = block_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const std::size_t window = std::min(available, LineWindow);
    const char* feed = static_cast<const char*>(std::memchr(start, '\n', window));
    std::size_t length;
    std::size_t used;
    if (feed != nullptr) {
        length = static_cast<std::size_t>(feed - start);
        used = length + 1;
        if (length > 0 && start[length - 1] == '\r')
            --length;
        if (length > MaxLineLength) {
            length = MaxLineLength;
            used = MaxLineLength;
        }
    } else {
        // No line end within reach: a longer line continues as the next one, or the file ends.
        length = std::min(available, MaxLineLength);
        used = length;
    }
    line_ = start;
    lineLength_ = length;
    begin_ += used;
    consumed_ += used;
}

void LineReader::Skip(int n) {
    if (n > 0)
        cursor_ += static_cast<std::size_t>(n);
}

std::int32_t LineReader::ReadInt(int width) {
    const char* lineEnd = line_ + lineLength_;
    const char* first = line_ + std::min(cursor_, lineLength_);
    if (width > 0) {
        const char* last = first + std::min(static_cast<std::size_t>(lineEnd - first), static_cast<std::size_t>(width));
        const auto scanned = ScanInteger(first, last);
        if (!scanned.ok) {
            Fail();
            return 0;
        }
        cursor_ += static_cast<std::size_t>(width);
        return scanned.value;
    }
    // Up to nine digits cannot overflow; longer numbers, signs and other white space go the
    // general way.
    const char* digits = first;
    while (digits < lineEnd && *digits == ' ')
        ++digits;
    const char* p = digits;
    std::int32_t value = 0;
    while (p < lineEnd && p - digits < 9 && IsDigit(*p))
        value = value * 10 + (*p++ - '0');
    if (p > digits && (p == lineEnd || !IsDigit(*p))) {
        cursor_ = static_cast<std::size_t>(p - line_);
        return value;
    }
    // Signs, other white space, and values beyond 32 bits (which saturate).
    const auto scanned = ScanInteger(first, lineEnd);
    if (!scanned.ok) {
        Fail();
        return 0;
    }
    cursor_ = static_cast<std::size_t>(first - line_) + scanned.consumed;
    return scanned.value;
}

double LineReader::ReadReal(int width) {
    const char* lineEnd = line_ + lineLength_;
    const char* first = line_ + std::min(cursor_, lineLength_);
    double value = 0;
    if (width > 0) {
        const char* last = first + std::min(static_cast<std::size_t>(lineEnd - first), static_cast<std::size_t>(width));
        cursor_ += static_cast<std::size_t>(width);
        const char* number = first;
        while (number < last && *number == ' ')
            ++number;
        const char* numberEnd = last;
        while (numberEnd > number && numberEnd[-1] == ' ')
            --numberEnd;
        if (!ParsePlainReal(number, numberEnd, value, block_.get() + end_) && !ParseFieldReal(first, last, value))
            Fail();
        return value;
    }
    while (first < lineEnd && *first == ' ')
        ++first;
    // Try the number first and look for the token's end only when it did not end at a blank;
    // once a file has shown the forms that need the working copy, its tokens go there directly.
    const char* tokenEnd = nullptr;
    if (!dExponents_ && !missingLetters_ && PlainStart(first, lineEnd)) {
        const auto result = ReadDecimal(first, lineEnd, value, block_.get() + end_);
        if (result.ec == std::errc() && (result.ptr == lineEnd || *result.ptr == ' ') &&
            result.ptr - first <= static_cast<std::ptrdiff_t>(WorkingCopyLength))
            tokenEnd = result.ptr;
    }
    if (tokenEnd == nullptr) {
        const char* d;
        const char* sign;
        tokenEnd = ScanToken(first, lineEnd, block_.get() + end_, d, sign);
        if (first == tokenEnd) {
            Fail();
            return value;
        }
        // Where the rules can be applied to the line itself, it serves as the working copy:
        // the block is ours, and a field's characters are never read again. An exponent letter
        // is inserted by moving the mantissa into the blank before it.
        const bool insertLetter = sign != nullptr && sign > first && IsDigit(sign[-1]);
        const bool roomBefore = first > line_ && first[-1] == ' ';
        bool parsed;
        if ((!insertLetter || roomBefore) && tokenEnd - first <= static_cast<std::ptrdiff_t>(WorkingCopyLength)) {
            char* text = block_.get() + (first - block_.get());
            if (d != nullptr)
                text[d - first] = 'E';
            const char* start = first;
            if (insertLetter) {
                ShiftLeft(text, static_cast<std::size_t>(sign - first));
                text[sign - first - 1] = 'E';
                start = first - 1;
            }
            dExponents_ = dExponents_ || d != nullptr;
            missingLetters_ = missingLetters_ || insertLetter;
            parsed = ParsePlainReal(start, tokenEnd, value, block_.get() + end_);
            if (!parsed) {
                const auto scanned = ScanReal(start, tokenEnd);
                value = scanned.value;
                parsed = scanned.ok;
            }
        } else {
            parsed = ParseFieldReal(first, tokenEnd, value);
            dExponents_ = dExponents_ || d != nullptr;
            missingLetters_ = missingLetters_ || insertLetter;
        }
        if (!parsed) {
            Fail();
            return value;
        }
    }
    cursor_ = static_cast<std::size_t>(tokenEnd - line_);
    return value;
}

bool LineReader::ReadReals(double* values, int count) {
    // ReadReal(0) count times, with the plain form handled here and anything else handed to it.
    const char* lineEnd = line_ + lineLength_;
    const bool withoutD = dExponents_ || missingLetters_;
    const char* readable = block_.get() + end_;
    bool replaced = false;
    for (int i = 0; i < count; ++i) {
        const char* first = line_ + std::min(cursor_, lineLength_);
        while (first < lineEnd && *first == ' ')
            ++first;
        if (withoutD && !replaced) {
            // A file with other forms. A token that is one plain number with "D", "E" or no letter
            // before its exponent reads the short way where it lies: its letter is its first "D",
            // and its last sign after a digit is the exponent's.
            const void* blank = std::memchr(first, ' ', static_cast<std::size_t>(lineEnd - first));
            const char* end = blank ? static_cast<const char*>(blank) : lineEnd;
            const char* stop;
            if (end - first <= static_cast<std::ptrdiff_t>(WorkingCopyLength)) {
                if (ExactDecimal(first, end, readable, nullptr, values[i], stop, true) && stop == end) {
                    cursor_ = static_cast<std::size_t>(end - line_);
                    continue;
                }
            }
            // Any other token: every "D" of the rest of the line becomes "E" at once. A token that
            // then reads as one plain number had a single "D", so it reads as the field rules say;
            // any other token reads the same from either text (a real's parse stops at the first
            // letter after its exponent).
            char* text = block_.get() + (line_ - block_.get());
            for (char* p = text + (first - line_); (p = static_cast<char*>(std::memchr(
                                                        p, 'D', static_cast<std::size_t>(text + lineLength_ - p)))) !=
                                                   nullptr;)
                *p++ = 'E';
            replaced = true;
        }
        if (!missingLetters_ && PlainStart(first, lineEnd)) {
            const auto result = ReadDecimal(first, lineEnd, values[i], block_.get() + end_);
            if (result.ec == std::errc() && (result.ptr == lineEnd || *result.ptr == ' ') &&
                result.ptr - first <= static_cast<std::ptrdiff_t>(WorkingCopyLength)) {
                cursor_ = static_cast<std::size_t>(result.ptr - line_);
                continue;
            }
        } else if (replaced && missingLetters_ && first > line_ && first[-1] == ' ') {
            // Exponents without their letter, the line already free of "D": the letter goes in
            // before the token's last sign when a digit stands before it, the mantissa moving into
            // the blank before the token.
            const void* blank = std::memchr(first, ' ', static_cast<std::size_t>(lineEnd - first));
            const char* end = blank ? static_cast<const char*>(blank) : lineEnd;
            const char* sign = end;
            while (--sign > first && *sign != '+' && *sign != '-') {
            }
            if (sign > first && IsDigit(sign[-1]) && end - first <= static_cast<std::ptrdiff_t>(WorkingCopyLength)) {
                // The number as it reads with the letter in place, without moving the text.
                const char* stop;
                if (ExactDecimal(first, end, block_.get() + end_, sign, values[i], stop) && stop == end) {
                    cursor_ = static_cast<std::size_t>(end - line_);
                    continue;
                }
                char* text = block_.get() + (first - block_.get());
                ShiftLeft(text, static_cast<std::size_t>(sign - first));
                text[sign - first - 1] = 'E';
                if (ParsePlainReal(first - 1, end, values[i], block_.get() + end_)) {
                    cursor_ = static_cast<std::size_t>(end - line_);
                    continue;
                }
                // Not one plain number: the general way, on the text as the rules made it.
                const auto scanned = ScanReal(first - 1, end);
                if (!scanned.ok) {
                    Fail();
                    return false;
                }
                values[i] = scanned.value;
                cursor_ = static_cast<std::size_t>(end - line_);
                continue;
            }
        }
        values[i] = ReadReal(0);
        if (!good_)
            return false;
    }
    return IsGood();
}

} // namespace lumek::results
