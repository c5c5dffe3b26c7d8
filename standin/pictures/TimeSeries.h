// A run's results as a time series for VTK readers: a collection file (.pvd) with one
// unstructured grid file (.vtu) per period, built from what the results import handed to the
// host: the nodes and triangles of the D3 layer with its "Period <step> <variable>" data sets,
// and the velocities of the D4 layer, one point per element. The numbers are written as they
// were received, in binary (base64 inside the data array elements, which readers of every VTK
// version take, while some fail on a binary appended section), optionally compressed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

// The time series written while the host receives the imports, so that none of their values
// need be kept: each period's grid is begun with its nodal arrays when the mesh import arrives,
// given its velocities when the point import arrives, and finished, with the collection, by
// Finish. The grids are the ones WriteTimeSeries writes of the same imports, under temporary
// names as there; until Finish succeeds, and after any failure, the folder keeps what it held.
class TimeSeriesStream {
public:
    TimeSeriesStream(const std::string& folder, const std::string& run, bool compress);
    ~TimeSeriesStream(); // discards a series not finished
    TimeSeriesStream(const TimeSeriesStream&) = delete;
    TimeSeriesStream& operator=(const TimeSeriesStream&) = delete;

    // What the host keeps of an import (coordinates, triangles, data set names and counts) and the
    // plug-in's value arrays, values[i] holding dataSets[i].count values. One mesh import, then
    // at most one point import; false with error set on any failure, after which nothing more is
    // written.
    bool AddMesh(const MeshValuesImport& mesh, const double* const* values, std::string& error);
    bool AddVelocities(const PointValuesImport& points, const double* const* values, std::string& error);
    bool HasMesh() const;
    bool Finish(SeriesFiles& files, std::string& error);
    // Data sets that found no place in the series, each with the reason.
    const std::vector<std::string>& LeftOut() const;

    // Told how far each step has come: (what, done, of all), such as ("grids written", 40, 232).
    std::function<void(const char* what, std::size_t done, std::size_t total)> progress;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Appends the base64 text of size bytes, "=" padded, to out.
void AppendBase64(std::string& out, const void* data, std::size_t size);

} // namespace standin
