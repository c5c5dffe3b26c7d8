// A run's results as a time series for VTK readers: a collection file (.pvd) with one
// unstructured grid file (.vtu) per period, built from what the results import handed to the
// host: the nodes and triangles of the D3 layer with its "Period <step> <variable>" data sets,
// and the velocities of the D4 layer, one point per element. The numbers are written as they
// were received, in binary (base64 inside the data array elements, which readers of every VTK
// version take, while some fail on a binary appended section), optionally compressed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "simhost/SimulatedHost.h"

namespace standin {

struct SeriesPeriod {
    std::int64_t timeStep = 0;
    int repeat = 0; // 0 for the first period with this time step number, 1 for a second one, ...
    // Nodal variables by name ("Pressure", "Saturation", ...), values as the host received them.
    std::vector<std::pair<std::string, const std::vector<double>*>> nodal;
    // The velocity components at the elements; both or neither.
    const std::vector<double>* velocityX = nullptr;
    const std::vector<double>* velocityY = nullptr;
};

// Refers to the host's arrays, which must outlive it.
struct TimeSeries {
    const std::vector<double>* x = nullptr;
    const std::vector<double>* y = nullptr;
    std::vector<std::int32_t> quads; // four 0-based node indices per element, in element order
    std::vector<SeriesPeriod> periods; // by time step number, then in the order received
    // Data sets that found no place in the series, each with the reason.
    std::vector<std::string> leftOut;
};

// The series of the host's last mesh import and its last point import (null when there is none).
// False with error set when the triangles do not pair into the elements' quadrilaterals.
bool SeriesFromImports(const MeshValuesImport& nodal, const PointValuesImport* velocities, TimeSeries& series,
                       std::string& error);

struct SeriesFiles {
    std::string collection;          // folder/run.pvd
    std::vector<std::string> grids;  // folder/run/run_<step>.vtu, in collection order
};

// Writes folder/run.pvd and its grids under folder/run/, replacing an earlier collection of the
// same name. Everything is written under temporary names first and renamed at the end; on any
// failure error names the file and the cause, and the folder keeps what it held before.
bool WriteTimeSeries(const TimeSeries& series, const std::string& folder, const std::string& run, bool compress,
                     SeriesFiles& files, std::string& error);

// Appends the base64 text of size bytes, "=" padded, to out.
void AppendBase64(std::string& out, const void* data, std::size_t size);

} // namespace standin
