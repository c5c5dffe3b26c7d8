/*
 * Walks the input file once, in its fixed line order, and keeps the mesh, a few texts and the
 * numbers that steer the walk. Each ReadLine starts a new line whose columns must be taken in
 * order, so fields that are not kept are still read or skipped. The counts near the top size the
 * arrays and decide which later blocks are present. A failed check clears the good state, which
 * ends the loops and makes Parse return false.
 */
#include "results/D5Reader.h"

#include "results/Allocation.h"

namespace lumek::results {

// With into null the values are dropped, but each field still moves the cursor and can fail the
// reader.
void D5Reader::ReadInts(int count, int width, std::int32_t* into) {
    for (int i = 0; i < count; ++i) {
        const std::int32_t value = ReadInt(width);
        if (into)
            into[i] = value;
    }
}

void D5Reader::ReadReals(int count, int width) {
    for (int i = 0; i < count; ++i)
        ReadReal(width);
}

void D5Reader::SkipLines(std::int64_t count) {
    for (std::int64_t i = 0; i < count && IsGood(); ++i)
        ReadLine();
}

bool D5Reader::Parse(const std::string& path) {
    Open(path);
    ReadLine();
    // Twelve characters, the exact length of the text that IsEnergyRun compares with; anything
    // after them on the line is ignored.
    simulationType_ = std::string(Line().substr(0, 12));
    ReadLine();
    title1_ = std::string(Line().substr(0, 80));
    ReadLine();
    title2_ = std::string(Line().substr(0, 80));
    ReadLine(); // counts
    ReadInts(10, 5, counts_);
    nodeCount_ = counts_[0];
    elementCount_ = counts_[1];
    ReadLine();
    ReadInts(5, 5);
    ReadLine();
    ReadReal(10);
    ReadReal(15);
    ReadLine();
    ReadInt(5);
    ReadReal(15);
    ReadReal(15);
    ReadInt(10);
    ReadReal(10);
    ReadReal(15);
    ReadInt(5);
    ReadInt(5);
    ReadLine();
    std::int32_t line8[8] = {};
    ReadInts(8, 5, line8);
    p5_ = line8[4];
    p6_ = line8[5];
    ReadLine();
    ReadInt(10);
    ReadReal(10);
    ReadReal(10);
    ReadLine();
    ReadReals(7, 10);
    ReadLine();
    ReadReals(4, 10);
    ReadLine();
    text12_ = std::string(Line().substr(0, 10));
    // Taking text from Line() does not move the cursor, so the same ten characters are passed here
    // before the reals.
    Skip(10);
    ReadReal(10);
    ReadReal(10);
    ReadLine();
    ReadReals(4, 10);
    ReadLine();
    gravX_ = ReadReal(10);
    gravY_ = ReadReal(10);
    ReadLine(); // node block header
    Skip(5);
    Skip(5);
    ReadReals(4, 10);

    // NN and NE come from five-character fields, so at most 99999 of each: the node
    // coordinates and corners are the only arrays of this file that are kept.
    if (!TryAssign(x_, nodeCount_) || !TryAssign(y_, nodeCount_)) {
        Fail();
        return false;
    }
    for (std::int32_t n = 1; IsGood() && n <= nodeCount_; ++n) {
        ReadLine();
        // Node numbers must run 1, 2, 3 without gaps, since a row's place in the arrays comes from
        // n alone.
        if (ReadInt(5) != n)
            Fail();
        Skip(5);
        x_[static_cast<std::size_t>(n - 1)] = ReadReal(10);
        y_[static_cast<std::size_t>(n - 1)] = ReadReal(10);
    }

    ReadLine(); // element block header
    Skip(10);
    ReadReals(6, 10);
    for (std::int32_t e = 1; IsGood() && e <= elementCount_; ++e) {
        ReadLine();
        if (ReadInt(10) != e)
            Fail();
        Skip(5);
    }

    if (p5_ != 0 || p6_ != 0) {
        ReadLine();
        ReadInts(4, 5);
        if (p5_ != 0)
            ReadReal(13);
        if (p6_ != 0)
            ReadReal(13);
    }
    // The blocks stand in the file in the order A to D, which is not the order of their counts.
    // Each positive count takes that many lines and one more: 3 reads four lines.
    const std::int32_t count5 = counts_[4], count6 = counts_[5], count7 = counts_[6], count8 = counts_[7],
                       count9 = counts_[8];
    if (count7 > 0) { // block A
        SkipLines(count7);
        ReadLine();
    }
    if (count8 != 0) { // block B
        SkipLines(count8);
        ReadLine();
    }
    if (count5 != 0) { // block C
        SkipLines(count5);
        ReadLine();
    }
    if (count6 != 0) { // block D
        SkipLines(count6);
        ReadLine();
    }
    if (count9 > 0) { // observation nodes
        ReadLine();
        ReadInt(10);
        // Room for count9 + 1 entries at sixteen to a line, rounded up: 15 gives 1 line, 16 gives
        // 2.
        SkipLines((static_cast<std::int64_t>(count9) + 16) / 16);
    }

    for (auto& corner : corners_) {
        if (!TryAssign(corner, elementCount_)) {
            Fail();
            return false;
        }
    }
    for (std::int32_t e = 1; IsGood() && e <= elementCount_; ++e) {
        ReadLine();
        const std::int32_t number = ReadInt(6);
        // The sign is a flag: element 3 may be numbered 3 or -3, and the negative form has one
        // more line after it, passed over below.
        if (number != e && number != -e)
            Fail();
        for (auto& corner : corners_) {
            const std::int32_t node = ReadInt(6);
            if (node < 1 || node > nodeCount_)
                Fail();
            corner[static_cast<std::size_t>(e - 1)] = node;
        }
        if (number < 0)
            ReadLine();
    }
    return IsGood();
}

double D5Reader::NodeX(std::int32_t n) {
    // Tested against the array and not nodeCount_, so a call before Parse, with the array still
    // empty, fails cleanly too.
    if (n < 1 || static_cast<std::size_t>(n) > x_.size()) {
        Fail();
        return 0.0;
    }
    return x_[static_cast<std::size_t>(n - 1)];
}

double D5Reader::NodeY(std::int32_t n) {
    if (n < 1 || static_cast<std::size_t>(n) > y_.size()) {
        Fail();
        return 0.0;
    }
    return y_[static_cast<std::size_t>(n - 1)];
}

// corner is not checked: it must be 0 to 3, as Corner1 to Corner4 pass it.
std::int32_t D5Reader::CornerOf(int corner, std::int32_t e) {
    const auto& corners = corners_[corner];
    if (e < 1 || static_cast<std::size_t>(e) > corners.size()) {
        Fail();
        return 0;
    }
    return corners[static_cast<std::size_t>(e - 1)];
}

} // namespace lumek::results
