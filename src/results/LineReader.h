// The line reader that the D5, D3 and D4 readers share: lines of at most 254 characters,
// fixed-width and free-format integer and real fields. It never throws; a failed read, check or
// allocation clears the good state, which nothing sets again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "results/CommonReal.h"

namespace lumek::results {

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
    // feed dropped; empty at the end of the file), cursor 0.
    void ReadLine();
    void Skip(int n);
    // width 0 or less: free format.
    std::int32_t ReadInt(int width);
    // The line is never changed by reading it: the common forms are read where they stand, and
    // any other token is read as the field rules say from a working copy (ParseFieldReal).
    double ReadReal(int width);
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
    bool Refill();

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

// The real field rules, for a text outside a reader: the first "D" becomes "E", an exponent
// without its letter gets one ("1.5-3" is 1.5E-3), and a number is read from the start of the
// (at most 79 characters of the) text, leading white space allowed. False when there is none.
// The plain form, written as the rules say and sharing nothing with the short way of the
// readers (CommonReal.h), which must give the same value for every text it accepts.
bool ParseFieldReal(const char* first, const char* last, double& value);

} // namespace lumek::results
