// The model input export: the text of LUMEK.MET with the project's parameter macros filled in.
// The host runs that text as an export template, which writes the model input files and, when
// @RUNLUMEK@ became 1, starts the model.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "project/Parameters.h"
#include "project/ProjectData.h"
#include "templates/ReplaceAll.h"

namespace lumek {

inline constexpr const char* ExportTemplateFileName = "LUMEK.MET";
inline constexpr const char* RunMacro = "@RUNLUMEK@";

// What the host receives when LUMEK.MET cannot be opened: running it shows the alert.
inline constexpr const char* MissingExportTemplateText =
    "# This is only an error message\n"
    "#\n"
    "Alert: \"The MeshMaker Export Template file LUMEK.MET was not found in the same directory as file "
    "LUMEK.DLL, please obtain a copy of this file and copy it there.\"\n";

// A parameter macro and the field of the record that replaces it.
struct ParameterMacro {
    const char* name;
    std::variant<std::int32_t CProjectData::*, double CProjectData::*, std::string CProjectData::*> field;
};

// The parameter macros in the order in which they are replaced, the parameter table's. A string
// value is inserted before the later macros are searched, so the order decides which macros typed
// into a title or ADSMOD are filled in too.
extern const std::array<ParameterMacro, ParameterCount> ParameterMacros;

// The text of a real value: "%.15le" for the values from -2147483648 to -2147483647, both
// included, the lower end of the signed 32-bit integers, and "%.15lg" for every other value (NaN
// and the infinities too). The general form would write these as integer texts at the very end of
// the 32-bit range; the exponent form keeps them plainly real.
void AppendRealMacroValue(std::string& out, double value);
// The text of a field's value as it replaces its macro.
std::string ParameterMacroValue(const CProjectData& project, const ParameterMacro& macro);

// The replacements of the export in their order: @RUNLUMEK@ ("1" for run choice 0, create and
// run; "0" for every other choice), then each parameter macro with its field's value.
std::vector<ReplaceEntry> ExportEntries(const CProjectData& project, std::int32_t runChoice);

// Replaces the export's macros in text, each in turn, every occurrence of each (ReplaceInOrder
// with ExportEntries: a text that cannot be held throws std::bad_alloc and leaves text as it was,
// lengthLimit as in ReplaceAll).
void FillExportTemplate(std::string& text, const CProjectData& project, std::int32_t runChoice,
                        std::size_t lengthLimit = MaxTextLength);

// LUMEK.MET from directory (the plug-in's directory, or a folder that plays it), or
// MissingExportTemplateText when it cannot be opened.
std::string ReadExportTemplate(const std::string& directory);

} // namespace lumek
