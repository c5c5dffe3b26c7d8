#include "platform/dialog/DataExchange.h"
#include "ui/Panes.h"

CPane2::CPane2() : CBasePropertyPage(IDD_MODES) {}

void CPane2::LoadFromProject(const CProjectData& project) {
    UP = project.UP;
    GNUP = project.GNUP;
    GNUU = project.GNUU;
    IUNSAT = project.IUNSAT;
    ISSFLO = project.ISSFLO;
    ISSTRA = project.ISSTRA;
    IREAD = project.IREAD == -1 ? 1 : 0;
    Specific = project.ProjectType == 0;
}

void CPane2::StoreToProject(CProjectData& project) const {
    project.UP = UP;
    project.GNUP = GNUP;
    project.GNUU = GNUU;
    project.IUNSAT = IUNSAT;
    project.ISSFLO = ISSFLO;
    project.ISSTRA = ISSTRA;
    if (IREAD == 0)
        project.IREAD = 1;
    else if (IREAD == 1)
        project.IREAD = -1;
}

void CPane2::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.ListIndex(IDC_IUNSAT, IUNSAT);
    dx.BindControl(IDC_IUNSAT, m_IUNSATList);
    dx.ListIndex(IDC_ISSFLO, ISSFLO);
    dx.ListIndex(IDC_ISSTRA, ISSTRA);
    dx.ListIndex(IDC_IREAD, IREAD);
    dx.Real(IDC_UP, UP);
    dx.Real(IDC_GNUP, GNUP);
    dx.Real(IDC_GNUU, GNUU);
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
    if (Specific)
        m_IUNSATList.Enable(false);
    SubstituteControlTexts(ModesMacroControls, std::size(ModesMacroControls));
    return CBasePropertyPage::OnSetActive();
}
