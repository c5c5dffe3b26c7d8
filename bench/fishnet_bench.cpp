// The FishNet generator, both forms, on layouts of K by K neighbouring quadrilaterals of 50 by 50
// elements: (50 K + 1)^2 nodes, from about 10,000 (K = 2) to about 1,000,000 (K = 20). The plain
// form runs only where it ends within about a minute.
#include <benchmark/benchmark.h>

#include <string>

#include "fishnet/FishNet.h"
#include "platform/NumberFormat.h"

namespace {

constexpr int Elements = 50;

std::string Layout(int k) {
    std::string text;
    const double side = 1000.0 / k;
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

template <lumek::fishnet::FishNetResult (*Generate)(const char*, std::size_t)>
void Run(benchmark::State& state) {
    const std::string layout = Layout(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto result = Generate(layout.c_str(), layout.size());
        if (!result.ok)
            state.SkipWithError(result.message.c_str());
        bytes = result.text.size();
        benchmark::DoNotOptimize(result.text.data());
    }
    const double side = static_cast<double>(Elements * state.range(0) + 1);
    state.counters["nodes"] = side * side;
    state.counters["ns_per_node"] =
        benchmark::Counter(side * side, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}

void Sizes(benchmark::internal::Benchmark* b, int largest) {
    for (int k : {2, 4, 6, 10, 14, 20})
        if (k <= largest)
            b->Arg(k);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Run<lumek::fishnet::GenerateFishNet>)->Name("FishNet/indexed")->Apply([](auto* b) { Sizes(b, 20); });
BENCHMARK(Run<lumek::fishnet::GenerateFishNetReference>)
    ->Name("FishNet/plain")
    ->Apply([](auto* b) { Sizes(b, 10); })
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
