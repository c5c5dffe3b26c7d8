/*
 * Turns sections of a configuration text into KEY=value replacements and applies them to template
 * text. BuildSubstitutionList chooses the sections from the project's settings, joins their bodies
 * and stores the result both in the project and in CurrentSubstitutionList. ApplySubstitutions
 * reads only that shared list, so the list has to be built for the right project first. The list
 * stays plain text and is parsed again at each application.
 */
#include "templates/Substitution.h"

#include "platform/NumberScan.h"
#include "templates/BuiltInTexts.h"
#include "templates/FindByte.h"
#include "templates/ModuleFile.h"
#include "templates/ReplaceAll.h"

namespace lumek {

// Overwritten by each BuildSubstitutionList call, whichever project it is for; while it is empty,
// ApplySubstitutions leaves its text unchanged.
std::string CurrentSubstitutionList;

namespace {

void Trim(std::string& s) {
    std::size_t first = 0;
    while (first < s.size() && IsSpace(s[first]))
        ++first;
    std::size_t last = s.size();
    while (last > first && IsSpace(s[last - 1]))
        --last;
    s = s.substr(first, last - first);
}

} // namespace

// The body ends at the next '[' wherever it stands, so a value holding one cuts the section short.
// With "[A]\nX=1\n[B]", section A yields "\nX=1\n".
int FindConfigurationSection(const std::string& configurationText, const std::string& sectionName,
                             std::string& body) {
    const std::string header = "[" + sectionName + "]";
    const std::size_t at = configurationText.find(header);
    if (at == std::string::npos) {
        body.clear();
        return 0;
    }
    const std::size_t start = at + header.size();
    const std::size_t end = configurationText.find('[', start);
    body = configurationText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return 1;
}

int ReadConfigurationSection(const std::string& directory, const std::string& fileName,
                             const std::string& sectionName, std::string& body) {
    std::string text;
    // The built-in text stands in only for a file that cannot be read; a readable file lacking the
    // section yields 0 and an empty body.
    if (!ReadModuleFile(directory, fileName, text))
        text = BuiltInConfigurationText();
    return FindConfigurationSection(text, sectionName, body);
}

int ReadConfigurationSection(const std::string& fileName, const std::string& sectionName, std::string& body) {
    return ReadConfigurationSection(ModuleDirectory(), fileName, sectionName, body);
}

// The outer order must match values[] in ConfigurationSectionNames, and each inner position is the
// setting's number: Orientation 1 picks CROSS_SECTIONAL.
const std::vector<std::vector<std::string>>& SpecificSectionChoices() {
    static const std::vector<std::vector<std::string>> choices = {
        {"AREAL", "CROSS_SECTIONAL"},
        {"SATURATED", "SAT_UNSAT"},
        {"SOLUTE-VAR", "SOLUTE-CONST", "ENERGY"},
        {"USER_SPEC", "CYLINDRICAL"},
        {"FISHNET_MESH", "IRREGULAR_MESH"},
    };
    return choices;
}

std::vector<std::string> ConfigurationSectionNames(const CProjectData& project) {
    if (project.ProjectType != 0)
        return {"GENERAL"};
    const auto& choices = SpecificSectionChoices();
    const std::int32_t values[] = {project.Orientation, project.FlowConditions, project.TransportConditions,
                                   project.ModelThickness, project.MeshDesign};
    std::vector<std::string> names;
    // A setting outside its choices adds no section; the sign is tested before the cast, which
    // would make a negative number huge.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (values[i] >= 0 && static_cast<std::size_t>(values[i]) < choices[i].size())
            names.push_back(choices[i][static_cast<std::size_t>(values[i])]);
    return names;
}

void BuildSubstitutionList(CProjectData& project, const std::string& directory) {
    // A list already present is kept, so later changes to the settings take effect only once it is
    // emptied.
    if (project.SubstitutionList.empty()) {
        std::string list;
        for (const auto& name : ConfigurationSectionNames(project)) {
            std::string body;
            ReadConfigurationSection(directory, "LUMEK.INI", name, body);
            list += body;
        }
        project.SubstitutionList = std::move(list);
    }
    CurrentSubstitutionList = project.SubstitutionList;
}

std::vector<ReplaceEntry> SubstitutionEntries(const std::string& list) {
    std::vector<ReplaceEntry> entries;
    std::size_t position = 0;
    const char* const data = list.data();
    while (position < list.size()) {
        const auto end = static_cast<std::size_t>(FindByte(data + position, data + list.size(), '\n') - data);
        // "=" is looked for within the line only, so that lines without one cost their length.
        const auto at = static_cast<std::size_t>(FindByte(data + position, data + end, '=') - data);
        // Only the first '=' splits: "@A@ = x=1" gives key "@A@" and value "x=1". Lines without
        // one are skipped.
        if (at != end) {
            std::string key = list.substr(position, at - position);
            std::string value = list.substr(at + 1, end - at - 1);
            // Comes before Trim, so that trimming sees the converted text.
            ReplaceAll(value, "\\n", "\n");
            Trim(key);
            Trim(value);
            entries.push_back({std::move(key), std::move(value)});
        }
        // After a last line without a line feed this passes the list's size, which ends the loop.
        position = end + 1;
    }
    return entries;
}

void ApplySubstitutionList(const std::string& list, std::string& text, std::size_t lengthLimit) {
    ReplaceInOrder(text, SubstitutionEntries(list), lengthLimit);
}

void ApplySubstitutions(std::string& text) { ApplySubstitutionList(CurrentSubstitutionList, text); }

void BuildSubstitutionList(CProjectData& project) { BuildSubstitutionList(project, ModuleDirectory()); }

} // namespace lumek
