// Arbitrary bytes into the project text reader: it must stay inside the text, writing what it
// read and reading that back must give the same record, and a version number must read as the
// least version of its class.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "../tests/project/ProjectTextRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The host hands over a NUL-terminated text; the reader sees the bytes up to the first NUL.
    // A buffer of exactly that size, so the address sanitizer sees a read past its end.
    const auto text = std::make_unique<char[]>(size + 1);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    for (const auto& [check, fault] :
         {std::pair{"round trip", lumek::testing::RoundTripFault(text.get())},
          std::pair{"version class", lumek::testing::VersionClassFault(text.get())}}) {
        if (!fault.empty()) {
            std::fprintf(stderr, "%s fault: %s\n", check, fault.c_str());
            std::abort();
        }
    }
    return 0;
}
