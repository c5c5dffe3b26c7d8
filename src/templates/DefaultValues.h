// Default values of a new project: the record's configuration entries, then LUMEK.VAL or the
// built-in values text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "project/Parameters.h"
#include "project/ProjectData.h"

namespace lumek {

// One parameter of the values text: its key (the field name between two @) and its field;
// exactly one of the three field pointers is set.
struct ValueKey {
    const char* key;
    std::int32_t CProjectData::*integer;
    double CProjectData::*real;
    std::string CProjectData::*text;
};
// The 59 keys in read order: the parameter table's (the field order of CProjectData).
extern const std::array<ValueKey, ParameterCount> ValueKeys;
inline constexpr std::size_t ValueKeyCount = ParameterCount;

// Builds the record's substitution list and fills the model parameters from its configuration
// entries and the values text (LUMEK.VAL, or the built-in text).
void LoadDefaultValues(CProjectData& project);
// The same with LUMEK.INI and LUMEK.VAL read from directory.
void LoadDefaultValues(CProjectData& project, const std::string& directory);

// Fills every parameter whose key occurs in searchText (the substitution list followed by the
// values text); the other fields keep their values.
void ReadDefaultValues(CProjectData& project, const std::string& searchText);

// The readers of one key: each finds the first occurrence of key, skips blanks and tabs and one
// optional "=", and leaves field unchanged when no value can be read.
void ReadIntegerValue(const std::string& searchText, const std::string& key, std::int32_t& field);
void ReadRealValue(const std::string& searchText, const std::string& key, double& field);
// The value runs to the next line feed, untrimmed; without a following line feed the field stays.
void ReadStringValue(const std::string& searchText, const std::string& key, std::string& field);

} // namespace lumek
