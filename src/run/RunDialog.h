// The run dialog: create the model input files only, or create them and run the model; the
// parameter sheet can be opened from it.
#pragma once

#include <cstdint>

#include "dialog/Dialog.h"
#include "host/HostApi.h"
#include "project/ProjectData.h"

class CRunDialog : public lumek::dialog::Dialog {
public:
    // Index of the checked button of the group that begins with "Create LUMEK input files and
    // run LUMEK".
    enum RunChoice : std::int32_t { CreateAndRun = 0, CreateOnly = 1 };

    CRunDialog();

    // The handle the host passed to the Run command; may be zero. The project being run is
    // the host's: the dialog asks the host for it whenever it needs it, since the host may close
    // it in any of its turns.
    HostHandle host = nullptr;
    // Create-and-run at every creation: the choice is not remembered between commands.
    std::int32_t runChoice = CreateAndRun;

    // The project the host has for handle now; null when it has none.
    static CProjectData* HostProject(HostHandle handle);

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnCommand(int id, int notification) override;
    // The host gets its turn before each message, so that it keeps serving its own work.
    void PreTranslateMessage() override;
};
