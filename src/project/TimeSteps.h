// The number of time steps that the parameter sheet's OK counts to find NTOBS: the model's loop
// over its time steps (the step length changes by DTMULT at every ITCYC-th step and never
// exceeds DTMAX; the loop ends at ITMAX steps or once the time reaches TMAX), in double precision.
#pragma once

#include <cstdint>

class CProjectData;

namespace lumek {

// The loop's count, found in time bounded by the number of binary orders of magnitude the time
// and the step length pass through wherever the step length stays constant or alternates between
// two values (the loop itself may take up to 2^31 - 1 steps there); a step length that changes
// from cycle to cycle without repeating is followed cycle by cycle. Proven against the loop as the
// model runs it, step by step (CountTimeStepsPlain, which tests link from tests/support/).
std::int32_t CountTimeSteps(const CProjectData& project);

} // namespace lumek
