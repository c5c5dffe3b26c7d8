// CProjectData: the per-project record of a LUMEK project. The host keeps a pointer to it as the
// project's plug-in data and hands it back to the project-type callbacks and the Run command.
// Fields carry the model's input names; their order is the declared order of the model data.
// The record and its text are the bottom of the plug-in's layers: the operations that fill it from
// the configuration (templates/Substitution.h, templates/DefaultValues.h) and the parameter sheet
// that edits it (ui/ParameterSheet.h) take it as their argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/HostApi.h"

class CProjectData {
public:
    CProjectData() = default;
    CProjectData(const CProjectData&) = default;
    CProjectData& operator=(const CProjectData&) = default;
    virtual ~CProjectData() = default;

    // Recomputes NTOBS from TSTART, DELT, ITCYC, DTMULT, DTMAX, ITMAX, TMAX and NOBCYC.
    virtual void UpdateNTOBS();

    // Appends the project text to text.
    void WriteProjectText(std::string& text) const;
    // Fills the record from the project text; endPosition receives the characters consumed.
    void ReadProjectText(HostHandle host, const char* text, std::size_t& endPosition);

    // InterfaceConfiguration
    std::int32_t ProjectType = 0; // 1 General, 0 Specific
    std::int32_t Orientation = 0; // 0 AREAL, 1 CROSS_SECTIONAL
    std::int32_t FlowConditions = 0; // 0 SATURATED, 1 SAT_UNSAT
    std::int32_t TransportConditions = 0; // 0 SOLUTE-VAR, 1 SOLUTE-CONST, 2 ENERGY
    std::int32_t ModelThickness = 0; // 0 USER_SPEC, 1 CYLINDRICAL
    std::int32_t MeshDesign = 0; // 0 FISHNET_MESH, 1 IRREGULAR_MESH

    // Model parameters
    std::int32_t NTOBS = 0;
    std::string SIMULA;
    std::string TITLE1;
    std::string TITLE2;
    double GNUP = 0;
    double GNUU = 0;
    std::int32_t IREAD = 0;
    std::int32_t ISSFLO = 0;
    std::int32_t ISSTRA = 0;
    std::int32_t ISTORE = 0;
    std::int32_t IUNSAT = 0;
    double UP = 0;
    double DELT = 0;
    double DTMAX = 0;
    std::int32_t ITCYC = 0;
    std::int32_t ITMAX = 0;
    std::int32_t NPCYC = 0;
    std::int32_t NUCYC = 0;
    double DTMULT = 0;
    double TMAX = 0;
    std::int32_t KBUDG = 0;
    std::int32_t KELMNT = 0;
    std::int32_t KINCID = 0;
    std::int32_t KNODAL = 0;
    std::int32_t KPLOTP = 0;
    std::int32_t KPLOTU = 0;
    std::int32_t KVEL = 0;
    std::int32_t NPRINT = 0;
    std::int32_t ITRMAX = 0;
    double RPMAX = 0;
    double RUMAX = 0;
    double COMPFL = 0;
    double CW = 0;
    double DRWDU = 0;
    double RHOW0 = 0;
    double SIGMAW = 0;
    double URHOW0 = 0;
    double VISCO = 0;
    std::string ADSMOD;
    double CHI1 = 0;
    double CHI2 = 0;
    double COMPMA = 0;
    double CS = 0;
    double RHOS = 0;
    double SIGMAS = 0;
    double GRAVX = 0;
    double GRAVY = 0;
    double PRODF0 = 0;
    double PRODF1 = 0;
    double PRODS0 = 0;
    double PRODS1 = 0;
    std::int32_t IDIREC = 0;
    std::int32_t NCHAPI = 0;
    std::int32_t NCHAPL = 0;
    std::int32_t NLINPI = 0;
    double PBASE = 0;
    double UBASE = 0;
    std::int32_t NOBCYC = 0;
    double TSTART = 0;

    // This project's substitution list; a cache, never rebuilt once filled, not saved.
    std::string SubstitutionList;
};
