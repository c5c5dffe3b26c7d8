// Field lists of CProjectData and the round-trip check shared by the project text tests and the
// fuzz target.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/NumberFormat.h"
#include "project/ProjectData.h"

namespace lumek::testing {

struct IntegerField {
    const char* name;
    std::int32_t CProjectData::*member;
};
struct RealField {
    const char* name;
    double CProjectData::*member;
};
struct StringField {
    const char* name;
    std::string CProjectData::*member;
};

#define LUMEK_FIELD(name) {#name, &CProjectData::name}
inline const IntegerField IntegerFields[] = {
    LUMEK_FIELD(ProjectType), LUMEK_FIELD(Orientation), LUMEK_FIELD(FlowConditions),
    LUMEK_FIELD(TransportConditions), LUMEK_FIELD(ModelThickness), LUMEK_FIELD(MeshDesign), LUMEK_FIELD(NTOBS),
    LUMEK_FIELD(IREAD), LUMEK_FIELD(ISSFLO), LUMEK_FIELD(ISSTRA), LUMEK_FIELD(ISTORE), LUMEK_FIELD(IUNSAT),
    LUMEK_FIELD(ITCYC), LUMEK_FIELD(ITMAX), LUMEK_FIELD(NPCYC), LUMEK_FIELD(NUCYC), LUMEK_FIELD(KBUDG),
    LUMEK_FIELD(KELMNT), LUMEK_FIELD(KINCID), LUMEK_FIELD(KNODAL), LUMEK_FIELD(KPLOTP), LUMEK_FIELD(KPLOTU),
    LUMEK_FIELD(KVEL), LUMEK_FIELD(NPRINT), LUMEK_FIELD(ITRMAX), LUMEK_FIELD(IDIREC), LUMEK_FIELD(NCHAPI),
    LUMEK_FIELD(NCHAPL), LUMEK_FIELD(NLINPI), LUMEK_FIELD(NOBCYC),
};
inline const RealField RealFields[] = {
    LUMEK_FIELD(GNUP),   LUMEK_FIELD(GNUU),   LUMEK_FIELD(UP),     LUMEK_FIELD(DELT),   LUMEK_FIELD(DTMAX),
    LUMEK_FIELD(DTMULT), LUMEK_FIELD(TMAX),   LUMEK_FIELD(RPMAX),  LUMEK_FIELD(RUMAX),  LUMEK_FIELD(COMPFL),
    LUMEK_FIELD(CW),     LUMEK_FIELD(DRWDU),  LUMEK_FIELD(RHOW0),  LUMEK_FIELD(SIGMAW), LUMEK_FIELD(URHOW0),
    LUMEK_FIELD(VISCO),  LUMEK_FIELD(CHI1),   LUMEK_FIELD(CHI2),   LUMEK_FIELD(COMPMA), LUMEK_FIELD(CS),
    LUMEK_FIELD(RHOS),   LUMEK_FIELD(SIGMAS), LUMEK_FIELD(GRAVX),  LUMEK_FIELD(GRAVY),  LUMEK_FIELD(PRODF0),
    LUMEK_FIELD(PRODF1), LUMEK_FIELD(PRODS0), LUMEK_FIELD(PRODS1), LUMEK_FIELD(PBASE),  LUMEK_FIELD(UBASE),
    LUMEK_FIELD(TSTART),
};
inline const StringField StringFields[] = {
    LUMEK_FIELD(SIMULA), LUMEK_FIELD(TITLE1), LUMEK_FIELD(TITLE2), LUMEK_FIELD(ADSMOD), LUMEK_FIELD(SubstitutionList),
};
#undef LUMEK_FIELD

// The first field in which a and b differ, reals compared as the project text writes them;
// empty when they agree everywhere.
inline std::string FirstDifference(const CProjectData& a, const CProjectData& b) {
    for (const auto& f : IntegerFields)
        if (a.*f.member != b.*f.member)
            return std::string(f.name) + ": " + FormatInteger(a.*f.member) + " / " + FormatInteger(b.*f.member);
    for (const auto& f : RealFields) {
        const std::string x = FormatGeneral(a.*f.member, 15, 3);
        const std::string y = FormatGeneral(b.*f.member, 15, 3);
        if (x != y)
            return std::string(f.name) + ": " + x + " / " + y;
    }
    for (const auto& f : StringFields)
        if (a.*f.member != b.*f.member)
            return std::string(f.name) + ": \"" + a.*f.member + "\" / \"" + b.*f.member + "\"";
    return {};
}

// Reads text, writes what was read and reads that back: empty when the second record equals the
// first and the written text was read to its end and writes itself again unchanged, otherwise
// what went wrong.
inline std::string RoundTripFault(const char* text) {
    CProjectData first;
    std::size_t end = 0;
    first.ReadProjectText(nullptr, text, end);
    if (end > std::strlen(text))
        return "the end position lies past the end of the text";
    std::string written;
    first.WriteProjectText(written);
    CProjectData second;
    std::size_t secondEnd = 0;
    second.ReadProjectText(nullptr, written.c_str(), secondEnd);
    if (secondEnd + 1 != written.size()) // the last value's blank is not read
        return "reading the written text stopped at " + FormatInteger(static_cast<std::int64_t>(secondEnd)) +
               " of " + FormatInteger(static_cast<std::int64_t>(written.size())) + ": " + written;
    const std::string difference = FirstDifference(first, second);
    if (!difference.empty())
        return "read back differs in " + difference + "; written text: " + written;
    std::string rewritten;
    second.WriteProjectText(rewritten);
    if (rewritten != written)
        return "written again differs:\n" + written + "\n" + rewritten;
    return {};
}

// A tagged text whose version number reads as a number reads as the same text with that number
// replaced by the least version of its class: 1 for 1 or less, 2, 3 for 3 or more (the class
// decided here from the digits alone, of any count). Empty when it does, otherwise what differs.
inline std::string VersionClassFault(const char* text) {
    const std::string_view whole(text);
    if (whole.size() < 10 || whole.substr(0, 9) != "KESP-LUME")
        return {};
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t p = 10;
    while (p < whole.size() && isSpace(whole[p]))
        ++p;
    const std::size_t number = p;
    const bool negative = p < whole.size() && whole[p] == '-';
    if (p < whole.size() && (whole[p] == '-' || whole[p] == '+'))
        ++p;
    const std::size_t digits = p;
    while (p < whole.size() && whole[p] >= '0' && whole[p] <= '9')
        ++p;
    if (p == digits)
        return {};
    std::string_view value = whole.substr(digits, p - digits);
    value.remove_prefix(std::min(value.find_first_not_of('0'), value.size()));
    const char* least = negative || value.empty() || value == "1" ? "1" : value == "2" ? "2" : "3";
    const std::string replaced = std::string(whole.substr(0, number)) + least + std::string(whole.substr(p));

    CProjectData read, readReplaced;
    std::size_t end = 0, endReplaced = 0;
    read.ReadProjectText(nullptr, text, end);
    readReplaced.ReadProjectText(nullptr, replaced.c_str(), endReplaced);
    const std::string difference = FirstDifference(read, readReplaced);
    if (!difference.empty())
        return "version " + std::string(whole.substr(number, p - number)) + " reads otherwise than " + least +
               ": " + difference;
    if (end - (p - number) != endReplaced - 1)
        return "version " + std::string(whole.substr(number, p - number)) + " ends reading elsewhere than " +
               least;
    return {};
}

} // namespace lumek::testing
