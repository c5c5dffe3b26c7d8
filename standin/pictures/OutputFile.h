// A file the stand-in host writes, every step checked: a failure to open, write or close is kept,
// with the file's name and the cause, and the writes after it do nothing. A file made anew that
// could not be written whole is removed, so that no part of it passes for the whole.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace standin {

class OutputFile {
public:
    enum class Mode { Replace, Append };
    explicit OutputFile(const std::filesystem::path& path, Mode mode = Mode::Replace);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const std::string& text);
    void Write(const char* bytes, std::size_t size);
    // False with error ("cannot write PATH: cause") when anything failed, including the final flush.
    bool Close(std::string& error);
    bool Failed() const { return !error_.empty(); }

private:
    void Fail();

    std::filesystem::path path_;
    Mode mode_;
    std::FILE* file_;
    std::string error_;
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
