/*
 * Substitutes the macros in two cycle texts whenever the page becomes active.
 */
#include "ui/Panes.h"

CPane3::CPane3() : CParameterPage(IDD_TEMPORAL, Controls) {}

bool CPane3::OnSetActive() {
    SubstituteControlTexts(TemporalMacroControls, std::size(TemporalMacroControls));
    return CBasePropertyPage::OnSetActive();
}
