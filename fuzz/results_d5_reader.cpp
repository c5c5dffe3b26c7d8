// Fuzz target: the D5 reader on any bytes, then every accessor in and out of range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "results/D5Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteFile(fuzz::Folder() + "run.D5", std::string(reinterpret_cast<const char*>(data), size));
    lumek::results::D5Reader d5;
    if (d5.Parse(path)) {
        volatile double sink = 0;
        for (std::int32_t n = 0; n <= d5.NodeCount() + 1; ++n)
            sink = sink + d5.NodeX(n) + d5.NodeY(n);
        for (std::int32_t e = 0; e <= d5.ElementCount() + 1; ++e)
            sink = sink + d5.Corner1(e) + d5.Corner2(e) + d5.Corner3(e) + d5.Corner4(e);
        sink = sink + (d5.IsEnergyRun() ? 1 : 0) + (d5.IsHeadBased() ? 1 : 0);
    }
    return 0;
}
