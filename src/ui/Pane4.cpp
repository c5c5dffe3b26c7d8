#include "platform/dialog/DataExchange.h"
#include "ui/Panes.h"

CPane4::CPane4() : CBasePropertyPage(IDD_OUTPUT) {}

void CPane4::LoadFromProject(const CProjectData& project) {
    NPRINT = project.NPRINT;
    KNODAL = project.KNODAL;
    KELMNT = project.KELMNT;
    KINCID = project.KINCID;
    KVEL = project.KVEL;
    KBUDG = project.KBUDG;
    ISTORE = project.ISTORE;
    NOBCYC = static_cast<std::uint32_t>(project.NOBCYC);
}

void CPane4::StoreToProject(CProjectData& project) const {
    project.NPRINT = NPRINT;
    project.KNODAL = KNODAL;
    project.KELMNT = KELMNT;
    project.KINCID = KINCID;
    project.KVEL = KVEL;
    project.KBUDG = KBUDG;
    project.ISTORE = ISTORE;
    project.NOBCYC = static_cast<std::int32_t>(NOBCYC);
}

void CPane4::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.Integer(IDC_NPRINT, NPRINT);
    dx.Check(IDC_KNODAL, KNODAL);
    dx.Check(IDC_KELMNT, KELMNT);
    dx.Check(IDC_KINCID, KINCID);
    dx.Check(IDC_KVEL, KVEL);
    dx.Check(IDC_KBUDG, KBUDG);
    dx.Integer(IDC_ISTORE, ISTORE);
    dx.Unsigned(IDC_NOBCYC, NOBCYC);
}

bool CPane4::OnSetActive() {
    SubstituteControlTexts(OutputMacroControls, std::size(OutputMacroControls));
    return CBasePropertyPage::OnSetActive();
}
