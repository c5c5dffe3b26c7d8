#include "support/TimeStepsPlain.h"

#include "project/ProjectData.h"

namespace lumek {

std::int32_t CountTimeStepsPlain(const CProjectData& p) {
    std::int32_t step = 0;
    double stepLength = p.DELT;
    double time = p.TSTART;
    for (;;) {
        ++step;
        // An ITCYC of 0 never applies DTMULT: there is no cycle to complete.
        if (step > 1 && p.ITCYC != 0 && step % p.ITCYC == 0)
            stepLength *= p.DTMULT;
        if (stepLength > p.DTMAX)
            stepLength = p.DTMAX;
        time += stepLength;
        if (step >= p.ITMAX)
            return step;
        if (!(time < p.TMAX))
            return step;
    }
}

} // namespace lumek
