/*
 * Checks how the text of a UI script becomes a list of actions and a list of errors. A readable
 * line gives one action with its number, verb, arguments and source; an unreadable one gives an
 * error and no action.
 */
#include <gtest/gtest.h>

#include <random>

#include "driver/UiScript.h"

namespace {

using standin::ParseUiScript;

TEST(UiScript, ReadsActionsWithQuotedTextsAndSkipsComments) {
    const auto script = ParseUiScript("# a comment\n\n  SET 1004 \"A \\\"quoted\\\" title\"\r\n"
                                      "click \"Continue\"\nexpect text 1093 \"\"\nexpect CELL 1001 2 3 \"no\"\nok");
    EXPECT_TRUE(script.errors.empty()) << script.errors.front();
    ASSERT_EQ(script.lines.size(), 5u);
    EXPECT_EQ(script.lines[0].number, 3);
    EXPECT_EQ(script.lines[0].verb, "set");
    ASSERT_EQ(script.lines[0].arguments.size(), 2u);
    EXPECT_EQ(script.lines[0].arguments[1].text, "A \"quoted\" title");
    EXPECT_TRUE(script.lines[0].arguments[1].quoted);
    EXPECT_FALSE(script.lines[0].arguments[0].quoted);
    // The source keeps the indentation and the capitals, while the verb is put in lower case; only
    // the line end, here with a carriage return, is cut off.
    EXPECT_EQ(script.lines[0].source, "  SET 1004 \"A \\\"quoted\\\" title\"");
    EXPECT_EQ(script.lines[2].arguments[2].text, "");
    EXPECT_EQ(script.lines[3].arguments[0].text, "cell");
    EXPECT_EQ(script.lines[4].verb, "ok");
}

TEST(UiScript, ReportsLinesItCannotRead) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "unknown action \"jump\""},
        {"set 1004", "\"set\" takes 2 argument(s)"},
        {"ok now", "\"ok\" takes 0 argument(s)"},
        {"message \"a\" \"b\"", "\"message\" takes 0 to 1 argument(s)"},
        {"expect colour 3", "unknown expectation \"colour\""},
        {"space 1001", "\"space\" takes 2 argument(s)"},
        {"expect", "expect what?"},
        {"expect text 5", "\"text\" takes 2 argument(s)"},
        {"click \"unclosed", "a quote is not closed"},
        {"\"dialog\" \"x\"", "unknown action \"dialog\""},
    };
    for (const Case& c : cases) {
        const auto script = ParseUiScript(std::string("ok\n") + c.line + "\n");
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        EXPECT_EQ(script.errors[0], std::string("line 2: ") + c.error);
        EXPECT_EQ(script.lines.size(), 1u) << c.line;
    }
}

TEST(UiScript, SafeOnAnyBytes) {
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const std::size_t length = random() % 200;
        // Odd rounds use any byte, even rounds only the 19 characters of the literal, which form
        // quotes, escapes and comments far more often.
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>(round % 2 ? random() % 256 : "set click \"\\ 12\n#ok"[random() % 19]);
        const auto script = ParseUiScript(text);
        // A text of n bytes has at most n line breaks and so n + 1 lines, each giving at most one
        // action or one error.
        EXPECT_LE(script.lines.size() + script.errors.size(), text.size() + 1);
    }
}

} // namespace
