#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "project/Parameters.h"
#include "project/ProjectData.h"
#include "project/TimeStepping.h"

namespace {

// Every data member of the record, in declared order. A structured binding must name exactly as
// many members as the record has: a member added to the record, or taken from it, stops this file
// from compiling until the names here follow (66: the configuration, the parameters, the cache).
#define LUMEK_TEN(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9
#define LUMEK_RECORD_MEMBERS                                                                                 \
    LUMEK_TEN(a), LUMEK_TEN(b), LUMEK_TEN(c), LUMEK_TEN(d), LUMEK_TEN(e), LUMEK_TEN(f), g0, g1, g2, g3, g4, g5
template <typename Visit> void ForEachMember(const CProjectData& record, Visit visit) {
    const auto& [LUMEK_RECORD_MEMBERS] = record;
    std::apply([&](const auto&... member) { (visit(member), ...); }, std::tie(LUMEK_RECORD_MEMBERS));
}
#undef LUMEK_RECORD_MEMBERS
#undef LUMEK_TEN

std::vector<const void*> DeclaredMembers(const CProjectData& record) {
    std::vector<const void*> members;
    ForEachMember(record, [&](const auto& member) { members.push_back(&member); });
    return members;
}

struct NamedMember {
    const void* address;
    std::string name;
};

// The members the record should have, in its order: the configuration, which the project text
// writes before the parameters, a member for each row of the parameter table, in the table's
// order, and the substitution list, a cache that is never saved.
std::vector<NamedMember> ExpectedMembers(const CProjectData& r) {
    std::vector<NamedMember> members = {
        {&r.ProjectType, "ProjectType"},       {&r.Orientation, "Orientation"},
        {&r.FlowConditions, "FlowConditions"}, {&r.TransportConditions, "TransportConditions"},
        {&r.ModelThickness, "ModelThickness"}, {&r.MeshDesign, "MeshDesign"},
    };
    for (const lumek::Parameter& p : lumek::Parameters) {
        const void* member = p.integer ? static_cast<const void*>(&(r.*p.integer))
                             : p.real  ? static_cast<const void*>(&(r.*p.real))
                                       : static_cast<const void*>(&(r.*p.text));
        members.push_back({member, p.name});
    }
    members.push_back({&r.SubstitutionList, "SubstitutionList"});
    return members;
}

TEST(ProjectData, EveryMemberIsConfigurationARowOfTheParameterTableOrTheCache) {
    const CProjectData r;
    const std::vector<const void*> declared = DeclaredMembers(r);
    const std::vector<NamedMember> expected = ExpectedMembers(r);
    std::size_t same = 0;
    while (same < declared.size() && same < expected.size() && declared[same] == expected[same].address)
        ++same;
    const std::string after = same == 0 ? "at the start" : "after " + expected[same - 1].name;
    EXPECT_EQ(same, declared.size())
        << "the record's member " << same << " in declared order, " << after
        << ", has no row in the parameter table or stands out of the table's order";
    if (same == declared.size()) {
        EXPECT_EQ(same, expected.size()) << "the record has no member " << expected[same].name;
    }
}

TEST(ProjectData, FreshRecordHoldsZerosAndEmptyStrings) {
    // Compiles only while every member that is no class has an initialiser.
    const CProjectData fresh;
    const std::vector<NamedMember> named = ExpectedMembers(fresh);
    std::size_t i = 0;
    ForEachMember(fresh, [&](const auto& member) {
        const auto found = std::find_if(named.begin(), named.end(),
                                        [&](const NamedMember& m) { return m.address == &member; });
        EXPECT_EQ(member, std::decay_t<decltype(member)>{})
            << (found != named.end()
                    ? found->name
                    : "the member without a row, " + std::to_string(i) + " in declared order");
        ++i;
    });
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
