#include "driver/UiScript.h"

#include <cctype>

namespace standin {
namespace {

// Both bounds are inclusive. They count the words after the verb or, for an expectation, the words
// after its name.
struct Syntax {
    const char* verb;
    int minArguments;
    int maxArguments;
};

// The verbs and how many arguments each takes; "expect" is checked by its first word.
constexpr Syntax Verbs[] = {
    {"dialog", 1, 1}, {"set", 2, 2},     {"click", 1, 1},  {"choose", 2, 2}, {"tab", 1, 1},
    {"cell", 3, 3},   {"header", 2, 2},  {"point", 3, 3},  {"ok", 0, 0},     {"cancel", 0, 0},
    {"escape", 0, 0}, {"close", 0, 0},   {"enter", 0, 0},  {"message", 0, 1}, {"answer", 1, 1},
    {"expect", 2, 5}, {"question", 1, 2}, {"space", 2, 2},
};

constexpr Syntax Expectations[] = {
    {"caption", 1, 1}, {"text", 2, 2},      {"enabled", 1, 1},   {"disabled", 1, 1}, {"shown", 1, 1},
    {"hidden", 1, 1},  {"checked", 1, 1},   {"unchecked", 1, 1}, {"selection", 2, 2}, {"items", 2, 2},
    {"item", 3, 3},    {"cell", 4, 4},      {"tab", 1, 1},       {"message", 1, 1},
    {"columns", 2, 2}, {"column", 4, 4},
};

// The comparison is exact, so callers lower the word first; null means that no row matches.
const Syntax* FindSyntax(const Syntax* first, const Syntax* last, const std::string& verb) {
    for (const Syntax* s = first; s != last; ++s)
        if (verb == s->verb)
            return s;
    return nullptr;
}

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
// 127 give where char is signed.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A carriage return counts as blank, so text with CRLF line ends splits like text with LF alone.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into words and "quoted texts" (\" and \\ inside quotes); false when a quote is
// not closed.
bool SplitLine(const std::string& line, std::vector<ScriptArgument>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        ScriptArgument word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i];
                // A backslash is dropped only before a quote or another backslash. Elsewhere it is
                // kept, so "C:\temp" stays as written.
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word.text += line[i + 1];
                    i += 2;
                    continue;
                }
                ++i;
                if (c == '"') {
                    closed = true;
                    break;
                }
                word.text += c;
            }
            if (!closed)
                return false;
        } else {
            // Quotes inside an unquoted word are plain characters: a"b is one word.
            while (i < line.size() && !IsBlank(line[i]))
                word.text += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

} // namespace

UiScript ParseUiScript(const std::string& text) {
    UiScript script;
    std::size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        // When the last line has no newline, end is text.size(), so pos passes the size and the
        // loop ends.
        pos = end + 1;
        // Counted before any line is skipped, so blank and comment lines keep the numbers in step
        // with the file.
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::vector<ScriptArgument> words;
        if (!SplitLine(line, words)) {
            script.errors.push_back(where + "a quote is not closed");
            continue;
        }
        // A quoted first word starting with # is no comment; it goes on and is reported as an
        // unknown action.
        if (words.empty() || (!words[0].quoted && !words[0].text.empty() && words[0].text[0] == '#'))
            continue;
        ScriptLine entry;
        entry.number = number;
        entry.verb = Lower(words[0].text);
        entry.arguments.assign(words.begin() + 1, words.end());
        entry.source = line;
        while (!entry.source.empty() && IsBlank(entry.source.back()))
            entry.source.pop_back();
        const Syntax* syntax = words[0].quoted ? nullptr : FindSyntax(std::begin(Verbs), std::end(Verbs), entry.verb);
        if (!syntax) {
            script.errors.push_back(where + "unknown action \"" + words[0].text + "\"");
            continue;
        }
        int count = static_cast<int>(entry.arguments.size());
        if (entry.verb == "expect") {
            if (count == 0) {
                script.errors.push_back(where + "expect what?");
                continue;
            }
            entry.arguments[0].text = Lower(entry.arguments[0].text);
            syntax = FindSyntax(std::begin(Expectations), std::end(Expectations), entry.arguments[0].text);
            if (!syntax) {
                script.errors.push_back(where + "unknown expectation \"" + entry.arguments[0].text + "\"");
                continue;
            }
            // The expectation's name is not counted: expect text 12 "abc" has three arguments, and
            // two are compared with the range of "text".
            --count;
        }
        if (count < syntax->minArguments || count > syntax->maxArguments) {
            script.errors.push_back(where + "\"" + syntax->verb + "\" takes " + std::to_string(syntax->minArguments) +
                                    (syntax->maxArguments != syntax->minArguments
                                         ? " to " + std::to_string(syntax->maxArguments)
                                         : std::string()) +
                                    " argument(s)");
            continue;
        }
        script.lines.push_back(std::move(entry));
    }
    return script;
}

} // namespace standin
