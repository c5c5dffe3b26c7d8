// Messages that more than one subsystem shows the user.
#pragma once

namespace lumek {

// A command or a dialog that could not have the memory it needed, and so ended with nothing done.
inline constexpr const char* NotEnoughMemoryMessage = "LUMEK: not enough memory";

} // namespace lumek
