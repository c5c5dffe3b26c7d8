/*
 * Substitutes the macros in two check box texts on each activation.
 */
#include "ui/Panes.h"

CPane4::CPane4() : CParameterPage(IDD_OUTPUT, Controls) {}

bool CPane4::OnSetActive() {
    SubstituteControlTexts(OutputMacroControls, std::size(OutputMacroControls));
    return CBasePropertyPage::OnSetActive();
}
