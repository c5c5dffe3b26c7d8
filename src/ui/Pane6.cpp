#include "platform/dialog/DataExchange.h"
#include "ui/Panes.h"

CPane6::CPane6() : CBasePropertyPage(IDD_FLUID) {}

void CPane6::LoadFromProject(const CProjectData& project) {
    COMPFL = project.COMPFL;
    CW = project.CW;
    SIGMAW = project.SIGMAW;
    RHOW0 = project.RHOW0;
    URHOW0 = project.URHOW0;
    DRWDU = project.DRWDU;
    VISCO = project.VISCO;
    ProjectType = project.ProjectType;
    SoluteConstantDensity = project.ProjectType == 0 && project.TransportConditions == 1;
}

void CPane6::StoreToProject(CProjectData& project) const {
    project.COMPFL = COMPFL;
    project.CW = CW;
    project.SIGMAW = SIGMAW;
    project.RHOW0 = RHOW0;
    project.URHOW0 = URHOW0;
    project.DRWDU = DRWDU;
    project.VISCO = VISCO;
}

void CPane6::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.Real(IDC_COMPFL, COMPFL);
    dx.Real(IDC_CW, CW);
    dx.BindControl(IDC_CW, m_CWEdit);
    dx.Real(IDC_SIGMAW, SIGMAW);
    dx.Real(IDC_RHOW0, RHOW0);
    dx.BindControl(IDC_RHOW0, m_RHOW0Edit);
    dx.Real(IDC_URHOW0, URHOW0);
    dx.BindControl(IDC_URHOW0, m_URHOW0Edit);
    dx.Real(IDC_DRWDU, DRWDU);
    dx.BindControl(IDC_DRWDU, m_DRWDUEdit);
    dx.Real(IDC_VISCO, VISCO);
    dx.BindControl(IDC_VISCO, m_VISCOEdit);
}

bool CPane6::OnSetActive() {
    m_CWEdit.Enable(EnergyTransportOf(*this) == 1);
    // A General project shows the two-line descriptions only.
    if (ProjectType == 1) {
        GetControl(IDC_SIGMAW_TEXT1).Show(false);
        GetControl(IDC_VISCO_TEXT1).Show(false);
    }
    if (SoluteConstantDensity) {
        m_DRWDUEdit.Enable(false);
        m_RHOW0Edit.Enable(false);
        m_URHOW0Edit.Enable(false);
        m_VISCOEdit.Enable(false);
    }
    SubstituteControlTexts(FluidMacroControls, std::size(FluidMacroControls));
    return CBasePropertyPage::OnSetActive();
}
