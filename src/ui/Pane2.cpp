#include "ui/Panes.h"

CPane2::CPane2() : CParameterPage(SheetPageTemplate<CPane2>(), Controls) {}

// Translates IREAD between the project's 1 and -1 and the list positions 0 and 1, and adapts the
// modes page to the project type on activation.
void CPane2::LoadFromProject(const CProjectData& project) {
    CParameterPage::LoadFromProject(project);
    // Only -1 selects position 1; every other stored value shows as position 0.
    values.IREAD = project.IREAD == -1 ? 1 : 0;
}

void CPane2::StoreToProject(CProjectData& project) const {
    CParameterPage::StoreToProject(project);
    // A position other than 0 or 1 leaves project.IREAD as the base class call left it.
    if (values.IREAD == 0)
        project.IREAD = 1;
    else if (values.IREAD == 1)
        project.IREAD = -1;
}

bool CPane2::OnInitDialog() {
    FillListItems(GetControl(IDC_IUNSAT), IunsatItems);
    FillListItems(GetControl(IDC_ISSFLO), IssfloItems);
    FillListItems(GetControl(IDC_ISSTRA), IsstraItems);
    FillListItems(GetControl(IDC_IREAD), IreadItems);
    return CBasePropertyPage::OnInitDialog();
}

bool CPane2::OnSetActive() {
    // In a Specific project IUNSAT follows from the configuration.
    if (values.ProjectType == 0)
        GetControl(IDC_IUNSAT).Enable(false);
    SubstituteControlTexts(ModesMacroControls, std::size(ModesMacroControls));
    return CBasePropertyPage::OnSetActive();
}
