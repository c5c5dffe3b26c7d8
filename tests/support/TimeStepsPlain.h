// The plain form that CountTimeSteps (project/TimeSteps.h) is proven against.
#pragma once

#include <cstdint>

class CProjectData;

namespace lumek {

// The loop over the time steps as the model runs it, step by step.
std::int32_t CountTimeStepsPlain(const CProjectData& project);

} // namespace lumek
