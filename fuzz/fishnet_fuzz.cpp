// Arbitrary contour texts into the FishNet generator, with small counts: the reader must stay
// inside the text, both forms must end, and where the plain form's walks end the two forms must
// write the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fishnet/FishNet.h"

namespace {

bool Small(const std::vector<lumek::fishnet::LayoutQuad>& quads) {
    if (quads.size() > 24)
        return false;
    for (const auto& quad : quads)
        for (double count : quad.counts)
            if (!(std::fabs(count) <= 10) && std::isfinite(count))
                return false;
    return true;
}

void Fail(const char* what) {
    std::fprintf(stderr, "fishnet fault: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The host's text ends at its first NUL; a buffer of exactly that many bytes, so that the
    // address sanitizer sees a read past its end.
    const std::size_t length = strnlen(reinterpret_cast<const char*>(data), size);
    const auto text = std::make_unique<char[]>(length == 0 ? 1 : length);
    std::memcpy(text.get(), data, length);
    if (!Small(lumek::fishnet::ReadLayout(text.get(), length)))
        return 0;
    const auto fast = lumek::fishnet::GenerateFishNet(text.get(), length);
    const auto plain = lumek::fishnet::GenerateFishNetReference(text.get(), length);
    if (fast.ok != plain.ok && plain.message.find("does not end") == std::string::npos)
        Fail("one form gave a mesh, the other did not");
    if (plain.ok && fast.text != plain.text)
        Fail("the forms wrote different texts");
    if (!fast.ok && fast.message.find("finite") == std::string::npos &&
        fast.message.find("smaller than the tolerance") == std::string::npos)
        Fail(fast.message.c_str());
    return 0;
}
