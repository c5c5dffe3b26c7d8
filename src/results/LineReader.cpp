/*
 * Serves lines and number fields from one large block: Refill slides the unread tail to the front
 * and tops the block up, and each line is a view into it that lasts until the next refill. Numbers
 * are tried in a short form first, and ReadIntOtherwise, ReadRealsOtherwise and ParseFieldReal
 * take what that form does not accept. The calls share the cursor and the good state; once that
 * state is lost ReadLine leaves the current line standing, so loops have to test it.
 */
#include "results/LineReader.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <system_error>

#include "platform/NumberScan.h"
#include "platform/OpenFileSize.h"
#include "results/CommonReal.h"

namespace lumek::results {
namespace {

// Big enough that reading costs one call per megabyte; a line with its line end (at most 256
// characters) always fits behind the carried-over tail.
constexpr std::size_t BlockSize = std::size_t{1} << 20;
constexpr std::size_t WorkingCopyLength = 79;
constexpr char EmptyLine[CommonRealOverread + 1] = {};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool ParseFieldReal(const char* first, const char* last, double& value) {
    // Holds the 79 characters and the one 'E' that may be put in below.
    char copy[WorkingCopyLength + 2];
    std::size_t length = std::min(static_cast<std::size_t>(last - first), WorkingCopyLength);
    std::memcpy(copy, first, length);
    if (char* d = static_cast<char*>(std::memchr(copy, 'D', length)))
        *d = 'E';
    // Looks from the right for the last sign and stops there. "1.5-3" has a digit before it and
    // becomes "1.5E-3"; in "1.5E-3" the letter is already there and nothing changes. Index 0 is
    // not looked at, so a leading sign is left alone.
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
    const auto scanned = ScanReal(copy, copy + length);
    value = scanned.value;
    return scanned.ok;
}

CountingText::CountingText(std::uint32_t first) {
    length_ = static_cast<std::size_t>(std::to_chars(text_, text_ + 10, first).ptr - text_);
    Pack();
}

// The last digit in text_ is stale here, as Next counts only in ones_ and word_, so it is
// overwritten with '0' whatever it was. Then 199 turns its middle 9 to 0 and raises the 1, giving
// 200, while 99 runs out of digits and is shifted right to make room for the new 1 of 100.
void CountingText::Carry() {
    std::size_t i = length_ - 1;
    text_[i] = '0';
    while (i > 0 && text_[i - 1] == '9')
        text_[--i] = '0';
    if (i > 0) {
        ++text_[i - 1];
    } else if (length_ < 10) {
        std::memmove(text_ + 1, text_, length_++);
        text_[0] = '1';
    }
    Pack();
}

void CountingText::Pack() {
    ones_ = text_[length_ - 1];
    text_[length_] = ' ';
    if (length_ >= 8 || std::endian::native != std::endian::little) {
        word_ = mask_ = lastDigit_ = 0;
        return;
    }
    std::memcpy(&word_, text_, sizeof word_);
    // Covers the digits and the blank: with three digits the shift is 32, which leaves the low
    // four bytes. The blank is part of the comparison so that 123 does not match the start of
    // 1234.
    mask_ = ~std::uint64_t{0} >> (8 * (7 - length_));
    lastDigit_ = std::uint64_t{1} << (8 * (length_ - 1));
}

LineReader::LineReader() : line_(EmptyLine) {}
LineReader::~LineReader() = default;

bool LineReader::Open(const std::string& path) {
    good_ = false;
    begin_ = end_ = 0;
    endOfFile_ = false;
    consumed_ = 0;
    line_ = EmptyLine;
    lineLength_ = cursor_ = 0;
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_)
        return false;
    fileSize_ = OpenFileSize(file_.get());
    // Zeroed once, the padding included, so that what the short way loads beyond a line is
    // always addressable and initialised.
    block_.reset(new (std::nothrow) char[BlockSize + CommonRealOverread]());
    if (!block_)
        return false;
    blockSize_ = BlockSize;
    good_ = true;
    return true;
}


std::uint64_t LineReader::RemainingBytes() const {
    // An all-ones size is passed on as it is, so that a count checked against it is not refused.
    // The min keeps the difference from wrapping when more was read than the size taken at
    // opening.
    return fileSize_ == UINT64_MAX ? UINT64_MAX : fileSize_ - std::min(fileSize_, consumed_);
}

bool LineReader::Refill() {
    if (endOfFile_)
        return false;
    const std::size_t tail = end_ - begin_;
    // This overwrites the text under the current line; ReadLine sets a new view straight
    // afterwards.
    std::memmove(block_.get(), block_.get() + begin_, tail);
    begin_ = 0;
    end_ = tail;
    // A short read is not taken for the end; only a read of nothing is.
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

void LineReader::Skip(int n) {
    if (n > 0)
        cursor_ += static_cast<std::size_t>(n);
}

std::int32_t LineReader::ReadIntOtherwise(int width) {
    const char* lineEnd = line_ + lineLength_;
    const char* first = AtCursor();
    if (width > 0) {
        const char* last = first + std::min(static_cast<std::size_t>(lineEnd - first), static_cast<std::size_t>(width));
        const auto scanned = ScanInteger(first, last);
        if (!scanned.ok) {
            Fail();
            return 0;
        }
        // The cursor moves by the full width even when the line is shorter. With 12 characters,
        // the cursor at 10 and width 5, the field is the last two characters and the cursor
        // becomes 15, which AtCursor treats as the line's end.
        cursor_ += static_cast<std::size_t>(width);
        return scanned.value;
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
    double value = 0;
    if (width <= 0) {
        ReadReals(&value, 1);
        return value;
    }
    const char* lineEnd = line_ + lineLength_;
    const char* first = AtCursor();
    const char* last = first + std::min(static_cast<std::size_t>(lineEnd - first), static_cast<std::size_t>(width));
    cursor_ += static_cast<std::size_t>(width);
    // The short way sees the number without the blanks around it; the field rules see the field
    // as it is (a working copy of it, when it is longer than the copy holds).
    const char* number = first;
    while (number < last && *number == ' ')
        ++number;
    const char* numberEnd = last;
    while (numberEnd > number && numberEnd[-1] == ' ')
        --numberEnd;
    const char* end;
    // The short way counts only if it used up the whole number; if it stops earlier, the untrimmed
    // field is read again by the field rules.
    const bool common = static_cast<std::size_t>(last - first) <= WorkingCopyLength &&
                        form_.Read(number, numberEnd, value, end) && end == numberEnd;
    if (!common && !ParseFieldReal(first, last, value))
        Fail();
    return value;
}

bool LineReader::ReadRealsOtherwise(const char* done, double* values, int read, int count) {
    const char* lineEnd = line_ + lineLength_;
    // Each round reads one token here and then lets ReadRow go on from it. With count 4 and read
    // 1, value 1 is read here, ReadRow may add two more, and i goes to 4.
    for (int i = read; i < count; i += 1 + form_.ReadRow(done, lineEnd, values + i + 1, count - i - 1)) {
        const char* first = done;
        while (first < lineEnd && *first == ' ')
            ++first;
        const char* end;
        if (!form_.Read(first, lineEnd, values[i], end) || (end != lineEnd && *end != ' ')) {
            const void* blank = std::memchr(first, ' ', static_cast<std::size_t>(lineEnd - first));
            end = blank ? static_cast<const char*>(blank) : lineEnd;
            if (first == end || !ParseFieldReal(first, end, values[i])) {
                // After a failure the cursor stands behind the last token that could be read.
                cursor_ = static_cast<std::size_t>(done - line_);
                Fail();
                return false;
            }
        }
        done = end;
    }
    cursor_ = static_cast<std::size_t>(done - line_);
    return IsGood();
}

} // namespace lumek::results
