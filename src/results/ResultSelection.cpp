/*
 * Keeps, for each period, one bit mask of the variables the files hold and one of those picked,
 * and fills the former from the two readers. The setters drop whatever lies outside the current
 * counts, so the counts must be set before names, bits or time steps. BuildSelection follows that
 * order, after both headers have been parsed.
 */
#include "results/ResultSelection.h"

#include "results/Allocation.h"
#include "results/ResultReader.h"
#include "results/ResultVariables.h"

namespace lumek::results {

void ResultSelection::SetPeriodCount(std::int32_t n) {
    periodCount_ = n;
    if (!TryAssign(available_, n, 0u) || !TryAssign(selected_, n, 0u) || !TryAssign(timeSteps_, n)) {
        valid_ = false;
        // With a count of 0, InRange refuses every period, so arrays that were only partly
        // replaced are never indexed. A later successful call does not set valid_ again.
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
    // The unsigned cast keeps the shift within 0 to 31 even for a negative v. Variable 3 gives
    // mask 8, but 33 would share bit 1 with variable 1.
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
    selection.SetVariableCount(static_cast<std::int32_t>(ResultVariableCount));
    const RunKind run{energy, head};
    for (std::size_t v = 0; v < ResultVariableCount; ++v)
        selection.SetVariableName(static_cast<std::int32_t>(v), ResultVariables[v].name.For(run));
    // Uses the selection's own count, which is 0 after a failed allocation, so nothing is then
    // asked of the readers.
    for (std::int32_t p = 0; p < selection.PeriodCount(); ++p) {
        for (std::size_t v = 0; v < ResultVariableCount; ++v) {
            const ResultVariable& variable = ResultVariables[v];
            ResultReader& file = variable.file == ResultFile::D3 ? d3 : d4;
            // The bit stored is the table index, while the reader is asked by column within its
            // file. Velocity is variable 3 but starts at D4 column 0; as an EveryPeriod variable
            // it is marked without asking.
            selection.SetAvailable(p, static_cast<std::int32_t>(v),
                                   variable.flag == EveryPeriod ||
                                       file.IsPresent(p, static_cast<std::int32_t>(FirstColumn(v))));
        }
        // The periods are counted from D4, so one that D3 lacks gets step 0 and clears the D3
        // reader's good state.
        selection.SetTimeStep(p, d3.TimeStep(p));
    }
}

} // namespace lumek::results
