// Names of the system (a run's, a data set's: any bytes) as they reach the XML texts of the
// pictures and the time series: XmlEscaped gives UTF-8 of XML characters only, with no markup
// character left bare; XmlUtf8 keeps a text that is UTF-8 of XML characters as it is; every step
// is linear in the name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "pictures/Pictures.h"
#include "pictures/TextEncoding.h"

namespace {

constexpr const char* Target = "xml_text_fuzz";

bool IsXmlUtf8(const std::string& text) {
    char32_t code = 0;
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        length = standin::ReadUtf8(text, at, code);
        if (length == 0 || code == 0xFFFE || code == 0xFFFF || (code < 0x20 && code != '\t' && code != '\n' && code != '\r'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = standin::XmlUtf8(name);
    if (!IsXmlUtf8(utf8))
        fuzz::Fail(Target, "XmlUtf8 gave a text that is no UTF-8 of XML characters");
    if (utf8.size() > 3 * name.size())
        fuzz::Fail(Target, "XmlUtf8 grew the text more than three times");
    if (IsXmlUtf8(name) && utf8 != name)
        fuzz::Fail(Target, "XmlUtf8 changed a text that was UTF-8 of XML characters");
    if (standin::XmlUtf8(utf8) != utf8)
        fuzz::Fail(Target, "XmlUtf8 of its own result differs");
    const std::string escaped = standin::XmlEscaped(name);
    if (!IsXmlUtf8(escaped) || escaped.find_first_of("<>\"\t\n\r") != std::string::npos)
        fuzz::Fail(Target, "XmlEscaped left a character bare that XML attribute values cannot hold");
    for (std::size_t at = escaped.find('&'); at != std::string::npos; at = escaped.find('&', at + 1))
        if (escaped.compare(at, 5, "&amp;") != 0 && escaped.compare(at, 4, "&lt;") != 0 &&
            escaped.compare(at, 4, "&gt;") != 0 && escaped.compare(at, 6, "&quot;") != 0 &&
            escaped.compare(at, 2, "&#") != 0)
            fuzz::Fail(Target, "XmlEscaped left a bare ampersand");
    return 0;
}
