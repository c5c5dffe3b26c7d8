// Which results the user picked: one row per period, one column per variable of the import
// (results/ResultVariables.h, in its order), and what the files hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumek::results {

class ResultReader;

class ResultSelection {
public:
    // Replace the period arrays (all 0) or the names (all empty); an allocation failure clears
    // the valid flag.
    void SetPeriodCount(std::int32_t n);
    std::int32_t PeriodCount() const { return periodCount_; }
    void SetVariableCount(std::int32_t n);
    std::int32_t VariableCount() const { return variableCount_; }
    void SetVariableName(std::int32_t v, const std::string& text);
    std::string VariableName(std::int32_t v) const;

    // A period out of range makes a write do nothing and a read false; the bit is v modulo 32,
    // so v = -1 tests bit 31, which is never set.
    void SetAvailable(std::int32_t p, std::int32_t v, bool flag) { SetBit(available_, p, v, flag); }
    bool IsAvailable(std::int32_t p, std::int32_t v) const { return Bit(available_, p, v); }
    void SetSelected(std::int32_t p, std::int32_t v, bool flag) { SetBit(selected_, p, v, flag); }
    bool IsSelected(std::int32_t p, std::int32_t v) const { return Bit(selected_, p, v); }
    void SetTimeStep(std::int32_t p, std::int32_t n);
    std::int32_t TimeStep(std::int32_t p) const;
    bool IsValid() const { return valid_; }

    // Mask of the selected variables of period p (0 out of range).
    std::uint32_t SelectedMask(std::int32_t p) const;

private:
    bool InRange(std::int32_t p) const { return p >= 0 && p < periodCount_; }
    void SetBit(std::vector<std::uint32_t>& masks, std::int32_t p, std::int32_t v, bool flag);
    bool Bit(const std::vector<std::uint32_t>& masks, std::int32_t p, std::int32_t v) const;

    std::int32_t periodCount_ = 0;
    std::int32_t variableCount_ = 0;
    std::vector<std::uint32_t> available_, selected_;
    std::vector<std::int32_t> timeSteps_;
    std::vector<std::string> names_;
    bool valid_ = true;
};

// Fills the selection from the headers of the D3 and D4 files: the variables of the import with
// their names for the run, and where each is in the files.
void BuildSelection(ResultSelection& selection, ResultReader& d3, ResultReader& d4, bool energy, bool head);

} // namespace lumek::results
