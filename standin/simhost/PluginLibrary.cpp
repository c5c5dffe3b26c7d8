/*
 * Loads a plug-in library, finds its one export and reads the table of descriptors that the export
 * hands out. Loading happens in the constructor, which records a failure in error_ instead of
 * throwing; the lookups then find nothing. Each lookup calls the export again and searches the
 * fresh table, so no copy of it is kept between calls. A descriptor's kind decides which structure
 * its untyped pointer is cast to, here and in the text description of a table.
 */
#include "simhost/PluginLibrary.h"

#include "platform/NumberFormat.h"

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace standin {
namespace {

std::string Number(std::int64_t v) { return lumek::FormatInteger(v); }
std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }
// Tells only whether a pointer is set, so that the description does not change with the address
// the library was loaded at.
std::string Address(const void* p) { return p ? "set" : "null"; }

} // namespace

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        error_ = "LoadLibrary failed with error " + Number(static_cast<std::int64_t>(GetLastError()));
        return;
    }
    module_ = module;
    getFunctions_ = reinterpret_cast<GetANEFunctionsProc>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetANEFunctions")));
#else
    // Loaded by its full path, as the host loads a plug-in, so that the plug-in's own module path
    // does not depend on the current directory.
    std::error_code ec;
    // With a full path dlopen opens just that file; a bare file name would make it search the
    // system's library folders. If the path cannot be made absolute, the one given is used.
    const std::string fullPath = std::filesystem::absolute(path, ec).string();
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call into the plug-in;
    // RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    module_ = dlopen((ec ? path : fullPath).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module_ == nullptr) {
        const char* why = dlerror();
        error_ = why ? why : "dlopen failed";
        return;
    }
    getFunctions_ = reinterpret_cast<GetANEFunctionsProc>(dlsym(module_, "GetANEFunctions"));
#endif
    // The module stays loaded in this case, and the destructor releases it.
    if (getFunctions_ == nullptr)
        error_ = "the library has no export GetANEFunctions";
}

// Callbacks taken from the table point into the library's code, so they must not be used once this
// object is gone.
PluginLibrary::~PluginLibrary() {
    if (module_ == nullptr)
        return;
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(module_));
#else
    dlclose(module_);
#endif
}

// Without the export the result is empty and countOut is left untouched. Otherwise countOut
// receives the plug-in's own count, even when the table is null and no entry is returned. Null
// entries are kept, so that positions match the plug-in's table.
std::vector<const PIEDescriptor*> PluginLibrary::ReadTable(std::int32_t* countOut) const {
    std::vector<const PIEDescriptor*> entries;
    if (!getFunctions_)
        return entries;
    // Starts at -1, so that a plug-in that sets no count yields no entries and can be told from
    // one that reports 0.
    std::int32_t count = -1;
    PIEDescriptor** table = nullptr;
    getFunctions_(&count, &table);
    if (countOut)
        *countOut = count;
    for (std::int32_t i = 0; table && i < count; ++i)
        entries.push_back(table[i]);
    return entries;
}

// The first entry matching both wins, so one name may serve under two kinds. Entries that are null
// or have no name are passed over.
const PIEDescriptor* PluginLibrary::Entry(const std::string& name, std::int32_t kind) const {
    for (const PIEDescriptor* entry : ReadTable())
        if (entry && entry->kind == kind && entry->name && name == entry->name)
            return entry;
    return nullptr;
}

// Takes the first project entry whatever its name; null when the table has none.
const ProjectPIEDescriptor* PluginLibrary::Project() const {
    for (const PIEDescriptor* entry : ReadTable())
        if (entry && entry->kind == PIEKindProject)
            return static_cast<const ProjectPIEDescriptor*>(entry->descriptor);
    return nullptr;
}

const ExportPIEDescriptor* PluginLibrary::ExportCommand() const {
    for (const PIEDescriptor* entry : ReadTable())
        if (entry && entry->kind == PIEKindExport)
            return static_cast<const ExportPIEDescriptor*>(entry->descriptor);
    return nullptr;
}

const ImportPIEDescriptor* PluginLibrary::ImportCommand(const std::string& name) const {
    const PIEDescriptor* entry = Entry(name, PIEKindImport);
    return entry ? static_cast<const ImportPIEDescriptor*>(entry->descriptor) : nullptr;
}

const FunctionPIEDescriptor* PluginLibrary::Function(const std::string& name) const {
    const PIEDescriptor* entry = Entry(name, PIEKindFunction);
    return entry ? static_cast<const FunctionPIEDescriptor*>(entry->descriptor) : nullptr;
}

// Writes a numbered line per entry and an indented line with the details of its kind. Entries are
// dereferenced directly, so they must not be null, and for the four known kinds neither must their
// descriptors.
std::string DescribeTable(const std::vector<const PIEDescriptor*>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PIEDescriptor* e = entries[i];
        text += Number(static_cast<std::int64_t>(i)) + " " + Quoted(e->name) + " kind " + Number(e->kind) + "\n";
        switch (e->kind) {
        case PIEKindFunction: {
            auto* f = static_cast<const FunctionPIEDescriptor*>(e->descriptor);
            text += "    function " + Quoted(f->name) + " result " + Number(f->resultType) + " arguments " +
                    Number(f->argumentCount) + " (";
            // Both argument arrays must hold argumentCount items. Two arguments come out as ("x"
            // 1, "y" 1), none as ().
            for (int a = 0; a < f->argumentCount; ++a)
                text += std::string(a ? ", " : "") + Quoted(f->argumentNames[a]) + " " + Number(f->argumentTypes[a]);
            text += ") category " + Quoted(f->category) + " words " + Number(f->leadingWords[0]) + " " +
                    Number(f->leadingWords[1]) + "\n";
            break;
        }
        case PIEKindExport: {
            auto* x = static_cast<const ExportPIEDescriptor*>(e->descriptor);
            text += "    export menu " + Quoted(x->menuText) + " words " + Number(x->commandWords[0]) + " " +
                    Number(x->commandWords[1]) + " project type " + Quoted(x->projectTypeName) +
                    " callback " + Address(reinterpret_cast<const void*>(x->callback)) + "\n";
            break;
        }
        case PIEKindProject: {
            auto* p = static_cast<const ProjectPIEDescriptor*>(e->descriptor);
            text += "    project type " + Quoted(p->projectTypeName) + " words " + Number(p->leadingWord) +
                    " " + Number(p->projectTypeWord) + " callbacks new " +
                    Address(reinterpret_cast<const void*>(p->newProject)) + " edit " +
                    Address(reinterpret_cast<const void*>(p->editProject)) + " release " +
                    Address(reinterpret_cast<const void*>(p->releaseProject)) + " save " +
                    Address(reinterpret_cast<const void*>(p->saveProject)) + " load " +
                    Address(reinterpret_cast<const void*>(p->loadProject)) + "\n";
            break;
        }
        case PIEKindImport: {
            auto* m = static_cast<const ImportPIEDescriptor*>(e->descriptor);
            text += "    import menu " + Quoted(m->menuText) + " words " + Number(m->leadingWord) + " " +
                    Number(m->commandWords[0]) + " " + Number(m->commandWords[1]) + " callback " +
                    Address(reinterpret_cast<const void*>(m->callback)) + "\n";
            break;
        }
        default:
            text += "    unknown kind\n";
        }
    }
    return text;
}

// Looks for the plug-in beside the running program, then one folder up. For /opt/app/bin/host that
// means /opt/app/bin/libLUMEK.so, then /opt/app/libLUMEK.so.
std::string DefaultPluginPath() {
#if defined(_WIN32)
    char buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    const std::string self(buffer, length);
    constexpr char separators[] = "\\/", name[] = "LUMEK.DLL";
    const auto exists = [](const std::string& path) {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    };
#else
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink adds no terminating zero, so the text is cut by the returned length. When it fails,
    // the search starts from the current directory.
    const std::string self = length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string("./");
    constexpr char separators[] = "/", name[] = "libLUMEK.so";
    const auto exists = [](const std::string& path) { return access(path.c_str(), F_OK) == 0; };
#endif
    const std::string folder = self.substr(0, self.find_last_of(separators) + 1);
    const std::string beside = folder + name;
    // Starting at size - 2 steps over the folder's own trailing separator. A folder such as "/" or
    // "./" has no parent to find this way, and only the path beside the program remains.
    const std::size_t parentEnd =
        folder.size() < 2 ? std::string::npos : folder.find_last_of(separators, folder.size() - 2);
    if (exists(beside) || parentEnd == std::string::npos)
        return beside;
    const std::string above = folder.substr(0, parentEnd + 1) + name;
    // When neither file exists the path beside the program is returned all the same, so the result
    // may name nothing and loading it then reports the error.
    return exists(above) ? above : beside;
}

} // namespace standin
