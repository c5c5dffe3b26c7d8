// The parameter sheet and the base of its pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "dialog/DataExchange.h"
#include "dialog/PropertySheet.h"

class CTabbedDialog : public lumek::dialog::PropertySheet {
public:
    // Without Apply button, with its tabs in a single scrolling row.
    CTabbedDialog(const std::string& caption, lumek::dialog::Window* parent, int firstPage);

    // 1 while the Headings page holds the SIMULA "LUMEK ENERGY TRANSPORT", else 0.
    std::int32_t m_bEnergyTransport = 0;

protected:
    // Gives the host a turn while the new-project command runs, then decides as the platform does.
    bool ContinueModal() override;
    bool OnInitDialog() override;
};

inline constexpr const char* ParameterSheetCaption = "LUMEK Non-Spatial Information (UNIT K1)";

class CBasePropertyPage : public lumek::dialog::PropertyPage {
public:
    explicit CBasePropertyPage(int templateId);

    // Enables (enable not 0) or disables each control of the page whose id is in ids[0..count).
    void EnableControls(const int* ids, std::size_t count, int enable);
    // Replaces the macros in the texts (and, for combo boxes, the items) of the listed controls.
    void SubstituteControlTexts(const int* ids, std::size_t count);

    // The sheet this page belongs to, null before it was added.
    CTabbedDialog* TabbedDialog() const;
};
