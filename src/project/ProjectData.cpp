#include "project/ProjectData.h"

#include <cstdint>
#include <limits>

namespace {

// The step length after one more cycle of DTMULT, as the loop below computes it.
double NextCycleLength(double stepLength, double multiplier, double largest) {
    const double next = stepLength * multiplier;
    return next > largest ? largest : next;
}

} // namespace

void CProjectData::UpdateNTOBS() {
    std::int32_t step = 0;
    double stepLength = DELT;
    double time = TSTART;
    for (;;) {
        ++step;
        // An ITCYC of 0 never applies DTMULT: there is no cycle to complete.
        if (step > 1 && ITCYC != 0 && step % ITCYC == 0)
            stepLength *= DTMULT;
        if (stepLength > DTMAX)
            stepLength = DTMAX;
        const double before = time;
        time += stepLength;
        if (step >= ITMAX || !(time < TMAX))
            break;
        // When the step length can no longer change and the time no longer grows, every further
        // step is the same and the loop would only count up to ITMAX (up to 2^31 - 1 steps).
        const bool lengthFixed = ITCYC == 0 || NextCycleLength(stepLength, DTMULT, DTMAX) == stepLength;
        if (lengthFixed && !(time > before)) {
            step = ITMAX;
            break;
        }
    }
    const std::int64_t count = NOBCYC > 0 ? std::int64_t{step} / NOBCYC + 2 : 0;
    NTOBS = count > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(count);
}
