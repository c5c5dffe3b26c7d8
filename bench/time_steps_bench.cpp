// The count of time steps behind NTOBS, both forms, on the walks that take the loop longest:
// 2^31 - 1 steps. The plain form, the loop step by step, is the anchor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "project/ProjectData.h"
#include "project/TimeSteps.h"
#include "support/TimeStepsPlain.h"
#include "../tests/project/TimeStepping.h"

namespace {

struct Walk {
    const char* name;
    double DELT, DTMAX, DTMULT, TSTART, TMAX;
    std::int32_t ITCYC;
    std::int32_t ITMAX = std::numeric_limits<std::int32_t>::max();
};

constexpr double P52 = 4503599627370496.0;

const Walk Walks[] = {
    {"alternating length 1, -1", 1, 1, -1, 0, 1e300, 1},
    {"constant step 1", 1, 1, 1, 0, 1e300, 0},
    {"clamped alternation 1, -1.5", 1, 1, -1.5, 0, 1e300, 1},
    {"tie from an odd time past 2^52", 0.5, 1, 1, P52 + 1, P52 + 1000, 0},
    {"length shrinking by 1e-7 per step", 1, 1, 0.9999999, 0, 1e300, 1},
    // TMAX within reach of a length that grows by 1e-7 at every step: followed step by step
    {"length growing by 1e-7 per step, TMAX reached", 1e-6, 1e300, 1.0000001, 0, 1e94, 1},
};

template <std::int32_t (*Count)(const CProjectData&)> void Run(benchmark::State& state) {
    const Walk& w = Walks[state.range(0)];
    CProjectData p;
    lumek::testing::SetTimeStepping(p, w);
    std::int32_t steps = 0;
    for (auto _ : state) {
        steps = Count(p);
        benchmark::DoNotOptimize(steps);
    }
    state.SetLabel(w.name);
    state.counters["steps"] = steps;
}

void Walks_(benchmark::internal::Benchmark* b) {
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(std::size(Walks)); ++i)
        b->Arg(i);
}

BENCHMARK(Run<lumek::CountTimeStepsPlain>)->Name("Plain")->Apply(Walks_)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Run<lumek::CountTimeSteps>)->Name("Counted")->Apply(Walks_)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
