/*
 * Keeps the parsed resource scripts and finds dialog templates in them by id. The first access
 * parses each embedded file whose name ends in ".rc"; scripts added afterwards join the same
 * registry. Each new script goes to the front, so the search meets the latest definition of an id
 * first. Includes are resolved from the embedded files alone, and what the parser reports is
 * collected under the script's name.
 */
#include <memory>
#include <mutex>

#include "dialog/headless/EmbeddedFiles.h"
#include "dialog/headless/Headless.h"

namespace lumek::headless {
namespace {

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the trailing separator so that a file name can be appended directly: "res/main.rc" gives
// "res/", and a bare name gives an empty string.
std::string Folder(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> EmbeddedText(const std::string& name) {
    for (std::size_t i = 0; i < embedded::FileCount; ++i)
        if (name == embedded::Files[i].name)
            return std::string(reinterpret_cast<const char*>(embedded::Files[i].data), embedded::Files[i].size);
    return std::nullopt;
}

// An include is looked up beside the script first, then by its base name anywhere.
rc::IncludeResolver ResolverFor(const std::string& scriptName) {
    // The script name is captured by value, because the returned function outlives the reference
    // passed in. Paths are compared literally, so from "res/app.rc" the include "../inc/ids.h"
    // fails as "res/../inc/ids.h" and is then sought as "ids.h"; the first file with that base
    // name wins.
    return [scriptName](const std::string& include) -> std::optional<std::string> {
        if (auto text = EmbeddedText(Folder(scriptName) + include))
            return text;
        const std::string base = BaseName(include);
        for (std::size_t i = 0; i < embedded::FileCount; ++i)
            if (BaseName(embedded::Files[i].name) == base)
                return std::string(reinterpret_cast<const char*>(embedded::Files[i].data), embedded::Files[i].size);
        return std::nullopt;
    };
}

struct Registry {
    // Later scripts first, so that an added script overrides an embedded template.
    std::vector<std::unique_ptr<rc::ResourceScript>> scripts;
    std::vector<std::string> problems;
};

void Add(Registry& registry, const std::string& name, const std::string& text) {
    auto script = std::make_unique<rc::ResourceScript>(rc::ParseResourceScript(text, ResolverFor(name)));
    for (const std::string& problem : script->problems)
        registry.problems.push_back(name + ": " + problem);
    // Comes after the problems are copied, since the move leaves script empty.
    registry.scripts.insert(registry.scripts.begin(), std::move(script));
}

Registry& TheRegistry() {
    // The scripts go into the local r, not through TheRegistry(), which must not be re-entered
    // while its static is being initialised.
    static Registry registry = [] {
        Registry r;
        for (std::size_t i = 0; i < embedded::FileCount; ++i) {
            const std::string name = embedded::Files[i].name;
            // The length test keeps the unsigned subtraction from wrapping on short names; the
            // ending is matched case-sensitively.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".rc") == 0)
                Add(r, name, std::string(reinterpret_cast<const char*>(embedded::Files[i].data),
                                         embedded::Files[i].size));
        }
        return r;
    }();
    return registry;
}

} // namespace

// The pointer stays good when scripts are added later: the vector moves only the unique_ptrs, and
// nothing here removes a script.
const rc::DialogTemplate* FindDialogTemplate(int id) {
    for (const auto& script : TheRegistry().scripts)
        for (const rc::DialogTemplate& dialog : script->dialogs)
            if (dialog.id == id)
                return &dialog;
    return nullptr;
}

void AddResourceScript(const std::string& name, const std::string& text) { Add(TheRegistry(), name, text); }

std::vector<std::string> ResourceProblems() { return TheRegistry().problems; }

std::vector<std::string> EmbeddedFileNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < embedded::FileCount; ++i)
        names.emplace_back(embedded::Files[i].name);
    return names;
}

} // namespace lumek::headless
