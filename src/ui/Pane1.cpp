#include <vector>

#include "dialog/DataExchange.h"
#include "ui/ConfigurationDialog.h"
#include "ui/Panes.h"

std::int32_t EnergyTransportOf(const CBasePropertyPage& page) {
    const CTabbedDialog* sheet = page.TabbedDialog();
    return sheet ? sheet->m_bEnergyTransport : 0;
}

CPane1::CPane1() : CParameterPage(SheetPageTemplate<CPane1>(), Controls) {}

// NTOBS is carried through unchanged; the page does not show it.
void CPane1::LoadFromProject(const CProjectData& project) {
    CParameterPage::LoadFromProject(project);
    values.NTOBS = project.NTOBS;
}

void CPane1::StoreToProject(CProjectData& project) const {
    CParameterPage::StoreToProject(project);
    project.NTOBS = values.NTOBS;
}

void CPane1::DoDataExchange(lumek::dialog::DataExchange& dx) {
    CParameterPage::DoDataExchange(dx);
    // The pages behind this one offer energy or solute fields by this choice.
    if (CTabbedDialog* sheet = TabbedDialog())
        sheet->m_bEnergyTransport = values.SIMULA == "LUMEK ENERGY TRANSPORT" ? 1 : 0;
}

bool CPane1::OnInitDialog() {
    FillListItems(GetControl(IDC_SIMULA), SimulaItems);
    return CBasePropertyPage::OnInitDialog();
}

bool CPane1::OnSetActive() {
    // A Specific project's SIMULA follows from its configuration.
    EnableControls(HeadingsGeneralOnly, std::size(HeadingsGeneralOnly), values.ProjectType == 1);
    const std::vector<std::string> lines = ConfigurationSummary(values);
    for (std::size_t i = 0; i < lines.size() && i < std::size(SummaryLabels); ++i)
        GetControl(SummaryLabels[i]).SetText(lines[i]);
    return CBasePropertyPage::OnSetActive();
}
