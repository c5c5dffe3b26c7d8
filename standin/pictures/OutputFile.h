// A file the stand-in host writes, every step checked: a failure to open, write or close is kept,
// with the file's name and the cause, and the writes after it do nothing. A file made anew that
// could not be written whole is removed, so that no part of it passes for the whole.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "pictures/WriteBehind.h"

namespace standin {

class OutputFile final : public WriteBehind::Sink {
public:
    enum class Mode { Replace, Append };
    // With behind (when its thread runs), the texts are written on that thread while the caller
    // goes on; Close waits for them.
    explicit OutputFile(const std::filesystem::path& path, Mode mode = Mode::Replace, WriteBehind* behind = nullptr);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const std::string& text);
    void Write(const char* bytes, std::size_t size);
    // Write, where text may be taken and left as an empty buffer (no copy for the thread).
    void Hand(std::string& text);
    // False with error ("cannot write PATH: cause") when anything failed, including the final flush.
    bool Close(std::string& error);

private:
    void WriteNow(const std::string& text) override; // on the writing thread, with one
    void Put(const char* bytes, std::size_t size);
    void Fail();

    std::filesystem::path path_;
    Mode mode_;
    std::FILE* file_;
    WriteBehind* behind_;
    std::string error_; // on the writing thread while it has texts of this file
};

// Text that is passed to a file whenever a good deal of it has gathered, so that a long text
// never stands whole in memory.
class TextOutput {
public:
    explicit TextOutput(OutputFile& file) : file_(file) {}
    ~TextOutput() { Flush(); }
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    // The text to append to; call Gathered() after appending.
    std::string& Text() { return text_; }
    void Gathered() {
        if (text_.size() >= FlushSize)
            Flush();
    }
    void Flush() {
        file_.Write(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t FlushSize = 1 << 20;
    OutputFile& file_;
    std::string text_;
};

} // namespace standin
