/*
 * Puts a host in front of the plug-in that hands each call on to a simulated host while holding a
 * Pause. The Pause covers the whole forwarded call and ends on return, so the plug-in's own
 * allocations before and after it still count. Pauses are shared by all threads, so allocations
 * another thread makes during a host call are not counted either.
 */
#pragma once

#include "simhost/SimulatedHost.h"
#include "support/AllocationFailure.h"

namespace lumek::testing {

// The host as the plug-in meets it while an AllocationFailure is armed: the simulated host, whose
// own allocations never fail, since a host does not throw into the plug-in (nor could an
// exception pass the callback library's frames on Windows). Installed for the object's life.
class HostWithoutFailures final : public standin::HostBackend {
public:
    using Pause = AllocationFailure::Pause;

    // The member simulated is complete before this body runs and is destroyed after the
    // destructor's, so the installed backend can use it throughout. No Pause covers its
    // construction: an allocation made there counts if a failure is already armed.
    HostWithoutFailures() { AnecbInstallBackend(this); }
    // Installs no backend at all rather than the one before, so two of these must not overlap.
    ~HostWithoutFailures() override { AnecbInstallBackend(nullptr); }
    HostWithoutFailures(const HostWithoutFailures&) = delete;
    HostWithoutFailures& operator=(const HostWithoutFailures&) = delete;

    // Needs no Pause, as it only hands out the simulated host's handle for tests to pass on.
    HostHandle Handle() const { return simulated.Handle(); }

    void GetProjectData(HostHandle h, void** data) override {
        Pause pause;
        simulated.GetProjectData(h, data);
    }
    void Yield(HostHandle h) override {
        Pause pause;
        simulated.Yield(h);
    }
    void SetMesh(HostHandle h, const char* mesh) override {
        Pause pause;
        simulated.SetMesh(h, mesh);
    }
    void GetContours(HostHandle h, HostLayer layer, char** contours) override {
        Pause pause;
        simulated.GetContours(h, layer, contours);
    }
    void* Allocate(HostHandle h, std::int32_t size) override {
        Pause pause;
        // The result is made before pause is destroyed, so the forwarded call lies wholly within
        // it. A new override needs its Pause as the first line, or the host's allocations would
        // shift which one fails.
        return simulated.Allocate(h, size);
    }
    std::int32_t ChooseFile(HostHandle h, const char* prompt, std::int32_t zero1, const char* start, std::int32_t zero2,
                            char* buffer, std::int32_t size, const char* pattern, const char* description,
                            std::uint32_t type) override {
        Pause pause;
        return simulated.ChooseFile(h, prompt, zero1, start, zero2, buffer, size, pattern, description, type);
    }
    HostLayer FindLayer(HostHandle h, const char* name) override {
        Pause pause;
        return simulated.FindLayer(h, name);
    }
    HostLayer CreateLayer(HostHandle h, const char* description, std::int32_t zero) override {
        Pause pause;
        return simulated.CreateLayer(h, description, zero);
    }
    void ClearLayer(HostHandle h, HostLayer layer, std::int32_t zero) override {
        Pause pause;
        simulated.ClearLayer(h, layer, zero);
    }
    void AddMapObjects(HostHandle h, HostLayer layer, const char* charts) override {
        Pause pause;
        simulated.AddMapObjects(h, layer, charts);
    }
    void ImportMeshValues(HostHandle h, HostLayer layer, std::int32_t nodes, const double* x, const double* y,
                          std::int32_t triangles, const std::int32_t* c0, const std::int32_t* c1,
                          const std::int32_t* c2, std::int32_t sets, const double* const* values,
                          const char* const* names) override {
        Pause pause;
        simulated.ImportMeshValues(h, layer, nodes, x, y, triangles, c0, c1, c2, sets, values, names);
    }
    void ImportPointValues(HostHandle h, HostLayer layer, std::int32_t points, const double* x, const double* y,
                           std::int32_t sets, const double* const* values, const char* const* names) override {
        Pause pause;
        simulated.ImportPointValues(h, layer, points, x, y, sets, values, names);
    }
    void ShowMessage(HostHandle h, const char* message) override {
        Pause pause;
        simulated.ShowMessage(h, message);
    }
    std::int32_t AskOkCancel(HostHandle h, const char* question) override {
        Pause pause;
        return simulated.AskOkCancel(h, question);
    }

    standin::SimulatedHost simulated;
};

} // namespace lumek::testing
