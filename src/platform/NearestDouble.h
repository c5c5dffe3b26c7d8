// Decimal numbers to doubles by the plug-in's own arithmetic, correctly rounded, so that every
// build gives the same double for the same text whatever its runtime's conversion does (that of
// the 32-bit Windows runtime rounds twice now and then).
#pragma once

#include <cstdint>

namespace lumek {

// 10^0 to 10^22, each an exact double.
inline constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest to the decimal number of the digits in [first, last) (at least one digit,
// at most one point among them, nothing else) times 10^exponent, ties to the even one: 0 up to
// half the smallest subnormal, infinity from halfway between the largest double and 2^1024.
// Never negative. Time linear in the length of the text, whatever the exponent.
double NearestDouble(const char* first, const char* last, std::int64_t exponent);

} // namespace lumek
