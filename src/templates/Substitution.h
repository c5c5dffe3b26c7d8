// Configuration sections and macro substitution. A project's SubstitutionList is the bodies of the
// configuration sections its InterfaceConfiguration selects; each line key=value of it replaces
// the macro key by value in the texts the plug-in shows or hands to the host.
#pragma once

#include <string>
#include <vector>

#include "templates/ReplaceAll.h"

#include "project/ProjectData.h"

namespace lumek {

// The list of the project last prepared by BuildSubstitutionList; empty at load.
extern std::string CurrentSubstitutionList;

// Reads fileName from the plug-in's directory (or, when it cannot be opened, takes the built-in
// configuration text) and cuts out the body of [sectionName]: from the character after the header
// up to the next "[" or the end. Returns 1 and the body when the header is found, else 0 and an
// empty body. A file that exists but lacks the section gives 0: the built-in text is not consulted.
int ReadConfigurationSection(const std::string& fileName, const std::string& sectionName, std::string& body);
// The same, reading fileName from directory, which plays the plug-in's directory.
int ReadConfigurationSection(const std::string& directory, const std::string& fileName,
                             const std::string& sectionName, std::string& body);
// The section cut out of a configuration text already at hand.
int FindConfigurationSection(const std::string& configurationText, const std::string& sectionName,
                             std::string& body);

// The section names of the five Specific choices, each list indexed by its field's value, in list
// order: Orientation, FlowConditions, TransportConditions, ModelThickness, MeshDesign.
const std::vector<std::vector<std::string>>& SpecificSectionChoices();

// The section names a project's configuration selects, in list order: GENERAL alone for a
// General project, else those of Orientation, FlowConditions, TransportConditions,
// ModelThickness and MeshDesign (a value outside its set selects none).
std::vector<std::string> ConfigurationSectionNames(const CProjectData& project);

// Fills the record's SubstitutionList from the configuration sections of LUMEK.INI (or the
// built-in text) when it is empty, then makes it the CurrentSubstitutionList of the process.
void BuildSubstitutionList(CProjectData& project);
// The same with LUMEK.INI read from directory, which plays the plug-in's directory.
void BuildSubstitutionList(CProjectData& project, const std::string& directory);

// Replaces, in place, the macros of CurrentSubstitutionList in text.
void ApplySubstitutions(std::string& text);
// The entries of a list: each line holding "=" is an entry, key before the first "=", value after
// it; in the value each backslash followed by n becomes a line feed; key and value are trimmed of
// white space. In list order.
std::vector<ReplaceEntry> SubstitutionEntries(const std::string& list);
// The same as ApplySubstitutions with a list at hand: the entries apply in list order, each to
// its end before the next (ReplaceInOrder; a text that cannot be held throws std::bad_alloc and
// leaves text as it was, lengthLimit as in ReplaceAll).
void ApplySubstitutionList(const std::string& list, std::string& text,
                           std::size_t lengthLimit = MaxTextLength);

} // namespace lumek
