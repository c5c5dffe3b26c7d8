#include <vector>

#include "platform/dialog/DataExchange.h"
#include "ui/ConfigurationDialog.h"
#include "ui/Panes.h"

std::int32_t EnergyTransportOf(const CBasePropertyPage& page) {
    const CTabbedDialog* sheet = page.TabbedDialog();
    return sheet ? sheet->m_bEnergyTransport : 0;
}

CPane1::CPane1() : CBasePropertyPage(IDD_HEADINGS) {}

void CPane1::LoadFromProject(const CProjectData& project) {
    SIMULA = project.SIMULA;
    TITLE1 = project.TITLE1;
    TITLE2 = project.TITLE2;
    NTOBS = project.NTOBS;
    ProjectType = project.ProjectType;
    Orientation = project.Orientation;
    FlowConditions = project.FlowConditions;
    TransportConditions = project.TransportConditions;
    ModelThickness = project.ModelThickness;
    MeshDesign = project.MeshDesign;
}

void CPane1::StoreToProject(CProjectData& project) const {
    project.SIMULA = SIMULA;
    project.TITLE1 = TITLE1;
    project.TITLE2 = TITLE2;
    project.NTOBS = NTOBS;
}

void CPane1::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.ListText(IDC_SIMULA, SIMULA);
    dx.Text(IDC_TITLE1, TITLE1, 80);
    dx.Text(IDC_TITLE2, TITLE2, 80);
    // The pages behind this one offer energy or solute fields by this choice.
    if (CTabbedDialog* sheet = TabbedDialog())
        sheet->m_bEnergyTransport = SIMULA == "LUMEK ENERGY TRANSPORT" ? 1 : 0;
}

bool CPane1::OnInitDialog() {
    FillListItems(GetControl(IDC_SIMULA), SimulaItems);
    return CBasePropertyPage::OnInitDialog();
}

bool CPane1::OnSetActive() {
    // A Specific project's SIMULA follows from its configuration.
    EnableControls(HeadingsGeneralOnly, std::size(HeadingsGeneralOnly), ProjectType == 1);
    CProjectData configuration;
    configuration.ProjectType = ProjectType;
    configuration.Orientation = Orientation;
    configuration.FlowConditions = FlowConditions;
    configuration.TransportConditions = TransportConditions;
    configuration.ModelThickness = ModelThickness;
    configuration.MeshDesign = MeshDesign;
    const std::vector<std::string> lines = ConfigurationSummary(configuration);
    for (std::size_t i = 0; i < lines.size() && i < std::size(SummaryLabels); ++i)
        GetControl(SummaryLabels[i]).SetText(lines[i]);
    return CBasePropertyPage::OnSetActive();
}
