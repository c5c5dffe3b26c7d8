#include "templates/DefaultValues.h"

#include <iterator>

#include "platform/NumberScan.h"
#include "templates/BuiltInTexts.h"
#include "templates/ModuleFile.h"
#include "templates/Substitution.h"

namespace lumek {
namespace {

constexpr ValueKey I(const char* key, std::int32_t CProjectData::*field) { return {key, field, nullptr, nullptr}; }
constexpr ValueKey R(const char* key, double CProjectData::*field) { return {key, nullptr, field, nullptr}; }
constexpr ValueKey S(const char* key, std::string CProjectData::*field) { return {key, nullptr, nullptr, field}; }

} // namespace

extern const ValueKey ValueKeys[] = {
    I("@NTOBS@", &CProjectData::NTOBS),   S("@SIMULA@", &CProjectData::SIMULA), S("@TITLE1@", &CProjectData::TITLE1),
    S("@TITLE2@", &CProjectData::TITLE2), R("@GNUP@", &CProjectData::GNUP),     R("@GNUU@", &CProjectData::GNUU),
    I("@IREAD@", &CProjectData::IREAD),   I("@ISSFLO@", &CProjectData::ISSFLO), I("@ISSTRA@", &CProjectData::ISSTRA),
    I("@ISTORE@", &CProjectData::ISTORE), I("@IUNSAT@", &CProjectData::IUNSAT), R("@UP@", &CProjectData::UP),
    R("@DELT@", &CProjectData::DELT),     R("@DTMAX@", &CProjectData::DTMAX),   I("@ITCYC@", &CProjectData::ITCYC),
    I("@ITMAX@", &CProjectData::ITMAX),   I("@NPCYC@", &CProjectData::NPCYC),   I("@NUCYC@", &CProjectData::NUCYC),
    R("@DTMULT@", &CProjectData::DTMULT), R("@TMAX@", &CProjectData::TMAX),     I("@KBUDG@", &CProjectData::KBUDG),
    I("@KELMNT@", &CProjectData::KELMNT), I("@KINCID@", &CProjectData::KINCID), I("@KNODAL@", &CProjectData::KNODAL),
    I("@KPLOTP@", &CProjectData::KPLOTP), I("@KPLOTU@", &CProjectData::KPLOTU), I("@KVEL@", &CProjectData::KVEL),
    I("@NPRINT@", &CProjectData::NPRINT), I("@ITRMAX@", &CProjectData::ITRMAX), R("@RPMAX@", &CProjectData::RPMAX),
    R("@RUMAX@", &CProjectData::RUMAX),   R("@COMPFL@", &CProjectData::COMPFL), R("@CW@", &CProjectData::CW),
    R("@DRWDU@", &CProjectData::DRWDU),   R("@RHOW0@", &CProjectData::RHOW0),   R("@SIGMAW@", &CProjectData::SIGMAW),
    R("@URHOW0@", &CProjectData::URHOW0), R("@VISCO@", &CProjectData::VISCO),   S("@ADSMOD@", &CProjectData::ADSMOD),
    R("@CHI1@", &CProjectData::CHI1),     R("@CHI2@", &CProjectData::CHI2),     R("@COMPMA@", &CProjectData::COMPMA),
    R("@CS@", &CProjectData::CS),         R("@RHOS@", &CProjectData::RHOS),     R("@SIGMAS@", &CProjectData::SIGMAS),
    R("@GRAVX@", &CProjectData::GRAVX),   R("@GRAVY@", &CProjectData::GRAVY),   R("@PRODF0@", &CProjectData::PRODF0),
    R("@PRODF1@", &CProjectData::PRODF1), R("@PRODS0@", &CProjectData::PRODS0), R("@PRODS1@", &CProjectData::PRODS1),
    I("@IDIREC@", &CProjectData::IDIREC), I("@NCHAPI@", &CProjectData::NCHAPI), I("@NCHAPL@", &CProjectData::NCHAPL),
    I("@NLINPI@", &CProjectData::NLINPI), R("@PBASE@", &CProjectData::PBASE),   R("@UBASE@", &CProjectData::UBASE),
    I("@NOBCYC@", &CProjectData::NOBCYC), R("@TSTART@", &CProjectData::TSTART),
};
extern const std::size_t ValueKeyCount = std::size(ValueKeys);

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The position just after the key's first occurrence, its blanks and tabs and one optional "=";
// npos when the key does not occur.
std::size_t ValueStart(const std::string& searchText, const std::string& key) {
    std::size_t p = searchText.find(key);
    if (p == std::string::npos)
        return p;
    p += key.size();
    while (p < searchText.size() && IsBlank(searchText[p]))
        ++p;
    if (p < searchText.size() && searchText[p] == '=')
        ++p;
    return p;
}

template <typename T, typename Scan>
void ReadNumberValue(const std::string& searchText, const std::string& key, T& field, Scan scan) {
    const std::size_t p = ValueStart(searchText, key);
    if (p == std::string::npos)
        return;
    const auto scanned = scan(searchText.data() + p, searchText.data() + searchText.size());
    if (scanned.ok)
        field = scanned.value;
}

} // namespace

void ReadIntegerValue(const std::string& searchText, const std::string& key, std::int32_t& field) {
    ReadNumberValue(searchText, key, field, ScanInteger);
}

void ReadRealValue(const std::string& searchText, const std::string& key, double& field) {
    ReadNumberValue(searchText, key, field, ScanReal);
}

void ReadStringValue(const std::string& searchText, const std::string& key, std::string& field) {
    std::size_t p = ValueStart(searchText, key);
    if (p == std::string::npos)
        return;
    while (p < searchText.size() && IsBlank(searchText[p]))
        ++p;
    const std::size_t end = searchText.find('\n', p);
    if (end != std::string::npos)
        field = searchText.substr(p, end - p);
}

void ReadDefaultValues(CProjectData& project, const std::string& searchText) {
    for (std::size_t i = 0; i < ValueKeyCount; ++i) {
        const ValueKey& entry = ValueKeys[i];
        if (entry.integer)
            ReadIntegerValue(searchText, entry.key, project.*entry.integer);
        else if (entry.real)
            ReadRealValue(searchText, entry.key, project.*entry.real);
        else
            ReadStringValue(searchText, entry.key, project.*entry.text);
    }
}

void LoadDefaultValues(CProjectData& project, const std::string& directory) {
    BuildSubstitutionList(project, directory);
    std::string values;
    if (!ReadModuleFile(directory, "LUMEK.VAL", values))
        values = BuiltInValuesText();
    ReadDefaultValues(project, project.SubstitutionList + values);
}

void LoadDefaultValues(CProjectData& project) { LoadDefaultValues(project, ModuleDirectory()); }

} // namespace lumek
