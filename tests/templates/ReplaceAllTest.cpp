#include <gtest/gtest.h>

#include <new>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "support/ReplaceAllPlain.h"
#include "templates/ReplaceAll.h"

namespace lumek {
namespace {

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string key;
    std::string value;
    std::string expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceAllCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllCases, GivesTheRestartingResult) {
    const auto& c = GetParam();
    std::string text = c.text;
    ReplaceAll(text, c.key, c.value);
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllCases,
    ::testing::Values(
        ReplaceCase{"every_occurrence", "@A@ and @A@ and @A@", "@A@", "x", "x and x and x"},
        ReplaceCase{"no_occurrence", "nothing here", "@A@", "x", "nothing here"},
        ReplaceCase{"at_both_ends", "@A@mid@A@", "@A@", "[]", "[]mid[]"},
        ReplaceCase{"value_empty", "a@A@b@A@", "@A@", "", "ab"},
        // The replacement completes an occurrence to its left, which the restarting search finds.
        ReplaceCase{"new_occurrence_to_the_left", "aabb", "ab", "", ""},
        ReplaceCase{"cascade_leftwards", "bbba", "ba", "ab", "abbb"},
        // A new occurrence across the end of the value and the text after it.
        ReplaceCase{"new_occurrence_to_the_right", "abbb", "ab", "a", "a"},
        ReplaceCase{"value_longer_no_regrowth", "@A@@A@", "@A@", "@B@@B@", "@B@@B@@B@@B@"},
        ReplaceCase{"overlapping_occurrences", "aaaa", "aa", "b", "bb"},
        ReplaceCase{"multi_line_value", "<@A@>", "@A@", "1\n2", "<1\n2>"},
        ReplaceCase{"empty_key_changes_nothing", "text", "", "x", "text"},
        // The rule for an entry that would never end: a value holding its own key changes nothing.
        ReplaceCase{"value_holds_key", "a @A@ b", "@A@", "(@A@)", "a @A@ b"},
        ReplaceCase{"value_holds_key_absent", "a b", "@A@", "(@A@)", "a b"},
        ReplaceCase{"value_equals_key", "a @A@ b", "@A@", "@A@", "a @A@ b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceAll, EntryGrowingWithoutEndIsRefused) {
    // "ab" -> "bbaa" never contains "ab", yet each replacement before the end leaves a new "ab"
    // behind it ("aab" -> "abbaa" -> "bbaabaa" -> ...), so the restarting search would not end.
    std::string reference = "aab";
    EXPECT_FALSE(ReplaceAllPlain(reference, "ab", "bbaa", 10000));

    std::string text = "aab";
    EXPECT_THROW(ReplaceAll(text, "ab", "bbaa", 4096), std::bad_alloc);
    EXPECT_EQ(text, "aab");
}

// An entry that ends is run to its end however long its result, unless that result cannot be
// held: then it is refused as a whole, the text left as it was, never replaced in part.
struct LimitCase {
    const char* name;
    std::string text;
    const char* key;
    const char* value;
    std::size_t limit;
    bool refused;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ReplaceAllLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ReplaceAllLimit, EndsOrIsRefusedWhole) {
    const auto& c = GetParam();
    std::string text = c.text;
    if (c.refused) {
        EXPECT_THROW(ReplaceAll(text, c.key, c.value, c.limit), std::bad_alloc);
        EXPECT_EQ(text, c.text);
        return;
    }
    std::string reference = c.text;
    ASSERT_TRUE(ReplaceAllPlain(reference, c.key, c.value, 1u << 20));
    ReplaceAll(text, c.key, c.value, c.limit);
    EXPECT_EQ(text, reference);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllLimit,
    ::testing::Values(
        LimitCase{"exactly_at_the_limit", std::string(1000, 'x'), "x", "yy", 2000, false},
        LimitCase{"one_past_the_limit", std::string(1000, 'x'), "x", "yy", 1999, true},
        // Occurrences the value forms with its neighbours count too.
        LimitCase{"cascade_at_the_limit", std::string(101, 'a') + "b", "ab", "bbb", 203, false},
        LimitCase{"cascade_past_the_limit", std::string(101, 'a') + "b", "ab", "bbb", 202, true},
        LimitCase{"text_already_past_the_limit", std::string(50, 'x') + "@A@", "@A@", "long", 10, true},
        LimitCase{"shrinking_text_past_the_limit", std::string(50, 'x') + "@A@", "@A@", "", 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Far more than 16 MiB: every macro is replaced.
TEST(ReplaceAll, EveryMacroReplacedBeyondSixteenMebibytes) {
    const std::string value = "a value longer than its macro, long enough for all 220,000 of them to pass 16 MiB";
    std::string text, expected;
    for (int i = 0; i < 220000; ++i) {
        text += "<@A@>";
        expected += "<" + value + ">";
    }
    ASSERT_GT(expected.size(), std::size_t{16} << 20);
    ReplaceAll(text, "@A@", value);
    EXPECT_TRUE(text == expected);
}

// The limit is there for entries that grow the text: one that keeps or shrinks the length always
// ends, even on a text that is already longer than the limit.
TEST(ReplaceAll, LengthLimitDoesNotStopAnEntryThatDoesNotGrowTheText) {
    const std::string text = std::string(60, 'b') + std::string(40, 'a') + "x";
    const struct {
        const char* key;
        const char* value;
    } entries[] = {{"ba", "ab"}, {"ba", ""}, {"x", "y"}, {"ax", "b"}};
    for (const auto& entry : entries) {
        std::string reference = text;
        ASSERT_TRUE(ReplaceAllPlain(reference, entry.key, entry.value, 1000000)) << entry.key;
        std::string resumed = text;
        ReplaceAll(resumed, entry.key, entry.value, 50);
        EXPECT_NE(resumed, text) << entry.key;
        EXPECT_EQ(resumed, reference) << entry.key << " -> " << entry.value;
    }
}

// The resumed search against the plain definition on many generated texts over a small alphabet,
// where occurrences overlap, cascade and form across the edges of the inserted value.
TEST(ReplaceAll, SameResultAsRestartingSearchOnGeneratedTexts) {
    std::mt19937 random(20261222);
    const std::string alphabet = "ab@";
    auto word = [&](std::size_t maxLength, std::size_t minLength) {
        std::uniform_int_distribution<std::size_t> length(minLength, maxLength);
        std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
        std::string s(length(random), ' ');
        for (auto& c : s)
            c = alphabet[letter(random)];
        return s;
    };
    constexpr std::size_t limit = 300;
    int compared = 0;
    int endless = 0;
    for (int round = 0; round < 30000; ++round) {
        // Every fourth round a longer text, where the rest is searched in bulk between cascades.
        const bool longer = round % 4 == 0;
        const std::string text = word(longer ? 200 : 40, 0);
        const std::string key = word(longer ? 6 : 4, 1);
        const std::string value = word(longer ? 8 : 6, 0);
        std::string resumed = text;
        bool refused = false;
        try {
            ReplaceAll(resumed, key, value, limit);
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        const auto where = [&] { return "text \"" + text + "\" key \"" + key + "\" value \"" + value + '"'; };
        if (value.find(key) != std::string::npos) {
            // Each replacement would leave the key behind inside the value: no end when it occurs.
            ASSERT_FALSE(refused) << where();
            ASSERT_EQ(resumed, text) << where();
            continue;
        }
        // A longer value grows the text by at least one character per replacement; a shorter or
        // equal one needs few replacements on these short texts.
        const std::size_t steps =
            value.size() > key.size() ? (limit - text.size()) / (value.size() - key.size()) + 1 : 100000;
        std::string reference = text;
        const bool ended = ReplaceAllPlain(reference, key, value, steps);
        if (ended && reference.size() <= limit) {
            ++compared;
            ASSERT_FALSE(refused) << where();
            ASSERT_EQ(resumed, reference) << where();
        } else {
            ++endless;
            ASSERT_GT(value.size(), key.size()) << where();
            ASSERT_TRUE(refused) << where();
            ASSERT_EQ(resumed, text) << where();
        }
    }
    // Both kinds must have been met for the comparison to mean something.
    EXPECT_GT(compared, 20000);
    EXPECT_GT(endless, 20);
}

// The single reading against the entries taken in turn, on generated texts and lists built from
// few names, so that macros share their @, values hold later, earlier and their own macros, and
// values and their neighbours form macros across their edges.
TEST(ReplaceInOrder, SameResultAsEachInTurnOnGeneratedTexts) {
    std::mt19937 random(20261224);
    const std::vector<std::string> pieces = {"@A@", "@B@", "@AB@", "@A1@", "@BA@", "@@", "@", "A", "B",
                                             "1", "x", " some text ", "\n"};
    const std::vector<std::string> keys = {"@A@", "@B@", "@AB@", "@A1@", "@BA@", "@@", "A", "@A"};
    const std::vector<std::string> values = {"",     "1",    "A",   "B",     "AB",  "x",   "a longer value",
                                             "@A@",  "@B@",  "(@AB@)", "@", "A@", "@B", "1A", "BA"};
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    int onePass = 0;
    int inTurn = 0;
    int refused = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 24)(random);
        for (int i = 0; i < length; ++i)
            text += round % 3 == 0 ? pick(pieces) : pick({"@A@", "@B@", "@AB@", " some text ", "x1x"});
        std::vector<ReplaceEntry> entries;
        const int count = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < count; ++i) {
            // Mostly macros, and values that stay clear of them, so that the single reading is met.
            std::string key = round % 5 == 0 ? pick(keys) : pick({"@A@", "@B@", "@AB@"});
            std::string value = round % 4 == 0 ? pick(values) : pick({"a longer value", "2.5e+300", "-1"});
            entries.push_back({std::move(key), std::move(value)});
        }
        const std::size_t limit = round % 7 == 0 ? text.size() + 20 : 4000;
        const auto where = [&] {
            std::string s = "text \"" + text + "\" entries";
            for (const auto& e : entries)
                s += " \"" + e.key + "\"=\"" + e.value + '"';
            return s + " limit " + std::to_string(limit);
        };

        std::string expected = text;
        bool expectedRefused = false;
        try {
            ReplaceEachInTurn(expected, entries, limit);
        } catch (const std::bad_alloc&) {
            expectedRefused = true;
            ASSERT_EQ(expected, text) << where();
        }
        std::string single = text;
        bool singleTaken = false;
        bool singleRefused = false;
        try {
            singleTaken = ReplaceInOnePass(single, entries, limit);
        } catch (const std::bad_alloc&) {
            singleTaken = singleRefused = true;
        }
        if (singleTaken) {
            ASSERT_EQ(singleRefused, expectedRefused) << where();
            ASSERT_EQ(single, singleRefused ? text : expected) << where();
            onePass += single != text || singleRefused;
        } else {
            ASSERT_EQ(single, text) << where();
            ++inTurn;
        }
        refused += expectedRefused;
        std::string ordered = text;
        try {
            ReplaceInOrder(ordered, entries, limit);
            ASSERT_FALSE(expectedRefused) << where();
        } catch (const std::bad_alloc&) {
            ASSERT_TRUE(expectedRefused) << where();
        }
        ASSERT_EQ(ordered, expectedRefused ? text : expected) << where();
    }
    // The single reading must have replaced macros, and the rare cases must have been left to the
    // entries in turn, for the comparison to mean something.
    EXPECT_GT(onePass, 10000);
    EXPECT_GT(inTurn, 5000);
    EXPECT_GT(refused, 100);
}

} // namespace
} // namespace lumek
