#include "platform/dialog/DataExchange.h"
#include "ui/Panes.h"

std::string FitAdsorptionModel(const std::string& text) { return (text + std::string(9, ' ')).substr(0, 10); }

CPane7::CPane7() : CBasePropertyPage(IDD_SOLID) {}

void CPane7::LoadFromProject(const CProjectData& project) {
    ADSMOD = FitAdsorptionModel(project.ADSMOD);
    COMPMA = project.COMPMA;
    CS = project.CS;
    SIGMAS = project.SIGMAS;
    RHOS = project.RHOS;
    CHI1 = project.CHI1;
    CHI2 = project.CHI2;
}

void CPane7::StoreToProject(CProjectData& project) const {
    project.ADSMOD = FitAdsorptionModel(ADSMOD);
    project.COMPMA = COMPMA;
    project.CS = CS;
    project.SIGMAS = SIGMAS;
    project.RHOS = RHOS;
    project.CHI1 = CHI1;
    project.CHI2 = CHI2;
}

void CPane7::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.Real(IDC_COMPMA, COMPMA);
    dx.Real(IDC_CS, CS);
    dx.BindControl(IDC_CS, m_CSEdit);
    dx.Real(IDC_SIGMAS, SIGMAS);
    dx.BindControl(IDC_SIGMAS, m_SIGMASEdit);
    dx.Real(IDC_RHOS, RHOS);
    dx.ListText(IDC_ADSMOD, ADSMOD);
    dx.BindControl(IDC_ADSMOD, m_ADSMODList);
    dx.Real(IDC_CHI1, CHI1);
    dx.BindControl(IDC_CHI1, m_CHI1Edit);
    dx.Real(IDC_CHI2, CHI2);
    dx.BindControl(IDC_CHI2, m_CHI2Edit);
    dx.BindControl(IDC_CHI1_NAME, m_CHI1Name);
    dx.BindControl(IDC_CHI2_NAME, m_CHI2Name);
    dx.BindControl(IDC_CHI1_TEXT, m_CHI1Text);
    dx.BindControl(IDC_CHI2_TEXT, m_CHI2Text);
}

bool CPane7::OnInitDialog() {
    FillListItems(GetControl(IDC_ADSMOD), AdsorptionModelItems);
    return CBasePropertyPage::OnInitDialog();
}

void CPane7::OnAdsorptionModelChanged() {
    // NONE uses no coefficient, LINEAR the first, LANGMUIR and FREUNDLICH both.
    const int selected = m_ADSMODList.Selection();
    m_CHI1Edit.Enable(selected > 0);
    m_CHI1Edit.Show(selected > 0);
    m_CHI1Name.Show(selected > 0);
    m_CHI1Text.Show(selected > 0);
    m_CHI2Edit.Show(selected > 1);
    m_CHI2Name.Show(selected > 1);
    m_CHI2Text.Show(selected > 1);
}

bool CPane7::OnSetActive() {
    const std::int32_t energy = EnergyTransportOf(*this);
    EnableControls(SolidEnergyOnly, std::size(SolidEnergyOnly), energy);
    EnableControls(SolidSoluteOnly, std::size(SolidSoluteOnly), !energy);
    OnAdsorptionModelChanged();
    return CBasePropertyPage::OnSetActive();
}

bool CPane7::OnCommand(int id, int notification) {
    if (id == IDC_ADSMOD && notification == lumek::dialog::SelectionChanged) {
        OnAdsorptionModelChanged();
        return true;
    }
    return CBasePropertyPage::OnCommand(id, notification);
}
