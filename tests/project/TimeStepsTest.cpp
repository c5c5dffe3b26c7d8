#include <algorithm>
#include <cmath>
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
#include "support/TimeStepsPlain.h"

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
        const std::int32_t expected = lumek::CountTimeStepsPlain(p);
        const std::int32_t counted = lumek::CountTimeSteps(p);
        if (counted != expected) {
            ++disagreements;
            ADD_FAILURE() << Describe(p) << ": " << counted << " steps, the loop takes " << expected;
        }
    }
}

// Generated inputs of one kind each, where the loop's arithmetic meets the ends of the double
// range and of its binades. The loop is the reference and runs each input step by step: an input
// for which it would take more steps than its mode allows is left out (and counted).
constexpr std::int32_t Budget = 100000;
constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
constexpr double Biggest = std::numeric_limits<double>::max();

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    bool OneIn(int n) { return Int(1, n) == 1; }
    double Sign() { return OneIn(2) ? -1.0 : 1.0; }
    template <typename T, std::size_t N> T Pick(const T (&values)[N]) { return values[Int(0, int{N} - 1)]; }

private:
    std::mt19937_64 random_;
};

// Step lengths in units of the time: below, at and above half a unit, whole and odd units.
const double UnitFractions[] = {0.25, 0.3, 0.5, 0.75, 1, 1.5, 2, 2.5, 3, 1.0 / 3, 0.7, 4, 0.5000000001};

// A binade of normal doubles, often one where the unit is 1 or 2, on either side of 0.
struct Binade {
    int exponent;
    double sign;
    // n units of the binade, with its sign.
    double Units(double n) const { return sign * std::ldexp(n, exponent - 52); }
};

Binade AnyBinade(Generator& g) {
    const int exponent = g.OneIn(3) ? g.Int(50, 55) : g.Int(-1022, 1023);
    return {exponent, g.Sign()};
}

// Times that run into an infinity: from near the largest double, or with lengths that grow.
CProjectData TimesOverflowingToInfinity(Generator& g) {
    CProjectData p;
    const double starts[] = {0, Biggest, -Biggest, 1, 0x1p1023, 0x1.fffffffffffffp1023 / 3};
    p.TSTART = g.OneIn(2) ? g.Pick(starts) : g.Sign() * std::ldexp(g.Uniform(1, 2), g.Int(900, 1023));
    const double multipliers[] = {1, 1, 2, 4, 1.5, 1.1, 10, 1e10, 1e300, -2, -1, 0.5};
    p.DTMULT = g.Pick(multipliers);
    // A length that stays the same must be large to reach an infinity within the budget.
    const int lowest = p.DTMULT == 1 || p.DTMULT == -1 || p.DTMULT == 0.5 ? 1005 : -20;
    p.DELT = (g.OneIn(8) ? -1 : 1) * std::ldexp(g.Uniform(1, 2), g.Int(lowest, 1023));
    const double largest[] = {Inf, Inf, Biggest, 0x1p1023, 1e308, 0x1p1020};
    p.DTMAX = g.Pick(largest);
    const double ends[] = {Inf, Inf, Inf, Inf, Biggest, 0x1p1023, -Inf, NaN};
    p.TMAX = g.Pick(ends);
    p.ITCYC = g.Int(0, 20);
    p.ITMAX = g.OneIn(2) ? Most - g.Int(0, 3) : g.Int(1, Budget);
    return p;
}

// Times whose magnitude falls through the lower end of a binade, where the unit halves; a negative
// DTMULT turns the walk back through it.
CProjectData MagnitudeFallingThroughABinade(Generator& g) {
    CProjectData p;
    const Binade b = AnyBinade(g);
    const int above = g.Int(0, 3000); // units above the binade's lower end
    const double fraction = g.Pick(UnitFractions);
    p.TSTART = b.Units(0x1p52 + above);
    p.DELT = -b.Units(fraction);
    const double multipliers[] = {-1, -1.5, -2, -0.5, 1, 2, 0.5, -1 - 0x1p-52};
    p.DTMULT = g.Pick(multipliers);
    const double clamps[] = {Inf, 1, 1.5, 2, 3};
    p.DTMAX = std::fabs(p.DELT) * g.Pick(clamps);
    // The cycle ends some steps after the crossing.
    p.ITCYC = g.OneIn(6) ? 0 : static_cast<std::int32_t>(above / fraction) + g.Int(1, 3000);
    // Falling, the time ends where it rose again; rising towards 0, just after the crossing.
    p.TMAX = b.sign > 0 ? p.TSTART + b.Units(g.Int(1, 5000)) : b.Units(0x1p52 - g.Int(1, 5000) / 2.0);
    p.ITMAX = g.Int(1, Budget / 3);
    return p;
}

// Times just below the upper end of a binade, whose magnitude grows into the next one, where the
// unit doubles (past the last binade: an infinity).
CProjectData TimesJustBelowABinadesEdge(Generator& g) {
    CProjectData p;
    const Binade b = AnyBinade(g);
    p.TSTART = b.Units(0x1p53 - g.Int(1, 3000));
    // Often whole units or ties, which round otherwise past the edge.
    const double wholeOrTie[] = {0.5, 1, 1.5, 2};
    p.DELT = b.Units(g.OneIn(2) ? g.Pick(wholeOrTie) : g.Pick(UnitFractions));
    const double multipliers[] = {1, 1, 2, 0.5, -1, 1.5, -1.5, 1 + 0x1p-52, 1 - 0x1p-53};
    p.DTMULT = g.Pick(multipliers);
    const double clamps[] = {Inf, 1, 2, 3, 1.5};
    p.DTMAX = std::fabs(p.DELT) * g.Pick(clamps);
    p.ITCYC = g.OneIn(4) ? 0 : g.Int(1, 5000);
    // Rising, the time ends some units of the next binade on; falling, only ITMAX ends it.
    const int past = g.OneIn(2) ? g.Int(0, 40) : g.Int(0, 5000);
    p.TMAX = b.sign > 0 ? b.Units(0x1p53 + 2.0 * past) : g.OneIn(2) ? Inf : p.TSTART;
    p.ITMAX = g.Int(1, Budget / 3);
    return p;
}

// Subnormal step lengths, which the walk repeats until ITMAX.
CProjectData SubnormalSteps(Generator& g) {
    CProjectData p;
    const auto subnormal = [&g] {
        return g.Sign() * (g.OneIn(2) ? std::ldexp(g.Int(1, 1 << 20), -1074)
                                      : std::ldexp(g.Uniform(1, 2), g.Int(-1074, -1023)));
    };
    p.DELT = subnormal();
    // Also starts where the unit of the time is 2 or 4 subnormal units, or so large that every step is lost.
    const double starts[] = {0,
                             -0.0,
                             0x1p-1022,
                             -0x1p-1022,
                             0x1.8p-1022,
                             0x1p-1021,
                             -0x1p-1021,
                             0x1.0000000000001p-1021,
                             0x1.8p-1020,
                             -0x1.fffffffffffffp-1021,
                             0x1p-1000,
                             -0x1p-1000,
                             1};
    p.TSTART = g.OneIn(3) ? subnormal() : g.Pick(starts);
    const double multipliers[] = {1, -1, 2, 0.5, -0.5, 1.5, -2, 1 + 0x1p-52};
    p.DTMULT = g.Pick(multipliers);
    const double largest[] = {Inf, std::fabs(p.DELT), 3 * std::fabs(p.DELT), 0x1p-1022, 0x1p-1060};
    p.DTMAX = g.Pick(largest);
    const double ends[] = {Inf, 1, 0x1p-1000, 0x1p-1021, 0x1p-1060, 0x1p-1019};
    p.TMAX = g.OneIn(4) ? p.TSTART + std::ldexp(g.Int(1, 1000), -1074) : g.Pick(ends);
    const std::int32_t cycles[] = {0, 1, 2, 3, 10, 1000};
    p.ITCYC = g.Pick(cycles);
    p.ITMAX = g.OneIn(8) ? g.Int(Budget - 100, Budget) : g.Int(1, Budget / 5);
    return p;
}

// ITMAX at or near 2^31 - 1 on inputs of the kinds above, which end by their time.
CProjectData LastStepNearTheLargest(Generator& g) {
    CProjectData (*const kinds[])(Generator&) = {TimesOverflowingToInfinity, TimesOverflowingToInfinity,
                                                 TimesOverflowingToInfinity, MagnitudeFallingThroughABinade,
                                                 TimesJustBelowABinadesEdge};
    CProjectData p = g.Pick(kinds)(g);
    p.ITMAX = Most - g.Int(0, 2);
    return p;
}

struct GeneratorMode {
    const char* name;
    CProjectData (*generate)(Generator&);
    std::uint64_t seed;
    int inputs;
    std::int32_t budget = Budget; // the most steps the loop may take for an input
};

void PrintTo(const GeneratorMode& m, std::ostream* os) {
    *os << m.name;
}

class CountTimeStepsGenerated : public ::testing::TestWithParam<GeneratorMode> {};

TEST_P(CountTimeStepsGenerated, AgreesWithTheLoop) {
    const GeneratorMode& mode = GetParam();
    Generator g(mode.seed);
    int compared = 0, tooLong = 0, disagreements = 0;
    for (int i = 0; i < mode.inputs && disagreements < 5; ++i) {
        const CProjectData p = mode.generate(g);
        CProjectData bounded = p;
        bounded.ITMAX = std::min(p.ITMAX, mode.budget);
        const std::int32_t expected = lumek::CountTimeStepsPlain(bounded);
        if (expected == mode.budget && p.ITMAX > mode.budget) {
            ++tooLong;
            continue;
        }
        ++compared;
        const std::int32_t counted = lumek::CountTimeSteps(p);
        if (counted != expected) {
            ++disagreements;
            ADD_FAILURE() << Describe(p) << ": " << counted << " steps, the loop takes " << expected;
        }
    }
    RecordProperty("compared", compared);
    RecordProperty("tooLongForTheLoop", tooLong);
    EXPECT_GE(compared, mode.inputs / 2)
        << tooLong << " inputs would take the loop more than " << mode.budget << " steps";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CountTimeStepsGenerated,
    ::testing::Values(GeneratorMode{"TimesOverflowingToInfinity", TimesOverflowingToInfinity, 20261231, 5000},
                      GeneratorMode{"MagnitudeFallingThroughABinade", MagnitudeFallingThroughABinade,
                                    20261232, 5000},
                      GeneratorMode{"TimesJustBelowABinadesEdge", TimesJustBelowABinadesEdge, 20261233, 5000},
                      GeneratorMode{"SubnormalSteps", SubnormalSteps, 20261234, 5000},
                      GeneratorMode{"LastStepNearTheLargest", LastStepNearTheLargest, 20261235, 5000, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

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
        LongWalk{"GrowsToTheClamp", 1, 2, 2, 0, 1e9, 3, Most, 500000001},
        // the length doubles every 10 steps, nothing clamps it: the time overflows at step 10205,
        // which ends the walk as reaching TMAX would
        LongWalk{"DoublesUntilTheTimeOverflows", 1, Inf, 2, 0, Inf, 10, Most, 10205},
        LongWalk{"DoublesUntilTheLargestDouble", 1, Inf, 2, 0, Biggest, 10, Most, 10205},
        // 16 steps of 2^1020 make 2^1024, beyond the largest double
        LongWalk{"ConstantStepOverflows", 0x1p1020, Inf, 1, 0, Inf, 0, Most, 16},
        // falling to minus infinity never reaches TMAX
        LongWalk{"ConstantStepOverflowsBelow", -0x1p1020, Inf, 1, 0, Inf, 0, Most, Most}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
