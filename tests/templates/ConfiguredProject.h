// A fresh record with its six configuration choices set.
#pragma once

#include <cstdint>

#include "project/ProjectData.h"

namespace lumek::testing {

// Parameters follow the order in which the sections are joined. They share one type, so swapped
// arguments compile unnoticed. Fields not set here keep the defaults of the record.
inline CProjectData ConfiguredProject(std::int32_t projectType, std::int32_t orientation, std::int32_t flow,
                                      std::int32_t transport, std::int32_t thickness, std::int32_t mesh) {
    CProjectData project;
    project.ProjectType = projectType;
    project.Orientation = orientation;
    project.FlowConditions = flow;
    project.TransportConditions = transport;
    project.ModelThickness = thickness;
    project.MeshDesign = mesh;
    return project;
}

} // namespace lumek::testing
