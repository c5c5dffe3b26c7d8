// lumek-host fishnet: the FishNet command on a layout read from a file.
//
// The contour text plays the host's layer "FishNet Mesh Layout" (created when the project has no
// such layer); the command is called through the plug-in's table, and the mesh text the host
// received is written to fishnet-mesh.txt, with a picture (fishnet-mesh.svg) of smaller meshes.
#include <cstdio>

#include "CommandArguments.h"
#include "Progress.h"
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
    CommandArguments arguments(args);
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
    const std::size_t meshesBefore = session.host.meshes.size();
    const std::size_t messagesBefore = session.host.messages.size();
    Progress progress(session);
    progress.Stage("mesh");
    reinterpret_cast<FishNetCommandCallback>(command->callback)(session.host.Handle());
    progress.End();

    for (std::size_t i = messagesBefore; i < session.host.messages.size(); ++i)
        std::printf("message: %s\n", session.host.messages[i].c_str());
    if (session.host.meshes.size() == meshesBefore) {
        session.Report("the host received no mesh");
        return WorkFailed;
    }
    const std::string& mesh = session.host.meshes.back();
    std::string path;
    if (!session.WriteFile("fishnet-mesh.txt", mesh, &path))
        return WorkFailed;
    std::printf("fishnet: mesh text written to %s\n", path.c_str());
    if (NodeCountOf(mesh) <= LargestPictured) {
        progress.Stage("picture");
        const MeshText parsed = ParseMeshText(mesh);
        if (parsed.ok && !session.WriteFile("fishnet-mesh.svg", MeshSvg(parsed, ParseLayoutOutlines(contours))))
            return WorkFailed;
        progress.End();
    }
    return 0;
}

const CommandRegistration registration("fishnet", "fishnet FILE", "mesh the layout in FILE with the FishNet command",
                                       "  FILE   the contours of the layer \"FishNet Mesh Layout\", as the host hands them over\n"
                                       "fishnet-mesh.txt is written, and fishnet-mesh.svg for meshes of at most 20,000 nodes.\n",
                                       FishNet);

} // namespace
} // namespace standin
