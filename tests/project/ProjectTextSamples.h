// Pieces of project texts shared by the unit and the integration tests.
#pragma once

#include <string>

namespace lumek::testing {

inline const char OutdatedVersionMessage[] =
    "This KESP LUMEK PIE Project was created with an outdated version. It's will probably won't work properly "
    "with the current version (version 2).";

// Items 6 to 18 with values that show where each one landed: reals x.5, integers whole, ADSMOD
// "NONE".
inline const std::string ItemsAfterTheTitles =
    "1.5 2.5 1 2 3 4 5 3.5 4.5 5.5 6 7 8 9 6.5 7.5 10 11 12 13 14 15 16 17 18 "
    "8.5 9.5 10.5 11.5 12.5 13.5 14.5 15.5 16.5 4 NONE17.5 18.5 19.5 20.5 21.5 22.5 23.5 "
    "24.5 25.5 26.5 27.5 28.5 19 20 21 22 29.5 30.5 23 31.5 ";

} // namespace lumek::testing
