#include "project/ProjectData.h"

void CProjectData::UpdateNTOBS() {
    // The loop is bounded by ITMAX (at most 2^31 - 1 steps), whatever the reals hold.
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
        time += stepLength;
        if (step >= ITMAX || !(time < TMAX))
            break;
    }
    NTOBS = NOBCYC > 0 ? step / NOBCYC + 2 : 0;
}
