#include "platform/dialog/DataExchange.h"
#include "ui/Panes.h"

CPane8::CPane8() : CBasePropertyPage(IDD_PRODUCTION) {}

void CPane8::LoadFromProject(const CProjectData& project) {
    PRODF0 = project.PRODF0;
    PRODS0 = project.PRODS0;
    PRODF1 = project.PRODF1;
    PRODS1 = project.PRODS1;
    GRAVX = project.GRAVX;
    GRAVY = project.GRAVY;
    Areal = project.ProjectType == 0 && project.Orientation == 0;
    SoluteConstantDensity = project.ProjectType == 0 && project.TransportConditions == 1;
}

void CPane8::StoreToProject(CProjectData& project) const {
    project.PRODF0 = PRODF0;
    project.PRODS0 = PRODS0;
    project.PRODF1 = PRODF1;
    project.PRODS1 = PRODS1;
    project.GRAVX = GRAVX;
    project.GRAVY = GRAVY;
}

void CPane8::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.Real(IDC_PRODF0, PRODF0);
    dx.Real(IDC_PRODS0, PRODS0);
    dx.Real(IDC_PRODF1, PRODF1);
    dx.BindControl(IDC_PRODF1, m_PRODF1Edit);
    dx.Real(IDC_PRODS1, PRODS1);
    dx.BindControl(IDC_PRODS1, m_PRODS1Edit);
    dx.Real(IDC_GRAVX, GRAVX);
    dx.BindControl(IDC_GRAVX, m_GRAVXEdit);
    dx.Real(IDC_GRAVY, GRAVY);
    dx.BindControl(IDC_GRAVY, m_GRAVYEdit);
}

bool CPane8::OnSetActive() {
    const bool energy = EnergyTransportOf(*this) == 1;
    m_PRODF1Edit.Enable(!energy);
    m_PRODS1Edit.Enable(!energy);
    // The configuration fixes gravity for these projects.
    if (Areal || SoluteConstantDensity) {
        m_GRAVXEdit.Enable(false);
        m_GRAVYEdit.Enable(false);
    }
    SubstituteControlTexts(ProductionMacroControls, std::size(ProductionMacroControls));
    return CBasePropertyPage::OnSetActive();
}
