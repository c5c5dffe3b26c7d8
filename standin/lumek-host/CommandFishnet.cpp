// lumek-host fishnet FILE [--quality]: the FishNet command on a layout read from FILE.
//
// The contour text plays the host's layer "FishNet Mesh Layout" (created when the project has no
// such layer); the command is called through the plug-in's table, and the mesh text the host
// receives is written to fishnet-mesh.txt, with a picture (fishnet-mesh.svg) of smaller meshes
// (FishnetMesh.h); --quality prints a line of the mesh's quality after it.
#include <cstdio>

#include "FishnetMesh.h"
#include "Session.h"

namespace standin {
namespace {

constexpr const char* LayoutLayer = "FishNet Mesh Layout";

int FishNet(Session& session, const std::vector<std::string>& givenArgs) {
    std::vector<std::string> args = givenArgs;
    const bool quality = args.size() == 2 && args[1] == "--quality";
    if (quality)
        args.pop_back();
    if (args.size() != 1) {
        std::fputs("usage: lumek-host fishnet FILE [--quality]\n", stderr);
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
    const std::size_t messagesBefore = session.host.messages.size();
    ReceivedMesh mesh;
    {
        const MeshReceiver receiver(session, contours, quality, mesh);
        reinterpret_cast<FishNetCommandCallback>(command->callback)(session.host.Handle());
    }

    for (std::size_t i = messagesBefore; i < session.host.messages.size(); ++i)
        std::printf("message: %s\n", session.host.messages[i].c_str());
    if (!mesh.received) {
        std::puts("fishnet: the host received no mesh");
        return 1;
    }
    std::printf("fishnet: mesh text written to %s\n", mesh.path.c_str());
    if (quality)
        std::printf("%s\n", mesh.qualityLine.c_str());
    return 0;
}

const CommandRegistration registration("fishnet",
                                       "fishnet FILE [--quality]  mesh the layout in FILE with the FishNet command;\n"
                                       "                       --quality: print the mesh's quality",
                                       FishNet);

} // namespace
} // namespace standin
