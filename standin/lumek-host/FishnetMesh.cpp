/*
 * Installs a mesh callback in the session's host and removes it when the MeshReceiver is
 * destroyed. The callback works on a view of the host's text: it writes the file, draws a picture
 * if that succeeded and the mesh is small enough, and measures the quality if asked. Outcomes go
 * to the caller's ReceivedMesh.
 */
#include "FishnetMesh.h"

#include "pictures/MeshQuality.h"
#include "pictures/Pictures.h"

namespace standin {
namespace {

constexpr std::size_t LargestPictured = 20000; // nodes

// The header's second number.
std::size_t NodeCountOf(std::string_view mesh) {
    // Without a blank the result is 0: blank + 1 would wrap to index 0, hence the test in the
    // loop. A header "30 45" gives 45.
    const std::size_t blank = mesh.find(' ');
    std::size_t count = 0;
    for (std::size_t i = blank + 1; blank != std::string::npos && i < mesh.size() && mesh[i] >= '0' && mesh[i] <= '9'; ++i)
        count = count * 10 + static_cast<std::size_t>(mesh[i] - '0');
    return count;
}

} // namespace

MeshReceiver::MeshReceiver(Session& session, const std::string& contours, bool measure, Progress& progress,
                           ReceivedMesh& received)
    : session_(session) {
    // Only contours and measure are copied; session, progress and received are held by reference
    // and must outlive the receiver.
    session.host.onMesh = [&session, contours, measure, &progress, &received](const char* text, std::size_t length) {
        const std::string_view mesh(text, length);
        received.received = true;
        received.written = session.WriteFile("fishnet-mesh.txt", mesh, &received.path);
        if (received.written && NodeCountOf(mesh) <= LargestPictured) {
            progress.Stage("picture");
            const MeshText parsed = ParseMeshText(mesh);
            if (parsed.ok)
                received.written = session.WriteFile("fishnet-mesh.svg", MeshSvg(parsed, ParseLayoutOutlines(contours)));
        }
        if (measure) {
            MeshQuality quality;
            received.qualityLine = MeasureMeshText(mesh, quality) ? quality.Line() : "quality: not a mesh text";
        }
    };
}

MeshReceiver::~MeshReceiver() { session_.host.onMesh = nullptr; }

} // namespace standin
