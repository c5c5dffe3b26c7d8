/*
 * Checks that a new project record starts out empty and that UpdateNTOBS derives the number of
 * observation times from the time-stepping fields. The second test is parameterized: each case
 * fills a fresh record, calls the update once and compares NTOBS.
 */
#include <gtest/gtest.h>

#include "project/ProjectData.h"
#include "project/TimeStepping.h"

namespace {

// The record is declared without an initializer, so the zeros must come from the class itself.
TEST(ProjectData, FreshRecordHoldsZerosAndEmptyStrings) {
    const CProjectData p;
    const std::int32_t integers[] = {p.ProjectType, p.Orientation, p.FlowConditions, p.TransportConditions,
                                     p.ModelThickness, p.MeshDesign, p.NTOBS, p.IREAD, p.ISSFLO, p.ISSTRA,
                                     p.ISTORE, p.IUNSAT, p.ITCYC, p.ITMAX, p.NPCYC, p.NUCYC, p.KBUDG, p.KELMNT,
                                     p.KINCID, p.KNODAL, p.KPLOTP, p.KPLOTU, p.KVEL, p.NPRINT, p.ITRMAX,
                                     p.IDIREC, p.NCHAPI, p.NCHAPL, p.NLINPI, p.NOBCYC};
    for (std::int32_t value : integers)
        EXPECT_EQ(value, 0);
    const double reals[] = {p.GNUP,  p.GNUU,   p.UP,     p.DELT,   p.DTMAX,  p.DTMULT, p.TMAX,   p.RPMAX,
                            p.RUMAX, p.COMPFL, p.CW,     p.DRWDU,  p.RHOW0,  p.SIGMAW, p.URHOW0, p.VISCO,
                            p.CHI1,  p.CHI2,   p.COMPMA, p.CS,     p.RHOS,   p.SIGMAS, p.GRAVX,  p.GRAVY,
                            p.PRODF0, p.PRODF1, p.PRODS0, p.PRODS1, p.PBASE, p.UBASE,  p.TSTART};
    for (double value : reals)
        EXPECT_EQ(value, 0.0);
    for (const std::string* text : {&p.SIMULA, &p.TITLE1, &p.TITLE2, &p.ADSMOD, &p.SubstitutionList})
        EXPECT_TRUE(text->empty());
}

struct NtobsCase {
    const char* name;
    double DELT, DTMAX, DTMULT, TSTART, TMAX;
    std::int32_t ITCYC, ITMAX, NOBCYC;
    std::int32_t expected;
};

class UpdateNtobs : public ::testing::TestWithParam<NtobsCase> {};

TEST_P(UpdateNtobs, CountsTheObservationTimes) {
    const NtobsCase& c = GetParam();
    CProjectData p;
    lumek::testing::SetTimeStepping(p, c);
    // NOBCYC is set separately from the time stepping, and both must be in place before the
    // update.
    p.NOBCYC = c.NOBCYC;
    p.UpdateNTOBS();
    EXPECT_EQ(p.NTOBS, c.expected);
}

// The expected counts are the steps divided by NOBCYC, rounded down, plus 2: five steps with
// NOBCYC 2 give 2 + 2 = 4. NOBCYC 0 gives 0. In TurningLengthIsFollowed the length is multiplied
// by -2 at every second step, giving -1, 2, 2, -4, -4, 8, 8 and the times -1, 1, 3, -1, -5, 3, 11.
// The seventh step passes TMAX 5, so the count is 7 + 2 = 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateNtobs,
    ::testing::Values(NtobsCase{"OneStep", 1, 1, 1, 0, 1, 0, 1, 1, 3}, NtobsCase{"NoObservations", 1, 1, 1, 0, 1, 0, 1, 0, 0},
                      // steps 1, 2, 2, 3, 3: times 1, 3, 5, 8, 11, so five steps
                      NtobsCase{"GrowingSteps", 1, 3, 2, 0, 10, 2, 100, 2, 4},
                      // without a cycle DTMULT never applies: ten steps of 1
                      NtobsCase{"ZeroCycle", 1, 3, 2, 0, 10, 0, 100, 1, 12},
                      NtobsCase{"StopsAtItmax", 1, 1, 1, 0, 1e9, 9999, 7, 7, 3},
                      // a time that never grows runs to ITMAX; the count saturates at 2^31 - 1
                      NtobsCase{"StandingTimeRunsToItmax", 0, 1, 1, 0, 1, 0, 2147483647, 1, 2147483647},
                      NtobsCase{"ShrinkingTimeRunsToItmax", -1, 1, 1, 0, 1, 5, 1000000, 1000, 1002},
                      // a step length that turns and grows again is followed, not cut short
                      NtobsCase{"TurningLengthIsFollowed", -1, 10, -2, 0, 5, 2, 100, 1, 9}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
