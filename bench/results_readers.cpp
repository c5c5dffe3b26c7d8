// Reading speed of the D3 file: the result reader (header and every value of every period) on
// files in the three real forms, against bare std::from_chars on the same numbers from memory.
//
// The files come from bench/results/generate_run.py (see bench/results/run.sh):
//   LUMEK_RESULTS_BENCH_DIR=build/results-bench/big bin/results_readers
// reads bigE.D3, bigD.D3 and bigN.D3 there.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "results/ResultReader.h"

namespace {

std::string BenchFile(const char* name) {
    const char* folder = std::getenv("LUMEK_RESULTS_BENCH_DIR");
    return folder ? (std::filesystem::path(folder) / name).string() : std::string();
}

void ReadD3(benchmark::State& state, const char* name) {
    const std::string path = BenchFile(name);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (path.empty() || ec) {
        state.SkipWithError("set LUMEK_RESULTS_BENCH_DIR to the folder of the generated D3 files");
        return;
    }
    for (auto _ : state) {
        lumek::results::ResultReader reader(true, false, true);
        if (!reader.ParseHeader(path) || !reader.ReadData()) {
            state.SkipWithError("the D3 file did not read");
            return;
        }
        benchmark::DoNotOptimize(reader.Values(0, 0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}

// The same numbers parsed with nothing but from_chars, from a copy of the file in memory: lines
// beginning with "#" and empty lines skipped, the point number as an integer, the rest as reals.
void FromCharsD3(benchmark::State& state, const char* name) {
    const std::string path = BenchFile(name);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        state.SkipWithError("set LUMEK_RESULTS_BENCH_DIR to the folder of the generated D3 files");
        return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    for (auto _ : state) {
        const char* p = text.data();
        const char* end = p + text.size();
        double sum = 0;
        long count = 0;
        while (p < end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (lineEnd == nullptr)
                lineEnd = end;
            if (p < lineEnd && *p != '#') {
                int point = 0;
                auto r = std::from_chars(p, lineEnd, point);
                const char* q = r.ptr;
                while (q < lineEnd) {
                    while (q < lineEnd && *q == ' ')
                        ++q;
                    double value = 0;
                    const auto parsed = std::from_chars(q, lineEnd, value);
                    if (parsed.ec != std::errc())
                        break;
                    sum += value;
                    ++count;
                    q = parsed.ptr;
                }
            }
            p = lineEnd + 1;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

BENCHMARK_CAPTURE(ReadD3, EForm, "bigE.D3")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ReadD3, DExponent, "bigD.D3")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ReadD3, NoLetter, "bigN.D3")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(FromCharsD3, EForm, "bigE.D3")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
