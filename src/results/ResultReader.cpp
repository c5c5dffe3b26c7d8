#include "results/ResultReader.h"

#include "results/Allocation.h"

namespace lumek::results {
namespace {

// The shortest lines the layout allows: a period line "##t f f n" (its flags as many as the
// table has) and a data line of the point number, x, y and the value columns, one character
// each. A count that would need more characters than the rest of the file holds is not believed.
constexpr std::uint64_t ShortestPeriodLine = 5 + 2 * D3FlagCount;
constexpr std::uint64_t ShortestDataLine(std::uint64_t variables) { return 5 + 2 * variables; }

} // namespace

ResultReader::ResultReader(bool nodal, bool energy, bool head)
    : file_(nodal ? ResultFile::D3 : ResultFile::D4), run_{energy, head} {}

bool ResultReader::ParseHeader(const std::string& path) {
    Open(path);
    for (int i = 0; i < 4; ++i)
        ReadLine();
    Skip(2);
    pointCount_ = ReadInt(0);
    ReadLine();
    if (!IsGood())
        return false;
    if (!LineStartsWith("##")) {
        Fail();
        return false;
    }
    Skip(2);
    periodCount_ = ReadInt(0);
    if (!IsGood() || periodCount_ < 0) {
        Fail();
        return false;
    }
    if (file_ == ResultFile::D3) {
        ReadLine();
        ReadLine();
        NameColumns();
        if (static_cast<std::uint64_t>(periodCount_) * ShortestPeriodLine > RemainingBytes() ||
            !TryAssign(masks_, periodCount_, 0u) || !TryAssign(timeSteps_, periodCount_)) {
            Fail();
            return false;
        }
        for (std::int32_t p = 0; p < periodCount_; ++p) {
            ReadLine();
            if (!IsGood() || !LineStartsWith("##")) {
                Fail();
                return false;
            }
            Skip(2);
            ReadReal(0); // the period's time
            // A flag is taken as it stands: each is shifted to its column and ORed in.
            std::uint32_t mask = EveryPeriodColumns(ResultFile::D3);
            for (const std::uint32_t column : FlaggedColumns)
                mask |= static_cast<std::uint32_t>(ReadInt(0)) << column;
            timeSteps_[static_cast<std::size_t>(p)] = ReadInt(0);
            masks_[static_cast<std::size_t>(p)] = mask;
        }
    } else {
        // Nothing of a period stands in the D4 header, so its count is not measured against the
        // file here: a run that stopped after the header fails when the data is read, and a
        // count that is not the D3's is told as such.
        NameColumns();
    }
    return IsGood();
}

void ResultReader::NameColumns() {
    names_.clear();
    for (const ResultVariable& v : ResultVariables)
        if (v.file == file_)
            for (int c = 0; c < v.columns; ++c)
                names_.emplace_back(ColumnName(v, c, run_));
}

bool ResultReader::ReadData(const std::vector<std::uint32_t>* keep) {
    const std::size_t variables = names_.size();
    const auto points = static_cast<std::size_t>(pointCount_ > 0 ? pointCount_ : 0);
    // A header may promise more than a run that stopped early wrote; that is a fault of the data
    // part (found here, after the selection), and nothing is allocated for it. Between periods
    // stand two lines of at least their line ends, even when a period has no points.
    if (periodCount_ > 0 && (static_cast<std::uint64_t>(points) * ShortestDataLine(variables) >
                                 RemainingBytes() / static_cast<std::uint64_t>(periodCount_) ||
                             static_cast<std::uint64_t>(periodCount_ - 1) > RemainingBytes() / 2)) {
        Fail();
        return false;
    }
    if (!TryResize(values_, static_cast<std::int64_t>(periodCount_) * static_cast<std::int64_t>(variables)) ||
        (periodCount_ > 0 && (!TryAssign(x_, pointCount_) || !TryAssign(y_, pointCount_)))) {
        Fail();
        return false;
    }
    double* columns[MaxResultColumns] = {};
    double* x = x_.data();
    double* y = y_.data();
    double line[2 + MaxResultColumns]; // x, y and the value columns
    const int reals = static_cast<int>(2 + variables);
    for (std::int32_t p = 0; p < periodCount_; ++p) {
        while (IsGood() && LineStartsWith("#"))
            ReadLine();
        if (!IsGood())
            return false;
        std::uint32_t wanted = Mask(p);
        if (keep)
            wanted &= static_cast<std::size_t>(p) < keep->size() ? (*keep)[static_cast<std::size_t>(p)] : 0u;
        for (std::size_t v = 0; v < variables; ++v) {
            columns[v] = nullptr;
            if (wanted & (1u << v)) {
                auto& slot = values_[static_cast<std::size_t>(p) * variables + v];
                slot = TryAllocate<double>(pointCount_);
                if (!slot) {
                    Fail();
                    return false;
                }
                columns[v] = slot.get();
            }
        }
        const bool lastPeriod = p + 1 == periodCount_;
        CountingText expected(1);
        for (std::size_t k = 1; k <= points; ++k, expected.Next()) {
            if (k > 1)
                ReadLine();
            if ((!SkipNumber(expected) && static_cast<std::size_t>(ReadInt(0)) != k) || !IsGood() ||
                !ReadReals(line, reals)) {
                Fail();
                return false;
            }
            // Each period repeats the coordinates and the last one's are kept: they are stored
            // once, from the last period, which spares rewriting them period after period.
            if (lastPeriod) {
                x[k - 1] = line[0];
                y[k - 1] = line[1];
            }
            for (std::size_t v = 0; v < variables; ++v)
                if (columns[v])
                    columns[v][k - 1] = line[2 + v];
        }
        if (p + 1 < periodCount_) {
            ReadLine();
            ReadLine();
        }
    }
    return IsGood();
}

std::int32_t ResultReader::PointCount() {
    if (pointCount_ <= 0) {
        Fail();
        return 0;
    }
    return pointCount_;
}

std::uint32_t ResultReader::Mask(std::int32_t p) const {
    return file_ == ResultFile::D3 ? masks_[static_cast<std::size_t>(p)] : EveryPeriodColumns(ResultFile::D4);
}

bool ResultReader::ValidPeriod(std::int32_t p) {
    if (p < 0 || p >= periodCount_ || (file_ == ResultFile::D3 && static_cast<std::size_t>(p) >= masks_.size())) {
        Fail();
        return false;
    }
    return true;
}

bool ResultReader::ValidVariable(std::int32_t v) {
    if (v < 0 || v >= VariableCount()) {
        Fail();
        return false;
    }
    return true;
}

std::string ResultReader::VariableName(std::int32_t v) {
    return ValidVariable(v) ? names_[static_cast<std::size_t>(v)] : std::string();
}

bool ResultReader::IsPresent(std::int32_t p, std::int32_t v) {
    if (!ValidPeriod(p) || !ValidVariable(v))
        return false;
    return (Mask(p) >> v) & 1u;
}

std::int32_t ResultReader::TimeStep(std::int32_t p) {
    if (!ValidPeriod(p) || static_cast<std::size_t>(p) >= timeSteps_.size()) {
        Fail();
        return 0;
    }
    return timeSteps_[static_cast<std::size_t>(p)];
}

double ResultReader::X(std::int32_t k) {
    if (k < 0 || static_cast<std::size_t>(k) >= x_.size()) {
        Fail();
        return 0.0;
    }
    return x_[static_cast<std::size_t>(k)];
}

double ResultReader::Y(std::int32_t k) {
    if (k < 0 || static_cast<std::size_t>(k) >= y_.size()) {
        Fail();
        return 0.0;
    }
    return y_[static_cast<std::size_t>(k)];
}

const double* ResultReader::Values(std::int32_t p, std::int32_t v) {
    if (!ValidPeriod(p) || !ValidVariable(v))
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(p) * names_.size() + static_cast<std::size_t>(v);
    if (index >= values_.size() || !values_[index]) {
        Fail();
        return nullptr;
    }
    return values_[index].get();
}

} // namespace lumek::results
