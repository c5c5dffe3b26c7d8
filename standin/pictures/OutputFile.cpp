#include "pictures/OutputFile.h"

#include <cerrno>
#include <cstring>

namespace standin {

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode)
    : path_(path), mode_(mode), file_(std::fopen(path.string().c_str(), mode == Mode::Append ? "ab" : "wb")) {
    if (file_ == nullptr)
        Fail();
}

OutputFile::~OutputFile() {
    std::string ignored;
    Close(ignored);
}

void OutputFile::Write(const std::string& text) { Write(text.data(), text.size()); }

void OutputFile::Write(const char* bytes, std::size_t size) {
    if (file_ != nullptr && error_.empty() && size != 0 && std::fwrite(bytes, 1, size, file_) != size)
        Fail();
}

bool OutputFile::Close(std::string& error) {
    if (file_ != nullptr) {
        if (std::fclose(file_) != 0 && error_.empty())
            Fail();
        file_ = nullptr;
        if (!error_.empty() && mode_ == Mode::Replace) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }
    error = error_;
    return error_.empty();
}

void OutputFile::Fail() { error_ = "cannot write " + path_.string() + ": " + std::strerror(errno); }

} // namespace standin
