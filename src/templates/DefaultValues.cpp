/*
 * Fills the model parameters by searching one long text for each parameter's key.
 * LoadDefaultValues joins the project's substitution list and the values text in that order, and
 * ReadDefaultValues then goes through the key table, choosing the reader by the field's type.
 * Since each reader takes the first occurrence of its key, a configuration entry wins over the
 * same key in the values text.
 */
#include "templates/DefaultValues.h"

#include <utility>

#include "platform/NumberScan.h"
#include "templates/BuiltInTexts.h"
#include "templates/ModuleFile.h"
#include "templates/Substitution.h"

namespace lumek {
namespace {

template <std::size_t... I> constexpr std::array<ValueKey, sizeof...(I)> KeysOf(std::index_sequence<I...>) {
    return {{ValueKey{Parameters[I].macro, Parameters[I].integer, Parameters[I].real, Parameters[I].text}...}};
}

} // namespace

const std::array<ValueKey, ParameterCount> ValueKeys = KeysOf(std::make_index_sequence<ParameterCount>());

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The position just after the key's first occurrence, its blanks and tabs and one optional "=";
// npos when the key does not occur.
std::size_t ValueStart(const std::string& searchText, const std::string& key) {
    // Only this occurrence is tried: if its value cannot be read, a later one is not looked at and
    // the field keeps its value.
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

// Blanks are skipped again after the "=", so a key followed by " = abc " and a line feed gives
// "abc " with its trailing blank. A line with nothing after the "=" sets the field to an empty
// text.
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

// Each key is searched from the start of the text, so the order of the lines matters only between
// repeats of the same key.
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
    // Must run before the texts are joined below, as it builds the list that is searched first. If
    // that list gives a key 5 and LUMEK.VAL gives it 7, the field becomes 5.
    BuildSubstitutionList(project, directory);
    std::string values;
    if (!ReadModuleFile(directory, "LUMEK.VAL", values))
        values = BuiltInValuesText();
    ReadDefaultValues(project, project.SubstitutionList + values);
}

void LoadDefaultValues(CProjectData& project) { LoadDefaultValues(project, ModuleDirectory()); }

} // namespace lumek
