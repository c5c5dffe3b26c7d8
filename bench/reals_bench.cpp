// The general conversion of reals (ScanReal, through NearestDouble) on each kind of token that the
// short ways leave to it (tests/platform/SlowReals.h), against the runtime's std::from_chars on the
// same E forms as the anchor; and the time per character on texts of one to 16 million digits,
// which a conversion linear in its input keeps flat.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/NumberScan.h"
#include "../tests/platform/SlowReals.h"

namespace {

const std::vector<std::string>& Tokens(int kind) {
    static std::vector<std::vector<std::string>> tokens = [] {
        std::vector<std::vector<std::string>> all(slow_reals::KindCount);
        slow_reals::TokenGenerator generator(2026);
        for (int k = 0; k < slow_reals::KindCount; ++k)
            for (int i = 0; i < 4096; ++i)
                all[static_cast<std::size_t>(k)].push_back(generator.Next(k, k == slow_reals::LongHalfway ? 1000 : 79).eForm);
        return all;
    }();
    return tokens[static_cast<std::size_t>(kind)];
}

void Label(benchmark::State& state, const std::vector<std::string>& tokens) {
    state.SetLabel(slow_reals::KindName(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
}

void ScanReal(benchmark::State& state) {
    const auto& tokens = Tokens(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const std::string& t : tokens) {
            const auto scanned = lumek::ScanReal(t.data(), t.data() + t.size());
            benchmark::DoNotOptimize(scanned.value);
        }
    Label(state, tokens);
}

void FromChars(benchmark::State& state) {
    const auto& tokens = Tokens(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const std::string& t : tokens) {
            double value = 0;
            // from_chars takes no "+"
            std::from_chars(t.data() + (t[0] == '+'), t.data() + t.size(), value);
            benchmark::DoNotOptimize(value);
        }
    Label(state, tokens);
}

// Digits that the first 19 do not decide: a halfway point's, then the given number of them.
void LongText(benchmark::State& state) {
    std::string text = "1.00000000000000011102230246251565404236316680908203125";
    text.resize(static_cast<std::size_t>(state.range(0)), '0');
    text += "1e-5";
    for (auto _ : state) {
        const auto scanned = lumek::ScanReal(text.data(), text.data() + text.size());
        benchmark::DoNotOptimize(scanned.value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void Kinds(benchmark::internal::Benchmark* b) {
    for (int k = 0; k < slow_reals::KindCount; ++k)
        b->Arg(k);
}

BENCHMARK(FromChars)->Apply(Kinds);
BENCHMARK(ScanReal)->Apply(Kinds);
BENCHMARK(LongText)->RangeMultiplier(16)->Range(1 << 10, 1 << 24);

} // namespace

BENCHMARK_MAIN();
