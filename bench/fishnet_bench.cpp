// The FishNet generator, both forms, on layouts of K by K neighbouring quadrilaterals of 50 by 50
// elements: (50 K + 1)^2 nodes, from about 10,000 (K = 2) to about 1,000,000 (K = 20). The plain
// form runs only where it ends within about a minute.
//
// The anchor, FishNet/bare_writer: a plain writer of the same grid's text, with no meshing: the
// header, the (50 K + 1)^2 node lines and the (50 K)^2 element lines of one structured grid, each
// number through std::to_chars (the coordinates in the general form with six digits, as "%lg"),
// into a string, as the generator hands its text over. Its text has about the generator's byte
// count (both are printed). FishNet/indexed_vs_bare runs the two in turns and prints the ratio of
// their times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "fishnet/BareGrid.h"
#include "fishnet/FishNet.h"
#include "platform/NumberFormat.h"
#include "support/FishNetPlain.h"

namespace {

using fishnet_bench::BareGridText;
using fishnet_bench::Extent;

constexpr int Elements = 50;

std::string Layout(int k) {
    std::string text;
    const double side = Extent / k;
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j) {
            const double x0 = j * side, y0 = i * side;
            const double xs[5] = {x0, x0 + side, x0 + side, x0, x0};
            const double ys[5] = {y0, y0, y0 + side, y0 + side, y0};
            text += "5 " + lumek::FormatInteger(Elements) + " " + lumek::FormatInteger(Elements) + "\n";
            for (int v = 0; v < 5; ++v)
                text += lumek::FormatGeneral(xs[v], 12) + " " + lumek::FormatGeneral(ys[v], 12) + "\n";
        }
    return text;
}

void Counters(benchmark::State& state, std::size_t bytes) {
    const double side = static_cast<double>(Elements * state.range(0) + 1);
    state.counters["nodes"] = side * side;
    state.counters["ns_per_node"] =
        benchmark::Counter(side * side, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}

// The same layout with its corners spread over the whole double range: the look-ups must stay
// as cheap as on ordinary coordinates.
std::string ExtremeLayout(int k) {
    std::string text = Layout(k);
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t blank = line.find(' ');
        if (line.rfind("5 ", 0) == 0) {
            out += line + "\n";
            continue;
        }
        auto spread = [](double v) { return (v / Extent * 2 - 1) * 1.7976931348623157e308; };
        out += lumek::FormatGeneral(spread(std::stod(line.substr(0, blank))), 17) + " " +
               lumek::FormatGeneral(spread(std::stod(line.substr(blank + 1))), 17) + "\n";
    }
    return out;
}

template <lumek::fishnet::FishNetResult (*Generate)(const char*, std::size_t), std::string (*Make)(int) = Layout>
void Run(benchmark::State& state) {
    const std::string layout = Make(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto result = Generate(layout.c_str(), layout.size());
        if (!result.ok)
            state.SkipWithError(result.message.c_str());
        bytes = result.text.size();
        benchmark::DoNotOptimize(result.text.data());
    }
    Counters(state, bytes);
}

void BareWriter(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = BareGridText(Elements * static_cast<int>(state.range(0)));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    Counters(state, bytes);
}

// The generator and the anchor in turns, each round timing one of each; the ratio of the medians.
// A second anchor writes its coordinates as the generator does, so that its ratio is the cost of
// the meshing alone.
void VersusBare(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::string layout = Layout(k);
    std::vector<double> generator, bare, sameFormat;
    std::size_t generatorBytes = 0, bareBytes = 0;
    auto seconds = [](auto work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        generator.push_back(seconds([&] {
            const auto result = lumek::fishnet::GenerateFishNet(layout.c_str(), layout.size());
            generatorBytes = result.text.size();
            benchmark::DoNotOptimize(result.text.data());
        }));
        bare.push_back(seconds([&] {
            const std::string text = BareGridText(Elements * k);
            bareBytes = text.size();
            benchmark::DoNotOptimize(text.data());
        }));
        sameFormat.push_back(seconds([&] {
            const std::string text = BareGridText<lumek::fishnet::WriteCoordinate>(Elements * k);
            benchmark::DoNotOptimize(text.data());
        }));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["generator_ms"] = median(generator) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["ratio"] = median(generator) / median(bare);
    state.counters["same_format_ms"] = median(sameFormat) * 1e3;
    state.counters["ratio_same_format"] = median(generator) / median(sameFormat);
    state.counters["generator_MB"] = static_cast<double>(generatorBytes) / 1e6;
    state.counters["bare_MB"] = static_cast<double>(bareBytes) / 1e6;
}

void Sizes(benchmark::internal::Benchmark* b, int largest) {
    for (int k : {2, 4, 6, 10, 14, 20})
        if (k <= largest)
            b->Arg(k);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Run<lumek::fishnet::GenerateFishNet>)->Name("FishNet/indexed")->Apply([](auto* b) { Sizes(b, 20); });
BENCHMARK(Run<lumek::fishnet::GenerateFishNet, ExtremeLayout>)
    ->Name("FishNet/indexed_whole_double_range")
    ->Arg(6)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareWriter)->Name("FishNet/bare_writer")->Apply([](auto* b) { Sizes(b, 20); });
BENCHMARK(VersusBare)->Name("FishNet/indexed_vs_bare")->Arg(20)->Arg(40)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(Run<lumek::fishnet::GenerateFishNetPlain>)
    ->Name("FishNet/plain")
    ->Apply([](auto* b) { Sizes(b, 10); })
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
