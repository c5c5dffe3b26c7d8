// lumek-host fishnet FILE [--quality]: the FishNet command on a layout read from FILE.
//
// The contour text plays the host's layer "FishNet Mesh Layout" (created when the project has no
// such layer); the command is called through the plug-in's table, and the mesh text the host
// receives is written to fishnet-mesh.txt, with a picture (fishnet-mesh.svg) of smaller meshes
// (FishnetMesh.h); --quality prints a line of the mesh's quality after it.
#include <cstdio>

#include "CommandArguments.h"
#include "FishnetMesh.h"
#include "Progress.h"
#include "Session.h"

namespace standin {
namespace {

constexpr const char* LayoutLayer = "FishNet Mesh Layout";

int FishNet(Session& session, const std::vector<std::string>& args) {
    CommandArguments arguments(args);
    const bool quality = arguments.Flag("--quality");
    std::vector<std::string> operands;
    if (!arguments.Operands(operands, 1, 1, "the layout's file"))
        return session.UsageError(arguments.Error());
    std::string contours;
    if (!Session::ReadFile(operands[0], contours)) {
        session.Report("cannot read " + operands[0]);
        return WorkFailed;
    }
    Layer* layer = session.host.FindLayerByName(LayoutLayer);
    if (layer == nullptr)
        layer = &session.host.AddLayer(LayoutLayer);
    layer->contours = contours;

    const ImportPIEDescriptor* command = session.plugin->ImportCommand("FishNet");
    if (command == nullptr || command->callback == nullptr) {
        session.Report("the plug-in has no FishNet command");
        return WorkFailed;
    }
    const std::size_t messagesBefore = session.host.messages.size();
    ReceivedMesh mesh;
    {
        Progress progress(session);
        progress.Stage("mesh");
        const MeshReceiver receiver(session, contours, quality, progress, mesh);
        reinterpret_cast<FishNetCommandCallback>(command->callback)(session.host.Handle());
        progress.End();
    }

    for (std::size_t i = messagesBefore; i < session.host.messages.size(); ++i)
        std::printf("message: %s\n", session.host.messages[i].c_str());
    if (!mesh.received) {
        session.Report("the host received no mesh");
        return WorkFailed;
    }
    if (!mesh.written)
        return WorkFailed;
    std::printf("fishnet: mesh text written to %s\n", mesh.path.c_str());
    if (quality)
        std::printf("%s\n", mesh.qualityLine.c_str());
    return 0;
}

const CommandRegistration registration("fishnet", "fishnet FILE [--quality]", "mesh the layout in FILE with the FishNet command",
                                       "  FILE       the contours of the layer \"FishNet Mesh Layout\", as the host hands them over\n"
                                       "  --quality  after the mesh, print a line of its quality: elements, elements not convex,\n"
                                       "             the smallest and largest corner angle, the largest aspect, the smallest\n"
                                       "             scaled Jacobian\n"
                                       "fishnet-mesh.txt is written, and fishnet-mesh.svg for meshes of at most 20,000 nodes.\n",
                                       FishNet);

} // namespace
} // namespace standin
