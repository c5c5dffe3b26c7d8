// Speed of the whole results import (the D5, D3 and D4 files read, every result picked, handed to
// the simulated host, which keeps only a digest of each data set) on a run in the three real
// forms, against its anchor: the bare streaming std::from_chars reader over the same D3 and D4
// files, storing the same values. Rates are of the D3 and D4 bytes; runs are interleaved in
// rounds and the ratios are the medians of the rounds' ratios.
//
//   LUMEK_RESULTS_BENCH_DIR=build/results-bench/mesh bin/results_import [rounds]
// imports runE.D5, runD.D5 and runN.D5 there (bench/results/run.sh writes them).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "results/Harness.h"
#include "results/ImportResults.h"
#include "results/ResultSelection.h"
#include "simhost/SimulatedHost.h"

namespace {

std::string BenchFile(const std::string& name) {
    const char* folder = std::getenv("LUMEK_RESULTS_BENCH_DIR");
    return folder ? (std::filesystem::path(folder) / name).string() : std::string();
}

double Bytes(const std::string& stem) {
    std::error_code ec3, ec4;
    const auto d3 = std::filesystem::file_size(BenchFile(stem + ".D3"), ec3);
    const auto d4 = std::filesystem::file_size(BenchFile(stem + ".D4"), ec4);
    return ec3 || ec4 ? 0.0 : static_cast<double>(d3 + d4);
}

bool Import(const std::string& stem) {
    standin::SimulatedHost host;
    host.Install();
    host.keepValues = false;
    host.fileChoices.push_back(BenchFile(stem + ".D5"));
    bool shown = false;
    lumek::results::ImportResults(host.Handle(), "", [&](lumek::results::ResultSelection& s, int&) {
        for (int p = 0; p < s.PeriodCount(); ++p)
            for (int v = 0; v < 4; ++v)
                s.SetSelected(p, v, s.IsAvailable(p, v));
        return shown = true;
    });
    return shown && host.messages.empty();
}

} // namespace

int main(int argc, char** argv) {
    results_bench::SteadyProcess(argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (Bytes("runE") == 0.0 || Bytes("runD") == 0.0 || Bytes("runN") == 0.0) {
        std::fprintf(stderr, "set LUMEK_RESULTS_BENCH_DIR to the folder of the generated runs\n");
        return 1;
    }
    std::vector<results_bench::Case> cases = {
        {"import, E form", Bytes("runE"), [] { return Import("runE"); }},
        {"bare from_chars D3 + D4, E", Bytes("runE"),
         [] {
             results_bench::BareValues d3, d4;
             return results_bench::BareRead(BenchFile("runE.D3"), 3, d3) &&
                    results_bench::BareRead(BenchFile("runE.D4"), 2, d4);
         }},
        {"import, D form", Bytes("runD"), [] { return Import("runD"); }},
        {"import, letterless form", Bytes("runN"), [] { return Import("runN"); }},
    };
    if (!results_bench::RunRounds(cases, rounds))
        return 1;
    results_bench::PrintRates(cases);
    results_bench::PrintRatio(cases[0], cases[1], "import E over bare from_chars E");
    results_bench::PrintRatio(cases[2], cases[0], "import D over import E (1 = as fast)");
    results_bench::PrintRatio(cases[3], cases[0], "import letterless over import E");
    return 0;
}
