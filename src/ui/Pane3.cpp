/*
 * Passes the temporal page's macro controls through SubstituteControlTexts whenever it is
 * activated.
 */
#include "ui/Panes.h"

CPane3::CPane3() : CParameterPage(SheetPageTemplate<CPane3>(), Controls) {}

bool CPane3::OnSetActive() {
    SubstituteControlTexts(TemporalMacroControls, std::size(TemporalMacroControls));
    return CBasePropertyPage::OnSetActive();
}
