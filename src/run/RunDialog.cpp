/*
 * Lets the user pick a run choice and edit the project's parameters before an export;
 * RunExportCommand sets host before DoModal and reads runChoice once OK has closed the dialog.
 */
#include "run/RunDialog.h"

#include "dialog/DataExchange.h"
#include "run/RunDialogIds.h"
#include "ui/ParameterSheet.h"

CRunDialog::CRunDialog() : Dialog(IDD_RUN_DIALOG) {}

void CRunDialog::DoDataExchange(lumek::dialog::DataExchange& dx) { dx.Radio(IDC_CREATE_AND_RUN, runChoice); }

CProjectData* CRunDialog::HostProject(HostHandle handle) {
    // Starts as null so that a call that stores nothing reads as no project.
    void* data = nullptr;
    HostGetProjectData(handle, &data);
    return static_cast<CProjectData*>(data);
}

bool CRunDialog::OnCommand(int id, int notification) {
    if (id == IDC_EDIT_PARAMS && notification == lumek::dialog::ButtonClicked) {
        // Each accepted sheet changes the project at once; the run dialog stays open either way.
        if (CProjectData* project = HostProject(host))
            lumek::EditParameters(*project);
        // Handled even when there is no project to edit, so the base class never sees this click.
        return true;
    }
    return Dialog::OnCommand(id, notification);
}

void CRunDialog::PreTranslateMessage() {
    if (host != nullptr)
        HostYield(host);
    Dialog::PreTranslateMessage();
}
