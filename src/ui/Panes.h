// The eight pages of the parameter sheet (in tab order, with their templates and captions, in
// ui/SheetPages.h). Each page holds its values in members of its own from LoadFromProject to
// StoreToProject; its controls exist only while the sheet shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "dialog/Control.h"
#include "project/ProjectData.h"
#include "ui/PageIds.h"
#include "ui/ParameterPage.h"
#include "ui/SheetPages.h"
#include "ui/TabbedDialog.h"

namespace lumek::dialog {
class DataExchange;
}

// Headings: SIMULA, the two titles and the summary of the interface configuration.
class CPane1 : public CParameterPage {
public:
    CPane1();
    void LoadFromProject(const CProjectData& project) override;
    void StoreToProject(CProjectData& project) const override;

    static constexpr const char* SimulaItems[] = {"LUMEK ENERGY TRANSPORT", "LUMEK SOLUTE TRANSPORT"};
    static constexpr int HeadingsGeneralOnly[] = {IDC_SIMULA};
    static constexpr int SummaryLabels[] = {IDC_SUMMARY1, IDC_SUMMARY2, IDC_SUMMARY3,
                                            IDC_SUMMARY4, IDC_SUMMARY5, IDC_SUMMARY6};
    static constexpr ParameterControl Controls[] = {
        Shows(IDC_SIMULA, &CProjectData::SIMULA, ShownAs::ListText),
        Shows(IDC_TITLE1, &CProjectData::TITLE1),
        Shows(IDC_TITLE2, &CProjectData::TITLE2),
    };

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
};

// Modes, Numerical Controls.
class CPane2 : public CParameterPage {
public:
    CPane2();
    void LoadFromProject(const CProjectData& project) override;
    void StoreToProject(CProjectData& project) const override;

    static constexpr const char* IunsatItems[] = {"Saturated flow only", "Unsaturated and saturated flow"};
    static constexpr const char* IssfloItems[] = {"Transient groundwater flow", "Steady-state groundwater flow"};
    static constexpr const char* IsstraItems[] = {"Transient @energy or solute@ transport",
                                                  "Steady-state @energy or solute@ transport"};
    static constexpr const char* IreadItems[] = {"Cold start (first time step of a simulation)",
                                                 "Warm start (read data that was stored by LUMEK)"};
    static constexpr int ModesMacroControls[] = {IDC_GNUU_TEXT, IDC_GNUP_TEXT, IDC_ISSTRA};
    // IUNSAT, ISSFLO and ISSTRA are the indexes of their lists (-1 for none); the IREAD list
    // shows 0 for a cold start (IREAD 1) and 1 for a warm start (IREAD -1).
    static constexpr ParameterControl Controls[] = {
        Shows(IDC_IUNSAT, &CProjectData::IUNSAT, ShownAs::ListIndex),
        Shows(IDC_ISSFLO, &CProjectData::ISSFLO, ShownAs::ListIndex),
        Shows(IDC_ISSTRA, &CProjectData::ISSTRA, ShownAs::ListIndex),
        Shows(IDC_IREAD, &CProjectData::IREAD, ShownAs::ListIndex, true),
        Shows(IDC_UP, &CProjectData::UP),
        Shows(IDC_GNUP, &CProjectData::GNUP),
        Shows(IDC_GNUU, &CProjectData::GNUU),
    };

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
};

// Temporal Controls.
class CPane3 : public CParameterPage {
public:
    CPane3();

    static constexpr int TemporalMacroControls[] = {IDC_NUCYC_TEXT, IDC_NPCYC_TEXT};
    static constexpr ParameterControl Controls[] = {
        Shows(IDC_ITMAX, &CProjectData::ITMAX),   Shows(IDC_DELT, &CProjectData::DELT),
        Shows(IDC_TMAX, &CProjectData::TMAX),     Shows(IDC_ITCYC, &CProjectData::ITCYC),
        Shows(IDC_DTMULT, &CProjectData::DTMULT), Shows(IDC_DTMAX, &CProjectData::DTMAX),
        Shows(IDC_NPCYC, &CProjectData::NPCYC),   Shows(IDC_NUCYC, &CProjectData::NUCYC),
        Shows(IDC_TSTART, &CProjectData::TSTART),
    };

protected:
    bool OnSetActive() override;
};

// Output.
class CPane4 : public CParameterPage {
public:
    CPane4();

    static constexpr int OutputMacroControls[] = {IDC_KBUDG, IDC_KELMNT};
    static constexpr ParameterControl Controls[] = {
        Shows(IDC_NPRINT, &CProjectData::NPRINT),
        Shows(IDC_KNODAL, &CProjectData::KNODAL, ShownAs::Check),
        Shows(IDC_KELMNT, &CProjectData::KELMNT, ShownAs::Check),
        Shows(IDC_KINCID, &CProjectData::KINCID, ShownAs::Check),
        Shows(IDC_KVEL, &CProjectData::KVEL, ShownAs::Check),
        Shows(IDC_KBUDG, &CProjectData::KBUDG, ShownAs::Check),
        Shows(IDC_ISTORE, &CProjectData::ISTORE),
        Shows(IDC_NOBCYC, &CProjectData::NOBCYC),
    };

protected:
    bool OnSetActive() override;
};

// Iteration.
class CPane5 : public CParameterPage {
public:
    CPane5();
    void LoadFromProject(const CProjectData& project) override;
    void StoreToProject(CProjectData& project) const override;

    static constexpr int IterationMacroControls[] = {IDC_RPMAX_TEXT};
    static constexpr int IterationEdits[] = {IDC_ITRMAX, IDC_RPMAX, IDC_RUMAX};
    // ITRMAX is stored as 1 for the non-iterative solution.
    static constexpr ParameterControl Controls[] = {
        Shows(IDC_ITRMAX, &CProjectData::ITRMAX, ShownAs::Edit, true),
        Shows(IDC_RPMAX, &CProjectData::RPMAX),
        Shows(IDC_RUMAX, &CProjectData::RUMAX),
    };

    // 0 non-iterative, 1 iterative, -1 none selected.
    std::int32_t IterationChoice = 0;

    // The edits are usable only with the iterative solution.
    void OnIterationChoiceClicked();

protected:
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnCommand(int id, int notification) override;
};

// Fluid Properties.
class CPane6 : public CParameterPage {
public:
    CPane6();

    static constexpr int FluidMacroControls[] = {IDC_RHOW0_TEXT,   IDC_URHOW0_TEXT,  IDC_DRWDU_TEXT,  IDC_VISCO_TEXT1,
                                                 IDC_VISCO_TEXT2, IDC_SIGMAW_TEXT1, IDC_SIGMAW_TEXT2};
    // A Specific project with a constant-density solute takes these values from its configuration.
    static constexpr int SoluteConstantDensityFixed[] = {IDC_DRWDU, IDC_RHOW0, IDC_URHOW0, IDC_VISCO};
    static constexpr ParameterControl Controls[] = {
        Shows(IDC_COMPFL, &CProjectData::COMPFL), Shows(IDC_CW, &CProjectData::CW),
        Shows(IDC_SIGMAW, &CProjectData::SIGMAW), Shows(IDC_RHOW0, &CProjectData::RHOW0),
        Shows(IDC_URHOW0, &CProjectData::URHOW0), Shows(IDC_DRWDU, &CProjectData::DRWDU),
        Shows(IDC_VISCO, &CProjectData::VISCO),
    };

protected:
    bool OnSetActive() override;
};

// Solid Matrix, Adsorption.
class CPane7 : public CParameterPage {
public:
    CPane7();
    void LoadFromProject(const CProjectData& project) override;
    void StoreToProject(CProjectData& project) const override;

    // Each exactly 10 characters: the model reads ADSMOD as a field of 10.
    static constexpr const char* AdsorptionModelItems[] = {"NONE      ", "LINEAR    ", "LANGMUIR  ", "FREUNDLICH"};
    static constexpr int SolidEnergyOnly[] = {IDC_CS, IDC_SIGMAS};
    static constexpr int SolidSoluteOnly[] = {IDC_ADSMOD};
    // ADSMOD is fitted to 10 characters both ways.
    static constexpr ParameterControl Controls[] = {
        Shows(IDC_COMPMA, &CProjectData::COMPMA),
        Shows(IDC_CS, &CProjectData::CS),
        Shows(IDC_SIGMAS, &CProjectData::SIGMAS),
        Shows(IDC_RHOS, &CProjectData::RHOS),
        Shows(IDC_ADSMOD, &CProjectData::ADSMOD, ShownAs::ListText, true),
        Shows(IDC_CHI1, &CProjectData::CHI1),
        Shows(IDC_CHI2, &CProjectData::CHI2),
    };

    // Shows the distribution coefficients that the selected adsorption model uses.
    void OnAdsorptionModelChanged();

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnCommand(int id, int notification) override;
};

// Production, Gravity.
class CPane8 : public CParameterPage {
public:
    CPane8();

    static constexpr int ProductionMacroControls[] = {IDC_PRODUCTION_GROUP};
    static constexpr ParameterControl Controls[] = {
        Shows(IDC_PRODF0, &CProjectData::PRODF0), Shows(IDC_PRODS0, &CProjectData::PRODS0),
        Shows(IDC_PRODF1, &CProjectData::PRODF1), Shows(IDC_PRODS1, &CProjectData::PRODS1),
        Shows(IDC_GRAVX, &CProjectData::GRAVX),   Shows(IDC_GRAVY, &CProjectData::GRAVY),
    };

protected:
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
