// The headless windows of the modal runs: dialogs and property sheets made from their templates
// and opened to the driver (the framework runs and closes them), and the message boxes.
#include <memory>

#include "dialog/MessageBox.h"
#include "dialog/ModalLoop.h"
#include "dialog/headless/HeadlessBackend.h"
#include "dialog/headless/ModalRun.h"

namespace lumek::dialog {

using detail::Access;
using detail::ControlState;

// ---------------------------------------------------------------------------------------------
// Dialog

std::unique_ptr<ModalWindow> detail::HeadlessBackend::OpenDialog(Dialog& dialog) {
    const rc::DialogTemplate* t = headless::FindDialogTemplate(dialog.TemplateId());
    // Without a template for the dialog's id the answer is null, and no run has been made yet that
    // would need closing.
    if (!t)
        return nullptr;
    // Comes before OpenWindow because the window's place is taken from this run's depth.
    auto run = std::make_unique<detail::ModalRun>(DialogKind::Dialog, &dialog);
    detail::OpenWindow(dialog, *t, detail::ClientOriginAt(run->DepthValue()));
    // Before the initialisation, so that what it shows follows the opening in the transcript.
    detail::OpenedToDriver(*run);
    // True asks for the default focus, the first tab stop; after false the focus stays where
    // InitDialog left it.
    if (Access::InitDialog(dialog))
        detail::FocusFirstTabStop(*Access::State(dialog));
    return run;
}

// ---------------------------------------------------------------------------------------------
// PropertyPage and PropertySheet

bool detail::ActivateHeadlessPage(PropertySheet& sheet, int index) {
    // The page being left is asked first: if it refuses, the active index and the new page are
    // untouched.
    if (PropertyPage* current = sheet.GetActivePage())
        if (!Access::KillActive(*current))
            return false;
    PropertyPage& page = *sheet.GetPage(index);
    const rc::DialogTemplate* t = headless::FindDialogTemplate(page.TemplateId());
    // Only a page not opened before needs its template, so a return to an open page passes without
    // one.
    if (!page.IsOpen() && !t)
        return false;
    // Set before the handlers below run, so that one asking the sheet for its active page gets
    // this page.
    Access::Active(sheet) = index;
    if (!page.IsOpen()) {
        Point origin = Access::State(sheet)->clientOrigin;
        origin.x += detail::PageOffset.x;
        origin.y += detail::PageOffset.y;
        detail::OpenWindow(page, *t, origin);
        // Set only on opening, so a later return to the page does not mark it as new again.
        Access::FirstSetActive(page) = true;
        if (Access::InitDialog(page))
            detail::FocusFirstTabStop(*Access::State(page));
    }
    Access::SetActive(page);
    return true;
}

std::unique_ptr<ModalWindow> detail::HeadlessBackend::OpenSheet(PropertySheet& sheet, int firstPage) {
    auto run = std::make_unique<detail::ModalRun>(DialogKind::PropertySheet, &sheet);
    auto state = std::make_unique<detail::WindowState>();
    state->controls.push_back(detail::MakeButton(IdOk, "OK", true, 0));
    state->controls.push_back(detail::MakeButton(IdCancel, "Cancel", false, 80));
    if (sheet.ApplyButtonShown()) {
        state->controls.push_back(detail::MakeButton(ApplyButtonId, "&Apply", false, 160));
        // Apply starts disabled, as nothing has been changed yet.
        state->controls.back().enabled = false;
    }
    state->clientOrigin = detail::ClientOriginAt(run->DepthValue());
    // The state passes to the sheet as a raw pointer. It must be there before the first page is
    // activated, because ActivateHeadlessPage adds the page's offset to this clientOrigin.
    Access::State(sheet) = state.release();
    sheet.SetActivePage(firstPage);
    detail::OpenedToDriver(*run);
    return run;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

int detail::RunMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    // A message box has no window object, hence the null; its controls live in run.boxState and go
    // with the run on return.
    detail::ModalRun run(DialogKind::MessageBox, nullptr);
    run.boxText = text;
    run.boxCaption = caption;
    auto add = [&](int id, const char* label) {
        // The first button added gets the true flag, and positions step by 80: Yes, No and Cancel
        // land at 0, 80 and 160.
        run.boxState.controls.push_back(
            detail::MakeButton(id, label, run.boxState.controls.empty(), 80 * static_cast<int>(run.boxState.controls.size())));
    };
    // The low four bits choose the buttons and the rest is masked off: 0x24 & 0xF is 4.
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
    // The label goes in after the buttons, so controls[0] is a button; the fallback result below
    // depends on that.
    run.boxState.controls.push_back(label);
    run.boxState.clientOrigin = detail::ClientOriginAt(run.DepthValue());
    detail::OpenedToDriver(run);
    detail::RunModalLoop(
        run, [&run] { return run.boxEnded; }, [&run] { return !run.boxEnded; },
        [&run] {
            run.boxEnded = true;
            // Ending this way gives Cancel where the box has that button, else the first one:
            // IdYes for a Yes/No box, IdOk for a lone OK.
            run.boxResult = run.boxState.Find(IdCancel) ? IdCancel : run.boxState.controls[0].id;
        });
    run.Close(run.boxResult);
    return run.boxResult;
}

} // namespace lumek::dialog
