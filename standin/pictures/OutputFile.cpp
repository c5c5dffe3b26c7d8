/*
 * Each write ends in Put, either directly or, when a running WriteBehind was given, on its thread
 * by way of WriteNow. The first failure is kept in error_ and turns the later calls of Put into
 * no-ops. Close must come last, and the destructor calls it for an owner that did not.
 */
#include "pictures/OutputFile.h"

#include <cerrno>
#include <cstring>

#include "pictures/TextEncoding.h"

namespace standin {

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode, WriteBehind* behind)
    : path_(path), mode_(mode), file_(OpenFile(path, mode == Mode::Append ? "ab" : "wb")),
      behind_(behind != nullptr && behind->Running() ? behind : nullptr) {
    if (file_ == nullptr)
        Fail();
}

OutputFile::~OutputFile() {
    std::string ignored;
    Close(ignored);
}

void OutputFile::Write(const std::string& text) {
    if (behind_ != nullptr)
        behind_->Write(*this, text);
    else
        Put(text.data(), text.size());
}

void OutputFile::Write(const char* bytes, std::size_t size) {
    if (behind_ != nullptr)
        behind_->Write(*this, std::string(bytes, size));
    else
        Put(bytes, size);
}

void OutputFile::Hand(std::string& text) {
    if (behind_ != nullptr)
        behind_->Hand(*this, text);
    else
        Put(text.data(), text.size());
}

void OutputFile::WriteNow(const std::string& text) { Put(text.data(), text.size()); }

void OutputFile::Put(const char* bytes, std::size_t size) {
    if (file_ != nullptr && error_.empty() && size != 0 && std::fwrite(bytes, 1, size, file_) != size)
        Fail();
}

bool OutputFile::Close(std::string& error) {
    // The writing thread uses file_ and error_, so its texts must be done before either is touched
    // here. With behind_ cleared, a second Close only reports the kept error again.
    if (behind_ != nullptr) {
        behind_->Drain();
        behind_ = nullptr;
    }
    if (file_ != nullptr) {
        if (std::fclose(file_) != 0 && error_.empty())
            Fail();
        file_ = nullptr;
        // A file opened for appending stays, since it may hold text from before.
        if (!error_.empty() && mode_ == Mode::Replace) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }
    error = error_;
    return error_.empty();
}

void OutputFile::Fail() { error_ = "cannot write " + NativeFromPath(path_) + ": " + std::strerror(errno); }

} // namespace standin
