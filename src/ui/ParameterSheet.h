// The parameter sheet's run, apart from which pages it shows: EditParameters passes the eight
// pages; tests pass pages of their own. Each page type has LoadFromProject(const CProjectData&)
// and StoreToProject(CProjectData&).
#pragma once

#include "dialog/Control.h"
#include "project/ProjectData.h"
#include "ui/TabbedDialog.h"

namespace lumek {

// Makes the project's substitution list the current one and shows the parameter sheet with its
// eight pages; 1 after OK (values stored, NTOBS recomputed), 0 after Cancel.
int EditParameters(CProjectData& project);

} // namespace lumek

// Adds the pages in order, loads each from the project, shows the sheet; on OK stores every page
// (also those never opened), recomputes NTOBS and returns 1; otherwise returns 0 and leaves the
// project untouched.
template <typename... Pages> int ShowParameterSheet(CProjectData& project, Pages&... pages) {
    CTabbedDialog sheet(ParameterSheetCaption, nullptr, 0);
    (sheet.AddPage(pages), ...);
    (pages.LoadFromProject(project), ...);
    if (sheet.DoModal() != lumek::dialog::IdOk)
        return 0;
    (pages.StoreToProject(project), ...);
    project.UpdateNTOBS();
    return 1;
}
