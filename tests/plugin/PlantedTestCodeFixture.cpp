// A plug-in with what the symbol check (CheckProductSymbols.cmake) must refuse: a plain form and
// a test hook of its own, and code of the test support linked in.
#include <cstdint>
#include <string>

#include "support/AllocationFailure.h"
#include "support/ReplaceAllPlain.h"

#if defined(_WIN32)
#define PLANTED_EXPORT __declspec(dllexport)
#else
#define PLANTED_EXPORT __attribute__((visibility("default")))
#endif

namespace lumek {

std::int32_t CountPlantedPlain(std::int32_t n) { return n + 1; }

namespace results {
int failAfter = 0;
void FailAllocationAfter(int n) { failAfter = n; }
} // namespace results

} // namespace lumek

extern "C" PLANTED_EXPORT void GetANEFunctions(std::int32_t* count, void** table) {
    std::string text = "@A@";
    lumek::ReplaceAllPlain(text, "@A@", "1", 1);
    lumek::results::FailAllocationAfter(0);
    const lumek::testing::AllocationFailure failure(0);
    *count = lumek::CountPlantedPlain(static_cast<std::int32_t>(text.size())) + (failure.Fired() ? 1 : 0);
    *table = nullptr;
}
