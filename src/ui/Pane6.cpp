/*
 * Adjusts the fluid page on activation to the transport kind held by the sheet and to the
 * project's type and configuration.
 */
#include "ui/Panes.h"

CPane6::CPane6() : CParameterPage(SheetPageTemplate<CPane6>(), Controls) {}

bool CPane6::OnSetActive() {
    // The flag is set by CPane1's data exchange; without a sheet it counts as 0 and the field is
    // disabled.
    GetControl(IDC_CW).Enable(EnergyTransportOf(*this) == 1);
    // A General project shows the two-line descriptions only.
    if (values.ProjectType == 1) {
        GetControl(IDC_SIGMAW_TEXT1).Show(false);
        GetControl(IDC_VISCO_TEXT1).Show(false);
    }
    if (values.ProjectType == 0 && values.TransportConditions == 1)
        EnableControls(SoluteConstantDensityFixed, std::size(SoluteConstantDensityFixed), 0);
    SubstituteControlTexts(FluidMacroControls, std::size(FluidMacroControls));
    return CBasePropertyPage::OnSetActive();
}
