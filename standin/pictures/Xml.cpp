/*
 * Makes text fit for XML: converts it to UTF-8, replaces what XML cannot hold, and escapes markup.
 */
#include "pictures/Pictures.h"
#include "pictures/TextEncoding.h"

namespace standin {
namespace {

bool XmlHolds(char32_t code) {
    return code >= 0x20 ? code != 0xFFFE && code != 0xFFFF : code == '\t' || code == '\n' || code == '\r';
}

constexpr char Replacement[] = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

// Bad input is never dropped silently: a character XML forbids, such as code 0x0B, or a byte that
// does not decode leaves one U+FFFD.
std::string XmlUtf8(const std::string& text) {
    const std::string utf8 = Utf8FromNative(text);
    std::string out;
    out.reserve(utf8.size());
    char32_t code = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = ReadUtf8(utf8, at, code);
        if (length != 0 && XmlHolds(code))
            out.append(utf8, at, length);
        else
            out += Replacement;
        // A length of 0 still advances by one byte; otherwise the loop would not end.
        at += length != 0 ? length : 1;
    }
    return out;
}

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : XmlUtf8(text)) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        // As character references, so that an attribute value keeps them (a parser turns them
        // into blanks otherwise).
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

// Uses the same replacements as the escaped text, so that a name written in a document still
// matches its file on disk.
std::filesystem::path XmlNamedPath(const std::string& name) { return PathFromUtf8(XmlUtf8(name)); }

} // namespace standin
