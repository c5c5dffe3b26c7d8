// A modal dialog on a dialog template. DoModal creates the controls, runs OnInitDialog and then
// the modal loop: each user action is dispatched to the dialog, and after each one the loop asks
// ContinueModal whether to go on; EndDialog makes it stop.
#pragma once

#include "dialog/Window.h"

namespace lumek::dialog {

class Dialog : public Window {
public:
    // The parent is accepted for the platform's sake; the dialogs here have none.
    explicit Dialog(int templateId, Window* parent = nullptr);
    ~Dialog() override;

    // The result passed to EndDialog (IdOk, IdCancel, ...); -1 when the template does not exist.
    int DoModal();
    // Ends the modal loop after the current action with this result.
    void EndDialog(int result);

protected:
    // The continue-modal step, asked after every dispatched action: true while EndDialog was
    // not called. An override calls the base and returns its answer.
    virtual bool ContinueModal();
    // OK (command IdOk): UpdateData(true) and, when nothing was refused, EndDialog(IdOk).
    virtual void OnOK();
    // Cancel, Escape and the close box (command IdCancel): EndDialog(IdCancel), members untouched.
    virtual void OnCancel();
    bool OnCommand(int id, int notification) override;

private:
    friend struct detail::Access;
    Window* parent_ = nullptr;
    bool ended_ = false;
    int result_ = 0;
};

} // namespace lumek::dialog
