// Fuzz target: the D3/D4 reader on any bytes. The first byte chooses the kind of file and the run
// (nodal, energy, head) and whether only some variables are kept; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "results/ResultReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string path = fuzz::WriteFile(fuzz::Folder() + "run.D3", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    lumek::results::ResultReader reader((mode & 1) != 0, (mode & 2) != 0, (mode & 4) != 0);
    if (!reader.ParseHeader(path))
        return 0;
    const std::int32_t periods = reader.PeriodCount();
    // A D4 header may promise any number of periods (the data part is checked when read); the
    // masks of the kept variables only where the file could hold that many, as the import's
    // selection has them only for periods the D3 file listed.
    const bool keeping = (mode & 0x40) != 0 && static_cast<std::size_t>(periods) <= size;
    std::vector<std::uint32_t> keep(keeping ? static_cast<std::size_t>(periods) : 0, (mode >> 3) & 7u);
    if (!reader.ReadData(keeping ? &keep : nullptr))
        return 0;
    // In 64 bits: a count may be the largest 32-bit integer. Only the points that were read (the
    // arrays exist where there are periods) are visited one by one; else the edges of the range.
    const std::int64_t points = reader.PointCount();
    const std::int64_t variables = reader.VariableCount();
    volatile double sink = 0;
    for (std::int64_t p = -1; p <= std::int64_t{periods}; ++p) {
        const auto period = static_cast<std::int32_t>(p);
        sink = sink + reader.TimeStep(period);
        for (std::int64_t v = -1; v <= variables; ++v) {
            const auto variable = static_cast<std::int32_t>(v);
            sink = sink + (reader.IsPresent(period, variable) ? 1 : 0) +
                   static_cast<double>(reader.VariableName(variable).size());
            if (const double* values = reader.Values(period, variable))
                for (std::int64_t k = 0; k < points; ++k)
                    sink = sink + values[k];
        }
    }
    auto visit = [&](std::int64_t k) {
        if (k >= INT32_MIN && k <= INT32_MAX)
            sink = sink + reader.X(static_cast<std::int32_t>(k)) + reader.Y(static_cast<std::int32_t>(k));
    };
    if (periods > 0) {
        for (std::int64_t k = -1; k <= points; ++k)
            visit(k);
    } else {
        for (std::int64_t k : {std::int64_t{-1}, std::int64_t{0}, points - 1, points, points + 1})
            visit(k);
    }
    return 0;
}
