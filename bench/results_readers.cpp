// Reading speed of the D3 file: the result reader (header and every value of every period) on
// the same numbers in the three real forms, against its anchor, a bare streaming std::from_chars
// reader that stores the same values (E form only: from_chars knows no other). Runs are
// interleaved in rounds and the ratios are the medians of the rounds' ratios.
//
// The files come from bench/results/generate_run.py (see bench/results/run.sh):
//   LUMEK_RESULTS_BENCH_DIR=build/results-bench/big bin/results_readers [rounds]
// reads bigE.D3, bigD.D3 and bigN.D3 there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "results/ResultReader.h"
#include "results/Harness.h"

namespace {

std::string BenchFile(const char* name) {
    const char* folder = std::getenv("LUMEK_RESULTS_BENCH_DIR");
    return folder ? (std::filesystem::path(folder) / name).string() : std::string();
}

bool ReadD3(const std::string& path) {
    lumek::results::ResultReader reader(true, false, true);
    return reader.ParseHeader(path) && reader.ReadData() && reader.Values(0, 0) != nullptr;
}

} // namespace

int main(int argc, char** argv) {
    results_bench::SteadyProcess(argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    const std::string e = BenchFile("bigE.D3"), d = BenchFile("bigD.D3"), n = BenchFile("bigN.D3");
    std::error_code ec;
    const double size = static_cast<double>(std::filesystem::file_size(e, ec));
    if (e.empty() || ec) {
        std::fprintf(stderr, "set LUMEK_RESULTS_BENCH_DIR to the folder of the generated D3 files\n");
        return 1;
    }
    auto bytes = [](const std::string& path) { return static_cast<double>(std::filesystem::file_size(path)); };
    std::vector<results_bench::Case> cases = {
        {"D3 reader, E form", size, [&] { return ReadD3(e); }},
        {"bare from_chars, E form", size,
         [&] {
             results_bench::BareValues values;
             return results_bench::BareRead(e, 3, values);
         }},
        {"D3 reader, D form", bytes(d), [&] { return ReadD3(d); }},
        {"D3 reader, letterless form", bytes(n), [&] { return ReadD3(n); }},
    };
    if (!results_bench::RunRounds(cases, rounds))
        return 1;
    std::printf("D3 file of %.0f bytes (E form)\n", size);
    results_bench::PrintRates(cases);
    results_bench::PrintRatio(cases[0], cases[1], "reader E over bare from_chars E");
    results_bench::PrintRatio(cases[2], cases[0], "reader D over reader E (1 = as fast)");
    results_bench::PrintRatio(cases[3], cases[0], "reader letterless over reader E");
    return 0;
}
