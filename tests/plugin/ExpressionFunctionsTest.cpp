/*
 * Checks the scratch array behind the expression functions and the command line that starts a
 * batch file. The array tests go through Init, Set, Get and Length and expect an index outside the
 * array to read as zero and to store nothing. Where an allocation must fail, the array is given
 * LimitedMemory as its source of blocks, and a counter set before each case says how many it may
 * have. The command line test needs no process, since it only compares the text built from its
 * three inputs.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/StartProcess.h"
#include "plugin/ExpressionFunctions.h"

namespace {

using lumek::CScratchArray;

constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

// Hands out as many blocks as AllocationsLeft allows, then none.
int AllocationsLeft = 0;
// Has the signature the array expects of its allocator and passes granted requests on to the
// array's own zeroed blocks, so elements still start at zero.
void* LimitedMemory(std::size_t count, std::size_t size) {
    if (AllocationsLeft == 0)
        return nullptr;
    --AllocationsLeft;
    return CScratchArray::ZeroedBlock(count, size);
}

TEST(ScratchArray, BeforeAnyInitGetGivesZeroAndSetStoresNothing) {
    CScratchArray array;
    EXPECT_EQ(array.Length(), 0);
    for (std::int32_t index : {0, 1, -1, IntMax, IntMin}) {
        EXPECT_EQ(array.Get(index), 0.0) << index;
        EXPECT_FALSE(array.Set(index, 5)) << index;
    }
}

TEST(ScratchArray, IndicesOutsideTheArrayNeitherStoreNorRead) {
    CScratchArray array;
    ASSERT_TRUE(array.Init(3));
    EXPECT_EQ(array.Length(), 3);
    EXPECT_EQ(array.Get(1), 0.0) << "an element never set";
    ASSERT_TRUE(array.Set(0, 10));
    ASSERT_TRUE(array.Set(2, 12));
    for (std::int32_t index : {-1, 3, 4, IntMax, IntMin}) {
        EXPECT_FALSE(array.Set(index, 99)) << index;
        EXPECT_EQ(array.Get(index), 0.0) << index;
    }
    EXPECT_EQ(array.Get(0), 10);
    EXPECT_EQ(array.Get(1), 0);
    EXPECT_EQ(array.Get(2), 12);
}

TEST(ScratchArray, ANewArrayDiscardsTheOldOneEvenWhenItCannotBeMade) {
    struct Case {
        const char* name;
        std::int32_t length;
        int allocations; // the first array takes one
        bool made;
    };
    // The empty case allows a single block, used up by the first Init, so length 0 must succeed
    // without one. The negative cases have a block to spare and must fail for their length alone.
    // In "no memory" the second Init finds the counter at 0.
    const Case cases[] = {
        {"same length", 3, 2, true},     {"empty", 0, 1, true},         {"negative", -1, 2, false},
        {"most negative", IntMin, 2, false}, {"no memory", 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllocationsLeft = c.allocations;
        CScratchArray array(&LimitedMemory);
        ASSERT_TRUE(array.Init(3));
        ASSERT_TRUE(array.Set(2, 7));
        EXPECT_EQ(array.Init(c.length), c.made);
        EXPECT_EQ(array.Length(), c.made ? c.length : 0);
        EXPECT_EQ(array.Get(2), 0.0);
        EXPECT_FALSE(array.Set(c.length, 1));
        EXPECT_FALSE(array.Set(3, 1));
    }
}

TEST(ScratchArray, OnA32BitBuildTheLargestLengthCannotBeHadAndLeavesAnEmptyArray) {
    // The product of IntMax and eight bytes is about 16 GiB, beyond any 32-bit address space.
    if (sizeof(void*) != 4)
        GTEST_SKIP() << "a 64-bit process may get the block: nothing to show";
    CScratchArray array;
    EXPECT_FALSE(array.Init(IntMax));
    EXPECT_EQ(array.Length(), 0);
    EXPECT_FALSE(array.Set(0, 1));
}

struct CommandLineCase {
    bool commandComExists;
    const char* comspec;
    const char* expected;
};

TEST(BatchCommandLine, UsesCommandComWhereItExistsElseTheInterpreterOfComspec) {
    const CommandLineCase cases[] = {
        {true, "C:\\WINDOWS\\system32\\cmd.exe", "command.com /c runlumek.bat"},
        {true, "", "command.com /c runlumek.bat"},
        {false, "C:\\WINDOWS\\system32\\cmd.exe", "\"C:\\WINDOWS\\system32\\cmd.exe\" /c runlumek.bat"},
        {false, "C:\\Program Files\\Shell\\sh.exe", "\"C:\\Program Files\\Shell\\sh.exe\" /c runlumek.bat"},
        {false, "", "\"cmd.exe\" /c runlumek.bat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lumek::BatchCommandLine("runlumek.bat", c.commandComExists, c.comspec), c.expected)
            << c.commandComExists << " " << c.comspec;
}

} // namespace
