#include "platform/dialog/DataExchange.h"
#include "ui/Panes.h"

CPane3::CPane3() : CBasePropertyPage(IDD_TEMPORAL) {}

void CPane3::LoadFromProject(const CProjectData& project) {
    ITMAX = project.ITMAX;
    DELT = project.DELT;
    TMAX = project.TMAX;
    ITCYC = project.ITCYC;
    DTMULT = project.DTMULT;
    DTMAX = project.DTMAX;
    NPCYC = project.NPCYC;
    NUCYC = project.NUCYC;
    TSTART = project.TSTART;
}

void CPane3::StoreToProject(CProjectData& project) const {
    project.ITMAX = ITMAX;
    project.DELT = DELT;
    project.TMAX = TMAX;
    project.ITCYC = ITCYC;
    project.DTMULT = DTMULT;
    project.DTMAX = DTMAX;
    project.NPCYC = NPCYC;
    project.NUCYC = NUCYC;
    project.TSTART = TSTART;
}

void CPane3::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.Integer(IDC_ITMAX, ITMAX);
    dx.Real(IDC_DELT, DELT);
    dx.Real(IDC_TMAX, TMAX);
    dx.Integer(IDC_ITCYC, ITCYC);
    dx.Real(IDC_DTMULT, DTMULT);
    dx.Real(IDC_DTMAX, DTMAX);
    dx.Integer(IDC_NPCYC, NPCYC);
    dx.Integer(IDC_NUCYC, NUCYC);
    dx.Real(IDC_TSTART, TSTART);
}

bool CPane3::OnSetActive() {
    SubstituteControlTexts(TemporalMacroControls, std::size(TemporalMacroControls));
    return CBasePropertyPage::OnSetActive();
}
