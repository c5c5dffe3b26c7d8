#include "project/TimeSteps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "project/ProjectData.h"

// Where the step length is the same over a stretch of steps, or alternates between two lengths,
// the walk is cut into repetitions of one pattern of steps. One repetition is taken step by step
// and then, where the rounding of every time in it is known to come out the same in the next
// repetitions, those are skipped by exact integer arithmetic:
// - within one binary order of magnitude (binade) with unit u, fl(t + d) = t + increment, where
//   the increment depends only on t modulo 2u; a repetition whose times all stay inside the binade
//   and which moves the time by an even number of units is repeated exactly by the next ones for
//   as long as their times stay inside too;
// - where the time and every step length are multiples of one power of two g and every time stays
//   within 2^53 g and within the largest double, every addition is exact.
// A repetition that gives back the time it started from is repeated until ITMAX.

namespace lumek {
namespace {

constexpr std::int64_t Unbounded = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Mantissa = std::int64_t{1} << 52;
constexpr double Far = 4611686018427387904.0; // 2^62: beyond every count of units below

struct Walk {
    std::int64_t step = 0;
    double time = 0;
    bool ended = false;
};

// A stretch of steps of one length.
struct Run {
    double length;
    std::int64_t steps;
};

struct Extent {
    double low;
    double high;
    void Add(double t) {
        low = std::min(low, t);
        high = std::max(high, t);
    }
};

// Up to `repetitions` repetitions that can be skipped; the walk is then at units s + (k + 1) d of
// 2^exponent after k of them.
struct Skip {
    std::int64_t repetitions = 0;
    std::int64_t s = 0;
    std::int64_t d = 0;
    int exponent = 0;
    double TimeAfter(std::int64_t k) const { return std::ldexp(static_cast<double>(s + (k + 1) * d), exponent); }
};

// The exponent of the lowest set bit of a finite value that is not 0.
int LowestBitExponent(double value) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    auto digits = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    int zeros = 0;
    while ((digits & 1) == 0) {
        digits >>= 1;
        ++zeros;
    }
    return exponent - 53 + zeros;
}

class Walker {
public:
    Walker(std::int64_t lastStep, double endTime) : lastStep_(lastStep), endTime_(endTime) {}

    void Take(Walk& w, double length) const {
        ++w.step;
        w.time += length;
        w.ended = w.step >= lastStep_ || !(w.time < endTime_);
    }

    // `steps` steps of one length; Unbounded: until the walk ends.
    void RunSteps(Walk& w, double length, std::int64_t steps) const {
        const Run pair[] = {{length, 1}, {length, 1}};
        Repeat(w, pair, steps == Unbounded ? Unbounded : steps / 2);
        if (!w.ended && steps != Unbounded && steps % 2 == 1)
            Take(w, length);
    }

    template <std::size_t N> void Repeat(Walk& w, const Run (&pattern)[N], std::int64_t repetitions) const {
        std::int64_t patternSteps = 0;
        for (const Run& run : pattern)
            patternSteps += run.steps;
        while (repetitions > 0 && !w.ended) {
            const double start = w.time;
            Extent extent{start, start};
            for (const Run& run : pattern) {
                if (run.steps == 1)
                    Take(w, run.length);
                else
                    RunSteps(w, run.length, run.steps);
                if (w.ended)
                    return;
                extent.Add(w.time);
            }
            if (--repetitions == 0)
                return;
            if (w.time == start) {
                RepeatUnchanged(w, patternSteps, repetitions);
                return;
            }
            Skip skip = InOneBinade(start, w.time, extent);
            const Skip exact = Exact(start, w.time, extent, pattern);
            if (exact.repetitions > skip.repetitions)
                skip = exact;
            const std::int64_t n =
                std::min({skip.repetitions, repetitions, (lastStep_ - 1 - w.step) / patternSteps});
            if (n > 0) {
                w.time = skip.TimeAfter(n);
                w.step += n * patternSteps;
                repetitions -= n;
            }
        }
    }

private:
    // The walk comes back to the same time at the same point of the pattern: it goes on so
    // until ITMAX, or for the repetitions given.
    void RepeatUnchanged(Walk& w, std::int64_t patternSteps, std::int64_t repetitions) const {
        const std::int64_t toEnd = lastStep_ - w.step;
        if (repetitions >= (toEnd + patternSteps - 1) / patternSteps) {
            w.step = lastStep_;
            w.ended = true;
        } else {
            w.step += repetitions * patternSteps;
        }
    }

    Skip InOneBinade(double start, double end, const Extent& extent) const {
        if (!std::isnormal(start))
            return {};
        const int exponent = std::ilogb(start) - 52;
        const bool positive = start > 0;
        const std::int64_t lowest = positive ? Mantissa + 1 : -(2 * Mantissa - 2);
        const std::int64_t highest = positive ? 2 * Mantissa - 2 : -(Mantissa + 1);
        return Within(start, end, extent, exponent, lowest, highest, true);
    }

    template <std::size_t N>
    Skip Exact(double start, double end, const Extent& extent, const Run (&pattern)[N]) const {
        int exponent = std::numeric_limits<int>::max();
        for (const Run& run : pattern) {
            if (!std::isfinite(run.length))
                return {};
            if (run.length != 0)
                exponent = std::min(exponent, LowestBitExponent(run.length));
        }
        if (!std::isfinite(start))
            return {};
        if (start != 0)
            exponent = std::min(exponent, LowestBitExponent(start));
        if (exponent == std::numeric_limits<int>::max())
            return {};
        // 2^53 units are a double, unless they lie beyond the largest one.
        const double largest = std::ldexp(std::numeric_limits<double>::max(), -exponent);
        const std::int64_t range = largest < 2 * Mantissa ? static_cast<std::int64_t>(largest) : 2 * Mantissa;
        return Within(start, end, extent, exponent, -range, range, false);
    }

    // The repetitions after the one from start to end that keep every time, in units of
    // 2^exponent, within [lowest, highest] and below the end time.
    Skip Within(double start, double end, const Extent& extent, int exponent, std::int64_t lowest,
                std::int64_t highest, bool evenMove) const {
        const double low = std::ldexp(extent.low, -exponent);
        const double high = std::ldexp(extent.high, -exponent);
        if (!(low >= static_cast<double>(lowest) && high <= static_cast<double>(highest)))
            return {};
        const auto s = static_cast<std::int64_t>(std::ldexp(start, -exponent));
        const std::int64_t d = static_cast<std::int64_t>(std::ldexp(end, -exponent)) - s;
        const std::int64_t lo = static_cast<std::int64_t>(low) - s;
        const std::int64_t hi = static_cast<std::int64_t>(high) - s;
        if (d == 0 || (evenMove && d % 2 != 0))
            return {};
        std::int64_t n = 0;
        if (d > 0) {
            std::int64_t top = highest;
            const double endUnits = std::ldexp(endTime_, -exponent);
            if (!(endUnits > -Far))
                return {};
            if (endUnits < Far)
                top = std::min(top, static_cast<std::int64_t>(std::ceil(endUnits)) - 1);
            n = (top - s - hi) / d;
        } else {
            n = (s + lo - lowest) / -d;
        }
        if (n <= 0)
            return {};
        return {n, s, d, exponent};
    }

    std::int64_t lastStep_;
    double endTime_;
};

// Whether no step from here to ITMAX can reach TMAX, by a bound on every later time: each later
// step length is at most |length| (or -DTMAX when that is more) times |DTMULT| (rounded up) to the power of the
// steps taken, and each of the at most 2^31 additions rounds by at most 2^-53 of the sum.
bool BelowTheEndTime(const CProjectData& p, const Walk& w, double length) {
    if (!std::isfinite(p.DTMULT))
        return false;
    const double remaining = static_cast<double>(std::int64_t{p.ITMAX} - w.step);
    // A DTMAX below 0 can turn a short length into a long one of the other sign.
    double largest = std::fabs(length);
    if (p.DTMAX < 0)
        largest = std::max(largest, -p.DTMAX);
    const double growth = std::max(1.0, std::fabs(p.DTMULT) * (1 + 0x1p-51));
    const double lengths = largest * (remaining + 1) * std::pow(growth, remaining + 1) * 1.001;
    const double bound = w.time + lengths + (std::fabs(w.time) + lengths) * 0x1p-19;
    return std::isfinite(bound) && bound < p.TMAX;
}

} // namespace

std::int32_t CountTimeSteps(const CProjectData& p) {
    const Walker walker(p.ITMAX, p.TMAX);
    const auto next = [&p](double length) {
        const double changed = length * p.DTMULT;
        return changed > p.DTMAX ? p.DTMAX : changed;
    };
    Walk w;
    w.time = p.TSTART;
    double length = p.DELT > p.DTMAX ? p.DTMAX : p.DELT;
    // DTMULT applies at every step that is a multiple of ITCYC, from the second on; an ITCYC of 0
    // never applies it.
    const std::int64_t cycle = p.ITCYC < 0 ? -std::int64_t{p.ITCYC} : std::int64_t{p.ITCYC};
    if (cycle == 0 || cycle > p.ITMAX) {
        walker.RunSteps(w, length, Unbounded);
        return static_cast<std::int32_t>(w.step);
    }
    std::int64_t steps = cycle == 1 ? 1 : cycle - 1;
    // A length that changes from cycle to cycle without repeating is followed cycle by cycle,
    // in blocks; before each block the bound may show that TMAX is out of reach before ITMAX,
    // and every few cycles whether the lengths have begun to repeat is looked at (a repetition
    // that began a few cycles earlier goes on all the same).
    for (bool walking = true; walking;) {
        if (BelowTheEndTime(p, w, length)) {
            w.step = p.ITMAX;
            break;
        }
        // The steps of the block in plain values, so that they stay in registers.
        double time = w.time;
        std::int64_t step = w.step;
        for (int block = 0; block < 4096 && walking; ++block) {
            if (steps == 1) {
                ++step;
                time += length;
                w.ended = step >= p.ITMAX || !(time < p.TMAX);
            } else {
                w.time = time;
                w.step = step;
                walker.RunSteps(w, length, steps);
                time = w.time;
                step = w.step;
            }
            if (w.ended)
                break;
            steps = cycle;
            const double following = next(length);
            if (block % 8 == 0 && (following == length || next(following) == length)) {
                w.time = time;
                w.step = step;
                if (following == length) {
                    walker.RunSteps(w, length, Unbounded);
                } else {
                    const Run period[] = {{following, cycle}, {length, cycle}, {following, cycle}, {length, cycle}};
                    walker.Repeat(w, period, Unbounded);
                }
                time = w.time;
                step = w.step;
                walking = false;
            }
            length = following;
        }
        w.time = time;
        w.step = step;
        walking = walking && !w.ended;
    }
    return static_cast<std::int32_t>(w.step);
}

} // namespace lumek
