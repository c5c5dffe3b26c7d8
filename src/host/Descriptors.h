// The records of the registration table that GetANEFunctions hands to the host. Their layout is
// part of the interface: on a 32-bit build every size and offset is pinned at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/HostApi.h"

// A declaration is enough, as the callbacks pass the project only by pointer.
class CProjectData;

extern "C" {

// Callback forms, as the host calls them.
typedef void(LUMEK_CALL* ExpressionFunctionCallback)(void* unused1, void* unused2, void* unused3,
                                                     const void* const* arguments, HostHandle host,
                                                     void* result);
// Both pointers are outputs. NewProjectCommand fills them only when it returns 1; with 0 they are
// left as they were.
typedef std::int32_t(LUMEK_CALL* NewProjectCallback)(HostHandle host, CProjectData** project, char** layerTemplate);
typedef std::int32_t(LUMEK_CALL* EditProjectCallback)(void* unused, CProjectData* project);
// Ends the life of the record: ReleaseProjectCommand deletes it, so the pointer must not be used
// afterwards.
typedef void(LUMEK_CALL* ReleaseProjectCallback)(void* unused, CProjectData* project);
typedef void(LUMEK_CALL* SaveProjectCallback)(void* unused, CProjectData* project, char** projectText);
// Takes the address of a pointer, unlike the save form, because loading hands a project record
// back to the host.
typedef void(LUMEK_CALL* LoadProjectCallback)(HostHandle host, CProjectData** project, const char* projectText);
typedef void(LUMEK_CALL* ExportCommandCallback)(HostHandle host, char** exportTemplate);
// There is no return value or output argument, so results and messages can reach the host only
// through operations on the handle.
typedef void(LUMEK_CALL* FishNetCommandCallback)(HostHandle host);
typedef void(LUMEK_CALL* PostProcessingCommandCallback)(HostHandle host, const char* startingFile);
// The callback field of an import descriptor holds one of the two forms above; the host calls it
// in the form its command has.
typedef void(LUMEK_CALL* ImportCommandCallback)();

// Kind codes of PIEDescriptor::kind.
enum : std::int32_t {
    // The kind tells which record PIEDescriptor::descriptor points to. That field is an untyped
    // pointer, so the compiler does not notice when the two disagree.
    PIEKindFunction = 1,
    PIEKindImport = 2,
    PIEKindExport = 8,
    PIEKindProject = 16,
};

// Result and argument type codes of expression functions.
enum : std::int32_t {
    // Used both for FunctionPIEDescriptor::resultType and for the entries of its argumentTypes.
    PIETypeInteger = 32,
    PIETypeReal = 48,
    PIETypeText = 4160,
};

// The leading words of each kind's descriptor and the words after a project type name or a menu
// text are constants of the host's interface: the plug-in stores the values its table gives and
// reads none of them back.

struct PIEDescriptor {
    std::int32_t reserved0;
    std::int32_t reserved1;
    std::int32_t reserved2;
    const char* name;
    std::int32_t kind;
    const void* descriptor;
};

struct FunctionPIEDescriptor {
    std::int32_t leadingWords[2]; // 2, 9
    const char* name;
    ExpressionFunctionCallback callback;
    std::int32_t resultType;
    // This and the next field are 16 bits wide and share the four bytes from offset 20, which puts
    // argumentNames at 24. Widening either would move everything after them.
    std::int16_t argumentCount;
    std::int16_t reserved22;
    // argumentNames and argumentTypes run in parallel: entry i of each describes argument i, and
    // argumentCount gives their length.
    const char* const* argumentNames;
    const std::int32_t* argumentTypes;
    std::int32_t reserved32;
    std::int32_t reserved36;
    const char* category;
    std::int32_t reserved44;
};

struct ProjectPIEDescriptor {
    std::int32_t leadingWord; // 3, from library load on
    const char* projectTypeName;
    std::int32_t projectTypeWord; // 15
    NewProjectCallback newProject;
    EditProjectCallback editProject;
    ReleaseProjectCallback releaseProject;
    SaveProjectCallback saveProject;
    LoadProjectCallback loadProject;
};

struct ExportPIEDescriptor {
    std::int32_t leadingWord; // 0
    const char* menuText;
    std::int32_t commandWords[2]; // 2, 33
    ExportCommandCallback callback;
    std::int32_t reserved20;
    std::int32_t reserved24;
    const char* projectTypeName;
};

struct ImportPIEDescriptor {
    std::int32_t leadingWord; // 2
    const char* menuText;
    std::int32_t commandWords[2]; // FishNet 0, 2; post-processing 8, 65535
    std::int32_t reserved16;
    // Either function has to be cast to this argument-less type to be stored. The type is only a
    // container, and a call must use the function's real form.
    ImportCommandCallback callback; // FishNetCommandCallback or PostProcessingCommandCallback
    std::int32_t reserved24;
    std::int32_t reserved28;
};

// The export: count receives the number of entries, table the address of the array of entries.
typedef void(LUMEK_CALL* GetANEFunctionsProc)(std::int32_t* count, PIEDescriptor*** table);
}

#if UINTPTR_MAX == 0xFFFFFFFFu
// Six fields of four bytes make 24. The offsets are checked too, because swapping name and kind
// would leave the size unchanged. With 64-bit pointers name would move to offset 16, hence the
// condition on the pointer width.
static_assert(sizeof(PIEDescriptor) == 24);
static_assert(offsetof(PIEDescriptor, name) == 12);
static_assert(offsetof(PIEDescriptor, kind) == 16);
static_assert(offsetof(PIEDescriptor, descriptor) == 20);

static_assert(sizeof(FunctionPIEDescriptor) == 48);
static_assert(offsetof(FunctionPIEDescriptor, leadingWords) == 0);
static_assert(sizeof(FunctionPIEDescriptor::leadingWords) == 8);
static_assert(offsetof(FunctionPIEDescriptor, name) == 8);
static_assert(offsetof(FunctionPIEDescriptor, callback) == 12);
static_assert(offsetof(FunctionPIEDescriptor, resultType) == 16);
static_assert(offsetof(FunctionPIEDescriptor, argumentCount) == 20);
static_assert(offsetof(FunctionPIEDescriptor, reserved22) == 22);
static_assert(offsetof(FunctionPIEDescriptor, argumentNames) == 24);
static_assert(offsetof(FunctionPIEDescriptor, argumentTypes) == 28);
static_assert(offsetof(FunctionPIEDescriptor, reserved32) == 32);
static_assert(offsetof(FunctionPIEDescriptor, reserved36) == 36);
static_assert(offsetof(FunctionPIEDescriptor, category) == 40);
static_assert(offsetof(FunctionPIEDescriptor, reserved44) == 44);

static_assert(sizeof(ProjectPIEDescriptor) == 32);
static_assert(offsetof(ProjectPIEDescriptor, leadingWord) == 0);
static_assert(offsetof(ProjectPIEDescriptor, projectTypeName) == 4);
static_assert(offsetof(ProjectPIEDescriptor, projectTypeWord) == 8);
static_assert(offsetof(ProjectPIEDescriptor, newProject) == 12);
static_assert(offsetof(ProjectPIEDescriptor, editProject) == 16);
static_assert(offsetof(ProjectPIEDescriptor, releaseProject) == 20);
static_assert(offsetof(ProjectPIEDescriptor, saveProject) == 24);
static_assert(offsetof(ProjectPIEDescriptor, loadProject) == 28);

static_assert(sizeof(ExportPIEDescriptor) == 32);
static_assert(offsetof(ExportPIEDescriptor, leadingWord) == 0);
static_assert(offsetof(ExportPIEDescriptor, menuText) == 4);
static_assert(offsetof(ExportPIEDescriptor, commandWords) == 8);
static_assert(sizeof(ExportPIEDescriptor::commandWords) == 8);
static_assert(offsetof(ExportPIEDescriptor, callback) == 16);
static_assert(offsetof(ExportPIEDescriptor, reserved20) == 20);
static_assert(offsetof(ExportPIEDescriptor, reserved24) == 24);
static_assert(offsetof(ExportPIEDescriptor, projectTypeName) == 28);

static_assert(sizeof(ImportPIEDescriptor) == 32);
static_assert(offsetof(ImportPIEDescriptor, leadingWord) == 0);
static_assert(offsetof(ImportPIEDescriptor, menuText) == 4);
static_assert(offsetof(ImportPIEDescriptor, commandWords) == 8);
static_assert(sizeof(ImportPIEDescriptor::commandWords) == 8);
static_assert(offsetof(ImportPIEDescriptor, reserved16) == 16);
static_assert(offsetof(ImportPIEDescriptor, callback) == 20);
static_assert(offsetof(ImportPIEDescriptor, reserved24) == 24);
static_assert(offsetof(ImportPIEDescriptor, reserved28) == 28);
#endif
