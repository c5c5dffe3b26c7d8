// The resource script reader's first stages: the tokens of a line, the comments removed, the
// preprocessor (#include, #define, the conditionals) and the integer expressions of the
// directives and of the statements' styles. Safe on any bytes, linear in the input.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/rc/ResourceScript.h"

namespace lumek::rc::detail {

enum class TokenKind { Identifier, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string text;
    std::int64_t number = 0;
    int line = 0;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Tokens of one line (comments already removed), appended to out.
void Tokenize(std::string_view line, int lineNumber, std::vector<Token>& out);
// Removes /* */ and // comments outside strings; line feeds inside block comments are kept so
// that line numbers stay right.
std::string StripComments(std::string_view text);

// The value of an expression: bits set, and bits a NOT clears.
struct Bits {
    std::int64_t set = 0;
    std::int64_t cleared = 0;
};

// Reads a script and its includes into the tokens of its active lines, keeping the defines.
class Preprocessor {
public:
    Preprocessor(ResourceScript& result, const IncludeResolver& resolver) : result_(result), resolver_(resolver) {}

    void Preprocess(std::string_view text, int depth);

protected:
    void Problem(int line, const std::string& text);
    // expression: term { ("|" | "+" | "-") term }
    Bits Expression(const std::vector<Token>& t, std::size_t& i, int depth);
    std::int64_t NamedValue(const Token& token, int depth);

    ResourceScript& result_;
    std::vector<Token> tokens_;
    std::map<std::string, std::vector<Token>> defines_;

private:
    void Directive(std::string_view body, int line, std::vector<bool>& active, bool isActive, int depth);
    bool IsDefined(const std::string& name) const;
    std::int64_t ConditionValue(const std::vector<Token>& tokens);
    Bits Term(const std::vector<Token>& t, std::size_t& i, int depth);

    const IncludeResolver& resolver_;
    int includes_ = 0;
};

} // namespace lumek::rc::detail
