// The about box and the Interface Configuration dialog, in which the user fixes the six choices
// of a new project's InterfaceConfiguration once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "project/ProjectData.h"
#include "ui/BaseDialog.h"

// The radio buttons below the project-type choice.
inline constexpr int ModelTypeControls[] = {1093, 1094, 1102, 1101, 1100, 1103, 1104, 1095, 1096, 1099, 1098};
// The choices only a cross-sectional model may take: CYLINDRICAL, SATURATED-UNSATURATED,
// SOLUTE with variable density, ENERGY.
inline constexpr int CrossSectionOnlyControls[] = {1102, 1095, 1098, 1100};

class CConfigurationDialog : public CBaseDialog {
public:
    explicit CConfigurationDialog(lumek::dialog::Window* parent = nullptr);

    // Index of the checked button of each radio group (-1 when none).
    std::int32_t m_ProjectType = 1;   // 0 General, 1 Specific
    std::int32_t m_Orientation = 0;   // 0 AREAL, 1 CROSS-SECTIONAL or DIPPED
    std::int32_t m_Flow = 0;          // 0 SATURATED, 1 SATURATED-UNSATURATED
    std::int32_t m_Transport = 1;     // 0 SOLUTE variable density, 1 SOLUTE constant density, 2 ENERGY
    std::int32_t m_Thickness = 0;     // 0 USER-SPECIFIED, 1 CYLINDRICAL
    std::int32_t m_Mesh = 1;          // 0 FISHNET, 1 IRREGULAR

    // Writes the six choices into the project's InterfaceConfiguration.
    void StoreConfiguration(CProjectData& project) const;

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, int notification) override;

private:
    void OnProjectTypeClicked();
    void OnOrientationClicked();
    void EnableControls(const int* ids, std::size_t count, bool enable);
};

// The lines that describe a configuration: one for a General project, six for a Specific one.
std::vector<std::string> ConfigurationSummary(const CProjectData& configuration);
