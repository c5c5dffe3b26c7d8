// The substitution's two costs against bare anchors in the same run: reading a substitution list
// (a LUMEK.INI of lines without "=", 1, 10 and 100 MB) against a bare scan of its lines, and the
// export of a large template (the sample LUMEK.MET repeated: 11.6 MB hold 420,000 macros) in one
// pass, entry by entry, and by a bare one-pass substitution of the same 60 macros that gives the
// same bytes. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "run/ModelInputExport.h"
#include "templates/BuiltInTexts.h"
#include "templates/DefaultValues.h"
#include "templates/ReplaceAll.h"
#include "templates/Substitution.h"

namespace {

constexpr std::size_t MB = 1000 * 1000;

const std::string& ListWithoutEntries(std::size_t size) {
    static std::map<std::size_t, std::string> lists;
    std::string& list = lists[size];
    if (list.empty()) {
        const std::string line = "; a comment line without an equals sign, as many a configuration holds\n";
        while (list.size() + line.size() <= size)
            list += line;
    }
    return list;
}

void SubstitutionList(benchmark::State& state) {
    const std::string& list = ListWithoutEntries(static_cast<std::size_t>(state.range(0)) * MB);
    for (auto _ : state) {
        std::string text = lumek::BuiltInLayerTemplate();
        lumek::ApplySubstitutionList(list, text);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}

// The anchor: every line of the list found and looked into once.
void BareLineScan(benchmark::State& state) {
    const std::string& list = ListWithoutEntries(static_cast<std::size_t>(state.range(0)) * MB);
    for (auto _ : state) {
        std::size_t equals = 0;
        for (const char* p = list.data(); p < list.data() + list.size();) {
            const char* end = static_cast<const char*>(std::memchr(p, '\n', list.data() + list.size() - p));
            if (!end)
                end = list.data() + list.size();
            equals += std::memchr(p, '=', end - p) != nullptr;
            p = end + 1;
        }
        benchmark::DoNotOptimize(equals);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}

std::string ReadSample() {
    // Beside this file's folder: bench/ and standin/ share the source tree.
    const std::string source = __FILE__;
    const std::string root = source.substr(0, source.rfind("bench/"));
    std::ifstream in(root + "standin/samples/LUMEK.MET", std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

const std::string& ExportTemplate(std::size_t copies) {
    static std::map<std::size_t, std::string> templates;
    std::string& text = templates[copies];
    if (text.empty()) {
        const std::string sample = ReadSample();
        text.reserve(sample.size() * copies);
        for (std::size_t i = 0; i < copies; ++i)
            text += sample;
    }
    return text;
}

CProjectData Project() {
    CProjectData project;
    lumek::LoadDefaultValues(project);
    project.TITLE1 = "Large export";
    return project;
}

// The anchor: one pass, each @NAME@ looked up among the 60 macros and replaced by its value.
std::string BareOnePass(const std::string& text, const std::vector<lumek::ReplaceEntry>& entries) {
    std::unordered_map<std::string_view, const std::string*> values;
    for (const auto& entry : entries)
        values.emplace(entry.key, &entry.value);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find('@'); at != std::string::npos;) {
        const std::size_t end = text.find('@', at + 1);
        if (end == std::string::npos)
            break;
        const auto found = values.find(std::string_view(text.data() + at, end + 1 - at));
        if (found == values.end()) {
            at = end;
            continue;
        }
        out.append(text, from, at - from);
        out += *found->second;
        from = end + 1;
        at = text.find('@', from);
    }
    out.append(text, from, std::string::npos);
    return out;
}

enum class Form { Plain, OnePass, Anchor };

void Export(benchmark::State& state, Form form) {
    const std::string& text = ExportTemplate(static_cast<std::size_t>(state.range(0)));
    const CProjectData project = Project();
    const auto entries = lumek::ExportEntries(project, 0);
    std::string filled = text;
    lumek::FillExportTemplate(filled, project, 0);
    if (BareOnePass(text, entries) != filled) {
        state.SkipWithError("the anchor gives other bytes");
        return;
    }
    for (auto _ : state) {
        // Each form starts from the template read into a text of its own, as the Run command does.
        std::string out = text;
        if (form == Form::Anchor)
            out = BareOnePass(out, entries);
        else if (form == Form::Plain)
            lumek::ReplaceEachInTurn(out, lumek::ExportEntries(project, 0));
        else
            lumek::FillExportTemplate(out, project, 0);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Collects the mean time of every run, so that the ratios come from this very run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                const std::string name = run.benchmark_name();
                seconds[name.substr(0, name.find("/min_time"))] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const std::string& slow, const std::string& fast) {
        if (seconds.count(slow) && seconds.count(fast))
            std::printf("%-40s / %-40s %8.2f\n", slow.c_str(), fast.c_str(), seconds[slow] / seconds[fast]);
    }
    std::map<std::string, double> seconds;
};

} // namespace

BENCHMARK(SubstitutionList)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BareLineScan)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
// 700 copies of the sample: 1.16 MB; 7000: 11.6 MB with 420,000 macros; 70000: 116 MB.
BENCHMARK_CAPTURE(Export, Plain, Form::Plain)->Arg(7000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(Export, OnePass, Form::OnePass)->Arg(700)->Arg(7000)->Arg(70000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(Export, Anchor, Form::Anchor)->Arg(700)->Arg(7000)->Arg(70000)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios of mean times, this run:\n");
    for (const char* size : {"1", "10", "100"})
        reporter.PrintRatio(std::string("SubstitutionList/") + size, std::string("BareLineScan/") + size);
    reporter.PrintRatio("Export/Plain/7000", "Export/OnePass/7000");
    for (const char* copies : {"700", "7000", "70000"})
        reporter.PrintRatio(std::string("Export/OnePass/") + copies, std::string("Export/Anchor/") + copies);
    benchmark::Shutdown();
    return 0;
}
