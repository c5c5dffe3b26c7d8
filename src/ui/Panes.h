// The eight pages of the parameter sheet. Each page holds its values in members of its own from
// LoadFromProject to StoreToProject; its controls exist only while the sheet shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "platform/dialog/Control.h"
#include "project/ProjectData.h"
#include "ui/PageIds.h"
#include "ui/TabbedDialog.h"

namespace lumek::dialog {
class DataExchange;
}

// Headings: SIMULA, the two titles and the summary of the interface configuration.
class CPane1 : public CBasePropertyPage {
public:
    CPane1();
    virtual void LoadFromProject(const CProjectData& project);
    virtual void StoreToProject(CProjectData& project) const;

    static constexpr const char* SimulaItems[] = {"LUMEK ENERGY TRANSPORT", "LUMEK SOLUTE TRANSPORT"};
    static constexpr int HeadingsGeneralOnly[] = {IDC_SIMULA};
    static constexpr int SummaryLabels[] = {IDC_SUMMARY1, IDC_SUMMARY2, IDC_SUMMARY3,
                                            IDC_SUMMARY4, IDC_SUMMARY5, IDC_SUMMARY6};

    std::string SIMULA;
    std::string TITLE1;
    std::string TITLE2;
    // Carried through unchanged; the page does not show it.
    std::int32_t NTOBS = 0;
    // The project's interface configuration, for the summary; never written back.
    std::int32_t ProjectType = 0;
    std::int32_t Orientation = 0;
    std::int32_t FlowConditions = 0;
    std::int32_t TransportConditions = 0;
    std::int32_t ModelThickness = 0;
    std::int32_t MeshDesign = 0;

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
};

// Modes, Numerical Controls.
class CPane2 : public CBasePropertyPage {
public:
    CPane2();
    virtual void LoadFromProject(const CProjectData& project);
    virtual void StoreToProject(CProjectData& project) const;

    static constexpr const char* IunsatItems[] = {"Saturated flow only", "Unsaturated and saturated flow"};
    static constexpr const char* IssfloItems[] = {"Transient groundwater flow", "Steady-state groundwater flow"};
    static constexpr const char* IsstraItems[] = {"Transient @energy or solute@ transport",
                                                  "Steady-state @energy or solute@ transport"};
    static constexpr const char* IreadItems[] = {"Cold start (first time step of a simulation)",
                                                 "Warm start (read data that was stored by LUMEK)"};
    static constexpr int ModesMacroControls[] = {IDC_GNUU_TEXT, IDC_GNUP_TEXT, IDC_ISSTRA};

    double UP = 0;
    double GNUP = 0;
    double GNUU = 0;
    // List indexes: 0 for the first item, 1 for the second, -1 for none.
    std::int32_t IUNSAT = 0;
    std::int32_t ISSFLO = 0;
    std::int32_t ISSTRA = 0;
    // Index of the IREAD list: 0 cold start (IREAD 1), 1 warm start (IREAD -1).
    std::int32_t IREAD = 0;
    bool Specific = false;
    lumek::dialog::Control m_IUNSATList;

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
};

// Temporal Controls.
class CPane3 : public CBasePropertyPage {
public:
    CPane3();
    virtual void LoadFromProject(const CProjectData& project);
    virtual void StoreToProject(CProjectData& project) const;

    static constexpr int TemporalMacroControls[] = {IDC_NUCYC_TEXT, IDC_NPCYC_TEXT};

    std::int32_t ITMAX = 0;
    double DELT = 0;
    double TMAX = 0;
    std::int32_t ITCYC = 0;
    double DTMULT = 0;
    double DTMAX = 0;
    std::int32_t NPCYC = 0;
    std::int32_t NUCYC = 0;
    double TSTART = 0;

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnSetActive() override;
};

// Output.
class CPane4 : public CBasePropertyPage {
public:
    CPane4();
    virtual void LoadFromProject(const CProjectData& project);
    virtual void StoreToProject(CProjectData& project) const;

    static constexpr int OutputMacroControls[] = {IDC_KBUDG, IDC_KELMNT};

    std::int32_t NPRINT = 0;
    std::int32_t KNODAL = 0;
    std::int32_t KELMNT = 0;
    std::int32_t KINCID = 0;
    std::int32_t KVEL = 0;
    std::int32_t KBUDG = 0;
    std::int32_t ISTORE = 0;
    // The project keeps the same 32 bits as a signed number.
    std::uint32_t NOBCYC = 0;

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnSetActive() override;
};

// Iteration.
class CPane5 : public CBasePropertyPage {
public:
    CPane5();
    virtual void LoadFromProject(const CProjectData& project);
    virtual void StoreToProject(CProjectData& project) const;

    static constexpr int IterationMacroControls[] = {IDC_RPMAX_TEXT};

    // 0 non-iterative, 1 iterative, -1 none selected.
    std::int32_t IterationChoice = 0;
    std::int32_t ITRMAX = 0;
    double RPMAX = 0;
    double RUMAX = 0;
    lumek::dialog::Control m_NonIterativeButton;
    lumek::dialog::Control m_ITRMAXEdit;
    lumek::dialog::Control m_RPMAXEdit;
    lumek::dialog::Control m_RUMAXEdit;

    // The edits are usable only with the iterative solution.
    void OnIterationChoiceClicked();

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnCommand(int id, int notification) override;
};

// Fluid Properties.
class CPane6 : public CBasePropertyPage {
public:
    CPane6();
    virtual void LoadFromProject(const CProjectData& project);
    virtual void StoreToProject(CProjectData& project) const;

    static constexpr int FluidMacroControls[] = {IDC_RHOW0_TEXT,   IDC_URHOW0_TEXT,  IDC_DRWDU_TEXT,  IDC_VISCO_TEXT1,
                                                 IDC_VISCO_TEXT2, IDC_SIGMAW_TEXT1, IDC_SIGMAW_TEXT2};

    double COMPFL = 0;
    double CW = 0;
    double SIGMAW = 0;
    double RHOW0 = 0;
    double URHOW0 = 0;
    double DRWDU = 0;
    double VISCO = 0;
    lumek::dialog::Control m_CWEdit;
    lumek::dialog::Control m_RHOW0Edit;
    lumek::dialog::Control m_URHOW0Edit;
    lumek::dialog::Control m_DRWDUEdit;
    lumek::dialog::Control m_VISCOEdit;
    std::int32_t ProjectType = 0;
    // A Specific project with a constant-density solute takes these values from its configuration.
    bool SoluteConstantDensity = false;

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnSetActive() override;
};

// Solid Matrix, Adsorption.
class CPane7 : public CBasePropertyPage {
public:
    CPane7();
    virtual void LoadFromProject(const CProjectData& project);
    virtual void StoreToProject(CProjectData& project) const;

    // Each exactly 10 characters: the model reads ADSMOD as a field of 10.
    static constexpr const char* AdsorptionModelItems[] = {"NONE      ", "LINEAR    ", "LANGMUIR  ", "FREUNDLICH"};
    static constexpr int SolidEnergyOnly[] = {IDC_CS, IDC_SIGMAS};
    static constexpr int SolidSoluteOnly[] = {IDC_ADSMOD};

    std::string ADSMOD;
    double COMPMA = 0;
    double CS = 0;
    double SIGMAS = 0;
    double RHOS = 0;
    double CHI1 = 0;
    double CHI2 = 0;
    lumek::dialog::Control m_CSEdit;
    lumek::dialog::Control m_SIGMASEdit;
    lumek::dialog::Control m_ADSMODList;
    lumek::dialog::Control m_CHI1Edit;
    lumek::dialog::Control m_CHI2Edit;
    lumek::dialog::Control m_CHI1Name;
    lumek::dialog::Control m_CHI2Name;
    lumek::dialog::Control m_CHI1Text;
    lumek::dialog::Control m_CHI2Text;

    // Shows the distribution coefficients that the selected adsorption model uses.
    void OnAdsorptionModelChanged();

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnCommand(int id, int notification) override;
};

// Production, Gravity.
class CPane8 : public CBasePropertyPage {
public:
    CPane8();
    virtual void LoadFromProject(const CProjectData& project);
    virtual void StoreToProject(CProjectData& project) const;

    static constexpr int ProductionMacroControls[] = {IDC_PRODUCTION_GROUP};

    double PRODF0 = 0;
    double PRODS0 = 0;
    double PRODF1 = 0;
    double PRODS1 = 0;
    double GRAVX = 0;
    double GRAVY = 0;
    lumek::dialog::Control m_PRODF1Edit;
    lumek::dialog::Control m_PRODS1Edit;
    lumek::dialog::Control m_GRAVXEdit;
    lumek::dialog::Control m_GRAVYEdit;
    // Set by LoadFromProject: a Specific AREAL project, a Specific constant-density solute project.
    bool Areal = false;
    bool SoluteConstantDensity = false;

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnSetActive() override;
};

// Adds the items of a page's constant table to one of its lists, before the first data exchange.
template <std::size_t N>
void FillListItems(lumek::dialog::Control list, const char* const (&items)[N]) {
    for (const char* item : items)
        list.AddItem(item);
}

// The sheet's m_bEnergyTransport as a page sees it; 0 for a page on another kind of sheet.
std::int32_t EnergyTransportOf(const CBasePropertyPage& page);

// ADSMOD as the model reads it: blank-filled or cut to exactly 10 characters.
std::string FitAdsorptionModel(const std::string& text);
