// What lumek-host's fishnet command does with the mesh text while the host has it: it keeps no
// copy, but writes fishnet-mesh.txt, a picture (fishnet-mesh.svg) of a smaller mesh with the
// layout's outlines, and, when asked, measures the mesh's quality.
#pragma once

#include <string>

#include "Session.h"

namespace standin {

struct ReceivedMesh {
    bool received = false;
    std::string path;        // of fishnet-mesh.txt
    std::string qualityLine; // when measured: MeshQuality::Line
};

// While it lives, every HostSetMesh of the session's host goes to received.
class MeshReceiver {
public:
    MeshReceiver(Session& session, const std::string& contours, bool measure, ReceivedMesh& received);
    ~MeshReceiver();
    MeshReceiver(const MeshReceiver&) = delete;
    MeshReceiver& operator=(const MeshReceiver&) = delete;

private:
    Session& session_;
};

} // namespace standin
