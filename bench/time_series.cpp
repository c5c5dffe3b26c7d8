// Writing a run's time series (lumek-host postproc --vtk): the largest import of bench/results
// (316 x 316 nodes, 99,225 elements, 100 periods, every variable picked) as the host received it,
// written as the collection of binary grids, raw and compressed, against the physical limit:
// the same arrays, one file per period, written as raw bytes with fwrite.
//
// The run comes from bench/results/generate_run.py (see bench/results/run.sh):
//   LUMEK_RESULTS_BENCH_DIR=build/results-bench bin/time_series
// imports mesh/runE.D5 there through the plug-in and writes under series-bench/ beside it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "driver/CommandUser.h"
#include "pictures/TimeSeries.h"
#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"

namespace {

namespace fs = std::filesystem;

// The outcome of the one import that every benchmark here writes out again. A non-empty error
// means that the import failed and that the series must not be used.
struct Import {
    standin::SimulatedHost host;
    standin::TimeSeries series;
    fs::path out;
    std::string error;
    std::size_t rawBytes = 0; // of the arrays in the grids, all periods
};

// The import through the plug-in, with a UI script that picks every column.
Import& TheImport() {
    // Built on the first call and kept for the whole process, so the import runs once however many
    // benchmarks ask for it. A failed import is kept too, with its error, and is not tried again.
    static const std::unique_ptr<Import> import = [] {
        auto result = std::make_unique<Import>();
        const char* folder = std::getenv("LUMEK_RESULTS_BENCH_DIR");
        if (folder == nullptr || !fs::exists(fs::path(folder) / "mesh" / "runE.D5")) {
            result->error = "set LUMEK_RESULTS_BENCH_DIR to the folder of mesh/runE.D5 (bench/results/run.sh)";
            return result;
        }
        result->out = fs::path(folder) / "series-bench";
        const fs::path script = fs::path(folder) / "select-all.ui";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before TakeScript gets its path.
        std::ofstream(script) << "dialog \"Select LUMEK results to visualize\"\n"
                                 "header 1001 1\nheader 1001 2\nheader 1001 3\nheader 1001 4\nok\n";
        standin::SimulatedHost& host = result->host;
        host.Install();
        standin::PluginLibrary plugin(LUMEK_PLUGIN_PATH);
        const ImportPIEDescriptor* command = plugin.Loaded() ? plugin.ImportCommand("Lumek Post Proc...") : nullptr;
        if (command == nullptr) {
            result->error = "cannot load the plug-in " LUMEK_PLUGIN_PATH;
            return result;
        }
        standin::CommandUser user(host);
        std::vector<std::string> args = {"--script", script.string()};
        if (!user.TakeScript(args, result->error))
            return result;
        // The file choice and the script must both be in place before the callback runs, since the
        // command is driven from them and no one is there to answer.
        host.fileChoices.push_back((fs::path(folder) / "mesh" / "runE.D5").string());
        user.Start();
        reinterpret_cast<PostProcessingCommandCallback>(command->callback)(host.Handle(), "");
        // Any message left with the host counts as a failure, even when the script itself ran to
        // its end.
        if (user.Finish() != 0 || !host.messages.empty()) {
            result->error = "the import did not go through";
            return result;
        }
        // The tests run from left to right, so back() is reached only on lists that hold
        // something. A layer not found returns with error still empty and a series without
        // periods, which Ready turns down by its period count.
        const standin::Layer* d3 = host.FindLayerByName("D3 Data");
        const standin::Layer* d4 = host.FindLayerByName("D4 Data");
        if (d3 == nullptr || d3->meshImports.empty() || d4 == nullptr || d4->pointImports.empty() ||
            !standin::SeriesFromImports(d3->meshImports.back(), &d4->pointImports.back(), result->series,
                                        result->error))
            return result;
        const auto& s = result->series;
        const std::size_t nodes = s.x->size(), cells = s.quads.size() / 4;
        // Per node 24 bytes of coordinates; per cell 16 of corner numbers, 4 of offset and 1 of
        // type; then 8 per node for each nodal array and 24 per cell for velocities. With 99,856
        // nodes and 99,225 cells the grid alone takes 2,396,544 + 2,083,725 = 4,480,269 bytes a
        // period. The sum has to match what RawWrite writes, as both benchmarks take their rates
        // from it.
        for (const auto& period : s.periods)
            result->rawBytes += nodes * 24 + cells * 4 * 4 + cells * 4 + cells + period.nodal.size() * nodes * 8 +
                                (period.velocityX ? cells * 24 : 0);
        return result;
    }();
    return *import;
}

// Called before the timing loop, so the first benchmark's import stays out of its figures. After
// false the caller must return, as the state is already marked as skipped.
bool Ready(benchmark::State& state) {
    Import& import = TheImport();
    if (!import.error.empty() || import.series.periods.size() != 100) {
        state.SkipWithError(import.error.empty() ? "the import has not 100 periods" : import.error.c_str());
        return false;
    }
    return true;
}

// Errors are dropped here: a folder that could not be made shows up when the first file in it is
// opened.
void Clear(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
}

// The physical limit: every period's arrays, laid out beforehand as the grids hold them (points
// and velocities with their third component), written with fwrite into one file per period.
void RawWrite(benchmark::State& state) {
    if (!Ready(state))
        return;
    const Import& import = TheImport();
    const auto& s = import.series;
    const std::size_t nodes = s.x->size(), cells = s.quads.size() / 4;
    // Filled with zeros, so the third component of each point needs no write of its own.
    std::vector<double> points(nodes * 3);
    for (std::size_t n = 0; n < nodes; ++n) {
        points[3 * n] = (*s.x)[n];
        points[3 * n + 1] = (*s.y)[n];
    }
    std::vector<std::int32_t> offsets(cells);
    for (std::size_t c = 0; c < cells; ++c)
        offsets[c] = static_cast<std::int32_t>(4 * (c + 1));
    const std::vector<std::uint8_t> types(cells, 9);
    std::vector<std::vector<double>> velocities;
    for (const auto& period : s.periods) {
        // A period without velocities still gets an entry, an empty one, so that velocities[p]
        // belongs to periods[p] and its fwrite adds nothing.
        velocities.emplace_back(period.velocityX ? cells * 3 : 0);
        for (std::size_t c = 0; period.velocityX && c < cells; ++c) {
            velocities.back()[3 * c] = (*period.velocityX)[c];
            velocities.back()[3 * c + 1] = (*period.velocityY)[c];
        }
    }
    const fs::path folder = import.out / "raw";
    for (auto _ : state) {
        state.PauseTiming();
        Clear(folder);
        state.ResumeTiming();
        for (std::size_t p = 0; p < s.periods.size(); ++p) {
            std::FILE* file = std::fopen((folder / ("period_" + std::to_string(p) + ".bin")).string().c_str(), "wb");
            if (file == nullptr) {
                state.SkipWithError("cannot write the raw files");
                return;
            }
            // Points and cells go into every period's file again, although they do not change,
            // because rawBytes counts them once per period.
            std::fwrite(points.data(), sizeof(double), points.size(), file);
            std::fwrite(s.quads.data(), sizeof(std::int32_t), s.quads.size(), file);
            std::fwrite(offsets.data(), sizeof(std::int32_t), offsets.size(), file);
            std::fwrite(types.data(), 1, types.size(), file);
            for (const auto& [name, values] : s.periods[p].nodal)
                std::fwrite(values->data(), sizeof(double), values->size(), file);
            std::fwrite(velocities[p].data(), sizeof(double), velocities[p].size(), file);
            std::fclose(file);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * import.rawBytes));
}

void SeriesWrite(benchmark::State& state, bool compress) {
    if (!Ready(state))
        return;
    const Import& import = TheImport();
    const fs::path folder = import.out / (compress ? "compressed" : "raw-series");
    std::uintmax_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Clear(folder);
        state.ResumeTiming();
        standin::SeriesFiles files;
        std::string error;
        if (!standin::WriteTimeSeries(import.series, folder.string(), "runE", compress, files, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Adding up the file sizes is kept out of the time. The sum starts again at zero in each
        // iteration, so file_bytes is the size of one series.
        state.PauseTiming();
        written = 0;
        for (const auto& grid : files.grids)
            written += fs::file_size(grid);
        state.ResumeTiming();
    }
    // The rate is of the raw bytes in the compressed form too, which makes it comparable with
    // RawWrite; file_bytes over raw_bytes gives the compression.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * import.rawBytes));
    state.counters["file_bytes"] = static_cast<double>(written);
    state.counters["raw_bytes"] = static_cast<double>(import.rawBytes);
}

BENCHMARK(RawWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SeriesWrite, uncompressed, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SeriesWrite, compressed, true)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Outside the unnamed namespace, because the macro defines main, which has to be a global
// function.
BENCHMARK_MAIN();
