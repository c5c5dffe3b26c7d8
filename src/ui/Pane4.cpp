/*
 * Passes the output page's macro controls through SubstituteControlTexts whenever it is activated.
 */
#include "ui/Panes.h"

CPane4::CPane4() : CParameterPage(SheetPageTemplate<CPane4>(), Controls) {}

bool CPane4::OnSetActive() {
    SubstituteControlTexts(OutputMacroControls, std::size(OutputMacroControls));
    return CBasePropertyPage::OnSetActive();
}
