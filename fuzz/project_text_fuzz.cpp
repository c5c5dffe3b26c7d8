// Arbitrary bytes into the project text reader: it must stay inside the text, and writing what
// it read and reading that back must give the same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "../tests/project/ProjectTextRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The host hands over a NUL-terminated text; the reader sees the bytes up to the first NUL.
    // A buffer of exactly that size, so the address sanitizer sees a read past its end.
    const auto text = std::make_unique<char[]>(size + 1);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    const std::string fault = lumek::testing::RoundTripFault(text.get());
    if (!fault.empty()) {
        std::fprintf(stderr, "round trip fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
