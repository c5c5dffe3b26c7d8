// Texts and file names between the system's own 8-bit texts, UTF-8 and the file system. The
// system's texts (command-line arguments, the names of files that a user picked) are, on Windows,
// in the ANSI code page; elsewhere they are bytes, UTF-8 where they are valid UTF-8.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace standin {

// The text in UTF-8: on Windows converted from the ANSI code page; elsewhere kept when it is
// valid UTF-8, else read as Latin-1.
std::string Utf8FromNative(const std::string& text);

// The length of the UTF-8 sequence that starts text at byte at, with its character in code; 0
// when no well-formed sequence starts there (a stray, overlong or cut-off sequence, a surrogate,
// a value beyond U+10FFFF).
std::size_t ReadUtf8(const std::string& text, std::size_t at, char32_t& code);

// A path from a system text, and from UTF-8.
std::filesystem::path PathFromNative(const std::string& text);
std::filesystem::path PathFromUtf8(const std::string& text);

// The path as a system text, for messages and for the programs that take system texts (on
// Windows, a character that the ANSI code page lacks becomes "?").
std::string NativeFromPath(const std::filesystem::path& path);

// Opens the file as fopen does with mode ("rb", "wb", "ab"), by its full name on every system (on
// Windows through the wide-character API: a narrow name reaches only what the ANSI code page
// holds). Every file the stand-in host reads or writes is opened here.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// The whole file, opened by OpenFile; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text);

} // namespace standin
