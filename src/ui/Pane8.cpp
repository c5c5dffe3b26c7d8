#include "ui/Panes.h"

CPane8::CPane8() : CParameterPage(SheetPageTemplate<CPane8>(), Controls) {}

bool CPane8::OnSetActive() {
    const bool energy = EnergyTransportOf(*this) == 1;
    GetControl(IDC_PRODF1).Enable(!energy);
    GetControl(IDC_PRODS1).Enable(!energy);
    // The configuration fixes gravity for an AREAL project and a constant-density solute one.
    const bool specific = values.ProjectType == 0;
    if (specific && (values.Orientation == 0 || values.TransportConditions == 1)) {
        GetControl(IDC_GRAVX).Enable(false);
        GetControl(IDC_GRAVY).Enable(false);
    }
    SubstituteControlTexts(ProductionMacroControls, std::size(ProductionMacroControls));
    return CBasePropertyPage::OnSetActive();
}
