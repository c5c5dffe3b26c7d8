/*
 * Converts text through UTF-16 on Windows, where a failed conversion comes out as an empty string,
 * and passes path bytes through unchanged elsewhere. The UTF-8 decoder serves there as the
 * validity test that decides whether a system text is kept or re-encoded. Whole-file reading goes
 * through the same opener as other callers use, so names are handled alike.
 */
#include "pictures/TextEncoding.h"

#include <climits>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace standin {
namespace {

#if defined(_WIN32)
std::wstring Wide(UINT codePage, const std::string& text) {
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    // The first call, without a buffer, only measures. Passing the size instead of -1 keeps
    // embedded nulls and adds no terminator to the count.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(UINT codePage, const std::wstring& wide) {
    if (wide.empty() || wide.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}
#endif

} // namespace

// The caller must keep at below text.size(), since the lead byte is read before any length check.
// On 0, code is left unchanged.
std::size_t ReadUtf8(const std::string& text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    const std::size_t length = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5                                 ? 4
                                                                                             : 0;
    if (length == 0 || text.size() - at < length)
        return 0;
    // The mask keeps the lead's payload bits: for E2 82 AC, length 3 gives 0x0F and value 2, then
    // 0x82, then 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    // Indexed by length, the smallest value that needs that many bytes; E0 80 80 decodes to 0,
    // below 0x800, so it is refused.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000))
        return 0;
    code = value;
    return length;
}

std::string Utf8FromNative(const std::string& text) {
#if defined(_WIN32)
    return Narrow(CP_UTF8, Wide(CP_ACP, text));
#else
    char32_t code = 0;
    std::size_t at = 0;
    for (std::size_t length = 0; at < text.size() && (length = ReadUtf8(text, at, code)) != 0;)
        at += length;
    // The scan reaches the end only if every sequence was well formed; one bad byte sends the
    // whole text through the Latin-1 branch.
    if (at == text.size())
        return text;
    std::string utf8;
    utf8.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // Latin-1 bytes equal their code points, so two bytes suffice: E9 becomes C3 A9.
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
#endif
}

std::filesystem::path PathFromNative(const std::string& text) {
#if defined(_WIN32)
    return std::filesystem::path(Wide(CP_ACP, text));
#else
    return std::filesystem::path(text);
#endif
}

std::filesystem::path PathFromUtf8(const std::string& text) {
#if defined(_WIN32)
    return std::filesystem::path(Wide(CP_UTF8, text));
#else
    return std::filesystem::path(text);
#endif
}

std::string NativeFromPath(const std::filesystem::path& path) {
#if defined(_WIN32)
    return Narrow(CP_ACP, path.native());
#else
    return path.native();
#endif
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#if defined(_WIN32)
    const std::string narrow(mode);
    return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr)
        return false;
    // Cleared only after a successful open, so a failed open leaves the caller's text as it was.
    text.clear();
    char buffer[65536];
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, file)) != 0;)
        text.append(buffer, got);
    // fread returns 0 at the end and on error alike, so ferror must tell them apart before fclose;
    // after an error, text holds the part already read.
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

} // namespace standin
