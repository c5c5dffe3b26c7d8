/*
 * Passes the plug-in's host calls on to one installed backend object and keeps the dialog driver
 * for whoever asks for it. The host program installs the backend before the plug-in makes calls
 * that need an answer. Without a backend, calls with a result return 0 or null, and the others
 * return without touching their output arguments.
 */
#include "anecb/HostBackend.h"

namespace {
// Shared by the exported functions below and not owned here: nothing in this library deletes it.
// Whoever installs a backend keeps it alive until it is replaced or removed with null.
standin::HostBackend* Backend = nullptr;
// Held as an untyped pointer, so the installer and the reader must agree on the exact type behind
// it; ScriptDriver converts itself to DialogDriver* before it passes the address.
void* DialogDriver = nullptr;
}

extern "C" {

ANECB_API void LUMEK_CALL AnecbInstallBackend(standin::HostBackend* backend) { Backend = backend; }
ANECB_API standin::HostBackend* LUMEK_CALL AnecbBackend() { return Backend; }
ANECB_API void LUMEK_CALL AnecbInstallDialogDriver(void* driver) { DialogDriver = driver; }
ANECB_API void* LUMEK_CALL AnecbDialogDriver() { return DialogDriver; }

// With no backend *projectData keeps the value the caller gave it, so a caller that tests it sets
// it to null first.
ANECB_API void LUMEK_CALL HostGetProjectData(HostHandle host, void** projectData) {
    if (Backend)
        Backend->GetProjectData(host, projectData);
}
ANECB_API void LUMEK_CALL HostYield(HostHandle host) {
    if (Backend)
        Backend->Yield(host);
}
ANECB_API void LUMEK_CALL HostSetMesh(HostHandle host, const char* meshText) {
    if (Backend)
        Backend->SetMesh(host, meshText);
}
// As with the project data, *contourText is written by the backend alone and stays as it was
// without one.
ANECB_API void LUMEK_CALL HostGetContours(HostHandle host, HostLayer layer, char** contourText) {
    if (Backend)
        Backend->GetContours(host, layer, contourText);
}
ANECB_API void* LUMEK_CALL HostAllocate(HostHandle host, std::int32_t size) {
    return Backend ? Backend->Allocate(host, size) : nullptr;
}
ANECB_API std::int32_t LUMEK_CALL HostChooseFile(HostHandle host, const char* prompt, std::int32_t zero1,
                                                 const char* startText, std::int32_t zero2, char* buffer,
                                                 std::int32_t bufferSize, const char* filterPattern,
                                                 const char* filterDescription, std::uint32_t fileType) {
    // A result of 0 without a backend comes with an untouched buffer, so the buffer is no sign of
    // a chosen file.
    return Backend ? Backend->ChooseFile(host, prompt, zero1, startText, zero2, buffer, bufferSize, filterPattern,
                                         filterDescription, fileType)
                   : 0;
}
ANECB_API HostLayer LUMEK_CALL HostFindLayer(HostHandle host, const char* layerName) {
    return Backend ? Backend->FindLayer(host, layerName) : nullptr;
}
ANECB_API HostLayer LUMEK_CALL HostCreateLayer(HostHandle host, const char* description, std::int32_t zero) {
    return Backend ? Backend->CreateLayer(host, description, zero) : nullptr;
}
ANECB_API void LUMEK_CALL HostClearLayer(HostHandle host, HostLayer layer, std::int32_t zero) {
    if (Backend)
        Backend->ClearLayer(host, layer, zero);
}
ANECB_API void LUMEK_CALL HostAddMapObjects(HostHandle host, HostLayer mapsLayer, const char* chartText) {
    if (Backend)
        Backend->AddMapObjects(host, mapsLayer, chartText);
}
ANECB_API void LUMEK_CALL HostImportMeshValues(HostHandle host, HostLayer layer, std::int32_t nodeCount,
                                               const double* x, const double* y, std::int32_t triangleCount,
                                               const std::int32_t* corner0, const std::int32_t* corner1,
                                               const std::int32_t* corner2, std::int32_t dataSetCount,
                                               const double* const* values, const char* const* names) {
    if (Backend)
        Backend->ImportMeshValues(host, layer, nodeCount, x, y, triangleCount, corner0, corner1, corner2,
                                  dataSetCount, values, names);
}
ANECB_API void LUMEK_CALL HostImportPointValues(HostHandle host, HostLayer layer, std::int32_t pointCount,
                                                const double* x, const double* y, std::int32_t dataSetCount,
                                                const double* const* values, const char* const* names) {
    if (Backend)
        Backend->ImportPointValues(host, layer, pointCount, x, y, dataSetCount, values, names);
}
ANECB_API void LUMEK_CALL HostShowMessage(HostHandle host, const char* message) {
    if (Backend)
        Backend->ShowMessage(host, message);
}
// Without a backend the answer is 0, the number a scripted "question cancel" also gives.
ANECB_API std::int32_t LUMEK_CALL HostAskOkCancel(HostHandle host, const char* question) {
    return Backend ? Backend->AskOkCancel(host, question) : 0;
}
}
