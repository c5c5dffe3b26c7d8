// The modal runs of dialogs and property sheets on the backend's windows: the window made from
// its template, the modal loop, the end of a run whose handler failed, the close.
#include <memory>

#include "dialog/Access.h"
#include "dialog/Backend.h"
#include "dialog/HandlerFailure.h"
#include "dialog/MessageBox.h"
#include "dialog/ModalLoop.h"

namespace lumek::dialog {

namespace {

// After the window was made: the loop unless a handler has failed already, then the close.
template <class Modal> void RunAndClose(Modal& modal, ModalWindow& window, const detail::ModalFrame& frame) {
    const HandlerFailures policy = CurrentBackend().HandlerFailurePolicy();
    if (!frame.Failed()) {
        window.Show();
        detail::RunModalLoop(
            window, [&modal] { return detail::Access::Ended(modal); },
            [&] { return detail::CallHandler(policy, &modal, false, [&modal] { return detail::Access::ContinueModal(modal); }); },
            [&modal] { modal.EndDialog(IdCancel); });
    }
    if (frame.Failed())
        modal.EndDialog(IdCancel);
    window.Close(detail::Access::Result(modal));
}

} // namespace

Window::~Window() {
    if (state_)
        CurrentBackend().ReleaseWindow(*this);
}

int Dialog::DoModal() {
    Backend& backend = CurrentBackend();
    if (!backend.HasTemplate(TemplateId()))
        return -1;
    detail::Access::Reset(*this);
    detail::ModalFrame frame(*this);
    std::unique_ptr<ModalWindow> window = backend.OpenDialog(*this);
    if (!window)
        return -1;
    RunAndClose(*this, *window, frame);
    window.reset();
    frame.Report();
    return result_;
}

int PropertySheet::DoModal() {
    Backend& backend = CurrentBackend();
    if (pages_.empty())
        return -1;
    for (PropertyPage* page : pages_)
        if (!backend.HasTemplate(page->TemplateId()))
            return -1;
    detail::Access::Reset(*this);
    detail::ModalFrame frame(*this);
    std::unique_ptr<ModalWindow> window =
        backend.OpenSheet(*this, firstPage_ >= 0 && firstPage_ < PageCount() ? firstPage_ : 0);
    if (!window)
        return -1;
    if (!frame.Failed())
        detail::CallHandler(backend.HandlerFailurePolicy(), this, false, [this] { return OnInitDialog(); });
    RunAndClose(*this, *window, frame);
    window.reset();
    frame.Report();
    return result_;
}

} // namespace lumek::dialog
