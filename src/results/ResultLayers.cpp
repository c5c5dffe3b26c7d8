/*
 * Hands the picked results to the host as two data layers and one layer of charts. ImportSelection
 * sends the D3 values on a triangle mesh made from the D5 elements and the D4 values as separate
 * points, then passes on a text that describes one chart for each picked variable and period. The
 * charts find their data by layer name and data set name, so both sides take these from LayerName
 * and PeriodName. The extent of the nodes, gathered during the D3 step, reaches the chart layout
 * through the ChartPlan.
 */
#include "results/ResultLayers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/NumberFormat.h"
#include "results/Allocation.h"
#include "results/ResultFiles.h"
#include "results/ResultSelection.h"
#include "results/ResultVariables.h"

namespace lumek::results {

std::string DataLayerDescription(ResultFile file) {
    return std::string("Layer:\n\t\t{\n\t\tName: \"") + LayerName(file) +
           "\"\n\t\tUnits: \"\"\n\t\tType: \"Data\"\n\t\tVisible: No\n\t\tInterpretation Method: Nearest\n\t}\n";
}
const char* const MapsLayerDescription =
    "Layer:\n{\n\tName: \"LUMEK Post Processing Charts\"\n\tUnits: \"\"\n\tType: \"Maps\"\n\tVisible: Yes\n}\n";

namespace {

// Must equal the name inside MapsLayerDescription; otherwise the layer created by one import would
// not be found by the next.
constexpr const char* MapsLayerName = "LUMEK Post Processing Charts";
// The longer of the two chart formats (the arrows chart) plus room for its numbers and names.
constexpr std::size_t ChartBufferLength = 302 + 800;
// The inverse of the 0.9 that a chart takes of its cell, so that chart size times this is the
// distance between charts. For a width of 900 and three columns a chart is 270 wide, the next one
// starts 300 further on, and 30 stay free between them.
constexpr double CellPerChart = 1.1111111111111112;

// The number is the period's time step, not its index: step 12 gives "Period 12 " followed by the
// variable's name.
std::string PeriodName(std::int32_t timeStep, const std::string& variable) {
    std::string name = "Period ";
    AppendInteger(name, timeStep);
    name += ' ';
    name += variable;
    return name;
}

bool TryAppendName(std::vector<std::string>& names, std::int32_t timeStep, const std::string& variable) {
    return Succeeds([&] { return TryAppend(names, PeriodName(timeStep, variable)); });
}

// The data sets of one import: value arrays as the readers hold them, and their names.
struct DataSets {
    // Borrowed from the readers, which must live until the host call has returned.
    std::vector<const double*> values;
    std::vector<std::string> names;
    // Points into the strings of names, so it is filled anew by Names() and holds only until names
    // changes.
    std::vector<const char*> namePointers;

    // Room for count data sets, so that adding never allocates the arrays again.
    bool Reserve(std::size_t count) {
        return Succeeds([&] {
            values.reserve(count);
            names.reserve(count);
            namePointers.reserve(count);
            return true;
        });
    }
    // False when the name cannot be stored.
    bool Add(const double* set, std::int32_t timeStep, const std::string& variable) {
        // When the name then fails, values is one longer than names. The set is not usable after
        // that, and the callers give it up.
        values.push_back(set);
        return TryAppendName(names, timeStep, variable);
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(names.size()); }
    const char* const* Names() {
        namePointers.clear();
        for (const auto& name : names)
            namePointers.push_back(name.c_str());
        return namePointers.data();
    }
};

// "Out of memory while allocating " with the count between the two texts, composed in place:
// the memory has just run out.
void ShowOutOfMemory(HostHandle host, std::string_view before, std::int64_t count, std::string_view after) {
    char message[160];
    char* const last = message + sizeof message - 1;
    // Text that does not fit is cut at last, which keeps one character free for the terminator.
    auto append = [&](char* end, std::string_view text) {
        return std::copy_n(text.data(), std::min(text.size(), static_cast<std::size_t>(last - end)), end);
    };
    char* end = append(message, "Out of memory while allocating ");
    end = append(end, before);
    char digits[24];
    end = append(end, std::string_view(digits, static_cast<std::size_t>(
                                                   std::to_chars(digits, digits + sizeof digits, count).ptr - digits)));
    end = append(end, after);
    *end = '\0';
    HostShowMessage(host, message);
}

// Null when the layer can be neither found nor created, its description included.
HostLayer FindOrCreateDataLayer(HostHandle host, ResultFile file) {
    HostLayer layer = HostFindLayer(host, LayerName(file));
    if (layer != nullptr)
        return layer;
    // The result can be ignored: if composing the description runs out of memory, layer is still
    // null, and that is what the caller tests.
    Succeeds([&] {
        layer = HostCreateLayer(host, DataLayerDescription(file).c_str(), 0);
        return true;
    });
    return layer;
}

// The data sets of the variables of one file picked for each period: one per column, in the
// order of the table. False when a name cannot be stored.
bool AddPickedDataSets(DataSets& sets, ResultFile file, ResultReader& reader, const ResultSelection& selection) {
    for (std::int32_t p = 0; p < selection.PeriodCount(); ++p)
        for (std::size_t v = 0; v < ResultVariableCount; ++v) {
            const ResultVariable& variable = ResultVariables[v];
            if (variable.file != file || !selection.IsSelected(p, static_cast<std::int32_t>(v)))
                continue;
            // A variable of two columns adds two data sets in a row, each under the name of its
            // own column. Values and names are added together, so equal positions in the two
            // arrays belong to the same set.
            for (int c = 0; c < variable.columns; ++c) {
                const auto column = static_cast<std::int32_t>(FirstColumn(v)) + c;
                if (!sets.Add(reader.Values(p, column), selection.TimeStep(p), reader.VariableName(column)))
                    return false;
            }
        }
    return true;
}

// The variables picked, counted once for each period: one chart each.
std::int32_t PickedCount(const ResultSelection& selection) {
    std::int32_t picked = 0;
    for (std::int32_t p = 0; p < selection.PeriodCount(); ++p)
        for (std::size_t v = 0; v < ResultVariableCount; ++v)
            picked += selection.IsSelected(p, static_cast<std::int32_t>(v));
    return picked;
}

void AppendBoundRect(std::string& text, double x, double y, double ex, double ey) {
    text += "\tBOUND RECT:{\n\t\tOrigin:\n\t\t{\n\t\tx: ";
    AppendGeneral(text, x, 15);
    text += "\n\t\ty: ";
    AppendGeneral(text, y, 15);
    text += "\n\t\t}\n\t\tExtent:\n\t\t{\n\t\t\tx: ";
    AppendGeneral(text, ex, 15);
    text += "\n\t\t\ty: ";
    AppendGeneral(text, ey, 15);
    text += "\n\t\t}\n\t}\n";
}

void AppendDecorations(std::string& text, int overlay, int decorations, const std::string& title) {
    text += "\tOverlay Source Data: ";
    AppendInteger(text, overlay);
    text += "\n\tShow Head Title: ";
    AppendInteger(text, decorations);
    // The title is written even with decorations at 0; the flag decides only whether it is shown.
    text += "\n\tHead Title: \"";
    text += title;
    text += "\"\n\tShow Legend: ";
    AppendInteger(text, decorations);
    text += "\n\tDraw Axes: ";
    AppendInteger(text, decorations);
    text += '\n';
}

} // namespace

namespace {

void AppendChartText(const ChartPlan& plan, ResultFiles& files, const ResultSelection& selection, std::string& text) {
    const std::int32_t charts = PickedCount(selection);
    text.clear();
    // An estimate that saves growing the string again and again; a longer text still fits, since
    // the string grows by itself.
    text.reserve(static_cast<std::size_t>(charts) * ChartBufferLength + 1);
    text += '*';
    std::int32_t cols = 0;
    // Finds the smallest square grid that holds all charts: 4 charts give 2 columns, 5 give 3. The
    // product is taken in 64 bits so that it cannot overflow.
    while (static_cast<std::int64_t>(cols) * cols < charts)
        ++cols;
    // With nothing picked the text stays a lone "*", and the divisions by cols below are not
    // reached.
    if (cols == 0)
        return;
    // Width and height are divided by the same number, so each chart has the proportions of the
    // whole mesh extent. Rows that are not needed stay empty: 5 charts use two of the three.
    const double ex = (plan.xmax - plan.xmin) * 0.9 / cols;
    const double ey = (plan.ymax - plan.ymin) * 0.9 / cols;
    std::int32_t k = 0;
    int decorations = 1;
    // Cells fill from the minimum corner along x and then along y. With three columns, k = 4 is
    // column 1 of row 1, one cell from the corner in both directions.
    auto origin = [&](double& x, double& y) {
        x = static_cast<double>(k % cols) * ex * CellPerChart + plan.xmin;
        y = static_cast<double>(k / cols) * ey * CellPerChart + plan.ymin;
    };
    // With overlay 1 the first chart alone keeps title, legend and axes. k advances either way, so
    // each chart still gets a cell of its own.
    auto next = [&] {
        ++k;
        if (plan.overlay == 1)
            decorations = 0;
    };
    for (std::int32_t p = 0; p < selection.PeriodCount(); ++p) {
        const std::int32_t step = selection.TimeStep(p);
        for (std::size_t v = 0; v < ResultVariableCount; ++v) {
            if (!selection.IsSelected(p, static_cast<std::int32_t>(v)))
                continue;
            const ResultVariable& variable = ResultVariables[v];
            const ChartFormat& chart = FormatOf(variable.chart);
            ResultReader& reader = files.Reader(variable.file);
            double x, y;
            origin(x, y);
            text += '\n';
            text += chart.name;
            text += ":{\n\tSOURCE LAYER: \"";
            text += LayerName(variable.file);
            text += "\"\n";
            AppendBoundRect(text, x, y, ex, ey);
            // The name has to come out exactly as AddPickedDataSets made it, from the same time
            // step and the reader's column name, or the chart would refer to a data set that is
            // not there. The chart format needs a value field for each column of the variable.
            for (int c = 0; c < variable.columns; ++c) {
                text += '\t';
                text += chart.valueFields[c];
                text += ": \"" +
                        PeriodName(step, reader.VariableName(static_cast<std::int32_t>(FirstColumn(v)) + c)) +
                        "\"\n";
            }
            // The title uses the selection's name for the variable as a whole, not the column
            // names used above.
            AppendDecorations(text, plan.overlay, decorations,
                              PeriodName(step, selection.VariableName(static_cast<std::int32_t>(v))));
            text += chart.closing;
            text += "}\n";
            next();
        }
    }
}

} // namespace

bool BuildChartText(const ChartPlan& plan, ResultFiles& files, const ResultSelection& selection, std::string& text) {
    if (Succeeds([&] {
            AppendChartText(plan, files, selection, text);
            return true;
        }))
        return true;
    // Drops what was composed before memory ran out, so that no half-finished chart text is left
    // with the caller.
    text.clear();
    return false;
}

void ImportSelection(HostHandle host, ResultFiles& files, const ResultSelection& selection, int overlay) {
    D5Reader& d5 = files.d5;
    ResultReader& d3 = *files.d3;
    ResultReader& d4 = *files.d4;
    const std::int32_t periods = selection.PeriodCount();

    // Both layers are secured before any values are sent, so a failure here leaves no data of one
    // file without the other.
    HostLayer d3Layer = FindOrCreateDataLayer(host, ResultFile::D3);
    if (d3Layer == nullptr) {
        HostShowMessage(host, "problem creating new data layer for D3 info");
        return;
    }
    HostLayer d4Layer = FindOrCreateDataLayer(host, ResultFile::D4);
    if (d4Layer == nullptr) {
        HostShowMessage(host, "problem creating new data layer for D4 info");
        return;
    }

    ChartPlan plan;
    plan.overlay = overlay;
    {
        // The enclosing block frees the coordinate and corner arrays before the D4 step allocates
        // its own.
        const std::int32_t nodes = d5.NodeCount();
        std::vector<double> x, y;
        if (!TryAssign(x, nodes) || !TryAssign(y, nodes)) {
            ShowOutOfMemory(host, "", nodes, " point for D3. Import aborted");
            return;
        }
        for (std::int32_t n = 1; n <= nodes; ++n) {
            // D5 numbers its nodes from 1, the arrays start at 0.
            x[static_cast<std::size_t>(n - 1)] = d5.NodeX(n);
            y[static_cast<std::size_t>(n - 1)] = d5.NodeY(n);
        }
        // Without nodes there is no minimum to dereference, and the plan keeps the extent it was
        // constructed with.
        if (nodes > 0) {
            const auto [xmin, xmax] = std::minmax_element(x.begin(), x.end());
            const auto [ymin, ymax] = std::minmax_element(y.begin(), y.end());
            plan.xmin = *xmin;
            plan.xmax = *xmax;
            plan.ymin = *ymin;
            plan.ymax = *ymax;
        }

        DataSets sets;
        // Sized for the largest case, each column of the file in each period, whatever was picked.
        if (!sets.Reserve(static_cast<std::size_t>(periods) * ResultColumnCount(ResultFile::D3))) {
            ShowOutOfMemory(host, "", periods, " time periods for D3. Import aborted");
            return;
        }
        if (!AddPickedDataSets(sets, ResultFile::D3, d3, selection)) {
            HostShowMessage(host, "Out of memory while allocating names for D3. Import aborted");
            return;
        }
        // Nothing at all picked, of either file: no data set and no chart.
        if (PickedCount(selection) == 0)
            return;

        const std::int32_t elements = d5.ElementCount();
        const std::int64_t triangles = 2 * static_cast<std::int64_t>(elements);
        std::vector<std::int32_t> corner0, corner1, corner2;
        if (!TryAssign(corner0, triangles) || !TryAssign(corner1, triangles) || !TryAssign(corner2, triangles)) {
            ShowOutOfMemory(host, "mesh geometry for ", triangles, " elements. Import aborted");
            return;
        }
        // Each quadrilateral is split along its diagonal from corner 1 to corner 3.
        for (std::int32_t e = 1; e <= elements; ++e) {
            // Corners are node numbers from 1; the host gets indices into x and y, hence the minus
            // 1.
            const std::int32_t c1 = d5.Corner1(e) - 1, c2 = d5.Corner2(e) - 1, c3 = d5.Corner3(e) - 1,
                               c4 = d5.Corner4(e) - 1;
            // Element 3 fills triangles 4 and 5. Both follow the corner order, 1-2-3 and 3-4-1,
            // and so turn the same way round.
            const auto t = static_cast<std::size_t>(2 * (e - 1));
            corner0[t] = c1;
            corner1[t] = c2;
            corner2[t] = c3;
            corner0[t + 1] = c3;
            corner1[t + 1] = c4;
            corner2[t + 1] = c1;
        }
        // Also reached when only D4 variables are picked; the mesh then goes to the host with a
        // count of 0 data sets.
        HostImportMeshValues(host, d3Layer, nodes, x.data(), y.data(), static_cast<std::int32_t>(triangles),
                             corner0.data(), corner1.data(), corner2.data(), sets.Count(), sets.values.data(),
                             sets.Names());
    }
    {
        const std::int32_t points = d4.PointCount();
        std::vector<double> x, y;
        if (!TryAssign(x, points) || !TryAssign(y, points)) {
            ShowOutOfMemory(host, "", points, " points for D4. Import aborted");
            return;
        }
        for (std::int32_t k = 0; k < points; ++k) {
            // Unlike the nodes of D5, the points of this reader are counted from 0.
            x[static_cast<std::size_t>(k)] = d4.X(k);
            y[static_cast<std::size_t>(k)] = d4.Y(k);
        }
        DataSets sets;
        if (!sets.Reserve(static_cast<std::size_t>(periods) * ResultColumnCount(ResultFile::D4))) {
            ShowOutOfMemory(host, "", periods, " time periods for D4. Import aborted");
            return;
        }
        if (!AddPickedDataSets(sets, ResultFile::D4, d4, selection)) {
            HostShowMessage(host, "Out of memory while allocating names for D4. Import aborted");
            return;
        }
        HostImportPointValues(host, d4Layer, points, x.data(), y.data(), sets.Count(), sets.values.data(),
                              sets.Names());
    }

    // The charts come last because they refer to data sets that the two calls above have put into
    // the data layers.
    HostLayer maps = HostFindLayer(host, MapsLayerName);
    if (maps == nullptr) {
        maps = HostCreateLayer(host, MapsLayerDescription, 0);
        if (maps == nullptr) {
            HostShowMessage(host, "problem creating new maps layer");
            return;
        }
    } else if (HostAskOkCancel(host, "The Maps Layer \"LUMEK Post Processing Charts\" already exist. Do you want "
                                     "to clear its content? Click Ok to clear, Cancel to add new Charts to "
                                     "layer.") != 0) {
        // Without clearing, the older charts remain and the new ones are laid out from the same
        // corner, taking no account of them.
        HostClearLayer(host, maps, 0);
    }
    std::string text;
    if (!BuildChartText(plan, files, selection, text)) {
        HostShowMessage(host, "Out of memory while allocating preparing post processing objects. Import aborted");
        return;
    }
    HostAddMapObjects(host, maps, text.c_str());
}

} // namespace lumek::results
