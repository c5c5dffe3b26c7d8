// The model parameters of CProjectData, each described once: its name (the member's name; its
// macro, the name between two @, is the key of the values text and the macro of the export
// template), its kind, its member and the first layout of the project text that stores it.
//
// The table is in the record's order, which is also the order of the project text, of the keys
// of the values text and of the export's parameter macros. The project text, the default values,
// the export and the pages' data exchange all walk it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "project/ProjectData.h"

namespace lumek {

enum class ParameterKind {
    Integer,
    // A 32-bit integer of the record that the pages edit as an unsigned number of the same bits.
    Unsigned,
    Real,
    Text,
};

// The layouts of the project text. Every version number is read with one of them: 1 or less
// with the first, 2 with the second, 3 or more with the third, which is the one written.
enum class TextLayout : std::int8_t {
    UpToVersion1 = 1, // no configuration fields, no second title: NTOBS follows the version number
    Version2 = 2,     // the configuration fields, no second title
    FromVersion3 = 3, // the configuration fields and the second title
};

struct Parameter {
    const char* name;
    const char* macro;
    ParameterKind kind;
    // The member: integer for Integer and Unsigned, real for Real, text for Text.
    std::int32_t CProjectData::*integer = nullptr;
    double CProjectData::*real = nullptr;
    std::string CProjectData::*text = nullptr;
    // Text: the longest text a page accepts (0: no limit).
    int textLimit = 0;
    // The first layout of the project text that stores the parameter.
    TextLayout storedFrom = TextLayout::UpToVersion1;
};

namespace parameters {

#define LUMEK_PARAMETER(name) #name, "@" #name "@"
constexpr Parameter Integer(const char* name, const char* macro, std::int32_t CProjectData::*member) {
    return {name, macro, ParameterKind::Integer, member};
}
constexpr Parameter Unsigned(const char* name, const char* macro, std::int32_t CProjectData::*member) {
    return {name, macro, ParameterKind::Unsigned, member};
}
constexpr Parameter Real(const char* name, const char* macro, double CProjectData::*member) {
    return {name, macro, ParameterKind::Real, nullptr, member};
}
constexpr Parameter Text(const char* name, const char* macro, std::string CProjectData::*member,
                         int limit = 0, TextLayout storedFrom = TextLayout::UpToVersion1) {
    return {name, macro, ParameterKind::Text, nullptr, nullptr, member, limit, storedFrom};
}

using P = CProjectData;
// clang-format off
inline constexpr Parameter Table[] = {
    Integer(LUMEK_PARAMETER(NTOBS), &P::NTOBS),
    Text(LUMEK_PARAMETER(SIMULA), &P::SIMULA),
    Text(LUMEK_PARAMETER(TITLE1), &P::TITLE1, 80),
    Text(LUMEK_PARAMETER(TITLE2), &P::TITLE2, 80, TextLayout::FromVersion3),
    Real(LUMEK_PARAMETER(GNUP), &P::GNUP),
    Real(LUMEK_PARAMETER(GNUU), &P::GNUU),
    Integer(LUMEK_PARAMETER(IREAD), &P::IREAD),
    Integer(LUMEK_PARAMETER(ISSFLO), &P::ISSFLO),
    Integer(LUMEK_PARAMETER(ISSTRA), &P::ISSTRA),
    Integer(LUMEK_PARAMETER(ISTORE), &P::ISTORE),
    Integer(LUMEK_PARAMETER(IUNSAT), &P::IUNSAT),
    Real(LUMEK_PARAMETER(UP), &P::UP),
    Real(LUMEK_PARAMETER(DELT), &P::DELT),
    Real(LUMEK_PARAMETER(DTMAX), &P::DTMAX),
    Integer(LUMEK_PARAMETER(ITCYC), &P::ITCYC),
    Integer(LUMEK_PARAMETER(ITMAX), &P::ITMAX),
    Integer(LUMEK_PARAMETER(NPCYC), &P::NPCYC),
    Integer(LUMEK_PARAMETER(NUCYC), &P::NUCYC),
    Real(LUMEK_PARAMETER(DTMULT), &P::DTMULT),
    Real(LUMEK_PARAMETER(TMAX), &P::TMAX),
    Integer(LUMEK_PARAMETER(KBUDG), &P::KBUDG),
    Integer(LUMEK_PARAMETER(KELMNT), &P::KELMNT),
    Integer(LUMEK_PARAMETER(KINCID), &P::KINCID),
    Integer(LUMEK_PARAMETER(KNODAL), &P::KNODAL),
    Integer(LUMEK_PARAMETER(KPLOTP), &P::KPLOTP),
    Integer(LUMEK_PARAMETER(KPLOTU), &P::KPLOTU),
    Integer(LUMEK_PARAMETER(KVEL), &P::KVEL),
    Integer(LUMEK_PARAMETER(NPRINT), &P::NPRINT),
    Integer(LUMEK_PARAMETER(ITRMAX), &P::ITRMAX),
    Real(LUMEK_PARAMETER(RPMAX), &P::RPMAX),
    Real(LUMEK_PARAMETER(RUMAX), &P::RUMAX),
    Real(LUMEK_PARAMETER(COMPFL), &P::COMPFL),
    Real(LUMEK_PARAMETER(CW), &P::CW),
    Real(LUMEK_PARAMETER(DRWDU), &P::DRWDU),
    Real(LUMEK_PARAMETER(RHOW0), &P::RHOW0),
    Real(LUMEK_PARAMETER(SIGMAW), &P::SIGMAW),
    Real(LUMEK_PARAMETER(URHOW0), &P::URHOW0),
    Real(LUMEK_PARAMETER(VISCO), &P::VISCO),
    Text(LUMEK_PARAMETER(ADSMOD), &P::ADSMOD),
    Real(LUMEK_PARAMETER(CHI1), &P::CHI1),
    Real(LUMEK_PARAMETER(CHI2), &P::CHI2),
    Real(LUMEK_PARAMETER(COMPMA), &P::COMPMA),
    Real(LUMEK_PARAMETER(CS), &P::CS),
    Real(LUMEK_PARAMETER(RHOS), &P::RHOS),
    Real(LUMEK_PARAMETER(SIGMAS), &P::SIGMAS),
    Real(LUMEK_PARAMETER(GRAVX), &P::GRAVX),
    Real(LUMEK_PARAMETER(GRAVY), &P::GRAVY),
    Real(LUMEK_PARAMETER(PRODF0), &P::PRODF0),
    Real(LUMEK_PARAMETER(PRODF1), &P::PRODF1),
    Real(LUMEK_PARAMETER(PRODS0), &P::PRODS0),
    Real(LUMEK_PARAMETER(PRODS1), &P::PRODS1),
    Integer(LUMEK_PARAMETER(IDIREC), &P::IDIREC),
    Integer(LUMEK_PARAMETER(NCHAPI), &P::NCHAPI),
    Integer(LUMEK_PARAMETER(NCHAPL), &P::NCHAPL),
    Integer(LUMEK_PARAMETER(NLINPI), &P::NLINPI),
    Real(LUMEK_PARAMETER(PBASE), &P::PBASE),
    Real(LUMEK_PARAMETER(UBASE), &P::UBASE),
    Unsigned(LUMEK_PARAMETER(NOBCYC), &P::NOBCYC),
    Real(LUMEK_PARAMETER(TSTART), &P::TSTART),
};
// clang-format on
#undef LUMEK_PARAMETER

// Every row names one member of the kind it states, under the member's name, with its macro;
// no name and no member comes twice.
consteval bool Consistent() {
    const std::size_t count = std::size(Table);
    for (std::size_t i = 0; i < count; ++i) {
        const Parameter& p = Table[i];
        const int members = (p.integer != nullptr) + (p.real != nullptr) + (p.text != nullptr);
        const bool integer = p.kind == ParameterKind::Integer || p.kind == ParameterKind::Unsigned;
        if (members != 1 || integer != (p.integer != nullptr) || (p.kind == ParameterKind::Real) != (p.real != nullptr))
            return false;
        const std::string_view name(p.name), macro(p.macro);
        if (macro.size() != name.size() + 2 || macro.front() != '@' || macro.back() != '@' ||
            macro.substr(1, name.size()) != name)
            return false;
        if (p.kind != ParameterKind::Text && p.textLimit != 0)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            const Parameter& q = Table[j];
            if (std::string_view(p.name) == q.name)
                return false;
            if ((p.integer && p.integer == q.integer) || (p.real && p.real == q.real) || (p.text && p.text == q.text))
                return false;
        }
    }
    return true;
}
static_assert(Consistent());

} // namespace parameters

inline constexpr auto& Parameters = parameters::Table;
inline constexpr std::size_t ParameterCount = std::size(parameters::Table);

// The index of the row of a member in Parameters; a member that is no parameter does not compile.
template <typename T> consteval std::size_t ParameterIndex(T CProjectData::*member) {
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const Parameter& p = Parameters[i];
        if constexpr (std::is_same_v<T, double>) {
            if (p.real == member)
                return i;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (p.text == member)
                return i;
        } else {
            if (p.integer == member)
                return i;
        }
    }
    throw "not a parameter of the table";
}

// Copies the parameter's value from one record to another.
inline void CopyParameter(const Parameter& p, const CProjectData& from, CProjectData& to) {
    if (p.integer)
        to.*p.integer = from.*p.integer;
    else if (p.real)
        to.*p.real = from.*p.real;
    else
        to.*p.text = from.*p.text;
}

} // namespace lumek
