// What the results benchmarks share: the anchor (a bare streaming std::from_chars reader of a D3
// or D4 file that stores the same values as the result reader), and rounds of interleaved runs
// whose paired ratios are what is reported, since the machine is shared and noisy. Each run is
// timed twice: by the clock on the wall, and by the processor time of the process (std::clock,
// which on Linux leaves out the time spent waiting for the disk when the system has dropped the
// file from its cache; under Windows it is the wall clock again).
#pragma once

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <sys/personality.h>
#include <unistd.h>
#endif

namespace results_bench {

// Two things made the same build's figures jump between runs by up to a half on this kind of
// machine: where the address space was laid out (the reader and its anchor each had a fast and
// a slow layout) and the process moving between processors. On Linux the benchmark therefore
// runs itself again with the layout fixed, and stays on the processor it started on.
inline void SteadyProcess(char** argv) {
#if defined(__linux__)
    const int current = personality(0xffffffff);
    if (current != -1 && !(current & ADDR_NO_RANDOMIZE) && personality(static_cast<unsigned long>(current) | ADDR_NO_RANDOMIZE) != -1) {
        execv("/proc/self/exe", argv);
        // Not run again: the figures are only less steady.
    }
    const int processor = sched_getcpu();
    if (processor >= 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(processor, &set);
        sched_setaffinity(0, sizeof set, &set);
    }
#else
    (void)argv;
#endif
}

// Reads a D3 (variables 3) or D4 (variables 2) file in E form the plain way: blocks of 1 MiB
// from the file, lines split at their line feeds, the counts from lines 4 and 5, every line that
// does not begin with "#" and is not empty a data line of a point number and 2 + variables
// reals, all read with std::from_chars and stored as the reader stores them (coordinates once,
// one array per period and variable). False when the file does not read so.
struct BareValues {
    std::vector<double> x, y;
    std::vector<std::unique_ptr<double[]>> values;
};

inline bool BareRead(const std::string& path, int variables, BareValues& out) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    constexpr std::size_t Block = std::size_t{1} << 20;
    std::vector<char> buffer(Block + 512);
    std::size_t begin = 0, end = 0;
    bool eof = false;
    long line = 0, points = 0, periods = 0, row = 0;
    const int reals = 2 + variables;
    double parsed[5];
    for (;;) {
        const char* start = buffer.data() + begin;
        const char* feed = static_cast<const char*>(std::memchr(start, '\n', end - begin));
        if (feed == nullptr && !eof) {
            std::memmove(buffer.data(), start, end - begin);
            end -= begin;
            begin = 0;
            const std::size_t got = std::fread(buffer.data() + end, 1, buffer.size() - end, file.get());
            end += got;
            eof = got == 0;
            continue;
        }
        const char* lineEnd = feed ? feed : buffer.data() + end;
        if (feed == nullptr && start == lineEnd)
            break;
        begin = static_cast<std::size_t>(lineEnd - buffer.data()) + (feed ? 1 : 0);
        ++line;
        if (line == 4 || line == 5) {
            long& count = line == 4 ? points : periods;
            if (lineEnd - start < 2 || std::from_chars(start + 2 + std::strspn(start + 2, " "), lineEnd, count).ec != std::errc())
                return false;
            if (line == 5) {
                out.x.assign(static_cast<std::size_t>(points), 0.0);
                out.y.assign(static_cast<std::size_t>(points), 0.0);
                out.values.resize(static_cast<std::size_t>(periods * variables));
                for (auto& column : out.values)
                    column.reset(new double[static_cast<std::size_t>(points)]);
            }
            continue;
        }
        if (start == lineEnd || *start == '#')
            continue;
        if (line < 5 || row >= points * periods)
            return false;
        const char* p = start;
        while (p < lineEnd && *p == ' ')
            ++p;
        long number = 0;
        auto r = std::from_chars(p, lineEnd, number);
        if (r.ec != std::errc())
            return false;
        p = r.ptr;
        for (int i = 0; i < reals; ++i) {
            while (p < lineEnd && *p == ' ')
                ++p;
            const auto value = std::from_chars(p, lineEnd, parsed[i]);
            if (value.ec != std::errc())
                return false;
            p = value.ptr;
        }
        const std::size_t period = static_cast<std::size_t>(row / points), k = static_cast<std::size_t>(row % points);
        out.x[k] = parsed[0];
        out.y[k] = parsed[1];
        for (int v = 0; v < variables; ++v)
            out.values[period * static_cast<std::size_t>(variables) + static_cast<std::size_t>(v)][k] = parsed[2 + v];
        ++row;
    }
    return row == points * periods;
}

struct Case {
    std::string name;
    double bytes; // per run
    std::function<bool()> run;
    std::vector<double> seconds{};
    std::vector<double> processorSeconds{};
};

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One warm-up round, then rounds in which every case runs once, the order turning by one case
// from round to round. False when a run failed.
inline bool RunRounds(std::vector<Case>& cases, int rounds) {
    for (int round = -1; round < rounds; ++round) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            Case& c = cases[(i + static_cast<std::size_t>(round < 0 ? 0 : round)) % cases.size()];
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t processorStart = std::clock();
            if (!c.run()) {
                std::fprintf(stderr, "%s did not read\n", c.name.c_str());
                return false;
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            const double processor = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
            if (round >= 0) {
                c.seconds.push_back(took.count());
                c.processorSeconds.push_back(processor);
            }
        }
    }
    return true;
}

inline void PrintRates(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const auto [least, most] = std::minmax_element(c.seconds.begin(), c.seconds.end());
        std::printf("%-28s %8.1f MB/s  (%.1f to %.1f over %zu rounds)\n", c.name.c_str(),
                    c.bytes / Median(c.seconds) / 1e6, c.bytes / *most / 1e6, c.bytes / *least / 1e6,
                    c.seconds.size());
    }
}

// How many times faster a is than b (rates per byte), the median of the rounds' ratios, with
// their spread: by the wall clock, and by processor time.
inline void PrintRatio(const Case& a, const Case& b, const char* what) {
    auto print = [&](const std::vector<double>& as, const std::vector<double>& bs, const char* clock) {
        std::vector<double> ratios;
        for (std::size_t r = 0; r < as.size() && r < bs.size(); ++r)
            ratios.push_back((bs[r] / b.bytes) / (as[r] / a.bytes));
        if (ratios.empty())
            return;
        const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("%-44s %6.3fx  (rounds %.3f to %.3f, %s)\n", what, Median(ratios), *least, *most, clock);
    };
    print(a.seconds, b.seconds, "wall clock");
    print(a.processorSeconds, b.processorSeconds, "processor time");
}

} // namespace results_bench
