// Stand-in for Argus ONE's callback library: ANECB forwards every host operation to the backend
// that the host program installs (a SimulatedHost in lumek-host and in the tests).
#pragma once

#include <cstdint>

#include "dialog/driver/DriverInstall.h" // the driver's entries, which this library provides
#include "host/HostApi.h"

namespace standin {

class HostBackend {
public:
    virtual ~HostBackend() = default;
    virtual void GetProjectData(HostHandle host, void** projectData) = 0;
    virtual void Yield(HostHandle host) = 0;
    virtual void SetMesh(HostHandle host, const char* meshText) = 0;
    virtual void GetContours(HostHandle host, HostLayer layer, char** contourText) = 0;
    virtual void* Allocate(HostHandle host, std::int32_t size) = 0;
    virtual std::int32_t ChooseFile(HostHandle host, const char* prompt, std::int32_t zero1, const char* startText,
                                    std::int32_t zero2, char* buffer, std::int32_t bufferSize,
                                    const char* filterPattern, const char* filterDescription,
                                    std::uint32_t fileType) = 0;
    virtual HostLayer FindLayer(HostHandle host, const char* layerName) = 0;
    virtual HostLayer CreateLayer(HostHandle host, const char* description, std::int32_t zero) = 0;
    virtual void ClearLayer(HostHandle host, HostLayer layer, std::int32_t zero) = 0;
    virtual void AddMapObjects(HostHandle host, HostLayer mapsLayer, const char* chartText) = 0;
    virtual void ImportMeshValues(HostHandle host, HostLayer layer, std::int32_t nodeCount, const double* x,
                                  const double* y, std::int32_t triangleCount, const std::int32_t* corner0,
                                  const std::int32_t* corner1, const std::int32_t* corner2,
                                  std::int32_t dataSetCount, const double* const* values,
                                  const char* const* names) = 0;
    virtual void ImportPointValues(HostHandle host, HostLayer layer, std::int32_t pointCount, const double* x,
                                   const double* y, std::int32_t dataSetCount, const double* const* values,
                                   const char* const* names) = 0;
    virtual void ShowMessage(HostHandle host, const char* message) = 0;
    virtual std::int32_t AskOkCancel(HostHandle host, const char* question) = 0;
};

} // namespace standin

extern "C" {
// Installs the backend that receives every host operation; null removes it (operations then
// do nothing and return 0).
ANECB_API void LUMEK_CALL AnecbInstallBackend(standin::HostBackend* backend);
ANECB_API standin::HostBackend* LUMEK_CALL AnecbBackend();
}
