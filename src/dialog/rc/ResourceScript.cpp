/*
 * Builds dialog templates from a script's tokens by recursive descent. ParseResourceScript first
 * lets the inherited Preprocess gather the tokens and defines of the whole text; Parse then walks
 * them. Statement recognises a resource by its leading tokens, Dialog reads the frame, options and
 * controls, and Control fills one control from its arguments. They share one index, passed by
 * reference, which each moves past what it has read. As the walk starts after the last line is
 * read, a name in a template has the value of its last define. Unknown control statements are
 * reported and reading goes on.
 */
#include "dialog/rc/ResourceScript.h"

#include <utility>

#include "dialog/rc/ResourceLexer.h"

namespace lumek::rc {
namespace {

using detail::Bits;
using detail::EqualsIgnoringCase;
using detail::Token;
using detail::TokenKind;

// The dialog templates of the preprocessed tokens; other resources are skipped.
class Reader : public detail::Preprocessor {
public:
    using Preprocessor::Preprocessor;

    void Parse() {
        std::size_t i = 0;
        while (i < tokens_.size()) {
            const std::size_t before = i;
            Statement(i);
            // Forces progress if a statement consumed nothing, so the loop ends on any input.
            if (i <= before)
                i = before + 1;
        }
    }

private:
    // One argument of a statement: a string or an expression.
    struct Argument {
        // An argument left empty keeps these defaults and so reads as no text and the value 0.
        bool isString = false;
        bool isName = false; // a single identifier that names no value (a class keyword)
        int line = 0;
        std::string text;
        Bits bits;
    };

    // Reads arguments for as long as commas follow, across line ends too: a list may continue
    // after a trailing comma. In 10, 20,,5 there are four, the third empty.
    std::vector<Argument> Arguments(std::size_t& i) {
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
                // True when the token is the whole argument: a comma, another line or the end
                // follows it.
                const bool alone = i + 1 >= tokens_.size() || tokens_[i + 1].text == "," ||
                                   tokens_[i + 1].line != tokens_[i].line;
                // An unknown name standing alone is kept as text, since it may be a class keyword
                // such as Button. It is reported only if IntOf later wants a number from it.
                if (alone && tokens_[i].kind == TokenKind::Identifier && !defines_.count(tokens_[i].text) &&
                    !StyleConstant(tokens_[i].text) && tokens_[i].text != "NOT") {
                    arg.line = tokens_[i].line;
                    arg.isName = true;
                    arg.text = tokens_[i].text;
                    ++i;
                } else {
                    // If the token cannot be read, i stays where it is and a zero argument is
                    // added; the missing comma then ends the loop.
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

    // A missing argument, a string and an unknown name all count as 0; only the unknown name is
    // reported.
    int IntOf(const std::vector<Argument>& args, std::size_t index) {
        if (index >= args.size())
            return 0;
        if (args[index].isName)
            Problem(args[index].line, "unknown name " + args[index].text);
        // Narrowing to 32 bits first turns an id written as 0xFFFFFFFF into -1.
        return static_cast<int>(static_cast<std::int32_t>(args[index].bits.set));
    }

    // Skips the rest of the line of token i-1 and a BEGIN ... END block that follows.
    void SkipResource(std::size_t& i, int line) {
        // Stops at a BEGIN on the same line as well, so the block is skipped as a whole.
        while (i < tokens_.size() && tokens_[i].line == line && !IsBegin(tokens_[i]))
            ++i;
        if (i < tokens_.size() && IsBegin(tokens_[i]))
            SkipBlock(i);
    }

    // The kind is checked along with the text, so a string that reads "BEGIN" opens no block.
    static bool IsBegin(const Token& t) {
        return (t.kind == TokenKind::Identifier && t.text == "BEGIN") ||
               (t.kind == TokenKind::Punct && t.text == "{");
    }
    static bool IsEnd(const Token& t) {
        return (t.kind == TokenKind::Identifier && t.text == "END") || (t.kind == TokenKind::Punct && t.text == "}");
    }

    // Expects i on the BEGIN. Nested blocks, such as popups in a menu, are counted, and the skip
    // ends after the matching END or, if there is none, at the end of the tokens.
    void SkipBlock(std::size_t& i) {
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
        // The references to tokens stay valid through the parse, because only the preprocessing
        // adds to tokens_.
        const Token& first = tokens_[i];
        // These two start with their keyword, not with a name, so they must be caught before the
        // second token is taken as the type.
        if (first.kind == TokenKind::Identifier && (first.text == "LANGUAGE" || first.text == "STRINGTABLE")) {
            ++i;
            SkipResource(i, first.line);
            return;
        }
        // A block still unread after its resource's first line was skipped is passed over here.
        if (IsBegin(first)) {
            SkipBlock(i);
            return;
        }
        if (i + 1 >= tokens_.size()) {
            ++i;
            return;
        }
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
            // A name with a define gives both name and id. Without one the id stays -1 and the
            // template is known by name only.
            dialog.name = nameToken.text;
            if (defines_.count(nameToken.text))
                dialog.id = static_cast<int>(NamedValue(nameToken, 0));
        } else {
            dialog.name = nameToken.text;
        }
        // Values after the fourth, such as the help id DIALOGEX allows, are read but not kept.
        const std::vector<Argument> frame = Arguments(i);
        dialog.x = IntOf(frame, 0);
        dialog.y = IntOf(frame, 1);
        dialog.width = IntOf(frame, 2);
        dialog.height = IntOf(frame, 3);
        // The style of a dialog that has no STYLE line; a STYLE line replaces it as a whole.
        dialog.style = 0x80000000u | 0x00800000u | 0x00080000u; // WS_POPUP | WS_BORDER | WS_SYSMENU
        (void)extended;
        // Options up to BEGIN.
        while (i < tokens_.size() && !IsBegin(tokens_[i])) {
            const Token& option = tokens_[i];
            ++i;
            if (option.kind != TokenKind::Identifier) {
                // Stray tokens are reported and dropped one by one until an option or BEGIN turns
                // up.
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
                // Added to the style as it stands, so the bits of an earlier STYLE line remain.
                dialog.style |= 0x00C00000u;
            } else if (option.text == "FONT") {
                const auto args = Arguments(i);
                // Only size and face are kept; weight, italic and character set are read past.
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
            // Same guard as in Parse: a control statement that consumed nothing must not hold up
            // the loop.
            if (i <= before)
                i = before + 1;
        }
        if (i < tokens_.size())
            ++i; // END
        // The template is kept even if the text ends before its END, with the controls read so
        // far.
        result_.dialogs.push_back(std::move(dialog));
    }

    // A statement's styles besides WS_CHILD | WS_VISIBLE, as the resource compiler gives them:
    // the default when the statement names no style, else the base ORed with the named one.
    struct ControlKind {
        const char* statement;
        const char* className;
        std::uint32_t defaultStyle;
        std::uint32_t baseStyle;
        // True when the first argument is the control's text; otherwise the list starts with the
        // id, as for EDITTEXT.
        bool hasText;
    };

    static const ControlKind* FindKind(const std::string& statement) {
        constexpr std::uint32_t group = 0x00020000u;
        constexpr std::uint32_t tabStop = 0x00010000u;
        constexpr std::uint32_t border = 0x00800000u;
        // The two style columns differ where naming a style drops a default: a bare LTEXT gets the
        // group bit, but one with a style of its own does not. CONTROL has no class here because
        // it names it as an argument.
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

    // Gives known classes one spelling, so BUTTON and button both become Button; other names pass
    // unchanged.
    static std::string NormalClassName(const std::string& name) {
        static const char* known[] = {"Button", "Edit", "Static", "ComboBox", "ListBox", "ScrollBar",
                                      "SysListView32", "SysTabControl32", "msctls_progress32",
                                      "msctls_updown32", "SysTreeView32", "RichEdit20A"};
        for (const char* k : known)
            if (EqualsIgnoringCase(name, k))
                return k;
        return name;
    }

    void Control(DialogTemplate& dialog, std::size_t& i) {
        const Token& keyword = tokens_[i];
        ++i;
        const ControlKind* kind = keyword.kind == TokenKind::Identifier ? FindKind(keyword.text) : nullptr;
        if (!kind) {
            Problem(keyword.line, "unknown control statement '" + keyword.text + "'");
            // Skips the rest of the bad line but not an END on it, which Dialog needs to see to
            // close the block.
            while (i < tokens_.size() && tokens_[i].line == keyword.line && !IsEnd(tokens_[i]))
                ++i;
            return;
        }
        const std::vector<Argument> args = Arguments(i);
        ControlTemplate control;
        control.statement = kind->statement;
        constexpr std::uint32_t childVisible = 0x40000000u | 0x10000000u;
        // Index of the next argument. It advances even past missing ones, so each field keeps its
        // position in the statement.
        std::size_t next = 0;
        if (kind->hasText) {
            // A numeric or empty first argument, such as an icon given by number, leaves the text
            // empty.
            control.text = args.empty() ? std::string() : (args[0].isString || args[0].isName ? args[0].text : "");
            next = 1;
        }
        control.id = IntOf(args, next++);
        if (control.statement == "CONTROL") {
            const std::string cls = next < args.size() ? args[next].text : std::string();
            ++next;
            control.className = NormalClassName(cls);
            const Bits style = next < args.size() ? args[next].bits : Bits{};
            ++next;
            // Clearing comes last, so NOT can remove the bits each control starts with: NOT
            // WS_VISIBLE turns 0x50000000 into 0x40000000.
            control.style = static_cast<std::uint32_t>((childVisible | style.set) & ~style.cleared);
        } else {
            control.className = kind->className;
        }
        control.x = IntOf(args, next++);
        control.y = IntOf(args, next++);
        control.width = IntOf(args, next++);
        control.height = IntOf(args, next++);
        if (control.statement != "CONTROL") {
            // The presence of the argument decides, not its value. A bare AUTORADIOBUTTON gets
            // 0x50010009; with WS_GROUP it gets 0x50000000 | 0x9 | 0x20000 = 0x50020009 and loses
            // the tab stop.
            const bool named = next < args.size();
            const Bits style = named ? args[next].bits : Bits{};
            const std::uint32_t own = named ? kind->baseStyle : kind->defaultStyle;
            control.style = static_cast<std::uint32_t>((childVisible | own | style.set) & ~style.cleared);
        }
        ++next;
        if (next < args.size())
            control.exStyle = static_cast<std::uint32_t>(args[next].bits.set);
        // Everything up to the height is required: 5 arguments for EDITTEXT, 6 for LTEXT, 8 for
        // CONTROL. A shorter statement is reported, yet its control is kept with zeros in the
        // missing fields.
        if (args.size() < next - 1)
            Problem(keyword.line, "too few arguments for " + control.statement);
        dialog.controls.push_back(std::move(control));
    }
};

} // namespace

ResourceScript ParseResourceScript(std::string_view text, const IncludeResolver& resolver) {
    ResourceScript result;
    // The reader holds references to result and resolver and writes dialogs and problems straight
    // into result.
    Reader reader(result, resolver);
    // Must finish before Parse, which works on the tokens and defines this call collects.
    reader.Preprocess(text, 0);
    reader.Parse();
    return result;
}

} // namespace lumek::rc
