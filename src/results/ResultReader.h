// The D3 file (nodal results) and the D4 file (velocities at the element centroids), one block of
// values per stored period; their value columns are those of results/ResultVariables.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "results/LineReader.h"
#include "results/ResultVariables.h"

namespace lumek::results {

class ResultReader : public LineReader {
public:
    // nodal: the D3 file (else D4); energy: the run transports energy; head: its first variable
    // is hydraulic head.
    ResultReader(bool nodal, bool energy, bool head);

    bool ParseHeader(const std::string& path);
    // Reads the data part after the header. keep, when given, holds one bit mask per period:
    // only the variables whose bit is set there (and in the period's mask) are stored, the others
    // are parsed and dropped. The plug-in is a 32-bit DLL, so a big run can only be imported
    // when what is not handed over to the host is not held.
    bool ReadData(const std::vector<std::uint32_t>* keep = nullptr);

    // Accessors never fail loudly: out of range (or a missing array) gives 0, an empty text or
    // null, and clears the good state.
    std::int32_t PeriodCount() const { return periodCount_; }
    std::int32_t PointCount();
    std::int32_t VariableCount() const { return static_cast<std::int32_t>(names_.size()); }
    std::string VariableName(std::int32_t v);
    bool IsPresent(std::int32_t p, std::int32_t v);
    std::int32_t TimeStep(std::int32_t p);
    double X(std::int32_t k);
    double Y(std::int32_t k);
    const double* Values(std::int32_t p, std::int32_t v);

private:
    // Only for a valid period: the variables written for it.
    std::uint32_t Mask(std::int32_t p) const;
    bool ValidPeriod(std::int32_t p);
    bool ValidVariable(std::int32_t v);
    // The names of the file's value columns, in column order.
    void NameColumns();

    ResultFile file_;
    RunKind run_;
    std::int32_t pointCount_ = 0;
    std::int32_t periodCount_ = 0;
    std::vector<std::string> names_;
    std::vector<std::uint32_t> masks_; // D3 only: every D4 period holds all its columns
    std::vector<std::int32_t> timeSteps_;
    std::vector<double> x_, y_;
    // period * variable count + variable; null where the variable is absent or not kept
    std::vector<std::unique_ptr<double[]>> values_;
};

} // namespace lumek::results
