/*
 * Turns the text of a Windows resource script into a list of dialog templates with their controls.
 * A first pass strips comments, obeys the conditionals, follows includes through the caller's
 * resolver and gathers the remaining tokens in one list; a second pass walks that list by index,
 * builds the dialogs and skips other resources. Both passes share the table of defines, whose
 * entries are evaluated where they are used: a condition sees the defines read so far, the second
 * pass the table as the whole text left it. Trouble goes into the result's problem list and
 * reading continues.
 */
#include "platform/headless/ResourceScript.h"

#include <cctype>
#include <map>
#include <utility>

namespace lumek::headless {
namespace {

// The value is 64 bits wide so that 0x80000000 stays positive while IDC_STATIC can be -1.
struct StyleName {
    const char* name;
    std::int64_t value;
};

// Several names share a value, such as WS_GROUP and WS_MINIMIZEBOX, because Windows reads the same
// bit differently for a control and for a top-level window. The table can therefore be searched by
// name only, not by value.
constexpr StyleName StyleNames[] = {
    {"WS_OVERLAPPED", 0}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000}, {"WS_MINIMIZE", 0x20000000},
    {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000}, {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000}, {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000}, {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000}, {"WS_THICKFRAME", 0x00040000},
    {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000}, {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4},
    {"WS_EX_TOPMOST", 0x8}, {"WS_EX_ACCEPTFILES", 0x10}, {"WS_EX_TRANSPARENT", 0x20},
    {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200},
    {"WS_EX_CONTEXTHELP", 0x400}, {"WS_EX_RIGHT", 0x1000}, {"WS_EX_CONTROLPARENT", 0x10000},
    {"WS_EX_STATICEDGE", 0x20000}, {"WS_EX_APPWINDOW", 0x40000}, {"DS_ABSALIGN", 0x1},
    {"DS_SYSMODAL", 0x2}, {"DS_3DLOOK", 0x4}, {"DS_FIXEDSYS", 0x8}, {"DS_NOFAILCREATE", 0x10},
    {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40}, {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100},
    {"DS_SETFOREGROUND", 0x200}, {"DS_CONTROL", 0x400}, {"DS_CENTER", 0x800}, {"DS_CENTERMOUSE", 0x1000},
    {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x48}, {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1},
    {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3}, {"SS_BLACKRECT", 0x4}, {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6},
    {"SS_BLACKFRAME", 0x7}, {"SS_GRAYFRAME", 0x8}, {"SS_WHITEFRAME", 0x9}, {"SS_SIMPLE", 0xB},
    {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_ETCHEDHORZ", 0x10}, {"SS_ETCHEDVERT", 0x11}, {"SS_ETCHEDFRAME", 0x12},
    {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100}, {"SS_CENTERIMAGE", 0x200}, {"SS_SUNKEN", 0x1000},
    {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4}, {"ES_UPPERCASE", 0x8},
    {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20}, {"ES_AUTOVSCROLL", 0x40}, {"ES_AUTOHSCROLL", 0x80},
    {"ES_NOHIDESEL", 0x100}, {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800}, {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000}, {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2},
    {"BS_AUTOCHECKBOX", 0x3}, {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5}, {"BS_AUTO3STATE", 0x6},
    {"BS_GROUPBOX", 0x7}, {"BS_USERBUTTON", 0x8}, {"BS_AUTORADIOBUTTON", 0x9}, {"BS_OWNERDRAW", 0xB},
    {"BS_LEFTTEXT", 0x20}, {"BS_RIGHTBUTTON", 0x20}, {"BS_TEXT", 0x0}, {"BS_LEFT", 0x100},
    {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300}, {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800},
    {"BS_VCENTER", 0xC00}, {"BS_PUSHLIKE", 0x1000}, {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000},
    {"BS_FLAT", 0x8000}, {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3},
    {"CBS_OWNERDRAWFIXED", 0x10}, {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40},
    {"CBS_OEMCONVERT", 0x80}, {"CBS_SORT", 0x100}, {"CBS_HASSTRINGS", 0x200},
    {"CBS_NOINTEGRALHEIGHT", 0x400}, {"CBS_DISABLENOSCROLL", 0x800}, {"CBS_UPPERCASE", 0x2000},
    {"CBS_LOWERCASE", 0x4000}, {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4},
    {"LBS_MULTIPLESEL", 0x8}, {"LBS_HASSTRINGS", 0x40}, {"LBS_USETABSTOPS", 0x80},
    {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200}, {"LBS_WANTKEYBOARDINPUT", 0x400},
    {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000}, {"LBS_NOSEL", 0x4000},
    {"LBS_STANDARD", 0xA00003}, {"LVS_ICON", 0x0}, {"LVS_REPORT", 0x1}, {"LVS_SMALLICON", 0x2},
    {"LVS_LIST", 0x3}, {"LVS_SINGLESEL", 0x4}, {"LVS_SHOWSELALWAYS", 0x8}, {"LVS_SORTASCENDING", 0x10},
    {"LVS_SORTDESCENDING", 0x20}, {"LVS_SHAREIMAGELISTS", 0x40}, {"LVS_NOLABELWRAP", 0x80},
    {"LVS_AUTOARRANGE", 0x100}, {"LVS_EDITLABELS", 0x200}, {"LVS_OWNERDRAWFIXED", 0x400},
    {"LVS_ALIGNLEFT", 0x800}, {"LVS_OWNERDATA", 0x1000}, {"LVS_NOSCROLL", 0x2000},
    {"LVS_NOCOLUMNHEADER", 0x4000}, {"LVS_NOSORTHEADER", 0x8000}, {"SBS_HORZ", 0x0}, {"SBS_VERT", 0x1},
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
    {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", -1},
};

enum class TokenKind { Identifier, Number, String, Punct };

// Which fields count depends on kind: a Number fills number and leaves text empty, the other kinds
// fill text. line counts from 1 within the text the token came from, so each included file has its
// own numbering; for continued lines it is the first of them.
struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string text;
    std::int64_t number = 0;
    int line = 0;
};

// The cast matters: the character functions are undefined for negative values, which a plain char
// above 127 may have.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads one number at text[i]: decimal or 0x hexadecimal, any L/U suffix; saturates.
std::int64_t ReadNumber(std::string_view text, std::size_t& i) {
    std::int64_t value = 0;
    // The value stops growing once it reaches 2^40, but its digits are still consumed, so no
    // remainder of a long number turns into a second token. Below the cap one more hexadecimal
    // digit stays under 2^44, far from overflow.
    constexpr std::int64_t cap = std::int64_t{1} << 40;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
        while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            if (value < cap)
                value = value * 16 + (IsDigitChar(c) ? c - '0' : c - 'a' + 10);
            ++i;
        }
    } else {
        while (i < text.size() && IsDigitChar(text[i])) {
            if (value < cap)
                value = value * 10 + (text[i] - '0');
            ++i;
        }
    }
    while (i < text.size() && (text[i] == 'L' || text[i] == 'l' || text[i] == 'U' || text[i] == 'u'))
        ++i;
    return value;
}

// Tokens of one line (comments already removed).
void Tokenize(std::string_view line, int lineNumber, std::vector<Token>& out) {
    // Each branch of the loop moves i by at least one character, which is what ends it. Text is
    // added to out, not replaced, so the lines of all files build up one list.
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\0') {
            ++i;
            continue;
        }
        Token token;
        token.line = lineNumber;
        if (IsIdentStart(c)) {
            const std::size_t start = i;
            while (i < line.size() && IsIdentChar(line[i]))
                ++i;
            token.kind = TokenKind::Identifier;
            token.text = std::string(line.substr(start, i - start));
        } else if (IsDigitChar(c)) {
            token.kind = TokenKind::Number;
            token.number = ReadNumber(line, i);
        } else if (c == '"') {
            token.kind = TokenKind::String;
            ++i;
            while (i < line.size()) {
                const char d = line[i];
                if (d == '"') {
                    // A doubled quote stands for one quote inside the string: "a""b" gives a"b. A
                    // single one closes it, and a string left open ends with the line.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        token.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < line.size()) {
                    const char e = line[i + 1];
                    i += 2;
                    switch (e) {
                    case 'n': token.text += '\n'; break;
                    case 't': token.text += '\t'; break;
                    case 'r': token.text += '\r'; break;
                    case 'a': token.text += '\b'; break;
                    // This escape adds no character to the text.
                    case '0': break;
                    default: token.text += e; break;
                    }
                    continue;
                }
                token.text += d;
                ++i;
            }
        } else {
            token.kind = TokenKind::Punct;
            // Each other character becomes a token of its own, so an operator is a single
            // character to the parser.
            token.text = std::string(1, c);
            ++i;
        }
        out.push_back(std::move(token));
    }
}

// Removes /* */ and // comments outside strings; line feeds inside block comments are kept so
// that line numbers stay right.
std::string StripComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            // A line feed also ends the string, so an unclosed quote cannot hide the comments of
            // the lines after it.
            if (c == '"' || c == '\n')
                inString = false;
            else if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n')
                out += text[++i];
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            // Stops on the line feed and writes it back, which keeps the line count; the for loop
            // then steps over it.
            while (i < text.size() && text[i] != '\n')
                ++i;
            if (i < text.size())
                out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            while (i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) {
                if (text[i] == '\n')
                    out += '\n';
                ++i;
            }
            ++i; // the '/' (or past the end)
            // The blank keeps the neighbours apart: without it, a comment between two names would
            // join them into one.
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// These limits end scripts that would recurse without end. A file that includes itself stops at
// the depth limit, and MaxIncludes counts the includes of the whole reading. MaxExpressionDepth
// covers parentheses, unary operators and defines that name each other: "#define A A" runs to the
// limit and evaluates to 0.
constexpr int MaxIncludeDepth = 8;
constexpr int MaxIncludes = 64;
constexpr int MaxExpressionDepth = 32;

// The value of a style expression in two halves: the bits it names, and those it takes away with
// NOT. They stay apart because the bits to take away usually come from the control's defaults,
// which the expression does not know.
struct Bits {
    std::int64_t set = 0;
    std::int64_t cleared = 0;
};

// Holds the state of both passes. Preprocess has to finish before Parse starts, since Parse reads
// tokens_ and the final defines_. The result and the resolver are held by reference and must
// outlive the reader.
class Reader {
public:
    Reader(ResourceScript& result, const IncludeResolver& resolver) : result_(result), resolver_(resolver) {}

    // Calls itself through Directive for an include, and the included tokens are appended at that
    // moment, so they stand exactly where the #include line stood.
    void Preprocess(std::string_view text, int depth) {
        const std::string stripped = StripComments(text);
        // Local to this call: a conditional left open in an included file ends with that file, and
        // a stray #endif there cannot close one of the including file.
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
                // A carriage return is dropped first, so that a backslash before CR LF is seen as
                // the last character. On the last line of the text the loop does not run; Tokenize
                // passes over a carriage return there.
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
                ++lineNumber;
            }
            pos = end + 1;
            // A line counts only when every enclosing conditional is true: an #ifdef that holds
            // inside one that does not stays without effect.
            bool isActive = true;
            for (const bool a : active)
                isActive = isActive && a;
            std::size_t first = line.find_first_not_of(" \t\r");
            if (first != std::string::npos && line[first] == '#') {
                // Directives are handed on even in an inactive part, because the nesting has to be
                // followed there too.
                Directive(std::string_view(line).substr(first + 1), firstLine, active, isActive, depth);
            } else if (isActive) {
                Tokenize(line, firstLine, tokens_);
            }
            if (end >= stripped.size())
                break;
        }
    }

    void Parse() {
        std::size_t i = 0;
        while (i < tokens_.size()) {
            const std::size_t before = i;
            Statement(i);
            // Guarantees progress: a statement that consumed nothing costs one token instead of an
            // endless loop.
            if (i <= before)
                i = before + 1;
        }
    }

private:
    void Problem(int line, const std::string& text) {
        // Beyond 100 entries further problems are dropped, which bounds the list for a text that
        // is no resource script at all.
        if (result_.problems.size() < 100)
            result_.problems.push_back("line " + std::to_string(line) + ": " + text);
    }

    void Directive(std::string_view body, int line, std::vector<bool>& active, bool isActive, int depth) {
        std::vector<Token> tokens;
        Tokenize(body, line, tokens);
        if (tokens.empty() || tokens[0].kind != TokenKind::Identifier)
            return;
        const std::string& name = tokens[0].text;
        // The conditionals come before the test of isActive: one that opens inside an inactive
        // part needs its own entry, or its #endif would close the outer conditional.
        if (name == "ifdef" || name == "ifndef") {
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
            return;
        } else if (name == "define" && tokens.size() > 1 && tokens[1].kind == TokenKind::Identifier) {
            // The tokens after the name are stored unevaluated, so a define may use names that are
            // defined later. A second define of the same name replaces the first, and one without
            // a value stores an empty list, which evaluates to 0.
            defines_[tokens[1].text] = std::vector<Token>(tokens.begin() + 2, tokens.end());
        } else if (name == "undef" && tokens.size() > 1) {
            defines_.erase(tokens[1].text);
        } else if (name == "include" && tokens.size() > 1 && tokens[1].kind == TokenKind::String) {
            // Only the quoted form gets here; an include in angle brackets is passed over without
            // a problem entry. The depth is tested first, so an include refused for its depth does
            // not count towards MaxIncludes.
            if (depth >= MaxIncludeDepth || ++includes_ > MaxIncludes) {
                Problem(line, "too many includes");
                return;
            }
            // Without a resolver every include counts as not found, which is reported while the
            // rest of the text is still read.
            const std::optional<std::string> text = resolver_ ? resolver_(tokens[1].text) : std::nullopt;
            if (text)
                Preprocess(*text, depth + 1);
            else
                Problem(line, "cannot include \"" + tokens[1].text + "\"");
        }
    }

    bool IsDefined(const std::string& name) const {
        // RC_INVOKED is the name the Windows resource compiler defines itself; scripts and their
        // headers use it to hide C declarations.
        return defines_.count(name) != 0 || name == "RC_INVOKED";
    }

    std::int64_t ConditionValue(const std::vector<Token>& tokens) {
        // "#if" with a number, a name, "defined(NAME)" or "!" before one of them.
        bool negate = false;
        // Token 0 is the directive's own name, so the condition starts at 1.
        std::size_t i = 1;
        while (i < tokens.size() && tokens[i].text == "!") {
            negate = !negate;
            ++i;
        }
        std::int64_t value = 0;
        if (i < tokens.size()) {
            if (tokens[i].text == "defined") {
                std::size_t j = i + 1;
                // The parenthesis is optional, so "defined NAME" works as well as "defined(NAME)".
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

    // expression: term { ("|" | "+" | "-") term }
    Bits Expression(const std::vector<Token>& t, std::size_t& i, int depth) {
        // The three operators have the same rank and are applied from left to right: "1 | 1 + 1"
        // gives (1 | 1) + 1 = 2. The kind is tested along with the text because a string token may
        // hold the same character.
        Bits value = Term(t, i, depth);
        while (i < t.size() && t[i].kind == TokenKind::Punct &&
               (t[i].text == "|" || t[i].text == "+" || t[i].text == "-")) {
            const char op = t[i].text[0];
            ++i;
            const Bits rhs = Term(t, i, depth);
            if (op == '|') {
                value.set |= rhs.set;
                // Collecting the cleared bits lets a NOT stand at any place in a chain of styles
                // joined with "|".
                value.cleared |= rhs.cleared;
            } else if (op == '+') {
                value.set += rhs.set;
            } else {
                value.set -= rhs.set;
            }
        }
        return value;
    }

    Bits Term(const std::vector<Token>& t, std::size_t& i, int depth) {
        Bits value;
        // At the end of the tokens or beyond the depth limit the term is 0 and i stays where it
        // is. The same holds for a token that starts no term, so loops over terms must see to
        // their own progress.
        if (i >= t.size() || depth > MaxExpressionDepth)
            return value;
        const Token& token = t[i];
        if (token.kind == TokenKind::Number) {
            ++i;
            value.set = token.number;
        } else if (token.kind == TokenKind::Identifier && token.text == "NOT") {
            ++i;
            // NOT takes only the next term: "NOT WS_VISIBLE | WS_TABSTOP" clears 0x10000000 and
            // sets 0x00010000.
            const Bits operand = Term(t, i, depth + 1);
            value.cleared = operand.set;
        } else if (token.kind == TokenKind::Identifier) {
            ++i;
            value.set = NamedValue(token, depth);
        } else if (token.text == "(") {
            ++i;
            value = Expression(t, i, depth + 1);
            // A missing closing parenthesis is tolerated; the expression simply ends.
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

    std::int64_t NamedValue(const Token& token, int depth) {
        // The script's own defines go before the built-in table, so a script can redefine a style
        // name. The stored tokens are evaluated anew at each use, one level deeper, which is what
        // stops defines that refer to each other.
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

    // One argument of a statement: a string or an expression.
    struct Argument {
        // With neither flag set the argument is an expression held in bits, or an empty argument
        // whose bits are 0.
        bool isString = false;
        bool isName = false; // a single identifier that names no value (a class keyword)
        // Filled only together with isName, for the message of IntOf.
        int line = 0;
        std::string text;
        Bits bits;
    };

    std::vector<Argument> Arguments(std::size_t& i) {
        // The list goes on as long as a comma follows, across line ends too, which lets a control
        // statement span several lines. An empty argument keeps its place, so "a,,b" gives three
        // entries and the later positions stay right.
        std::vector<Argument> args;
        for (;;) {
            if (i >= tokens_.size())
                break;
            Argument arg;
            if (tokens_[i].kind == TokenKind::String) {
                arg.isString = true;
                arg.text = tokens_[i].text;
                ++i;
            } else if (tokens_[i].kind == TokenKind::Punct && tokens_[i].text == ",") {
                // an empty argument
            } else {
                // An identifier standing alone, before a comma or at the end of its line, may be a
                // class keyword such as Button. It is kept as text when neither the defines nor
                // the style table know it; anything else goes to Expression, which reports unknown
                // names.
                const bool alone = i + 1 >= tokens_.size() || tokens_[i + 1].text == "," ||
                                   tokens_[i + 1].line != tokens_[i].line;
                if (alone && tokens_[i].kind == TokenKind::Identifier && !defines_.count(tokens_[i].text) &&
                    !StyleConstant(tokens_[i].text) && tokens_[i].text != "NOT") {
                    arg.line = tokens_[i].line;
                    arg.isName = true;
                    arg.text = tokens_[i].text;
                    ++i;
                } else {
                    arg.bits = Expression(tokens_, i, 0);
                }
            }
            args.push_back(std::move(arg));
            if (i < tokens_.size() && tokens_[i].kind == TokenKind::Punct && tokens_[i].text == ",") {
                ++i;
                continue;
            }
            break;
        }
        return args;
    }

    int IntOf(const std::vector<Argument>& args, std::size_t index) {
        // Missing arguments read as 0, so callers can ask for fixed positions without checking the
        // count.
        if (index >= args.size())
            return 0;
        // Only here does it show that a bare name stood where a number belongs; Arguments could
        // not tell it from a class keyword.
        if (args[index].isName)
            Problem(args[index].line, "unknown name " + args[index].text);
        // Keeps the low 32 bits as a signed number: 0xFFFFFFFF becomes -1.
        return static_cast<int>(static_cast<std::int32_t>(args[index].bits.set));
    }

    // Skips the rest of the line of token i-1 and a BEGIN ... END block that follows.
    void SkipResource(std::size_t& i, int line) {
        // Stops at a BEGIN on the same line as well, so the block is skipped as a whole wherever
        // its opening stands.
        while (i < tokens_.size() && tokens_[i].line == line && !IsBegin(tokens_[i]))
            ++i;
        if (i < tokens_.size() && IsBegin(tokens_[i]))
            SkipBlock(i);
    }

    // BEGIN and "{" are interchangeable, as are END and "}". The kind is tested so that a string
    // holding a brace opens no block.
    static bool IsBegin(const Token& t) {
        return (t.kind == TokenKind::Identifier && t.text == "BEGIN") ||
               (t.kind == TokenKind::Punct && t.text == "{");
    }
    static bool IsEnd(const Token& t) {
        return (t.kind == TokenKind::Identifier && t.text == "END") || (t.kind == TokenKind::Punct && t.text == "}");
    }

    void SkipBlock(std::size_t& i) {
        // Expects i on the opening token, which raises level to 1. Inner blocks raise and lower
        // it, and the END that brings it back to 0 is consumed too. A block that is never closed
        // runs to the end of the tokens.
        int level = 0;
        while (i < tokens_.size()) {
            if (IsBegin(tokens_[i]))
                ++level;
            else if (IsEnd(tokens_[i]) && --level == 0) {
                ++i;
                return;
            }
            ++i;
        }
    }

    void Statement(std::size_t& i) {
        const Token& first = tokens_[i];
        // These two have no name in front of their keyword, so they must be recognised before the
        // first two tokens are taken as name and type.
        if (first.kind == TokenKind::Identifier && (first.text == "LANGUAGE" || first.text == "STRINGTABLE")) {
            ++i;
            SkipResource(i, first.line);
            return;
        }
        // A resource whose heading takes several lines, such as VERSIONINFO, has those lines
        // skipped one by one as unknown statements; its block then arrives here without a heading.
        if (IsBegin(first)) {
            SkipBlock(i);
            return;
        }
        // A single token at the end of the text has no type after it, so there is nothing to read.
        if (i + 1 >= tokens_.size()) {
            ++i;
            return;
        }
        // Both references point into tokens_, which stays valid because the second pass adds no
        // tokens.
        const Token& type = tokens_[i + 1];
        if (type.kind == TokenKind::Identifier && (type.text == "DIALOGEX" || type.text == "DIALOG")) {
            i += 2;
            Dialog(first, type.text == "DIALOGEX", i);
            return;
        }
        i += 2;
        SkipResource(i, type.line);
    }

    void Dialog(const Token& nameToken, bool extended, std::size_t& i) {
        DialogTemplate dialog;
        if (nameToken.kind == TokenKind::Number) {
            dialog.id = static_cast<int>(nameToken.number);
        } else if (nameToken.kind == TokenKind::Identifier) {
            // The name is kept even when a define gives it a number. Testing defines_ first keeps
            // NamedValue from reporting a dialog that is identified by name alone.
            dialog.name = nameToken.text;
            if (defines_.count(nameToken.text))
                dialog.id = static_cast<int>(NamedValue(nameToken, 0));
        } else {
            dialog.name = nameToken.text;
        }
        const std::vector<Argument> frame = Arguments(i);
        dialog.x = IntOf(frame, 0);
        dialog.y = IntOf(frame, 1);
        dialog.width = IntOf(frame, 2);
        dialog.height = IntOf(frame, 3);
        // The style of a dialog without a STYLE line; such a line replaces the whole value.
        dialog.style = 0x80000000u | 0x00800000u | 0x00080000u; // WS_POPUP | WS_BORDER | WS_SYSMENU
        (void)extended;
        // Options up to BEGIN.
        while (i < tokens_.size() && !IsBegin(tokens_[i])) {
            const Token& option = tokens_[i];
            ++i;
            if (option.kind != TokenKind::Identifier) {
                // A stray token costs one step and one entry, and the search for BEGIN goes on.
                Problem(option.line, "unexpected '" + option.text + "' in a dialog's options");
                continue;
            }
            if (option.text == "STYLE") {
                const auto args = Arguments(i);
                dialog.style = static_cast<std::uint32_t>(args.empty() ? 0 : args[0].bits.set);
            } else if (option.text == "EXSTYLE") {
                const auto args = Arguments(i);
                dialog.exStyle = static_cast<std::uint32_t>(args.empty() ? 0 : args[0].bits.set);
            } else if (option.text == "CAPTION") {
                const auto args = Arguments(i);
                if (!args.empty())
                    dialog.caption = args[0].text;
                // Adds WS_CAPTION to the style as it stands at this point, as FONT below adds
                // DS_SETFONT.
                dialog.style |= 0x00C00000u;
            } else if (option.text == "FONT") {
                // All arguments are read, so that i ends up behind the statement, but only size
                // and face are kept.
                const auto args = Arguments(i);
                dialog.fontSize = IntOf(args, 0);
                if (args.size() > 1)
                    dialog.fontFace = args[1].text;
                dialog.style |= 0x40u;
            } else {
                // MENU, CLASS, CHARACTERISTICS, VERSION, LANGUAGE: not needed here.
                Arguments(i);
            }
        }
        if (i < tokens_.size())
            ++i; // BEGIN
        while (i < tokens_.size() && !IsEnd(tokens_[i])) {
            const std::size_t before = i;
            Control(dialog, i);
            // Control consumes at least its keyword; this guard keeps the loop finite should that
            // change.
            if (i <= before)
                i = before + 1;
        }
        if (i < tokens_.size())
            ++i; // END
        result_.dialogs.push_back(std::move(dialog));
    }

    // A statement's styles besides WS_CHILD | WS_VISIBLE, as the resource compiler gives them:
    // the default when the statement names no style, else the base ORed with the named one.
    struct ControlKind {
        const char* statement;
        const char* className;
        std::uint32_t defaultStyle;
        std::uint32_t baseStyle;
        // Whether the first argument is the text, which moves the id and everything after it by
        // one place.
        bool hasText;
    };

    static const ControlKind* FindKind(const std::string& statement) {
        constexpr std::uint32_t group = 0x00020000u;
        constexpr std::uint32_t tabStop = 0x00010000u;
        constexpr std::uint32_t border = 0x00800000u;
        // Static, because FindKind returns a pointer into it. The two style columns differ where
        // naming a style gives up a default: an AUTORADIOBUTTON without a style gets the tab stop,
        // one with a style has to name WS_TABSTOP itself, while a PUSHBUTTON keeps it either way.
        static const ControlKind kinds[] = {
            {"LTEXT", "Static", group | 0x0u, 0x0u, true},
            {"RTEXT", "Static", group | 0x2u, 0x2u, true},
            {"CTEXT", "Static", group | 0x1u, 0x1u, true},
            {"EDITTEXT", "Edit", border | tabStop, border | tabStop, false},
            {"COMBOBOX", "ComboBox", tabStop | 0x1u, 0x0u, false},
            {"LISTBOX", "ListBox", border | 0x1u, border | 0x1u, false},
            {"GROUPBOX", "Button", 0x7u, 0x7u, true},
            {"PUSHBUTTON", "Button", tabStop | 0x0u, tabStop | 0x0u, true},
            {"DEFPUSHBUTTON", "Button", tabStop | 0x1u, tabStop | 0x1u, true},
            {"AUTORADIOBUTTON", "Button", tabStop | 0x9u, 0x9u, true},
            {"RADIOBUTTON", "Button", tabStop | 0x4u, 0x4u, true},
            {"AUTOCHECKBOX", "Button", tabStop | 0x3u, 0x3u, true},
            {"CHECKBOX", "Button", tabStop | 0x2u, tabStop | 0x2u, true},
            {"STATE3", "Button", tabStop | 0x5u, 0x5u, true},
            {"AUTO3STATE", "Button", tabStop | 0x6u, 0x6u, true},
            {"ICON", "Static", 0x3u, 0x3u, true},
            {"SCROLLBAR", "ScrollBar", 0x0u, 0x0u, false},
            {"CONTROL", "", 0x0u, 0x0u, true},
        };
        for (const ControlKind& kind : kinds)
            if (statement == kind.statement)
                return &kind;
        return nullptr;
    }

    // Windows compares class names without regard to case, so "BUTTON" and "button" both come out
    // as "Button" and later code can compare exactly. An unknown class keeps its spelling.
    static std::string NormalClassName(const std::string& name) {
        static const char* known[] = {"Button", "Edit", "Static", "ComboBox", "ListBox", "ScrollBar",
                                      "SysListView32", "SysTabControl32", "msctls_progress32",
                                      "msctls_updown32", "SysTreeView32", "RichEdit20A"};
        for (const char* k : known)
            if (EqualsIgnoringCase(name, k))
                return k;
        return name;
    }

    // Reads the arguments by position, with next as the running index: text if the kind has one,
    // id, for CONTROL class and style, then the rectangle, and for the other statements the style.
    void Control(DialogTemplate& dialog, std::size_t& i) {
        const Token& keyword = tokens_[i];
        ++i;
        const ControlKind* kind = keyword.kind == TokenKind::Identifier ? FindKind(keyword.text) : nullptr;
        if (!kind) {
            Problem(keyword.line, "unknown control statement '" + keyword.text + "'");
            // Drops the rest of the line but stops before an END, which the loop in Dialog needs
            // to close the block.
            while (i < tokens_.size() && tokens_[i].line == keyword.line && !IsEnd(tokens_[i]))
                ++i;
            return;
        }
        const std::vector<Argument> args = Arguments(i);
        ControlTemplate control;
        control.statement = kind->statement;
        constexpr std::uint32_t childVisible = 0x40000000u | 0x10000000u;
        std::size_t next = 0;
        if (kind->hasText) {
            // A number in the place of the text, as an ICON statement may have, gives an empty
            // text.
            control.text = args.empty() ? std::string() : (args[0].isString || args[0].isName ? args[0].text : "");
            next = 1;
        }
        control.id = IntOf(args, next++);
        if (control.statement == "CONTROL") {
            // A quoted class and a bare keyword both arrive in text, so one lookup serves both.
            const std::string cls = next < args.size() ? args[next].text : std::string();
            ++next;
            control.className = NormalClassName(cls);
            const Bits style = next < args.size() ? args[next].bits : Bits{};
            ++next;
            // The cleared bits go last, so that they also remove what childVisible put in: with
            // "NOT WS_VISIBLE" 0x50000000 becomes 0x40000000.
            control.style = static_cast<std::uint32_t>((childVisible | style.set) & ~style.cleared);
        } else {
            control.className = kind->className;
        }
        control.x = IntOf(args, next++);
        control.y = IntOf(args, next++);
        control.width = IntOf(args, next++);
        control.height = IntOf(args, next++);
        if (control.statement != "CONTROL") {
            // An empty style argument between commas counts as named too and so selects the base
            // style.
            const bool named = next < args.size();
            const Bits style = named ? args[next].bits : Bits{};
            const std::uint32_t own = named ? kind->baseStyle : kind->defaultStyle;
            // An LTEXT without a style gets 0x50000000 | 0x00020000 = 0x50020000. With "NOT
            // WS_GROUP" the base 0 is taken and the group bit cleared, which leaves 0x50000000.
            control.style = static_cast<std::uint32_t>((childVisible | own | style.set) & ~style.cleared);
        }
        ++next;
        if (next < args.size())
            control.exStyle = static_cast<std::uint32_t>(args[next].bits.set);
        // next - 1 is the number of arguments up to the height: 6 for an LTEXT, 5 for an EDITTEXT,
        // 8 for a CONTROL. The control is still added, with 0 for the numbers that are missing.
        if (args.size() < next - 1)
            Problem(keyword.line, "too few arguments for " + control.statement);
        dialog.controls.push_back(std::move(control));
    }

    ResourceScript& result_;
    const IncludeResolver& resolver_;
    // Filled by the first pass and only read by the second, which holds references to its elements
    // while i moves on.
    std::vector<Token> tokens_;
    int includes_ = 0;
    std::map<std::string, std::vector<Token>> defines_;
};

} // namespace

std::optional<std::int64_t> StyleConstant(std::string_view name) {
    // The comparison is exact, upper and lower case included. An unknown name gives nullopt rather
    // than 0, because 0 is the true value of names such as WS_OVERLAPPED; callers must test for
    // presence, not for the value.
    for (const StyleName& entry : StyleNames)
        if (name == entry.name)
            return entry.value;
    return std::nullopt;
}

ResourceScript ParseResourceScript(std::string_view text, const IncludeResolver& resolver) {
    ResourceScript result;
    // The reader writes straight into result, so whatever was understood before a problem is still
    // returned.
    Reader reader(result, resolver);
    reader.Preprocess(text, 0);
    reader.Parse();
    return result;
}

} // namespace lumek::headless
