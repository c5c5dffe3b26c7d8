/*
 * Keeps ADSMOD at a fixed width on its way in and out of the page, and shows the adsorption
 * coefficients the selected model uses.
 */
#include "ui/Panes.h"

// Nine blanks are enough to bring any non-empty text to ten characters, and longer text is cut:
// "NONE" grows to 13, then keeps its first 10.
std::string FitAdsorptionModel(const std::string& text) { return (text + std::string(9, ' ')).substr(0, 10); }

CPane7::CPane7() : CParameterPage(SheetPageTemplate<CPane7>(), Controls) {}

void CPane7::LoadFromProject(const CProjectData& project) {
    CParameterPage::LoadFromProject(project);
    values.ADSMOD = FitAdsorptionModel(project.ADSMOD);
}

void CPane7::StoreToProject(CProjectData& project) const {
    CParameterPage::StoreToProject(project);
    project.ADSMOD = FitAdsorptionModel(values.ADSMOD);
}

bool CPane7::OnInitDialog() {
    FillListItems(GetControl(IDC_ADSMOD), AdsorptionModelItems);
    return CBasePropertyPage::OnInitDialog();
}

// Position 0, or no selection if that is negative, hides both coefficients.
void CPane7::OnAdsorptionModelChanged() {
    // NONE uses no coefficient, LINEAR the first, LANGMUIR and FREUNDLICH both.
    const int selected = GetControl(IDC_ADSMOD).Selection();
    GetControl(IDC_CHI1).Enable(selected > 0);
    for (int id : {IDC_CHI1, IDC_CHI1_NAME, IDC_CHI1_TEXT})
        GetControl(id).Show(selected > 0);
    for (int id : {IDC_CHI2, IDC_CHI2_NAME, IDC_CHI2_TEXT})
        GetControl(id).Show(selected > 1);
}

bool CPane7::OnSetActive() {
    const std::int32_t energy = EnergyTransportOf(*this);
    EnableControls(SolidEnergyOnly, std::size(SolidEnergyOnly), energy);
    EnableControls(SolidSoluteOnly, std::size(SolidSoluteOnly), !energy);
    // Runs after the two lists are switched, so that its decision on IDC_CHI1 is the one that
    // stands.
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
