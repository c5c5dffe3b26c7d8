// lumek-host postproc [--script FILE] D5FILE [--select all|none] [--no-overlay] [--summary]
//                    [--start TEXT] [--vtk DIR]
//
// The results import ("Lumek Post Proc...") through the plug-in's table on the simulated project:
// the host's file choice is answered with D5FILE. A UI script plays the user of the selection
// dialog; without one, a stand-in user answers it: "--select all" clicks each column header whose
// first available cell shows "no" (so every available result is picked), "--select none" (the
// default) picks nothing; "--no-overlay" clears "Overlay charts"; then OK. What the host received is written to postproc-d3.txt (the triangle
// mesh and its data sets), postproc-d4.txt (the points and theirs), postproc-charts.txt (the
// chart text) and postproc-transcript.txt (the host calls); with "--summary" the data sets are
// written as count, sum, least and greatest value only and the host keeps no value arrays, as for
// big runs. Small imports also get postproc-charts.svg and VTK grids of the two data layers.
// "--vtk DIR" writes the imported periods as a time series for VTK readers: DIR/<run>.pvd and
// one grid per period under DIR/<run>/, <run> being the D5 file's name without its extension.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ScriptedCommand.h"
#include "pictures/Pictures.h"
#include "pictures/TextEncoding.h"
#include "pictures/TimeSeries.h"
#include "platform/NumberFormat.h"
#include "platform/headless/DialogDriver.h"

namespace standin {
namespace {

constexpr std::size_t LargestPictured = 20000; // nodes
constexpr int ResultsList = 1001, OverlayCheckBox = 1003;

// Plays the user of the selection dialog (template 129).
class SelectionUser final : public lumek::headless::DialogDriver {
public:
    SelectionUser(bool all, bool overlay) : all_(all), overlay_(overlay) { AnecbInstallDialogDriver(this); }
    virtual ~SelectionUser() { AnecbInstallDialogDriver(nullptr); }
    SelectionUser(const SelectionUser&) = delete;
    SelectionUser& operator=(const SelectionUser&) = delete;

    void Opened(lumek::headless::DialogView& view) override {
        column_ = 1;
        overlayDone_ = false;
        log += std::string("dialog \"") + view.Caption() + "\" opened\n";
    }
    void NextAction(lumek::headless::DialogView& view) override {
        if (view.TemplateId() == 129) {
            while (all_ && column_ < view.ColumnCount(ResultsList)) {
                const int column = column_++;
                if (FirstAvailableIsNo(view, column)) {
                    log += "click header " + lumek::FormatInteger(column) + "\n";
                    view.ClickListHeader(ResultsList, column);
                    return;
                }
            }
            if (!overlay_ && !overlayDone_) {
                overlayDone_ = true;
                log += "click \"Overlay charts\"\n";
                view.Click(OverlayCheckBox);
                return;
            }
        }
        log += "press OK\n";
        view.PressDefault();
    }
    void Closed(lumek::headless::DialogView& view, int result) override {
        log += std::string("dialog \"") + view.Caption() + "\" closed with " + lumek::FormatInteger(result) + "\n";
    }
    void Note(const char* text) override { log += std::string("note: ") + text + "\n"; }
    int Version() const override { return lumek::headless::DialogDriverVersion; }

    std::string log;

private:
    static bool FirstAvailableIsNo(lumek::headless::DialogView& view, int column) {
        for (int row = 0; row < view.ItemCount(ResultsList); ++row) {
            const std::string text = view.CellText(ResultsList, row, column);
            if (text != " ")
                return text == "no";
        }
        return false;
    }

    bool all_, overlay_;
    int column_ = 1;
    bool overlayDone_ = false;
};

void AppendNumber(std::string& out, double value) { lumek::AppendGeneral(out, value, 15); }

void AppendDataSets(std::string& out, const std::vector<DataSet>& sets, bool summary) {
    out += "data sets " + lumek::FormatInteger(static_cast<std::int64_t>(sets.size())) + "\n";
    for (const auto& set : sets) {
        out += "data set \"" + set.name + "\" count " + lumek::FormatInteger(static_cast<std::int64_t>(set.count));
        out += " sum ";
        AppendNumber(out, set.sum);
        out += " least ";
        AppendNumber(out, set.minimum);
        out += " greatest ";
        AppendNumber(out, set.maximum);
        out += '\n';
        if (summary)
            continue;
        for (double value : set.values) {
            AppendNumber(out, value);
            out += '\n';
        }
    }
}

void AppendPoints(std::string& out, const char* what, const std::vector<double>& x, const std::vector<double>& y) {
    out += std::string(what) + " " + lumek::FormatInteger(static_cast<std::int64_t>(x.size())) + "\n";
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        AppendNumber(out, x[i]);
        out += ' ';
        AppendNumber(out, y[i]);
        out += '\n';
    }
}

std::string MeshText(const MeshValuesImport& import, bool summary) {
    std::string out;
    AppendPoints(out, "nodes", import.x, import.y);
    out += "triangles " + lumek::FormatInteger(static_cast<std::int64_t>(import.corner0.size())) + "\n";
    for (std::size_t t = 0; t < import.corner0.size(); ++t)
        out += lumek::FormatInteger(import.corner0[t]) + " " + lumek::FormatInteger(import.corner1[t]) + " " +
               lumek::FormatInteger(import.corner2[t]) + "\n";
    AppendDataSets(out, import.dataSets, summary);
    return out;
}

std::string PointsText(const PointValuesImport& import, bool summary) {
    std::string out;
    AppendPoints(out, "points", import.x, import.y);
    AppendDataSets(out, import.dataSets, summary);
    return out;
}

// The series of what the host received, written into folder; false after a message on stderr.
bool WriteSeries(Session& session, const MeshValuesImport* nodal, const PointValuesImport* velocities,
                 const std::string& d5, const std::string& folder) {
    if (nodal == nullptr) {
        std::fputs("postproc: the host received no mesh, so there is no time series to write\n", stderr);
        return true;
    }
    TimeSeries series;
    SeriesFiles files;
    std::string error;
    const std::string run = NativeFromPath(PathFromNative(d5).stem());
    if (!SeriesFromImports(*nodal, velocities, series, error) ||
        !WriteTimeSeries(series, folder, run, true, files, error)) {
        std::fprintf(stderr, "postproc: no time series written: %s\n", error.c_str());
        return false;
    }
    for (const std::string& note : series.leftOut)
        std::fprintf(stderr, "postproc: left out of the time series: %s\n", note.c_str());
    session.filesWritten.push_back(files.collection);
    session.filesWritten.insert(session.filesWritten.end(), files.grids.begin(), files.grids.end());
    return true;
}

int Postproc(Session& session, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    ScriptedCommand scripted(session, "postproc");
    if (!scripted.TakeScript(args))
        return 1;
    const bool script = scripted.HasScript();
    std::string d5;
    std::string start, vtk;
    bool all = false, overlay = true, summary = false, wrong = false;
    for (std::size_t i = 0; i < args.size() && !wrong; ++i) {
        if (args[i] == "--select" && i + 1 < args.size() && (args[i + 1] == "all" || args[i + 1] == "none"))
            all = args[++i] == "all";
        else if (args[i] == "--no-overlay")
            overlay = false;
        else if (args[i] == "--summary")
            summary = true;
        else if (args[i] == "--start" && i + 1 < args.size())
            start = args[++i];
        else if (args[i] == "--vtk" && i + 1 < args.size())
            vtk = args[++i];
        else if (d5.empty() && args[i].rfind("--", 0) != 0)
            d5 = args[i];
        else
            wrong = true;
    }
    // A time series needs the values, which the host does not keep for a summary.
    if (d5.empty() || wrong || (script && (all || !overlay)) || (summary && !vtk.empty())) {
        std::fputs("usage: lumek-host postproc [--script FILE] D5FILE [--select all|none] [--no-overlay] [--summary]"
                   " [--start TEXT] [--vtk DIR]\n",
                   stderr);
        return 2;
    }
    const ImportPIEDescriptor* command = session.plugin->ImportCommand("Lumek Post Proc...");
    if (command == nullptr || command->callback == nullptr) {
        std::fputs("lumek-host postproc: the plug-in has no results import\n", stderr);
        return 1;
    }
    SimulatedHost& host = session.host;
    host.keepValues = !summary;
    host.fileChoices.push_back(d5);
    const std::size_t callsBefore = host.calls.size(), messagesBefore = host.messages.size();
    const std::size_t filesBefore = session.filesWritten.size();
    const auto callback = reinterpret_cast<PostProcessingCommandCallback>(command->callback);
    if (script) {
        scripted.Start();
        callback(host.Handle(), start.c_str());
        scripted.Finish();
    } else {
        SelectionUser user(all, overlay);
        callback(host.Handle(), start.c_str());
        std::fputs(user.log.c_str(), stdout);
    }
    for (std::size_t i = messagesBefore; i < host.messages.size(); ++i)
        std::printf("message: %s\n", host.messages[i].c_str());

    std::string transcript;
    for (std::size_t i = callsBefore; i < host.calls.size(); ++i)
        transcript += "host " + lumek::FormatInteger(host.calls[i].ordinal) + " " + host.calls[i].operation + "\n";
    scripted.WriteTranscript("postproc-transcript.txt");

    const Layer* d3 = host.FindLayerByName("D3 Data");
    const Layer* d4 = host.FindLayerByName("D4 Data");
    const Layer* maps = host.FindLayerByName("LUMEK Post Processing Charts");
    const MeshValuesImport* nodal = d3 && !d3->meshImports.empty() ? &d3->meshImports.back() : nullptr;
    const PointValuesImport* velocities = d4 && !d4->pointImports.empty() ? &d4->pointImports.back() : nullptr;
    if (nodal)
        session.WriteFile("postproc-d3.txt", MeshText(*nodal, summary));
    if (velocities)
        session.WriteFile("postproc-d4.txt", PointsText(*velocities, summary));
    std::string charts;
    if (maps)
        for (const auto& text : maps->charts)
            charts += text;
    if (!charts.empty())
        session.WriteFile("postproc-charts.txt", charts);
    if (!summary && nodal && nodal->x.size() <= LargestPictured) {
        session.WriteFile("postproc-d3.vtu", MeshValuesVtu(*nodal));
        if (velocities)
            session.WriteFile("postproc-d4.vtu", PointValuesVtu(*velocities));
        if (!charts.empty())
            session.WriteFile("postproc-charts.svg", ChartsSvg(ParseChartText(charts), nodal, velocities));
    }
    const bool seriesWritten = vtk.empty() || WriteSeries(session, nodal, velocities, d5, vtk);
    std::fputs(transcript.c_str(), stdout);
    for (std::size_t i = filesBefore; i < session.filesWritten.size(); ++i)
        std::printf("written: %s\n", session.filesWritten[i].c_str());
    return scripted.End(host.messages.size() == messagesBefore && seriesWritten ? 0 : 1);
}

const CommandRegistration registration(
    "postproc",
    "postproc [--script FILE] D5FILE [--select all|none] [--no-overlay] [--summary] [--vtk DIR]  import a run's results",
    Postproc);

} // namespace
} // namespace standin
