/*
 * Turns a resource script and the files it includes into one flat token list, with the
 * conditionals resolved and the defines kept for the parser derived from it. Preprocess cuts the
 * text into lines and hands each to Directive or, when active, to Tokenize; an include calls
 * Preprocess again, so its tokens land where the directive stood. Defines are stored as tokens and
 * worked out when Expression, Term and NamedValue, which call each other, meet the name. The depth
 * limits end scripts that include or define themselves.
 */
#include "dialog/rc/ResourceLexer.h"

namespace lumek::rc::detail {
namespace {

// The script itself is at depth 0, so eight includes can nest and a ninth is refused.
constexpr int MaxIncludeDepth = 8;
// Counted over the whole run, not per file; an include the resolver cannot find counts too.
constexpr int MaxIncludes = 64;
// Deeper terms are worth 0, which ends the recursion of a define that names itself.
constexpr int MaxExpressionDepth = 32;

} // namespace

void Preprocessor::Preprocess(std::string_view text, int depth) {
    const std::string stripped = StripComments(text);
    // The list belongs to this call, so a conditional left open in an included file does not reach
    // the file that includes it.
    std::vector<bool> active; // one entry per open conditional
    std::size_t pos = 0;
    int lineNumber = 0;
    while (pos <= stripped.size()) {
        std::size_t end = stripped.find('\n', pos);
        if (end == std::string::npos)
            end = stripped.size();
        std::string line = stripped.substr(pos, end - pos);
        ++lineNumber;
        const int firstLine = lineNumber;
        // A directive continues on the next line after a trailing backslash.
        while (!line.empty() && (line.back() == '\\' || line.back() == '\r') && end < stripped.size()) {
            // With CR LF line ends the carriage return hides the backslash, so it goes first and
            // the loop looks again.
            if (line.back() == '\r') {
                line.pop_back();
                continue;
            }
            line.pop_back();
            pos = end + 1;
            end = stripped.find('\n', pos);
            if (end == std::string::npos)
                end = stripped.size();
            line += stripped.substr(pos, end - pos);
            // Keeps later line numbers right. The joined line itself is numbered firstLine, so the
            // parser, which compares token lines, sees one line.
            ++lineNumber;
        }
        pos = end + 1;
        bool isActive = true;
        for (const bool a : active)
            isActive = isActive && a;
        std::size_t first = line.find_first_not_of(" \t\r");
        // Directives are read in skipped regions too; otherwise a nested #endif would close the
        // wrong conditional.
        if (first != std::string::npos && line[first] == '#') {
            Directive(std::string_view(line).substr(first + 1), firstLine, active, isActive, depth);
        } else if (isActive) {
            Tokenize(line, firstLine, tokens_);
        }
        if (end >= stripped.size())
            break;
    }
}

void Preprocessor::Problem(int line, const std::string& text) {
    // The cap keeps a badly broken script from filling the list without end.
    if (result_.problems.size() < 100)
        result_.problems.push_back("line " + std::to_string(line) + ": " + text);
}

void Preprocessor::Directive(std::string_view body, int line, std::vector<bool>& active, bool isActive, int depth) {
    std::vector<Token> tokens;
    Tokenize(body, line, tokens);
    if (tokens.empty() || tokens[0].kind != TokenKind::Identifier)
        return;
    const std::string& name = tokens[0].text;
    if (name == "ifdef" || name == "ifndef") {
        // Without a name this is false: a bare #ifdef skips its lines and a bare #ifndef keeps
        // them.
        const bool defined = tokens.size() > 1 && IsDefined(tokens[1].text);
        active.push_back(name == "ifdef" ? defined : !defined);
    } else if (name == "if") {
        active.push_back(ConditionValue(tokens) != 0);
    } else if (name == "elif") {
        if (!active.empty())
            active.back() = false;
    } else if (name == "else") {
        if (!active.empty())
            active.back() = !active.back();
    } else if (name == "endif") {
        if (!active.empty())
            active.pop_back();
    } else if (!isActive) {
        // The branches above track nesting and must run in skipped regions; those below change
        // defines or tokens and must not.
        return;
    } else if (name == "define" && tokens.size() > 1 && tokens[1].kind == TokenKind::Identifier) {
        // The body is stored unevaluated, so it may use names defined later; an empty body is
        // worth 0.
        defines_[tokens[1].text] = std::vector<Token>(tokens.begin() + 2, tokens.end());
    } else if (name == "undef" && tokens.size() > 1) {
        defines_.erase(tokens[1].text);
    } else if (name == "include" && tokens.size() > 1 && tokens[1].kind == TokenKind::String) {
        if (depth >= MaxIncludeDepth || ++includes_ > MaxIncludes) {
            Problem(line, "too many includes");
            return;
        }
        // An empty resolver is not called; the include is then reported like one that was not
        // found.
        const std::optional<std::string> text = resolver_ ? resolver_(tokens[1].text) : std::nullopt;
        if (text)
            Preprocess(*text, depth + 1);
        else
            Problem(line, "cannot include \"" + tokens[1].text + "\"");
    }
}

bool Preprocessor::IsDefined(const std::string& name) const {
    // Resource compilers define RC_INVOKED, so headers that hide C++ code behind it do so here. It
    // is not in defines_, and #undef leaves it defined.
    return defines_.count(name) != 0 || name == "RC_INVOKED";
}

std::int64_t Preprocessor::ConditionValue(const std::vector<Token>& tokens) {
    // "#if" with a number, a name, "defined(NAME)" or "!" before one of them.
    bool negate = false;
    std::size_t i = 1;
    while (i < tokens.size() && tokens[i].text == "!") {
        negate = !negate;
        ++i;
    }
    std::int64_t value = 0;
    if (i < tokens.size()) {
        if (tokens[i].text == "defined") {
            std::size_t j = i + 1;
            if (j < tokens.size() && tokens[j].text == "(")
                ++j;
            value = j < tokens.size() && IsDefined(tokens[j].text) ? 1 : 0;
        } else {
            std::vector<Token> rest(tokens.begin() + static_cast<std::ptrdiff_t>(i), tokens.end());
            std::size_t k = 0;
            value = Expression(rest, k, 0).set;
        }
    }
    return negate ? (value == 0) : value;
}

// Works left to right with no precedence: 5 | 1 + 1 is (5 | 1) + 1 = 6. It stops at the first
// token that is no operator, such as a comma, and leaves i there for the caller.
Bits Preprocessor::Expression(const std::vector<Token>& t, std::size_t& i, int depth) {
    Bits value = Term(t, i, depth);
    while (i < t.size() && t[i].kind == TokenKind::Punct &&
           (t[i].text == "|" || t[i].text == "+" || t[i].text == "-")) {
        const char op = t[i].text[0];
        ++i;
        const Bits rhs = Term(t, i, depth);
        if (op == '|') {
            value.set |= rhs.set;
            value.cleared |= rhs.cleared;
        } else if (op == '+') {
            value.set += rhs.set;
        } else {
            value.set -= rhs.set;
        }
    }
    return value;
}

// Reads one operand and moves i past it. A token that cannot start one gives zero bits and leaves
// i unmoved, so a caller that loops must check its own progress.
Bits Preprocessor::Term(const std::vector<Token>& t, std::size_t& i, int depth) {
    Bits value;
    if (i >= t.size() || depth > MaxExpressionDepth)
        return value;
    const Token& token = t[i];
    if (token.kind == TokenKind::Number) {
        ++i;
        value.set = token.number;
    } else if (token.kind == TokenKind::Identifier && token.text == "NOT") {
        ++i;
        const Bits operand = Term(t, i, depth + 1);
        // NOT takes a single term: NOT A | B clears A and sets B.
        value.cleared = operand.set;
    } else if (token.kind == TokenKind::Identifier) {
        ++i;
        value.set = NamedValue(token, depth);
    } else if (token.text == "(") {
        ++i;
        value = Expression(t, i, depth + 1);
        if (i < t.size() && t[i].text == ")")
            ++i;
    } else if (token.text == "-") {
        ++i;
        value.set = -Term(t, i, depth + 1).set;
    } else if (token.text == "~") {
        ++i;
        value.set = ~Term(t, i, depth + 1).set;
    }
    return value;
}

std::int64_t Preprocessor::NamedValue(const Token& token, int depth) {
    // The script's own defines come first and so hide a style constant of the same name.
    const auto define = defines_.find(token.text);
    if (define != defines_.end()) {
        std::size_t k = 0;
        return Expression(define->second, k, depth + 1).set;
    }
    if (const auto constant = StyleConstant(token.text))
        return *constant;
    Problem(token.line, "unknown name " + token.text);
    return 0;
}

} // namespace lumek::rc::detail
