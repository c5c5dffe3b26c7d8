/*
 * Turns the project record into an ordered list of macro replacements and applies it to the export
 * template. The macro table is derived from the parameter table at start-up, each entry pairing a
 * name with a typed member pointer, and ParameterMacroValue picks the number or text form from
 * that type.
 */
#include "run/ModelInputExport.h"

#include <utility>

#include "platform/NumberFormat.h"
#include "project/Parameters.h"
#include "templates/ModuleFile.h"
#include "templates/ReplaceAll.h"

namespace lumek {

namespace {

// A parameter sets one of its three member pointers; a null one tests false, so text is what
// remains when neither number pointer is set.
ParameterMacro MacroOf(const Parameter& p) {
    if (p.integer)
        return {p.macro, p.integer};
    if (p.real)
        return {p.macro, p.real};
    return {p.macro, p.text};
}

template <std::size_t... I> std::array<ParameterMacro, sizeof...(I)> MacrosOf(std::index_sequence<I...>) {
    return {{MacroOf(Parameters[I])...}};
}

} // namespace

using P = CProjectData;

const std::array<ParameterMacro, ParameterCount> ParameterMacros = MacrosOf(std::make_index_sequence<ParameterCount>());

void AppendRealMacroValue(std::string& out, double value) {
    // For example, -2147483648 becomes -2.147483648000000e+09 here, where the general form would
    // give -2147483648.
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

std::vector<ReplaceEntry> ExportEntries(const CProjectData& project, std::int32_t runChoice) {
    std::vector<ReplaceEntry> entries;
    entries.reserve(ParameterMacros.size() + 1);
    // The run macro goes first, so an @RUNLUMEK@ typed into a project text is inserted after its
    // pass and stays as typed.
    entries.push_back({RunMacro, runChoice == 0 ? "1" : "0"});
    for (const auto& macro : ParameterMacros)
        entries.push_back({macro.name, ParameterMacroValue(project, macro)});
    return entries;
}

void FillExportTemplate(std::string& text, const CProjectData& project, std::int32_t runChoice,
                        std::size_t lengthLimit) {
    ReplaceInOrder(text, ExportEntries(project, runChoice), lengthLimit);
}

std::string ReadExportTemplate(const std::string& directory) {
    std::string text;
    // The replacement text contains no @, so filling in the macros afterwards leaves the alert as
    // it is.
    if (ReadModuleFile(directory, ExportTemplateFileName, text) == 0)
        text = MissingExportTemplateText;
    return text;
}

} // namespace lumek
