// lumek-host postproc: the results import ("Lumek Post Proc...") through the plug-in's table on
// the simulated project; the host's file choice is answered with D5FILE, and the import reads
// the D3 and D4 files beside it. The usage below says the rest.
//
// The data sets are written out as the host receives them, from the plug-in's own arrays, and
// kept only where the pictures need them, so that a run as large as the plug-in can hold is
// written whole.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "CommandArguments.h"
#include "Progress.h"
#include "ResultsUser.h"
#include "ScriptedCommand.h"
#include "pictures/OutputFile.h"
#include "pictures/Pictures.h"
#include "pictures/TextEncoding.h"
#include "pictures/TimeSeries.h"
#include "platform/NumberFormat.h"
#include "platform/NumberScan.h"
#include "results/ResultFiles.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

// The bound is inclusive: a mesh of 20,000 nodes gets its pictures, one of 20,001 does not unless
// --pictures is given. The usage text at the end repeats the number and has to change with it.
constexpr std::size_t LargestPictured = 20000; // nodes
// The layer names by which the imports are recognised. They must match the plug-in's names
// exactly, as values arriving for another layer are ignored.
constexpr const char* MeshLayer = "D3 Data";
constexpr const char* PointLayer = "D4 Data";
constexpr const char* ChartsLayer = "LUMEK Post Processing Charts";

// Coordinates, values and digests all pass through here, so the text files have one number format.
void AppendNumber(std::string& out, double value) { lumek::AppendGeneral(out, value, 15); }

std::string CountText(std::size_t n) { return lumek::FormatInteger(static_cast<std::int64_t>(n)); }

// The data sets as the host received them: each with its digest, then (unless summary) its
// values; done(sets written, sets) after each.
void WriteDataSets(TextOutput& out, const std::vector<DataSet>& sets, const double* const* values, bool summary,
                   const std::function<void(std::size_t, std::size_t)>& done) {
    // A reference to the buffer of out, which the lines are appended to directly. Gathered() is
    // called only after a complete line.
    std::string& text = out.Text();
    text += "data sets " + CountText(sets.size()) + "\n";
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const DataSet& set = sets[s];
        text += "data set \"" + set.name + "\" count " + CountText(set.count);
        text += " sum ";
        AppendNumber(text, set.sum);
        text += " least ";
        AppendNumber(text, set.minimum);
        text += " greatest ";
        AppendNumber(text, set.maximum);
        text += '\n';
        // The conditions that do not depend on i stand in the loop test, so with summary or
        // without values the set ends after its digest line. Values are addressed by set first and
        // then by node or point.
        for (std::size_t i = 0; !summary && values != nullptr && i < set.count; ++i) {
            AppendNumber(text, values[s][i]);
            text += '\n';
            out.Gathered();
        }
        // Called in summary mode as well; with three sets it reports 1, 2 and 3 of 3, so the last
        // call shows completion.
        done(s + 1, sets.size());
    }
}

// Writes a heading with the count, then one "x y" pair to a line. The loop ends at the shorter of
// the two arrays, so neither is read past its end.
void WritePoints(TextOutput& out, const char* what, const std::vector<double>& x, const std::vector<double>& y) {
    std::string& text = out.Text();
    text += std::string(what) + " " + CountText(x.size()) + "\n";
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        AppendNumber(text, x[i]);
        text += ' ';
        AppendNumber(text, y[i]);
        text += '\n';
        out.Gathered();
    }
}

// What postproc writes of the imports while the host receives them: postproc-d3.txt and
// postproc-d4.txt, the time series with --vtk, and, for the pictures, the values kept in the
// host's imports.
class ImportOutputs {
public:
    // Hooks itself into the host for the length of one import. The callbacks capture this, so the
    // object must stay where it was built and outlive the plug-in's command; that is why copying
    // is deleted.
    ImportOutputs(Session& session, bool summary, bool pictures, std::unique_ptr<TimeSeriesStream> series,
                  Progress& progress)
        : session_(session), summary_(summary), pictures_(pictures), series_(std::move(series)), progress_(progress) {
        SimulatedHost& host = session.host;
        // Stops the host from keeping every value itself. Keep() copies back only what the
        // pictures need, which limits the memory a large run takes.
        host.keepValues = false;
        host.onMeshValues = [this](Layer& layer, MeshValuesImport& import, const double* const* values) {
            if (layer.name == MeshLayer)
                Receive(import, values);
        };
        host.onPointValues = [this](Layer& layer, PointValuesImport& import, const double* const* values) {
            if (layer.name == PointLayer)
                Receive(import, values);
        };
        if (series_)
            series_->progress = [this](const char* what, std::size_t done, std::size_t total) {
                progress_.Count(what, done, total);
            };
    }
    // Puts the host back to keeping values and removes the callbacks, which would otherwise refer
    // to a destroyed object when a later command of the same session imports something.
    ~ImportOutputs() {
        session_.host.onMeshValues = nullptr;
        session_.host.onPointValues = nullptr;
        session_.host.keepValues = true;
    }
    ImportOutputs(const ImportOutputs&) = delete;
    ImportOutputs& operator=(const ImportOutputs&) = delete;

    // The first failure, naming the file and the cause; empty when there was none.
    const std::string& Error() const { return error_; }
    // Held apart from Error(), so that a failed text file does not stop the series from receiving
    // data, nor a failed series the text files.
    const std::string& SeriesError() const { return seriesError_; }
    // The text files written, in order.
    const std::vector<std::string>& Written() const { return written_; }
    // False until a mesh has arrived, since its number of nodes takes part in the decision.
    bool Pictured() const { return pictured_; }
    // The imports of this command as the host keeps them, null when none arrived.
    const MeshValuesImport* Mesh() const { return mesh_; }
    const PointValuesImport* Points() const { return points_; }
    // Null without --vtk.
    TimeSeriesStream* Series() const { return series_.get(); }

private:
    // Runs inside the plug-in's call, while its arrays can be read. The values are copied for the
    // pictures, written as text and passed to the series, all before returning.
    void Receive(MeshValuesImport& import, const double* const* values) {
        // Points at the host's own import, not at a copy, so that import must stay in place until
        // the pictures have been made.
        mesh_ = &import;
        // Has to be settled before Keep(), which reads it. The import of the points relies on the
        // same decision, so its values are kept only if the mesh came first.
        pictured_ = pictures_ || import.x.size() <= LargestPictured;
        Keep(import.dataSets, values);
        WriteText("postproc-d3.txt", [&](TextOutput& out) {
            WritePoints(out, "nodes", import.x, import.y);
            std::string& text = out.Text();
            text += "triangles " + CountText(import.corner0.size()) + "\n";
            for (std::size_t t = 0; t < import.corner0.size(); ++t) {
                // The three corners of a triangle, as indices in the numbering the host received.
                text += lumek::FormatInteger(import.corner0[t]) + " " + lumek::FormatInteger(import.corner1[t]) + " " +
                        lumek::FormatInteger(import.corner2[t]) + "\n";
                out.Gathered();
            }
            WriteDataSets(out, import.dataSets, values, summary_, Counting("postproc-d3.txt"));
        });
        // After a first failure the series gets nothing more. The second test supplies a text when
        // AddMesh failed without giving one, so a non-empty seriesError_ marks every failure.
        if (series_ && seriesError_.empty() && !series_->AddMesh(import, values, seriesError_) && seriesError_.empty())
            seriesError_ = "the time series failed";
    }

    // The counterpart for the points. It leaves pictured_ as the mesh set it and has no triangles
    // to write.
    void Receive(PointValuesImport& import, const double* const* values) {
        points_ = &import;
        Keep(import.dataSets, values);
        WriteText("postproc-d4.txt", [&](TextOutput& out) {
            WritePoints(out, "points", import.x, import.y);
            WriteDataSets(out, import.dataSets, values, summary_, Counting("postproc-d4.txt"));
        });
        if (series_ && seriesError_.empty() && !series_->AddVelocities(import, values, seriesError_) &&
            seriesError_.empty())
            seriesError_ = "the time series failed";
    }

    // The values the pictures need, kept in the host's import.
    void Keep(std::vector<DataSet>& sets, const double* const* values) const {
        // The loop does not start when no picture will be made. Otherwise each set gets its own
        // copy, because the pictures are drawn after the plug-in's command has returned, when its
        // arrays can no longer be counted on.
        for (std::size_t s = 0; pictured_ && !summary_ && values != nullptr && s < sets.size(); ++s)
            if (values[s] != nullptr)
                sets[s].values.assign(values[s], values[s] + sets[s].count);
    }

    // The returned function owns its label but refers to this object, so it must not outlive it.
    // It is used only during the WriteText call it is made for.
    std::function<void(std::size_t, std::size_t)> Counting(const char* name) {
        return [this, what = std::string("data sets of ") + name + " written"](std::size_t done, std::size_t total) {
            progress_.Count(what, done, total);
        };
    }

    // Writes one file by letting text fill it, and does so before returning, so callers can pass
    // lambdas that capture by reference. Once a file has failed, later ones are skipped and error_
    // keeps the first cause.
    template <class Text> void WriteText(const char* name, Text text) {
        if (!error_.empty())
            return;
        const fs::path path = session_.OutputPath(name);
        progress_.Count(std::string("writing ") + name, 0, 0);
        OutputFile file(path);
        {
            // The inner block ends out before the file it writes through is closed.
            TextOutput out(file);
            text(out);
        }
        // Only a file that closed without an error is listed as written.
        if (file.Close(error_))
            written_.push_back(NativeFromPath(path));
    }

    Session& session_;
    bool summary_, pictures_, pictured_ = false;
    // Both pointers refer to objects owned by the host and stay null when that import never
    // arrives.
    const MeshValuesImport* mesh_ = nullptr;
    const PointValuesImport* points_ = nullptr;
    std::unique_ptr<TimeSeriesStream> series_;
    Progress& progress_;
    std::string error_, seriesError_;
    std::vector<std::string> written_;
};

// The time steps of "40,160"; nullopt when a word is no integer.
std::optional<std::vector<std::int64_t>> TimeSteps(const std::string& list) {
    // For "40,160" the first word ends at the comma at 2, the next begins at 3 and ends at the
    // length 6; at then becomes 7 and the loop stops. The <= makes a trailing comma count as one
    // more, empty word.
    std::vector<std::int64_t> steps;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const auto scanned = lumek::ScanInteger(list.data() + at, list.data() + comma);
        // The scan must use up the whole word: "40x" is refused if only two of its three
        // characters were consumed.
        if (!scanned.ok || scanned.consumed != comma - at)
            return std::nullopt;
        steps.push_back(scanned.value);
        at = comma + 1;
    }
    return steps;
}

// The names of "Concentration,Velocity"; nullopt when one is empty.
std::optional<std::vector<std::string>> Names(const std::string& list) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        // Catches a doubled, leading or trailing comma. In "A,,B" the second word starts at 2,
        // where the next comma is; in "A," it starts at 2, the end of the list. An empty list is
        // refused the same way.
        if (comma == at)
            return std::nullopt;
        names.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return names;
}

// What the user is told when the plug-in stopped the import with a message: which file.
std::string ImportFailure(const std::string& d5, const std::string& message) {
    // The D3 and D4 paths are derived from the D5 path. The plug-in's message is then searched for
    // the kind of file it mentions, to turn that into a path the user can check.
    const std::string d3 = lumek::results::SiblingPath(d5, '3'), d4 = lumek::results::SiblingPath(d5, '4');
    const std::pair<const char*, const std::string*> files[] = {{"D5 file", &d5}, {"D3 file", &d3}, {"D4 file", &d4}};
    std::vector<const std::string*> named;
    for (const auto& [kind, path] : files)
        if (message.find(kind) != std::string::npos)
            named.push_back(path);
    // Only a message that mentions exactly one kind of file can be pinned to a path.
    if (named.size() == 1) {
        const std::string& path = *named[0];
        // Opened only to see whether it can be, and closed at once. If so, the trouble lies in the
        // content and the plug-in's message is passed on; if not, the user is told which file is
        // lacking.
        if (std::FILE* file = OpenFile(PathFromNative(path), "rb"); file != nullptr) {
            std::fclose(file);
            return "the import failed on " + DisplayPath(path) + ": " + message;
        }
        const auto name = [](const std::string& p) { return NativeFromPath(PathFromNative(p).filename()); };
        // The addresses are compared, as named holds pointers to the strings above. The user typed
        // the D5 path, so only a D3 or D4 file needs the explanation of where its name comes from.
        return "the import failed: there is no file " + DisplayPath(path) +
               (&path == &d5 ? ""
                             : " (the import reads " + name(d3) + " and " + name(d4) + " beside " + name(d5) + ")");
    }
    // With several files mentioned, their paths follow the message in brackets, separated by
    // commas; with none, the message stands alone.
    std::string paths;
    for (const std::string* path : named)
        paths += (paths.empty() ? " (" : ", ") + DisplayPath(*path);
    return "the import failed: " + message + (paths.empty() ? "" : paths + ")");
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    // Three items give "a, b and c", two give "a and b", and a single one stays as it is.
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

int Postproc(Session& session, const std::vector<std::string>& args) {
    ScriptedCommand scripted(session);
    CommandArguments arguments(args);
    scripted.TakeScriptOption(arguments);
    std::string select, start, vtk, periodList, variableList;
    // Without --select the text stays empty, which below counts as not "all", so nothing is
    // picked.
    const bool selectGiven = arguments.Value("--select", "all or none", select);
    const bool noOverlay = arguments.Flag("--no-overlay");
    const bool summary = arguments.Flag("--summary");
    const bool pictures = arguments.Flag("--pictures");
    arguments.Value("--start", "a text", start);
    const bool series = arguments.Value("--vtk", "a folder", vtk);
    const bool periodsGiven = arguments.Value("--periods", "time step numbers", periodList);
    const bool variablesGiven = arguments.Value("--variables", "variable names", variableList);
    std::vector<std::string> operands;
    arguments.Operands(operands, 1, 1, "the D5 file");
    if (selectGiven && select != "all" && select != "none")
        arguments.Wrong("--select takes all or none, not " + select);
    // Both lists are parsed even when their option is absent; the result is looked at only where
    // the option was given.
    const auto timeSteps = TimeSteps(periodList);
    const auto variables = Names(variableList);
    if (periodsGiven && !timeSteps)
        arguments.Wrong("--periods takes time step numbers separated by commas, not " + periodList);
    if (variablesGiven && !variables)
        arguments.Wrong("--variables takes names separated by commas, not " + variableList);
    // Either of the two options is enough to use the picking user instead of the plain selection.
    const bool script = scripted.HasScript(), picked = periodsGiven || variablesGiven;
    // A script plays the whole dialog; a summary keeps no values for the series or the pictures.
    Exclusive(arguments, script, "--script", selectGiven, "--select");
    Exclusive(arguments, script, "--script", noOverlay, "--no-overlay");
    Exclusive(arguments, script, "--script", periodsGiven, "--periods");
    Exclusive(arguments, script, "--script", variablesGiven, "--variables");
    // --select and the two lists are different ways of answering the same dialog, so only one may
    // be given. --no-overlay goes with either.
    Exclusive(arguments, selectGiven, "--select", periodsGiven, "--periods");
    Exclusive(arguments, selectGiven, "--select", variablesGiven, "--variables");
    Exclusive(arguments, summary, "--summary", series, "--vtk");
    Exclusive(arguments, summary, "--summary", pictures, "--pictures");
    // Wrong options are gathered and reported here. Only after this check is operands known to
    // hold the D5 path.
    if (!arguments.Ok())
        return session.UsageError(arguments.Error());
    const std::string& d5 = operands[0];

    const ImportPIEDescriptor* command = session.plugin->ImportCommand("Lumek Post Proc...");
    // Evaluated from left to right up to the first failure, and before the host is prepared, so a
    // command that cannot start leaves no file choice waiting in the host.
    if (!scripted.ReadScript() ||
        !scripted.Provides(command != nullptr && command->callback != nullptr, "results import") ||
        !session.MakeOutputFolder())
        return WorkFailed;

    SimulatedHost& host = session.host;
    // The host lives on between commands: an earlier failure must not be taken for one of this
    // import.
    host.failure.clear();
    host.fileChoices.push_back(d5);
    // Messages and files of earlier commands stay in their lists; these sizes separate them from
    // what this import adds.
    const std::size_t messagesBefore = host.messages.size();
    const std::size_t filesBefore = session.filesWritten.size();
    // The table holds one general callback type, so the pointer is cast back to the type this
    // command is called with.
    const auto callback = reinterpret_cast<PostProcessingCommandCallback>(command->callback);
    Progress progress(session);
    std::string pickError;
    std::size_t pickFailures = 0;
    // Whether the stand-in user saw the results dialog, and picked results there and pressed OK.
    bool sawDialog = true, confirmed = false;
    // The host calls go to the standard output as they are made, among the user's steps.
    host.onCall = [](const HostCall& call) { std::printf("host %d %s\n", call.ordinal, call.operation.c_str()); };
    {
        // The D5 file's name without its extension, so RUN.D5 makes a series called RUN.
        const std::string run = NativeFromPath(PathFromNative(d5).stem());
        ImportOutputs outputs(session, summary, pictures,
                              series ? std::make_unique<TimeSeriesStream>(vtk, run, true) : nullptr, progress);
        progress.Stage("import of " + DisplayPath(d5));
        // Nothing watches the dialog for a script, so sawDialog stays true and confirmed false.
        // The check for an import that stopped without a message therefore does not apply to
        // scripted runs.
        if (script) {
            scripted.Start();
            callback(host.Handle(), start.c_str());
            scripted.Finish();
        } else if (picked) {
            // An empty list stands for the option that was not given, which means all there are.
            PeriodPicker user(host, timeSteps ? *timeSteps : std::vector<std::int64_t>{},
                              variables ? *variables : std::vector<std::string>{}, !noOverlay);
            callback(host.Handle(), start.c_str());
            pickFailures = user.Finish();
            pickError = user.Error();
            sawDialog = user.SawDialog();
            confirmed = user.Confirmed();
        } else {
            SelectionUser user(select == "all", !noOverlay);
            callback(host.Handle(), start.c_str());
            sawDialog = user.SawDialog();
            confirmed = user.Confirmed();
        }
        progress.End();
        // Removed as soon as the import is over, so that calls made later in the session are not
        // printed.
        host.onCall = nullptr;
        for (std::size_t i = messagesBefore; i < host.messages.size(); ++i)
            std::printf("message: %s\n", host.messages[i].c_str());

        bool failed = false;
        // Reports and remembers the failure but does not return, so that several causes can be
        // shown and the transcript is still written.
        const auto fail = [&](const std::string& what) {
            session.Report(what);
            failed = true;
        };
        if (!host.failure.empty())
            fail(host.failure + "; what it received is not written");
        if (!pickError.empty())
            fail(pickError);
        if (pickFailures != 0)
            fail(CountText(pickFailures) + " line(s) of the script that picks the results failed");
        // Any message during the import counts as a failure. The first one is used to explain it.
        const bool message = host.messages.size() > messagesBefore;
        if (message)
            fail(ImportFailure(d5, host.messages[messagesBefore]));
        const MeshValuesImport* nodal = outputs.Mesh();
        // The plug-in ends its command without a word where memory runs out outside its readers.
        if (!message && host.failure.empty() && pickError.empty() && !nodal && (!sawDialog || confirmed))
            fail(std::string("the import stopped without a message ") +
                 (sawDialog ? "after the results dialog" : "before the results dialog opened") +
                 ", and the host received nothing (memory may have run out)");

        const bool transcript = scripted.WriteTranscript("postproc-transcript.txt");
        // The text files were written without session.WriteFile, so they are added to the
        // session's list here, even when the import failed.
        session.filesWritten.insert(session.filesWritten.end(), outputs.Written().begin(), outputs.Written().end());
        if (!outputs.Error().empty())
            fail(outputs.Error());
        failed = failed || !transcript;

        const PointValuesImport* velocities = outputs.Points();
        const Layer* maps = host.FindLayerByName(ChartsLayer);
        std::string charts;
        // The layer may hold several chart texts; they are joined in order and used for both the
        // text file and the picture.
        if (maps)
            for (const auto& text : maps->charts)
                charts += text;
        if (!failed && !charts.empty())
            failed = !session.WriteFile("postproc-charts.txt", charts);
        if (!failed && !summary && nodal && outputs.Pictured()) {
            progress.Stage("pictures");
            // Each is made whole in memory, which a large mesh (--pictures) may not have.
            const char* making = nullptr;
            // Notes the name before the work begins, so that the handler below can tell which
            // picture ran out of memory. It returns true so that it can stand in front of the &&
            // in the conditions that follow.
            const auto make = [&](const char* name) {
                making = name;
                progress.Count(name, 0, 0);
                return true;
            };
            try {
                failed = make("postproc-d3.vtu") && !session.WriteFile(making, MeshValuesVtu(*nodal));
                // Once a file has failed, the || skips the remaining ones. A missing import of
                // points or an empty chart text skips only its own file and is no failure.
                failed = failed || (velocities && make("postproc-d4.vtu") &&
                                    !session.WriteFile(making, PointValuesVtu(*velocities)));
                failed = failed || (!charts.empty() && make("postproc-charts.svg") &&
                                    !session.WriteFile(making, ChartsSvg(ParseChartText(charts), nodal, velocities)));
            } catch (const std::bad_alloc&) {
                fail(std::string("out of memory while making ") + making);
            }
            progress.End();
        } else if (!failed && !summary && nodal) {
            // The same files, under the same conditions, as the branch above would have written.
            // Leaving them out is reported but does not fail the command.
            std::vector<std::string> left = {"postproc-d3.vtu"};
            if (velocities)
                left.push_back("postproc-d4.vtu");
            if (!charts.empty())
                left.push_back("postproc-charts.svg");
            session.Report(Listed(left) + (left.size() == 1 ? " is" : " are") + " left out: the mesh has " +
                           CountText(nodal->x.size()) + " nodes, more than " + CountText(LargestPictured) +
                           " (--pictures writes them all the same)");
        }

        TimeSeriesStream* stream = outputs.Series();
        // The series received its data during the import; it is completed only if everything up to
        // here succeeded.
        if (stream && !failed && host.messages.size() == messagesBefore && pickError.empty()) {
            SeriesFiles files;
            std::string error = outputs.SeriesError();
            progress.Stage("time series");
            // No mesh and no error means that nothing was picked or the dialog was cancelled. That
            // is told to the user but is not a failure.
            if (!stream->HasMesh() && error.empty()) {
                session.Report("nothing was imported (no result was picked in the results dialog, or it was "
                               "cancelled), so there is no time series to write");
            } else if (!error.empty() || !stream->Finish(files, error)) {
                fail("no time series written: " + error);
            } else {
                // Data the series could not take in is named, while the files themselves count as
                // written.
                for (const std::string& note : stream->LeftOut())
                    session.Report("left out of the time series: " + note);
                session.filesWritten.push_back(DisplayPath(files.collection));
                for (const std::string& grid : files.grids)
                    session.filesWritten.push_back(DisplayPath(grid));
            }
            progress.End();
        }
        // Starts at the size noted before the import, so files of earlier commands are not listed
        // again.
        for (std::size_t i = filesBefore; i < session.filesWritten.size(); ++i)
            std::printf("written: %s\n", session.filesWritten[i].c_str());
        return scripted.End(failed ? WorkFailed : 0);
    }
}

const CommandRegistration registration(
    "postproc",
    "postproc [--script FILE] [--select all|none] [--periods STEPS] [--variables NAMES]\n"
    "[--no-overlay] [--summary] [--vtk DIR] [--pictures] [--start TEXT] D5FILE",
    "import a run's results: D5FILE and the D3 and D4 files beside it (RUN.D5, RUN.D3, RUN.D4)",
    "A UI script (--script) plays the user of the results dialog; without one a stand-in user\n"
    "answers it, then presses OK:\n"
    "  --select all|none      all: clicks each column header whose first available cell shows \"no\",\n"
    "                         so that every available result is picked; none (the default) picks\n"
    "                         nothing\n"
    "  --periods STEPS        the time steps to pick, as the D3 file numbers them: 40,160\n"
    "  --variables NAMES      the variables to pick, by the names of the dialog's columns:\n"
    "                         Concentration,Velocity; with only one of the two, the other is all\n"
    "                         there are; the cells are clicked by a UI script made for the dialog\n"
    "  --no-overlay           clears \"Overlay charts\", so that every chart shows its title, legend\n"
    "                         and axes\n"
    "  --script FILE          the UI script, which cannot be combined with the options above\n"
    "What the host received goes to the output folder: postproc-d3.txt (the triangle mesh and its\n"
    "data sets), postproc-d4.txt (the points and theirs), postproc-charts.txt (the chart text) and\n"
    "postproc-transcript.txt (the host calls); meshes of at most 20,000 nodes also get\n"
    "postproc-d3.vtu and postproc-d4.vtu (the data layers as VTK grids) and postproc-charts.svg.\n"
    "  --summary              writes each data set as count, sum, least and greatest value only\n"
    "                         (and so cannot be combined with --vtk or --pictures)\n"
    "  --pictures             writes the grids and the charts picture of larger meshes as well\n"
    "  --vtk DIR              writes the imported periods as a time series for ParaView:\n"
    "                         DIR/RUN.pvd and one grid per period under DIR/RUN/\n"
    "  --start TEXT           the text the host passes to the import (the dialog's starting file)\n",
    Postproc);

} // namespace
} // namespace standin
