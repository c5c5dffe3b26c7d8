#include "platform/dialog/DataExchange.h"
#include "ui/Panes.h"

CPane5::CPane5() : CBasePropertyPage(IDD_ITERATION) {}

void CPane5::LoadFromProject(const CProjectData& project) {
    ITRMAX = project.ITRMAX;
    IterationChoice = project.ITRMAX == 1 ? 0 : 1;
    RPMAX = project.RPMAX;
    RUMAX = project.RUMAX;
}

void CPane5::StoreToProject(CProjectData& project) const {
    // A non-iterative solution is one iteration, whatever the edit holds.
    project.ITRMAX = IterationChoice == 0 ? 1 : ITRMAX;
    project.RPMAX = RPMAX;
    project.RUMAX = RUMAX;
}

void CPane5::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.Radio(IDC_NONITERATIVE, IterationChoice);
    dx.BindControl(IDC_NONITERATIVE, m_NonIterativeButton);
    dx.Integer(IDC_ITRMAX, ITRMAX);
    dx.BindControl(IDC_ITRMAX, m_ITRMAXEdit);
    dx.Real(IDC_RPMAX, RPMAX);
    dx.BindControl(IDC_RPMAX, m_RPMAXEdit);
    dx.Real(IDC_RUMAX, RUMAX);
    dx.BindControl(IDC_RUMAX, m_RUMAXEdit);
}

void CPane5::OnIterationChoiceClicked() {
    const bool iterative = m_NonIterativeButton.Check() == 0;
    m_ITRMAXEdit.Enable(iterative);
    m_RPMAXEdit.Enable(iterative);
    m_RUMAXEdit.Enable(iterative);
}

bool CPane5::OnSetActive() {
    OnIterationChoiceClicked();
    SubstituteControlTexts(IterationMacroControls, std::size(IterationMacroControls));
    return CBasePropertyPage::OnSetActive();
}

bool CPane5::OnCommand(int id, int notification) {
    if ((id == IDC_NONITERATIVE || id == IDC_ITERATIVE) && notification == lumek::dialog::ButtonClicked) {
        OnIterationChoiceClicked();
        return true;
    }
    return CBasePropertyPage::OnCommand(id, notification);
}
