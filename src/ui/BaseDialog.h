// CBaseDialog: the plug-in's modal dialogs give Argus ONE a turn from their modal loop while the
// new-project command holds a host handle in CurrentHostHandle.
#pragma once

#include "dialog/Dialog.h"
#include "host/HostApi.h"

// The host handle of the running new-project command; empty (null) at every other time.
extern HostHandle CurrentHostHandle;

// Gives the host its turn (HostYield) when CurrentHostHandle is not empty.
void YieldToHostIfCurrent();

class CBaseDialog : public lumek::dialog::Dialog {
public:
    CBaseDialog(int templateId, lumek::dialog::Window* parent);

protected:
    bool ContinueModal() override;
};

// The about box.
inline constexpr int AboutDialogTemplate = 147;
