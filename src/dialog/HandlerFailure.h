// A handler of the framework's windows that failed with an exception. No exception may leave a
// procedure that the system calls (its frames cannot be unwound through), so the backends run the
// handlers guarded: the modal run the failure happened in ends as cancelled, so that nothing of
// it is saved, and the exception's text is shown once the run has closed.
#pragma once

#include <string>

#include "platform/Messages.h"

namespace lumek::dialog {
class Dialog;
class PropertySheet;
class Window;
} // namespace lumek::dialog

namespace lumek::dialog::detail {

// For an exception that is no standard exception and so has no text.
inline constexpr const char* UnexpectedErrorText = "LUMEK: unexpected error";

// One modal run of a dialog or property sheet, from the creation of its window to its close; the
// runs nest as the dialogs do.
class ModalFrame {
public:
    explicit ModalFrame(Dialog& dialog);
    explicit ModalFrame(PropertySheet& sheet);
    ~ModalFrame();
    ModalFrame(const ModalFrame&) = delete;
    ModalFrame& operator=(const ModalFrame&) = delete;

    // Called inside a catch block: keeps the text of the exception being handled (of the first
    // failure only) and ends the run as cancelled.
    void Fail() noexcept;
    bool Failed() const { return failed_; }
    const char* Text() const { return fixed_ ? fixed_ : owned_.c_str(); }
    // After the window has gone: the text in a message box; nothing when nothing failed.
    void Report() const;

    // The run of that dialog or sheet, else the innermost one; null when none runs.
    static ModalFrame* Of(const Window* modal);

private:
    Dialog* dialog_ = nullptr;
    PropertySheet* sheet_ = nullptr;
    ModalFrame* outer_ = nullptr;
    bool failed_ = false;
    const char* fixed_ = nullptr;
    std::string owned_;
};

// Runs a handler of a window whose modal run is modal (a dialog, or a page's sheet) where no
// exception may leave; after a failure the result is fallback.
template <class R, class F> R Guarded(const Window* modal, R fallback, F&& handler) noexcept {
    try {
        return handler();
    } catch (...) {
        if (ModalFrame* frame = ModalFrame::Of(modal))
            frame->Fail();
        return fallback;
    }
}

} // namespace lumek::dialog::detail
