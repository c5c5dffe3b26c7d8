/*
 * Lets the user pick the project type and the five model choices, and turns them into project
 * fields and summary lines. A click on a project-type or orientation button first reads the
 * buttons into the members, then decides from them which other buttons are enabled.
 * StoreConfiguration copies the members alone, so the buttons must have been read into them before
 * it is called.
 */
#include "ui/ConfigurationDialog.h"

#include <iterator>

#include "dialog/DataExchange.h"
#include "ui/DialogIds.h"

CConfigurationDialog::CConfigurationDialog(lumek::dialog::Window* parent) : CBaseDialog(IDD_CONFIGURATION, parent) {}

// Each id names the button with index 0 in its group. The index follows the group, not the id
// numbers: IDC_SATURATED (1096) is 0 and IDC_SAT_UNSAT (1095) is 1.
void CConfigurationDialog::DoDataExchange(lumek::dialog::DataExchange& dx) {
    CBaseDialog::DoDataExchange(dx);
    dx.Radio(IDC_AREAL, m_Orientation);
    dx.Radio(IDC_FISHNET, m_Mesh);
    dx.Radio(IDC_SATURATED, m_Flow);
    dx.Radio(IDC_SOLUTE_VAR, m_Transport);
    dx.Radio(IDC_USER_SPECIFIED, m_Thickness);
    dx.Radio(IDC_GENERAL, m_ProjectType);
}

void CConfigurationDialog::EnableControls(const int* ids, std::size_t count, bool enable) {
    for (std::size_t i = 0; i < count; ++i)
        GetControl(ids[i]).Enable(enable);
}

bool CConfigurationDialog::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    EnableControls(ModelTypeControls, std::size(ModelTypeControls), m_ProjectType != 0);
    // These four ids are also in ModelTypeControls, so this call must come second or the one above
    // could enable them again.
    EnableControls(CrossSectionOnlyControls, std::size(CrossSectionOnlyControls), false);
    return true;
}

bool CConfigurationDialog::OnCommand(int id, int notification) {
    if (notification == lumek::dialog::ButtonClicked) {
        if (id == IDC_GENERAL || id == IDC_SPECIFIC) {
            OnProjectTypeClicked();
            return true;
        }
        if (id == IDC_AREAL || id == IDC_CROSS_SECTIONAL) {
            OnOrientationClicked();
            return true;
        }
    }
    return CBaseDialog::OnCommand(id, notification);
}

void CConfigurationDialog::OnProjectTypeClicked() {
    UpdateData(true);
    if (m_ProjectType == 0) {
        EnableControls(ModelTypeControls, std::size(ModelTypeControls), false);
        return;
    }
    EnableControls(ModelTypeControls, std::size(ModelTypeControls), true);
    // The call above has enabled the cross-section choices too; an areal model has to lose them
    // again.
    if (m_Orientation == 0)
        EnableControls(CrossSectionOnlyControls, std::size(CrossSectionOnlyControls), false);
}

void CConfigurationDialog::OnOrientationClicked() {
    // Reads all groups first, because UpdateData(false) below writes every member back and would
    // otherwise undo choices made since the last exchange.
    UpdateData(true);
    if (m_Orientation == 0) {
        EnableControls(CrossSectionOnlyControls, std::size(CrossSectionOnlyControls), false);
        // The buttons just disabled may still be checked, so their groups move to choices an areal
        // model can have: ENERGY (2) with CYLINDRICAL (1) becomes constant density (1) with
        // USER-SPECIFIED (0).
        m_Flow = 0;
        m_Transport = 1;
        m_Thickness = 0;
    } else {
        EnableControls(CrossSectionOnlyControls, std::size(CrossSectionOnlyControls), true);
    }
    UpdateData(false);
}

void CConfigurationDialog::StoreConfiguration(CProjectData& project) const {
    // The project counts the other way round from the dialog: General is index 0 here and 1 in the
    // record.
    project.ProjectType = m_ProjectType == 0 ? 1 : 0;
    project.Orientation = m_Orientation != 0 ? 1 : 0;
    project.FlowConditions = m_Flow != 0 ? 1 : 0;
    project.ModelThickness = m_Thickness != 0 ? 1 : 0;
    project.MeshDesign = m_Mesh != 0 ? 1 : 0;
    project.TransportConditions = m_Transport;
}

std::vector<std::string> ConfigurationSummary(const CProjectData& c) {
    if (c.ProjectType == 1)
        return {"Project type: General"};
    return {
        "Project type: User Specified",
        c.Orientation == 0 ? "Orientation: AREAL" : "Orientation: CROSS-SECTIONAL or DIPPED",
        c.FlowConditions == 0 ? "Flow conditions: SATURATED" : "Flow conditions: SATURATED-UNSATURATED",
        c.TransportConditions == 0   ? "Transport conditions: SOLUTE (Variable-density fluid, using Pressure)"
        : c.TransportConditions == 1 ? "Transport conditions: SOLUTE (Constant-Density fluid, using Hydraulic Head)"
                                     : "Transport conditions: ENERGY (Variable-density fluid, using Pressure)",
        c.ModelThickness == 0 ? "Model thickness: USER SPECIFIED (constant or variable thickness)"
                              : "Model thickness: CYLINDRICAL (simulation of radial flow)",
        c.MeshDesign == 0 ? "Mesh design: FISHNET (a deformable grid of quadrilaterals)"
                          : "Mesh design: IRREGULAR (ArgusONE chooses element shapes and locations)",
    };
}
