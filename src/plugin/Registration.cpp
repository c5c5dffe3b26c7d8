/*
 * Builds the table through which the host learns of the plug-in's functions, commands and project
 * type. FillRegistrationTable first fills the typed descriptors, then AddEntry wraps each one in a
 * generic entry of name, kind and untyped pointer, and the caller receives the address of an array
 * of pointers to those entries. Descriptors, entries and argument lists are objects of namespace
 * scope, so the pointers stay valid after the call returns. A second call rewrites the same
 * objects and gives the same table address.
 */
#include "plugin/Registration.h"

#include "fishnet/FishNetCommand.h"
#include "plugin/ExpressionFunctions.h"
#include "project/ProjectText.h"
#include "results/PostProcessingCommand.h"
#include "run/RunCommand.h"
#include "newproject/ProjectCommands.h"

namespace lumek {
namespace {

// One text for the category, the project type name and the export command's project type.
const char LumekName[] = "LUMEK";

// Each function without arguments has two lists of its own that hold only the terminator.
const char* const RunArgumentNames[] = {nullptr};
const std::int32_t RunArgumentTypes[] = {0};
const char* const GetTempArgumentNames[] = {nullptr};
const std::int32_t GetTempArgumentTypes[] = {0};
const char* const GetDirectoryArgumentNames[] = {nullptr};
const std::int32_t GetDirectoryArgumentTypes[] = {0};

const char* const SetTempArgumentNames[] = {"Value", nullptr};
const std::int32_t SetTempArgumentTypes[] = {PIETypeReal, 0};
const char* const InitArrayArgumentNames[] = {"Length", nullptr};
const char* const ArrayGetArgumentNames[] = {"Index", nullptr};
// LUMEK_InitArray and LUMEK_ArrayGet share this list.
const std::int32_t SingleIntegerArgumentTypes[] = {PIETypeInteger, 0};
// Names and types run in parallel, each list closed by its own terminator, null here and 0 below.
// The argument count leaves the terminator out: LUMEK_ArraySet states 2 although both lists hold
// three elements.
const char* const ArraySetArgumentNames[] = {"Index", "Value", nullptr};
const std::int32_t ArraySetArgumentTypes[] = {PIETypeInteger, PIETypeReal, 0};

// The part of a function's descriptor that differs from function to function; FillFunction adds
// the rest. Only pointers are copied from it, so the lists it names must outlive the table.
struct FunctionEntry {
    const char* name;
    ExpressionFunctionCallback callback;
    std::int32_t resultType;
    std::int16_t argumentCount;
    const char* const* argumentNames;
    const std::int32_t* argumentTypes;
};

// AddEntry does not check the bounds of these two arrays, so a further entry needs a larger
// RegistrationEntryCount first.
PIEDescriptor Entries[RegistrationEntryCount];
PIEDescriptor* EntryTable[RegistrationEntryCount];
FunctionPIEDescriptor Functions[7];
ProjectPIEDescriptor Project = {3, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
ExportPIEDescriptor Export;
ImportPIEDescriptor FishNetImport;
ImportPIEDescriptor PostProcessingImport;

void FillFunction(FunctionPIEDescriptor& d, const FunctionEntry& f) {
    // Clearing first keeps values of an earlier fill out of the fields not assigned below.
    d = FunctionPIEDescriptor{};
    d.leadingWords[0] = 2;
    d.leadingWords[1] = 9;
    d.name = f.name;
    d.callback = f.callback;
    d.resultType = f.resultType;
    d.argumentCount = f.argumentCount;
    d.argumentNames = f.argumentNames;
    d.argumentTypes = f.argumentTypes;
    d.category = LumekName;
}

// *count is both the next free index and the running total, so it must be 0 before the first call.
// The descriptor loses its type here: kind has to match it, and the compiler cannot check that.
void AddEntry(std::int32_t* count, const char* name, std::int32_t kind, const void* descriptor) {
    PIEDescriptor& entry = Entries[*count];
    entry = PIEDescriptor{};
    entry.name = name;
    entry.kind = kind;
    entry.descriptor = descriptor;
    EntryTable[*count] = &entry;
    ++*count;
}

} // namespace

void FillRegistrationTable(std::int32_t* count, PIEDescriptor*** table) {
    // This array ends with the call; what the descriptors keep from it are addresses of string
    // literals, callbacks and the lists above.
    const FunctionEntry functions[7] = {
        {"LUMEK_Run", &LUMEK_Run, PIETypeReal, 0, RunArgumentNames, RunArgumentTypes},
        {"LUMEK_SetTemp", &LUMEK_SetTemp, PIETypeReal, 1, SetTempArgumentNames, SetTempArgumentTypes},
        {"LUMEK_GetTemp", &LUMEK_GetTemp, PIETypeReal, 0, GetTempArgumentNames, GetTempArgumentTypes},
        {"LUMEK_InitArray", &LUMEK_InitArray, PIETypeReal, 1, InitArrayArgumentNames, SingleIntegerArgumentTypes},
        {"LUMEK_ArrayGet", &LUMEK_ArrayGet, PIETypeReal, 1, ArrayGetArgumentNames, SingleIntegerArgumentTypes},
        {"LUMEK_ArraySet", &LUMEK_ArraySet, PIETypeReal, 2, ArraySetArgumentNames, ArraySetArgumentTypes},
        {"LUMEK_GetDirectory", &LUMEK_GetDirectory, PIETypeText, 0, GetDirectoryArgumentNames,
         GetDirectoryArgumentTypes},
    };
    for (int i = 0; i < 7; ++i)
        FillFunction(Functions[i], functions[i]);

    Project = ProjectPIEDescriptor{};
    Project.leadingWord = 3;
    Project.projectTypeName = LumekName;
    Project.projectTypeWord = 15;
    Project.newProject = &NewProjectCommand;
    Project.editProject = &EditProjectCommand;
    Project.releaseProject = &ReleaseProjectCommand;
    Project.saveProject = &SaveProjectCommand;
    Project.loadProject = &LoadProjectCommand;

    Export = ExportPIEDescriptor{};
    Export.menuText = "Run &LUMEK";
    Export.commandWords[0] = 2;
    Export.commandWords[1] = 33;
    Export.callback = &RunCommand;
    Export.projectTypeName = LumekName;

    FishNetImport = ImportPIEDescriptor{};
    FishNetImport.leadingWord = 2;
    FishNetImport.menuText = "FishNet Mesh...";
    FishNetImport.commandWords[0] = 0;
    FishNetImport.commandWords[1] = 2;
    // The cast switches off the compiler's signature check: a change to FishNetCommand's
    // parameters would still compile here.
    FishNetImport.callback = reinterpret_cast<ImportCommandCallback>(&FishNetCommand);

    PostProcessingImport = ImportPIEDescriptor{};
    PostProcessingImport.leadingWord = 2;
    PostProcessingImport.menuText = "Lumek Post Proc...";
    PostProcessingImport.commandWords[0] = 8;
    PostProcessingImport.commandWords[1] = 65535;
    PostProcessingImport.callback = reinterpret_cast<ImportCommandCallback>(&PostProcessingCommand);

    *count = 0;
    AddEntry(count, functions[0].name, PIEKindFunction, &Functions[0]);
    AddEntry(count, Export.menuText, PIEKindExport, &Export);
    AddEntry(count, "New LUMEK Project...", PIEKindProject, &Project);
    // Starts at 1 because LUMEK_Run already took index 0. With the export command at 1 and the
    // project type at 2, these six fill 3 to 8, and the two imports end the table at 9 and 10,
    // giving a count of 11.
    for (int i = 1; i < 7; ++i)
        AddEntry(count, functions[i].name, PIEKindFunction, &Functions[i]);
    AddEntry(count, "FishNet", PIEKindImport, &FishNetImport);
    AddEntry(count, PostProcessingImport.menuText, PIEKindImport, &PostProcessingImport);
    *table = EntryTable;
}

} // namespace lumek
