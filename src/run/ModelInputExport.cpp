#include "run/ModelInputExport.h"

#include "platform/NumberFormat.h"
#include "templates/ModuleFile.h"
#include "templates/ReplaceAll.h"

namespace lumek {

using P = CProjectData;

const std::array<ParameterMacro, 59> ParameterMacros = {{
    {"@NTOBS@", &P::NTOBS},
    {"@SIMULA@", &P::SIMULA},
    {"@TITLE1@", &P::TITLE1},
    {"@TITLE2@", &P::TITLE2},
    {"@GNUP@", &P::GNUP},
    {"@GNUU@", &P::GNUU},
    {"@IREAD@", &P::IREAD},
    {"@ISSFLO@", &P::ISSFLO},
    {"@ISSTRA@", &P::ISSTRA},
    {"@ISTORE@", &P::ISTORE},
    {"@IUNSAT@", &P::IUNSAT},
    {"@UP@", &P::UP},
    {"@DELT@", &P::DELT},
    {"@DTMAX@", &P::DTMAX},
    {"@ITCYC@", &P::ITCYC},
    {"@ITMAX@", &P::ITMAX},
    {"@NPCYC@", &P::NPCYC},
    {"@NUCYC@", &P::NUCYC},
    {"@DTMULT@", &P::DTMULT},
    {"@TMAX@", &P::TMAX},
    {"@KBUDG@", &P::KBUDG},
    {"@KELMNT@", &P::KELMNT},
    {"@KINCID@", &P::KINCID},
    {"@KNODAL@", &P::KNODAL},
    {"@KPLOTP@", &P::KPLOTP},
    {"@KPLOTU@", &P::KPLOTU},
    {"@KVEL@", &P::KVEL},
    {"@NPRINT@", &P::NPRINT},
    {"@ITRMAX@", &P::ITRMAX},
    {"@RPMAX@", &P::RPMAX},
    {"@RUMAX@", &P::RUMAX},
    {"@COMPFL@", &P::COMPFL},
    {"@CW@", &P::CW},
    {"@DRWDU@", &P::DRWDU},
    {"@RHOW0@", &P::RHOW0},
    {"@SIGMAW@", &P::SIGMAW},
    {"@URHOW0@", &P::URHOW0},
    {"@VISCO@", &P::VISCO},
    {"@ADSMOD@", &P::ADSMOD},
    {"@CHI1@", &P::CHI1},
    {"@CHI2@", &P::CHI2},
    {"@COMPMA@", &P::COMPMA},
    {"@CS@", &P::CS},
    {"@RHOS@", &P::RHOS},
    {"@SIGMAS@", &P::SIGMAS},
    {"@GRAVX@", &P::GRAVX},
    {"@GRAVY@", &P::GRAVY},
    {"@PRODF0@", &P::PRODF0},
    {"@PRODF1@", &P::PRODF1},
    {"@PRODS0@", &P::PRODS0},
    {"@PRODS1@", &P::PRODS1},
    {"@IDIREC@", &P::IDIREC},
    {"@NCHAPI@", &P::NCHAPI},
    {"@NCHAPL@", &P::NCHAPL},
    {"@NLINPI@", &P::NLINPI},
    {"@PBASE@", &P::PBASE},
    {"@UBASE@", &P::UBASE},
    {"@NOBCYC@", &P::NOBCYC},
    {"@TSTART@", &P::TSTART},
}};

void AppendRealMacroValue(std::string& out, double value) {
    if (value >= -2147483648.0 && value <= -2147483647.0)
        AppendExponent(out, value, 15);
    else
        AppendGeneral(out, value, 15);
}

std::string ParameterMacroValue(const CProjectData& project, const ParameterMacro& macro) {
    std::string value;
    if (const auto* integer = std::get_if<std::int32_t P::*>(&macro.field))
        AppendInteger(value, project.**integer);
    else if (const auto* real = std::get_if<double P::*>(&macro.field))
        AppendRealMacroValue(value, project.**real);
    else
        value = project.*std::get<std::string P::*>(macro.field);
    return value;
}

void FillExportTemplate(std::string& text, const CProjectData& project, std::int32_t runChoice) {
    ReplaceAll(text, RunMacro, runChoice == 0 ? "1" : "0");
    for (const auto& macro : ParameterMacros)
        ReplaceAll(text, macro.name, ParameterMacroValue(project, macro));
}

std::string ReadExportTemplate(const std::string& directory) {
    std::string text;
    if (ReadModuleFile(directory, ExportTemplateFileName, text) == 0)
        text = MissingExportTemplateText;
    return text;
}

} // namespace lumek
