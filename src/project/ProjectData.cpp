/*
 * Derives NTOBS from the counted time steps and NOBCYC.
 */
#include "project/ProjectData.h"

#include <cstdint>
#include <limits>

#include "project/TimeSteps.h"

void CProjectData::UpdateNTOBS() {
    const std::int32_t steps = lumek::CountTimeSteps(*this);
    // 10 steps with NOBCYC 3 give 5; 64 bits keep the + 2 from overflowing when NOBCYC is 1.
    const std::int64_t count = NOBCYC > 0 ? std::int64_t{steps} / NOBCYC + 2 : 0;
    NTOBS = count > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(count);
}
