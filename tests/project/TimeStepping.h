// The inputs of the time-step count behind NTOBS, set on a record from a case that names them.
#pragma once

#include "project/ProjectData.h"

namespace lumek::testing {

template <typename Case> void SetTimeStepping(CProjectData& p, const Case& c) {
    p.DELT = c.DELT;
    p.DTMAX = c.DTMAX;
    p.DTMULT = c.DTMULT;
    p.TSTART = c.TSTART;
    p.TMAX = c.TMAX;
    p.ITCYC = c.ITCYC;
    p.ITMAX = c.ITMAX;
}

} // namespace lumek::testing
