// Fuzz target: the D3/D4 reader on any bytes. The first byte chooses the kind of file and the run
// (nodal, energy, head) and whether only some variables are kept; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "results_fuzz_file.h"
#include "results/ResultReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string path = WriteFuzzInput("results_result_reader.D3", data + 1, size - 1);
    lumek::results::ResultReader reader((mode & 1) != 0, (mode & 2) != 0, (mode & 4) != 0);
    if (!reader.ParseHeader(path))
        return 0;
    const std::int32_t periods = reader.PeriodCount();
    std::vector<std::uint32_t> keep(static_cast<std::size_t>(periods), (mode >> 3) & 7u);
    if (!reader.ReadData((mode & 0x40) ? &keep : nullptr))
        return 0;
    const std::int32_t points = reader.PointCount();
    volatile double sink = 0;
    for (std::int32_t p = -1; p <= periods; ++p) {
        sink = sink + reader.TimeStep(p);
        for (std::int32_t v = -1; v <= reader.VariableCount(); ++v) {
            sink = sink + (reader.IsPresent(p, v) ? 1 : 0) + static_cast<double>(reader.VariableName(v).size());
            if (const double* values = reader.Values(p, v))
                for (std::int32_t k = 0; k < points; ++k)
                    sink = sink + values[k];
        }
    }
    for (std::int32_t k = -1; k <= points; ++k)
        sink = sink + reader.X(k) + reader.Y(k);
    return 0;
}
