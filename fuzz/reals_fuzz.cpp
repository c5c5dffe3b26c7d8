// Any bytes into the conversion of decimal reals. Mode byte 0: the rest as a text for ScanReal,
// which must stay inside it and, where it reads a number, give for the characters it took the
// double that glibc's strtod (correctly rounded, and code of its own) gives. Mode byte 1: the
// first eight bytes an exponent (within +-100000), the rest made digits with a point where a
// byte says so, into NearestDouble directly, against strtod of the same digits and exponent.
#include <bit>
#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/NearestDouble.h"
#include "platform/NumberScan.h"

namespace {

void ExpectStrtod(const std::string& text, double value) {
    const double reference = std::strtod(text.c_str(), nullptr);
    if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(reference)) {
        char shown[160];
        std::snprintf(shown, sizeof shown, "%.80s...: %016" PRIx64 " where strtod gives %016" PRIx64, text.c_str(), std::bit_cast<std::uint64_t>(value),
                      std::bit_cast<std::uint64_t>(reference));
        fuzz::Fail("reals_fuzz", shown);
    }
}

void ScanText(const std::uint8_t* data, std::size_t size) {
    // A buffer of exactly the text's size, so that the address sanitizer sees a read past it.
    const auto text = std::make_unique<char[]>(size);
    std::memcpy(text.get(), data, size);
    const auto scanned = lumek::ScanReal(text.get(), text.get() + size);
    if (scanned.consumed > size || (!scanned.ok && scanned.consumed != 0))
        fuzz::Fail("reals_fuzz", "ScanReal took more than the text or failed with characters taken");
    if (scanned.ok)
        ExpectStrtod(std::string(text.get(), scanned.consumed), scanned.value);
}

void Digits(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return;
    std::int64_t exponent;
    std::memcpy(&exponent, data, sizeof exponent);
    exponent %= 100001;
    std::string digits;
    bool point = false;
    for (std::size_t i = 8; i < size; ++i) {
        if (data[i] == '.' && !point) {
            point = true;
            digits += '.';
        } else {
            digits += static_cast<char>('0' + data[i] % 10);
        }
    }
    if (digits.find_first_of("0123456789") == std::string::npos)
        return;
    const double value = lumek::NearestDouble(digits.data(), digits.data() + digits.size(), exponent);
    ExpectStrtod(digits + "e" + std::to_string(exponent), value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        ScanText(data + 1, size - 1);
    else
        Digits(data + 1, size - 1);
    return 0;
}
