// The substitution with large configuration texts: the input's first part is a configuration
// text, repeated 2^k times (k from its first byte, up to 8 MB) so that large texts are reached
// at once; its second part is a text to substitute into. The sections a project selects are cut
// out and their lists applied, as a new project and its layer template have them. Every step must
// be linear: a reader that is quadratic in the text's lines shows as a timeout.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "project/ProjectData.h"
#include "templates/Substitution.h"

namespace {

constexpr const char* Target = "substitution_fuzz";
constexpr std::size_t LargestConfiguration = std::size_t{8} << 20;
constexpr std::size_t LengthLimit = std::size_t{1} << 22;
// The work of a list is its entries times the text; the texts stay short so that only a reader
// that is not linear can be slow.
constexpr std::size_t LongestText = 4096;
constexpr std::size_t LongestTextForWholeList = 256;

// A substitution runs to its end within the limit, or is refused whole, leaving the text.
void Apply(const std::string& list, const std::string& original) {
    std::string text = original;
    try {
        lumek::ApplySubstitutionList(list, text, LengthLimit);
    } catch (const std::bad_alloc&) {
        if (text != original)
            fuzz::Fail(Target, "a refused substitution changed the text");
        return;
    }
    if (text.size() > LengthLimit)
        fuzz::Fail(Target, "the substitution grew the text past the limit");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const auto parts = fuzz::Split(data + 1, size - 1, fuzz::PartSeparator, 2);
    std::string configuration = parts[0];
    for (int k = 0; k < (mode & 15) && !configuration.empty() && configuration.size() * 2 <= LargestConfiguration; ++k)
        configuration += configuration;

    CProjectData project;
    project.ProjectType = (mode & 0x10) ? 1 : 0;
    project.MeshDesign = (mode >> 5) & 1;
    project.Orientation = (mode >> 6) & 1;
    std::string list;
    for (const std::string& section : lumek::ConfigurationSectionNames(project)) {
        std::string body;
        if (lumek::FindConfigurationSection(configuration, section, body))
            list += body;
    }
    Apply(list, parts[1].substr(0, LongestText));
    // The whole configuration as one list too: many lines, many or no "=".
    Apply(configuration, parts[1].substr(0, LongestTextForWholeList));
    return 0;
}
