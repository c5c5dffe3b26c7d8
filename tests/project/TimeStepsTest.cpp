#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/NumberFormat.h"
#include "project/ProjectData.h"
#include "project/TimeSteps.h"
#include "project/TimeStepping.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double P52 = 4503599627370496.0; // 2^52: the unit of the time is 1 from here, 2 from 2^53

std::string Describe(const CProjectData& p) {
    std::string s;
    for (const auto& [name, value] : {std::pair<const char*, double>{"DELT", p.DELT}, {"DTMAX", p.DTMAX},
                                      {"DTMULT", p.DTMULT}, {"TSTART", p.TSTART}, {"TMAX", p.TMAX}})
        s += std::string(name) + " " + lumek::FormatGeneral(value, 17) + ", ";
    return s + "ITCYC " + lumek::FormatInteger(p.ITCYC) + ", ITMAX " + lumek::FormatInteger(p.ITMAX);
}

// Values where the loop's arithmetic turns: zeros and signs, non-finite values, step lengths below
// half a unit of the time or exactly half of one (ties), times just below a power of two, cycles
// that clamp, alternate, grow and shrink.
const double Lengths[] = {0, -0.0, 1, -1, 0.1, 0.3, 1e-3, 3, 1.0 / 3, 0.5, 1.5, 2.5, 0.75, -0.5, -0.75, -1.5, -2.5, 0x1p-20, 1e-300,
                          1e300, Inf, -Inf, NaN, 0x1.fffffffffffffp-1, 1.2345678901234567};
const double Multipliers[] = {1, -1, 2, 0.5, -2, -0.5, 1.1, 0.9, -1.1, -0.9, 0, NaN, Inf, -Inf,
                              1 + 0x1p-52, 1 - 0x1p-53, -1 - 0x1p-52, 3, -3, 0.999, 1.001, -1.5};
const double Largest[] = {1, 0.5, 2, 10, 1e300, Inf, -Inf, NaN, 0.1, -1, 0, 1e-3, 1.7, 3};
const double Starts[] = {0, 1, -1, 1e6, -1e6, P52, P52 + 1, P52 - 1000, P52 + 1000, 2 * P52 + 2000, -P52 - 1000, 2 * P52 - 3, -P52 - 1, -2 * P52 + 5,
                         1e15, 1e16, 0x1p-1070, -0x1p-1070, 1e300, NaN, Inf, -Inf, 123456.789};
const double Ends[] = {1, 10, 1e5, 1e300, Inf, -Inf, NaN, -1, 0, 2 * P52 + 100, 1e16, P52 + 5e4, -P52 + 100, 1e6 + 777.5};
const std::int32_t Cycles[] = {0, 1, 2, 3, 7, 100, 9999, -1, -3, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()};
const std::int32_t LastSteps[] = {-3, 0, 1, 2, 3, 5, 17, 100, 1000, 4099, 20000, 100000};

TEST(CountTimeSteps, AgreesWithTheLoopOnGeneratedInputs) {
    std::mt19937_64 random(20261224);
    const auto pick = [&random](const auto& values) {
        return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(random)];
    };
    // Now and then a value of any size and sign instead of one of the list.
    const auto real = [&](const auto& values) {
        if (std::uniform_int_distribution<int>(0, 4)(random) != 0)
            return pick(values);
        const double magnitude = std::ldexp(std::uniform_real_distribution<double>(1, 2)(random),
                                            std::uniform_int_distribution<int>(-30, 60)(random));
        return std::uniform_int_distribution<int>(0, 3)(random) == 0 ? -magnitude : magnitude;
    };
    // Walks down across 2^52 (where the unit halves and -0.75 and -0.3 round), then up again to TMAX.
    const double crafted[][7] = {{-0.75, 2, -1.5, P52 + 1000, P52 + 3000, 9999, 100000},
                                 {-0.3, 2, -1.5, P52 + 1000, P52 + 3000, 9999, 100000},
                                 {0.75, 2, -1.5, -P52 - 1000, -P52 + 3000, 9999, 100000}};
    int disagreements = 0;
    for (std::size_t i = 0; i < 40000 && disagreements < 5; ++i) {
        CProjectData p;
        p.DELT = real(Lengths);
        p.DTMAX = real(Largest);
        p.DTMULT = pick(Multipliers);
        p.TSTART = real(Starts);
        p.TMAX = real(Ends);
        p.ITCYC = pick(Cycles);
        p.ITMAX = pick(LastSteps);
        if (i < std::size(crafted)) {
            const double* c = crafted[i];
            p.DELT = c[0], p.DTMAX = c[1], p.DTMULT = c[2], p.TSTART = c[3], p.TMAX = c[4];
            p.ITCYC = static_cast<std::int32_t>(c[5]), p.ITMAX = static_cast<std::int32_t>(c[6]);
        }
        const std::int32_t expected = lumek::CountTimeStepsOneByOne(p);
        const std::int32_t counted = lumek::CountTimeSteps(p);
        if (counted != expected) {
            ++disagreements;
            ADD_FAILURE() << Describe(p) << ": " << counted << " steps, the loop takes " << expected;
        }
    }
}

// Inputs where the loop takes up to 2^31 - 1 steps; the count follows from how they repeat.
struct LongWalk {
    const char* name;
    double DELT, DTMAX, DTMULT, TSTART, TMAX;
    std::int32_t ITCYC, ITMAX;
    std::int32_t steps;
};

class CountTimeStepsLongWalks : public ::testing::TestWithParam<LongWalk> {};

TEST_P(CountTimeStepsLongWalks, EndAsTheLoopWould) {
    const LongWalk& c = GetParam();
    CProjectData p;
    lumek::testing::SetTimeStepping(p, c);
    EXPECT_EQ(lumek::CountTimeSteps(p), c.steps) << Describe(p);
}

constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, CountTimeStepsLongWalks,
    ::testing::Values(
        // the length alternates 1, -1: the time goes 1, 0, 1, 0, ... and never reaches TMAX
        LongWalk{"AlternatingLength", 1, 1, -1, 0, 1e300, 1, Most, Most},
        // a constant step of 1 from 0 reaches 2^31 - 1 at the last step, 2^30 halfway
        LongWalk{"ConstantStepToItmax", 1, 1, 1, 0, 1e300, 0, Most, Most},
        LongWalk{"ConstantStepToTmax", 1, 1, 1, 0, 1073741824.5, 0, Most, 1073741825},
        // from 2^52 a step of 0.5 is a tie that rounds to the even time: the time stands still
        LongWalk{"HalfUnitStandsStill", 0.5, 1, 1, P52, P52 + 1, 0, Most, Most},
        // from 2^52 + 1 the first step rounds up to 2^52 + 2, where the time stands still
        LongWalk{"HalfUnitFromAnOddTime", 0.5, 1, 1, P52 + 1, P52 + 1000, 0, Most, Most},
        // 1.5 from 2^52 rounds to 2 at every step: 2^52 + 2^31 is reached after 2^30 steps
        LongWalk{"TieRoundsUpToEven", 1.5, 2, 1, P52, P52 + 2147483648.0, 0, Most, 1073741824},
        // past 2^53 a step of 1 is half the unit: the time stops growing there
        LongWalk{"StepLostPastTwoTo53", 1, 1, 1, 2 * P52 - 1000, 2 * P52 + 10, 0, Most, Most},
        // DTMAX and -1.5 DTMAX alternate: the time falls by a half at every other step
        LongWalk{"ClampedAlternation", 1, 1, -1.5, 0, 1e300, 1, Most, Most},
        // cycles of 3 steps: lengths 1, 2, 2, 2 (clamped) ...: 1 + 2 (k - 1) > 1e9 after 500000001
        LongWalk{"GrowsToTheClamp", 1, 2, 2, 0, 1e9, 3, Most, 500000001}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
