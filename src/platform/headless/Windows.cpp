// The headless modal runs of dialogs, property sheets and message boxes: the windows made from
// their templates, opened to the driver, run and closed.
#include <memory>

#include "platform/dialog/MessageBox.h"
#include "platform/headless/ModalRun.h"

namespace lumek::dialog {

using detail::Access;
using detail::ControlKind;
using detail::ControlState;

// ---------------------------------------------------------------------------------------------
// Window

Window::~Window() { delete state_; }

// ---------------------------------------------------------------------------------------------
// Dialog

int Dialog::DoModal() {
    const headless::DialogTemplate* t = headless::FindDialogTemplate(TemplateId());
    if (!t)
        return -1;
    ended_ = false;
    result_ = IdCancel;
    detail::ModalRun run(headless::DialogKind::Dialog, this);
    struct Closer {
        Window& window;
        ~Closer() { detail::CloseWindow(window); }
    } closer{*this};
    detail::OpenWindow(*this, *t, detail::ClientOriginAt(run.DepthValue()));
    // Before the initialisation, so that what it shows follows the opening in the transcript.
    detail::OpenedToDriver(run);
    if (Access::InitDialog(*this))
        detail::FocusFirstTabStop(*Access::State(*this));
    detail::RunLoop(
        run, [this] { return ended_; }, [this] { return Access::ContinueModal(*this); },
        [this] { EndDialog(IdCancel); });
    detail::ClosedToDriver(run, result_);
    return result_;
}

// ---------------------------------------------------------------------------------------------
// PropertyPage and PropertySheet

bool detail::ActivateHeadlessPage(PropertySheet& sheet, int index) {
    // The page being left is asked first, and its refusal returns before the active index or the
    // new page is touched.
    if (PropertyPage* current = sheet.GetActivePage())
        if (!Access::KillActive(*current))
            return false;
    // The index must be that of a page of the sheet, as the result is dereferenced at once.
    PropertyPage& page = *sheet.GetPage(index);
    const headless::DialogTemplate* t = headless::FindDialogTemplate(page.TemplateId());
    // A template is needed only for a page not made yet. The check stands before the index
    // changes, so a missing one leaves the sheet on its page.
    if (!page.IsOpen() && !t)
        return false;
    // Set before the page's handlers run, so that they already find the new index in the sheet.
    Access::Active(sheet) = index;
    // A page gets its window at its first activation and keeps it, with its contents, for later
    // ones.
    if (!page.IsOpen()) {
        Point origin = Access::State(sheet)->clientOrigin;
        origin.x += detail::PageOffset.x;
        origin.y += detail::PageOffset.y;
        detail::OpenWindow(page, *t, origin);
        Access::FirstSetActive(page) = true;
        if (Access::InitDialog(page))
            detail::FocusFirstTabStop(*Access::State(page));
    }
    Access::SetActive(page);
    return true;
}

int PropertySheet::DoModal() {
    if (pages_.empty())
        return -1;
    for (PropertyPage* page : pages_)
        if (!headless::FindDialogTemplate(page->TemplateId()))
            return -1;
    ended_ = false;
    result_ = IdCancel;
    active_ = -1;
    detail::ModalRun run(headless::DialogKind::PropertySheet, this);
    struct Closer {
        PropertySheet& sheet;
        ~Closer() {
            for (PropertyPage* page : sheet.pages_)
                detail::CloseWindow(*page);
            detail::CloseWindow(sheet);
        }
    } closer{*this};
    auto state = std::make_unique<detail::WindowState>();
    state->controls.push_back(detail::MakeButton(IdOk, "OK", true, 0));
    state->controls.push_back(detail::MakeButton(IdCancel, "Cancel", false, 80));
    if (applyButton_) {
        state->controls.push_back(detail::MakeButton(ApplyButtonId, "&Apply", false, 160));
        state->controls.back().enabled = false;
    }
    state->clientOrigin = detail::ClientOriginAt(run.DepthValue());
    Access::State(*this) = state.release();
    const int first = firstPage_ >= 0 && firstPage_ < PageCount() ? firstPage_ : 0;
    SetActivePage(first);
    detail::OpenedToDriver(run);
    Access::SheetInit(*this);
    detail::RunLoop(
        run, [this] { return ended_; }, [this] { return Access::ContinueModal(*this); },
        [this] { EndDialog(IdCancel); });
    detail::ClosedToDriver(run, result_);
    return result_;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

int detail::RunMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    detail::ModalRun run(headless::DialogKind::MessageBox, nullptr);
    run.boxText = text;
    run.boxCaption = caption;
    auto add = [&](int id, const char* label) {
        run.boxState.controls.push_back(
            detail::MakeButton(id, label, run.boxState.controls.empty(), 80 * static_cast<int>(run.boxState.controls.size())));
    };
    switch (type & 0xF) {
    case MessageBoxOkCancel: add(IdOk, "OK"); add(IdCancel, "Cancel"); break;
    case MessageBoxYesNoCancel: add(IdYes, "&Yes"); add(IdNo, "&No"); add(IdCancel, "Cancel"); break;
    case MessageBoxYesNo: add(IdYes, "&Yes"); add(IdNo, "&No"); break;
    default: add(IdOk, "OK"); break;
    }
    ControlState label;
    label.id = -1;
    label.className = "Static";
    label.kind = ControlKind::Label;
    label.text = text;
    run.boxState.controls.push_back(label);
    run.boxState.clientOrigin = detail::ClientOriginAt(run.DepthValue());
    detail::OpenedToDriver(run);
    detail::RunLoop(
        run, [&run] { return run.boxEnded; }, [&run] { return !run.boxEnded; },
        [&run] {
            run.boxEnded = true;
            run.boxResult = run.boxState.Find(IdCancel) ? IdCancel : run.boxState.controls[0].id;
        });
    detail::ClosedToDriver(run, run.boxResult);
    return run.boxResult;
}

} // namespace lumek::dialog
