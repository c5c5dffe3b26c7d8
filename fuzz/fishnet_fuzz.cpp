// Arbitrary contour texts into the FishNet generator, with small counts: the reader must stay
// inside the text, both forms must end, where the plain form's walks end the two forms must
// write the same text, and no element of a mesh lists one node twice.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "fishnet/FishNet.h"
#include "support/FishNetPlain.h"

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

// Of the "E" lines: whether one lists a node at two of its corners.
bool HasElementWithARepeatedNode(const std::string& mesh) {
    std::istringstream lines(mesh);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("E ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(2));
        long number = 0, n[4] = {};
        fields >> number >> n[0] >> n[1] >> n[2] >> n[3];
        for (int k = 0; k < 4; ++k)
            for (int l = k + 1; l < 4; ++l)
                if (n[k] == n[l])
                    return true;
    }
    return false;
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
    const auto plain = lumek::fishnet::GenerateFishNetPlain(text.get(), length);
    if (fast.ok != plain.ok && plain.message.find("does not end") == std::string::npos)
        Fail("one form gave a mesh, the other did not");
    if (plain.ok && fast.text != plain.text)
        Fail("the forms wrote different texts");
    if (!fast.ok && fast.message.find("finite") == std::string::npos &&
        fast.message.find("smaller than the tolerance") == std::string::npos &&
        fast.message.find("two of its corners") == std::string::npos)
        Fail(fast.message.c_str());
    if (fast.ok && HasElementWithARepeatedNode(fast.text))
        Fail("an element lists one node twice");
    return 0;
}
