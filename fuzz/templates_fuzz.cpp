// Arbitrary bytes into the configuration section reader, the default value readers and the
// substitution of arbitrary lists into arbitrary texts. The input is split at its first NUL:
// before it a substitution list, after it the text. Besides staying inside their inputs and
// ending, the readers must keep their promises, and ReplaceAll must give what the restarting
// definition gives wherever that definition ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "project/ProjectData.h"
#include "support/ReplaceAllPlain.h"
#include "templates/DefaultValues.h"
#include "templates/ReplaceAll.h"
#include "templates/Substitution.h"

namespace {

constexpr std::size_t lengthLimit = std::size_t{1} << 16;

void Fail(const char* what) {
    std::fprintf(stderr, "templates fuzz: %s\n", what);
    std::abort();
}

void CheckSections(const std::string& input) {
    static const char* const names[] = {"GENERAL",     "AREAL",        "CROSS_SECTIONAL", "SATURATED",
                                        "SAT_UNSAT",   "SOLUTE-VAR",   "SOLUTE-CONST",    "ENERGY",
                                        "USER_SPEC",   "CYLINDRICAL",  "FISHNET_MESH",    "IRREGULAR_MESH"};
    for (const char* name : names) {
        std::string body = "x";
        const int found = lumek::FindConfigurationSection(input, name, body);
        if (!found && !body.empty())
            Fail("a missing section left a body");
        if (found && (body.find('[') != std::string::npos || input.find(body) == std::string::npos))
            Fail("a body is not a bracket-free part of the text");
    }
}

// The first entry of the list against the plain definition.
void CheckReplaceAll(const std::string& list, const std::string& text) {
    const std::size_t equals = list.find('=');
    if (equals == std::string::npos)
        return;
    const std::size_t end = list.find('\n', equals);
    const std::string key = list.substr(0, equals);
    const std::string value = list.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
    std::string resumed = text;
    bool refused = false;
    try {
        lumek::ReplaceAll(resumed, key, value, lengthLimit);
    } catch (const std::bad_alloc&) {
        refused = true;
        if (resumed != text)
            Fail("a refused entry changed the text");
    }
    if (key.empty() || value.find(key) != std::string::npos) {
        if (refused || resumed != text)
            Fail("a skipped entry changed the text");
        return;
    }
    // Bounded so that the reference stays cheap; undecided inputs are not compared.
    std::string reference = text;
    if (lumek::ReplaceAllPlain(reference, key, value, 2000) && reference.size() <= lengthLimit &&
        (refused || resumed != reference))
        Fail("ReplaceAll differs from the restarting definition");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckSections(input);

    CProjectData project;
    lumek::ReadDefaultValues(project, input);

    const std::size_t split = input.find('\0');
    const std::string list = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    std::string substituted = text;
    try {
        lumek::ApplySubstitutionList(list, substituted, lengthLimit);
        if (substituted.size() > lengthLimit && substituted.size() > text.size())
            Fail("substitution grew the text past the limit");
    } catch (const std::bad_alloc&) {
        if (substituted != text)
            Fail("a refused substitution changed the text");
    }
    CheckReplaceAll(list, text);
    return 0;
}
