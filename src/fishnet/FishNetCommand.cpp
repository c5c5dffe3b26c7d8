/*
 * Runs the mesh import: it finds the layout layer, passes that layer's contour text to the
 * generator and gives the finished mesh text to the host, while a missing layer or a refused
 * layout ends the command with a message before any mesh is set.
 */
#include "fishnet/FishNetCommand.h"

#include <cstring>
#include <string>
#include <exception>

#include "fishnet/FishNet.h"
#include "host/HostApi.h"

namespace lumek {

void LUMEK_CALL FishNetCommand(HostHandle host) {
    try {
        HostLayer layer = HostFindLayer(host, "FishNet Mesh Layout");
        if (layer == nullptr) {
            HostShowMessage(host, "Layer: 'FishNet Mesh Layout' not found!");
            return;
        }
        char* contours = nullptr;
        HostGetContours(host, layer, &contours);
        // strlen must not be given null, so a null pointer goes in with length 0.
        fishnet::FishNetResult result =
            fishnet::GenerateFishNet(contours, contours ? std::strlen(contours) : 0);
        if (!result.ok) {
            HostShowMessage(host, result.message.c_str());
            return;
        }
        HostSetMesh(host, result.text.c_str());
        std::string().swap(result.text); // the host has taken what it needs
        if (!result.warning.empty())
            HostShowMessage(host, result.warning.c_str());
    } catch (const std::exception&) {
        HostShowMessage(host, fishnet::OutOfMemoryMessage);
    } catch (...) {
    }
}

} // namespace lumek
