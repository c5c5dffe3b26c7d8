#include "dialog/HandlerFailure.h"

#include <exception>
#include <new>

#include "dialog/Dialog.h"
#include "dialog/MessageBox.h"
#include "dialog/PropertySheet.h"

namespace lumek::dialog::detail {
namespace {
ModalFrame* Innermost = nullptr;
}

ModalFrame::ModalFrame(Dialog& dialog) : dialog_(&dialog), outer_(Innermost) { Innermost = this; }
ModalFrame::ModalFrame(PropertySheet& sheet) : sheet_(&sheet), outer_(Innermost) { Innermost = this; }
ModalFrame::~ModalFrame() { Innermost = outer_; }

ModalFrame* ModalFrame::Of(const Window* modal) {
    for (ModalFrame* frame = Innermost; frame; frame = frame->outer_)
        if (modal && (frame->dialog_ == modal || frame->sheet_ == modal))
            return frame;
    return Innermost;
}

void ModalFrame::Fail() noexcept {
    if (dialog_)
        dialog_->EndDialog(IdCancel);
    if (sheet_)
        sheet_->EndDialog(IdCancel);
    if (failed_)
        return;
    failed_ = true;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        fixed_ = NotEnoughMemoryMessage;
    } catch (const std::exception& e) {
        try {
            owned_ = e.what();
        } catch (...) {
            fixed_ = NotEnoughMemoryMessage;
        }
    } catch (...) {
        fixed_ = UnexpectedErrorText;
    }
}

void ModalFrame::Report() const {
    if (failed_)
        ShowMessageBox(Text(), {}, MessageBoxOk | MessageBoxIconError);
}

} // namespace lumek::dialog::detail
