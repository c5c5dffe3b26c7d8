/*
 * Keeps two bit masks per period, one for what the files hold and one for what the user picked,
 * with bit v standing for variable v. BuildSelection sizes the arrays first, then fills names,
 * availability and time steps from the readers, leaving each selected mask at 0. The results
 * dialog then flips selected bits, and SelectedMask gives a period's picks as one word. Setting a
 * selected bit does not test the available one, so the caller has to check it.
 */
#include "results/ResultSelection.h"

#include "results/Allocation.h"
#include "results/ResultReader.h"

namespace lumek::results {

// If one of the three arrays cannot be allocated, the count drops to 0. InRange then refuses each
// period, so arrays of unequal length are never indexed.
void ResultSelection::SetPeriodCount(std::int32_t n) {
    periodCount_ = n;
    if (!TryAssign(available_, n, 0u) || !TryAssign(selected_, n, 0u) || !TryAssign(timeSteps_, n)) {
        valid_ = false;
        periodCount_ = 0;
    }
}

void ResultSelection::SetVariableCount(std::int32_t n) {
    variableCount_ = n;
    if (!TryAssign(names_, n)) {
        valid_ = false;
        variableCount_ = 0;
    }
}

void ResultSelection::SetVariableName(std::int32_t v, const std::string& text) {
    if (v >= 0 && v < variableCount_)
        names_[static_cast<std::size_t>(v)] = text;
}

std::string ResultSelection::VariableName(std::int32_t v) const {
    return v >= 0 && v < variableCount_ ? names_[static_cast<std::size_t>(v)] : std::string();
}

void ResultSelection::SetTimeStep(std::int32_t p, std::int32_t n) {
    if (InRange(p))
        timeSteps_[static_cast<std::size_t>(p)] = n;
}

std::int32_t ResultSelection::TimeStep(std::int32_t p) const {
    return InRange(p) ? timeSteps_[static_cast<std::size_t>(p)] : 0;
}

std::uint32_t ResultSelection::SelectedMask(std::int32_t p) const {
    return InRange(p) ? selected_[static_cast<std::size_t>(p)] : 0u;
}

void ResultSelection::SetBit(std::vector<std::uint32_t>& masks, std::int32_t p, std::int32_t v, bool flag) {
    if (!InRange(p))
        return;
    // The unsigned cast keeps the shift within 0 to 31 even for a negative v: 3 gives mask 8, and
    // -1 becomes 4294967295, which modulo 32 is 31.
    const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(v) % 32u);
    auto& mask = masks[static_cast<std::size_t>(p)];
    mask = flag ? (mask | bit) : (mask & ~bit);
}

bool ResultSelection::Bit(const std::vector<std::uint32_t>& masks, std::int32_t p, std::int32_t v) const {
    if (!InRange(p))
        return false;
    return (masks[static_cast<std::size_t>(p)] >> (static_cast<std::uint32_t>(v) % 32u)) & 1u;
}

void BuildSelection(ResultSelection& selection, ResultReader& d3, ResultReader& d4, bool energy, bool head) {
    selection.SetPeriodCount(d4.PeriodCount());
    selection.SetVariableCount(4);
    selection.SetVariableName(0, head ? "Head" : "Pressure");
    selection.SetVariableName(1, energy ? "Temperature" : "Concentration");
    selection.SetVariableName(2, "Saturation");
    selection.SetVariableName(3, "Velocity");
    // The loop asks for the count again because a failed SetPeriodCount leaves it at 0, and then
    // nothing is filled.
    for (std::int32_t p = 0; p < selection.PeriodCount(); ++p) {
        selection.SetAvailable(p, 0, d3.IsPresent(p, 0));
        selection.SetAvailable(p, 1, d3.IsPresent(p, 1));
        selection.SetAvailable(p, 2, true);
        selection.SetAvailable(p, VelocityVariable, true);
        selection.SetTimeStep(p, d3.TimeStep(p));
    }
}

} // namespace lumek::results
