// FishNet with large counts and any corners: the fast form alone where the mesh is too large for
// the plain form's scans, with the promises a mesh text must keep (no element lists a node
// twice); layouts whose read counts already pass the 32-bit limits must end with a message and no
// mesh, without being meshed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "fishnet/FishNet.h"

namespace {

constexpr const char* Target = "fishnet_counts_fuzz";
constexpr double MeshedElements = 50000; // above this, only layouts refused before meshing run

// The largest mesh the layout's counts can give: harmonisation only raises a count to the
// largest count of its strip, and no count passes the largest read.
double ElementBound(const std::vector<lumek::fishnet::LayoutQuad>& quads) {
    double largest = 0;
    for (const auto& quad : quads)
        for (double count : quad.counts)
            largest = std::fmax(largest, std::trunc(count));
    return static_cast<double>(quads.size()) * (largest + 1) * (largest + 1);
}

void CheckMesh(const std::string& text) {
    std::istringstream in(text);
    long elements = -1, nodes = -1;
    std::string zero1, zero2;
    if (!(in >> elements >> nodes >> zero1 >> zero2) || zero1 != "0" || zero2 != "0" || elements < 0 || nodes < 0)
        fuzz::Fail(Target, "a mesh text without its header");
    for (long i = 1; i <= nodes; ++i) {
        std::string tag, x, y;
        long number = 0;
        if (!(in >> tag >> number >> x >> y) || tag != "N" || number != i)
            fuzz::Fail(Target, "node line " + std::to_string(i));
        for (const std::string& v : {x, y})
            if (!std::isfinite(std::strtod(v.c_str(), nullptr)))
                fuzz::Fail(Target, "a coordinate that is not finite: " + v);
    }
    for (long i = 1; i <= elements; ++i) {
        std::string tag;
        long number = 0, corners[4];
        if (!(in >> tag >> number >> corners[0] >> corners[1] >> corners[2] >> corners[3]) || tag != "E" ||
            number != i)
            fuzz::Fail(Target, "element line " + std::to_string(i));
        for (long n : corners)
            if (n < 1 || n > nodes)
                fuzz::Fail(Target, "an element with a node out of range");
        for (int k = 0; k < 4; ++k)
            for (int l = k + 1; l < 4; ++l)
                if (corners[k] == corners[l])
                    fuzz::Fail(Target, "element " + std::to_string(i) + " lists one node twice");
    }
    std::string rest;
    if (in >> rest)
        fuzz::Fail(Target, "text after the last element");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The host's text ends at its first NUL; a buffer of exactly that many bytes.
    const std::size_t length = strnlen(reinterpret_cast<const char*>(data), size);
    const auto text = std::make_unique<char[]>(length == 0 ? 1 : length);
    std::memcpy(text.get(), data, length);
    const auto quads = lumek::fishnet::ReadLayout(text.get(), length);
    // Harmonisation gives every count at least the whole part of its own, and at least 0.
    auto lowest = quads;
    for (auto& quad : lowest)
        for (double& count : quad.counts)
            count = std::fmax(std::trunc(count), 0.0);
    const bool tooLarge = !lumek::fishnet::MeshSizeMessage(lowest).empty();
    if (!tooLarge && !(ElementBound(quads) <= MeshedElements))
        return 0;
    const auto result = lumek::fishnet::GenerateFishNet(text.get(), length);
    if (result.ok != result.message.empty() || result.ok == result.text.empty())
        fuzz::Fail(Target, "a result with both or neither of a text and a message: " + result.message);
    if (tooLarge && result.ok)
        fuzz::Fail(Target, "a mesh beyond the 32-bit numbers was made");
    if (!result.ok && result.message.rfind("FishNet: ", 0) != 0)
        fuzz::Fail(Target, "a message of another kind: " + result.message);
    if (result.ok)
        CheckMesh(result.text);
    return 0;
}
