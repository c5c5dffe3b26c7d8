// The registration table handed to the host by GetANEFunctions: one project type, one export
// command, two import commands and seven expression functions, in a fixed order.
#pragma once

#include <cstdint>

#include "host/Descriptors.h"

namespace lumek {

inline constexpr std::int32_t RegistrationEntryCount = 11;

// Fills every descriptor anew and stores the entry count and the address of the entry array.
void FillRegistrationTable(std::int32_t* count, PIEDescriptor*** table);

} // namespace lumek
