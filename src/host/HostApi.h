// The boundary between the plug-in and Argus ONE: the calling convention, the host handle,
// and the fourteen operations of the host's callback library (ANECB.dll, imported by ordinal).
//
// Ownership: what the plug-in passes to an operation belongs to the plug-in and is released
// after the call, so the host copies what it keeps; what an operation hands back through an
// output argument (the contour text, the project data) belongs to the host.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define LUMEK_CALL __cdecl
#else
#define LUMEK_CALL
#endif

#if defined(_WIN32)
#if defined(ANECB_BUILDING)
#define ANECB_API __declspec(dllexport)
#else
#define ANECB_API __declspec(dllimport)
#endif
#else
#define ANECB_API __attribute__((visibility("default")))
#endif

// The opaque value Argus ONE passes with every callback; every host operation takes it first.
typedef void* HostHandle;
// A host layer; 0 (null) means "no such layer".
typedef void* HostLayer;

// The four-character file type of HostChooseFile: the letters "TEXT", "T" in the most significant byte.
inline constexpr std::uint32_t HostFileTypeText = 0x54455854u;

extern "C" {
// 2: stores the project's plug-in data (the CProjectData handed over at creation or load).
ANECB_API void LUMEK_CALL HostGetProjectData(HostHandle host, void** projectData);
// 3: lets the host process its pending events.
ANECB_API void LUMEK_CALL HostYield(HostHandle host);
// 5: gives the host a mesh text; the host takes what it needs during the call.
ANECB_API void LUMEK_CALL HostSetMesh(HostHandle host, const char* meshText);
// 6: stores the layer's contours as a host-owned text.
ANECB_API void LUMEK_CALL HostGetContours(HostHandle host, HostLayer layer, char** contourText);
// 7: host-owned memory of the given size (used for text results of expression functions).
ANECB_API void* LUMEK_CALL HostAllocate(HostHandle host, std::int32_t size);
// 31: file choice; non-zero with the full path in buffer, 0 when cancelled.
ANECB_API std::int32_t LUMEK_CALL HostChooseFile(HostHandle host, const char* prompt, std::int32_t zero1,
                                                 const char* startText, std::int32_t zero2, char* buffer,
                                                 std::int32_t bufferSize, const char* filterPattern,
                                                 const char* filterDescription, std::uint32_t fileType);
// 40: the layer of that name, 0 when there is none.
ANECB_API HostLayer LUMEK_CALL HostFindLayer(HostHandle host, const char* layerName);
// 41: creates a layer from its description text; 0 on failure.
ANECB_API HostLayer LUMEK_CALL HostCreateLayer(HostHandle host, const char* description, std::int32_t zero);
// 42: empties the layer.
ANECB_API void LUMEK_CALL HostClearLayer(HostHandle host, HostLayer layer, std::int32_t zero);
// 43: adds the charts that the chart text describes to a maps layer.
ANECB_API void LUMEK_CALL HostAddMapObjects(HostHandle host, HostLayer mapsLayer, const char* chartText);
// 53: named data sets on a triangle mesh (corner indices 0-based).
ANECB_API void LUMEK_CALL HostImportMeshValues(HostHandle host, HostLayer layer, std::int32_t nodeCount,
                                               const double* x, const double* y, std::int32_t triangleCount,
                                               const std::int32_t* corner0, const std::int32_t* corner1,
                                               const std::int32_t* corner2, std::int32_t dataSetCount,
                                               const double* const* values, const char* const* names);
// 54: named data sets at points.
ANECB_API void LUMEK_CALL HostImportPointValues(HostHandle host, HostLayer layer, std::int32_t pointCount,
                                                const double* x, const double* y, std::int32_t dataSetCount,
                                                const double* const* values, const char* const* names);
// 60: shows a message and returns when it is acknowledged.
ANECB_API void LUMEK_CALL HostShowMessage(HostHandle host, const char* message);
// 61: non-zero for OK, 0 for Cancel.
ANECB_API std::int32_t LUMEK_CALL HostAskOkCancel(HostHandle host, const char* question);
}
