// The line reader that the D5, D3 and D4 readers share: lines of at most 254 characters,
// fixed-width and free-format integer and real fields. It never throws; a failed read, check or
// allocation clears the good state, which nothing sets again.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "results/CommonReal.h"

namespace lumek::results {

// The decimal text of a number that goes up by one, kept as one word with the blank that follows
// it, so that a numbered line can be checked without reading its number.
class CountingText {
public:
    explicit CountingText(std::uint32_t first);
    void Next() {
        // Only a carry writes the text anew.
        if (++ones_ <= '9')
            word_ += lastDigit_;
        else
            Carry();
    }
    // Up to seven digits: the text with its blank, and the bits of a word that hold them (none
    // for a longer text).
    std::uint64_t Word() const { return word_; }
    std::uint64_t Mask() const { return mask_; }
    std::size_t Length() const { return length_; }

private:
    void Carry();
    void Pack();

    char text_[16] = {}; // the digits and a blank
    std::size_t length_ = 0;
    char ones_ = 0; // the last digit, one ahead of text_ between carries
    std::uint64_t word_ = 0, mask_ = 0, lastDigit_ = 0;
};

class LineReader {
public:
    static constexpr std::size_t MaxLineLength = 254;

    LineReader();
    virtual ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens the file for reading as text; good when it is open. A reader is opened once.
    bool Open(const std::string& path);
    // Good state set and no read error (the end of the file is not an error).
    bool IsGood() const { return good_; }
    // Only when good: the next line (without its line end, a carriage return before the line
    // feed dropped; empty at the end of the file), cursor 0. Inline with the two that follow, for
    // the loops that read millions of lines.
    void ReadLine();
    void Skip(int n);
    // width 0 or less: free format.
    std::int32_t ReadInt(int width);
    // The line is never changed by reading it: the common forms are read where they stand, and
    // any other token is read as the field rules say from a working copy (ParseFieldReal).
    double ReadReal(int width);
    // True when the cursor stands at the start of the line and the line begins with the text
    // and a blank, ReadInt(0) then giving that number; the cursor moves past the digits. False
    // says nothing: the number is then for ReadInt.
    bool SkipNumber(const CountingText& text);
    // count free-format reals in a row, ReadReal(0) count times; false when one failed.
    bool ReadReals(double* values, int count);
    void Fail() { good_ = false; }

    std::string_view Line() const { return {line_, lineLength_}; }
    std::size_t Cursor() const { return cursor_; }
    bool LineStartsWith(std::string_view prefix) const { return Line().substr(0, prefix.size()) == prefix; }
    // Bytes of the file that no line has reached yet; counts read from the file are checked
    // against it, since a count can be anything.
    std::uint64_t RemainingBytes() const;

private:
    static constexpr std::size_t LineWindow = MaxLineLength + 2; // a line and its line end

    bool Refill();
    // Where the cursor stands, the line's end when it is beyond it.
    const char* AtCursor() const { return line_ + (cursor_ < lineLength_ ? cursor_ : lineLength_); }
    std::int32_t ReadIntOtherwise(int width);
    // The reals from values[read] on, the first of which does not have the form of the last.
    bool ReadRealsOtherwise(const char* done, double* values, int read, int count);

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    // The file is read in large blocks; a line is a view into the block (never copied), and only
    // the unread tail is moved to the front when the block is refilled. Behind the block, and
    // behind the empty line of a reader that has read none, stand CommonRealOverread zeros.
    std::unique_ptr<char[]> block_;
    std::size_t blockSize_ = 0;
    std::size_t begin_ = 0; // first unread character in block_
    std::size_t end_ = 0;   // end of the valid characters in block_
    bool endOfFile_ = false;
    std::uint64_t fileSize_ = 0;
    std::uint64_t consumed_ = 0; // characters before begin_

    const char* line_;
    std::size_t lineLength_ = 0;
    std::size_t cursor_ = 0;
    bool good_ = false;
    CommonRealForm form_; // of the last real read
};

// The first line feed among the n characters at p, or null; sixteen at a time where SSE2 is
// there (the runtime's memchr of the Windows build looks at one at a time), looking at up to 15
// characters beyond them, which the padding behind the block holds.
inline const char* FindLineFeed(const char* p, std::size_t n) {
#if defined(__SSE2__)
    static_assert(CommonRealOverread >= 15);
    const __m128i feed = _mm_set1_epi8('\n');
    for (std::size_t i = 0; i < n; i += 16) {
        const auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), feed)));
        if (found != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(found));
            return at < n ? p + at : nullptr;
        }
    }
    return nullptr;
#else
    return static_cast<const char*>(std::memchr(p, '\n', n));
#endif
}

inline void LineReader::ReadLine() {
    if (!IsGood())
        return;
    cursor_ = 0;
    if (end_ - begin_ < LineWindow)
        Refill();
    const char* start = block_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const std::size_t window = available < LineWindow ? available : LineWindow;
    const char* feed = FindLineFeed(start, window);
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
        length = available < MaxLineLength ? available : MaxLineLength;
        used = length;
    }
    line_ = start;
    lineLength_ = length;
    begin_ += used;
    consumed_ += used;
}

inline std::int32_t LineReader::ReadInt(int width) {
    if (width <= 0) {
        // Up to seven digits, after blanks, in one word; longer numbers, signs and other white
        // space go the general way.
        const char* lineEnd = line_ + lineLength_;
        const char* digits = AtCursor();
        while (digits < lineEnd && *digits == ' ')
            ++digits;
        std::uint64_t run;
        const int n = common_real::DigitRun(digits, lineEnd - digits, run);
        if (n > 0 && n < 8 && (digits + n == lineEnd || !common_real::IsDigit(digits[n]))) {
            cursor_ = static_cast<std::size_t>(digits + n - line_);
            return static_cast<std::int32_t>(run);
        }
    }
    return ReadIntOtherwise(width);
}

inline bool LineReader::SkipNumber(const CountingText& text) {
    std::uint64_t word;
    std::memcpy(&word, line_, sizeof word); // within the line and the padding behind the block
    if (cursor_ != 0 || lineLength_ <= text.Length() || ((word ^ text.Word()) & text.Mask()) != 0 || text.Mask() == 0)
        return false;
    cursor_ = text.Length();
    return true;
}

inline bool LineReader::ReadReals(double* values, int count) {
    const char* done = AtCursor(); // after the last token read
    const int read = form_.ReadRow(done, line_ + lineLength_, values, count);
    if (read == count) {
        cursor_ = static_cast<std::size_t>(done - line_);
        return IsGood();
    }
    return ReadRealsOtherwise(done, values, read, count);
}

// The real field rules, for a text outside a reader: the first "D" becomes "E", an exponent
// without its letter gets one ("1.5-3" is 1.5E-3), and a number is read from the start of the
// (at most 79 characters of the) text, leading white space allowed. False when there is none.
// The plain form, written as the rules say and sharing nothing with the short way of the
// readers (CommonReal.h), which must give the same value for every text it accepts.
bool ParseFieldReal(const char* first, const char* last, double& value);

} // namespace lumek::results
