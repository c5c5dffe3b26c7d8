/*
 * Gives the host a turn before each pass of the base modal loop, while a host handle is set.
 */
#include "ui/BaseDialog.h"

HostHandle CurrentHostHandle = nullptr;

void YieldToHostIfCurrent() {
    if (CurrentHostHandle)
        HostYield(CurrentHostHandle);
}

CBaseDialog::CBaseDialog(int templateId, lumek::dialog::Window* parent) : Dialog(templateId, parent) {}

bool CBaseDialog::ContinueModal() {
    YieldToHostIfCurrent();
    return Dialog::ContinueModal();
}
