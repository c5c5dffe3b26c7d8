// What lumek-host's fishnet command does with the mesh text while the host has it: it keeps no
// copy, but writes fishnet-mesh.txt, a picture (fishnet-mesh.svg) of a smaller mesh with the
// layout's outlines, and, when asked, measures the mesh's quality.
#pragma once

#include <string>

#include "Progress.h"
#include "Session.h"

namespace standin {

struct ReceivedMesh {
    bool received = false;
    bool written = false;    // every file written whole (a failure is reported)
    std::string path;        // of fishnet-mesh.txt
    std::string qualityLine; // when measured: MeshQuality::Line
};

// While it lives, every HostSetMesh of the session's host goes to received; the picture is a
// stage of progress of its own.
class MeshReceiver {
public:
    MeshReceiver(Session& session, const std::string& contours, bool measure, Progress& progress, ReceivedMesh& received);
    ~MeshReceiver();
    MeshReceiver(const MeshReceiver&) = delete;
    MeshReceiver& operator=(const MeshReceiver&) = delete;

private:
    Session& session_;
};

} // namespace standin
