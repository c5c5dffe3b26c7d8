// lumek-host fishnet FILE: the FishNet command on a layout read from FILE.
//
// The contour text plays the host's layer "FishNet Mesh Layout" (created when the project has no
// such layer); the command is called through the plug-in's table, and the mesh text the host
// received is written to fishnet-mesh.txt, with a picture (fishnet-mesh.svg) of smaller meshes.
#include <cstdio>

#include "Session.h"
#include "pictures/Pictures.h"

namespace standin {
namespace {

constexpr const char* LayoutLayer = "FishNet Mesh Layout";
constexpr std::size_t LargestPictured = 20000; // nodes

// The header's second number.
std::size_t NodeCountOf(const std::string& mesh) {
    const std::size_t blank = mesh.find(' ');
    std::size_t count = 0;
    for (std::size_t i = blank + 1; blank != std::string::npos && i < mesh.size() && mesh[i] >= '0' && mesh[i] <= '9'; ++i)
        count = count * 10 + static_cast<std::size_t>(mesh[i] - '0');
    return count;
}

int FishNet(Session& session, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fputs("usage: lumek-host fishnet FILE\n", stderr);
        return 2;
    }
    std::string contours;
    if (!Session::ReadFile(args[0], contours)) {
        std::fprintf(stderr, "lumek-host fishnet: cannot read %s\n", args[0].c_str());
        return 1;
    }
    Layer* layer = session.host.FindLayerByName(LayoutLayer);
    if (layer == nullptr)
        layer = &session.host.AddLayer(LayoutLayer);
    layer->contours = contours;

    const ImportPIEDescriptor* command = session.plugin->ImportCommand("FishNet");
    if (command == nullptr || command->callback == nullptr) {
        std::fputs("lumek-host fishnet: the plug-in has no FishNet command\n", stderr);
        return 1;
    }
    const std::size_t meshesBefore = session.host.meshes.size();
    const std::size_t messagesBefore = session.host.messages.size();
    reinterpret_cast<FishNetCommandCallback>(command->callback)(session.host.Handle());

    for (std::size_t i = messagesBefore; i < session.host.messages.size(); ++i)
        std::printf("message: %s\n", session.host.messages[i].c_str());
    if (session.host.meshes.size() == meshesBefore) {
        std::puts("fishnet: the host received no mesh");
        return 1;
    }
    const std::string& mesh = session.host.meshes.back();
    const std::string path = session.WriteFile("fishnet-mesh.txt", mesh);
    std::printf("fishnet: mesh text written to %s\n", path.c_str());
    if (NodeCountOf(mesh) <= LargestPictured) {
        const MeshText parsed = ParseMeshText(mesh);
        if (parsed.ok)
            session.WriteFile("fishnet-mesh.svg", MeshSvg(parsed, ParseLayoutOutlines(contours)));
    }
    return 0;
}

const CommandRegistration registration("fishnet", "fishnet FILE         mesh the layout in FILE with the FishNet command",
                                       FishNet);

} // namespace
} // namespace standin
