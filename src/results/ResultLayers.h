// The import's hand-over to the host: the data layers "D3 Data" and "D4 Data", the triangle mesh
// and the scattered points with their data sets, and the charts on "LUMEK Post Processing Charts".
#pragma once

#include <cstdint>
#include <string>

#include "host/HostApi.h"
#include "results/ResultVariables.h"

namespace lumek::results {

class ResultSelection;
struct ResultFiles;

// The hidden data layer, without units, of a file's values ("D3 Data", "D4 Data").
std::string DataLayerDescription(ResultFile file);
extern const char* const MapsLayerDescription;

// What the charts are laid over.
struct ChartPlan {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int overlay = 1;
};

// The chart text: "*" and one chart per picked variable, period by period in the order of the
// variables. False when the buffer cannot be had.
bool BuildChartText(const ChartPlan& plan, ResultFiles& files, const ResultSelection& selection, std::string& text);

// Steps after the selection dialog and the reading of the values: layers, the two imports and
// the charts, with their messages.
void ImportSelection(HostHandle host, ResultFiles& files, const ResultSelection& selection, int overlay);

} // namespace lumek::results
