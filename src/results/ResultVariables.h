// The variables of the results import, each described once: the name the selection dialog shows
// (and the name it takes instead in a head-based or an energy run), the file that holds it and
// its columns there, the flag of the D3 period line that tells whether a period holds it, and the
// chart that shows it on the maps layer over its file's data layer.
//
// The table is in the dialog's column order, which is also the order in which each period's data
// sets and charts are made. A file's value columns are the columns of its variables in table
// order. The readers, the selection, the dialog and the layers and charts all take them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

namespace lumek::results {

enum class ResultFile : std::uint8_t {
    D3, // nodal values: one triangle-mesh data set per column
    D4, // velocities at the element centroids: scattered points
};
inline constexpr std::size_t ResultFileCount = 2;

// The data layer of a file, which its charts show; one for each file, in the order of ResultFile.
struct DataLayer {
    ResultFile file;
    const char* name;
};

inline constexpr DataLayer DataLayers[] = {
    {ResultFile::D3, "D3 Data"},
    {ResultFile::D4, "D4 Data"},
};

constexpr const char* LayerName(ResultFile file) { return DataLayers[static_cast<std::size_t>(file)].name; }

// The run whose files are read: the D5 file tells which.
struct RunKind {
    bool energy = false; // energy transport (else solute)
    bool head = false;   // hydraulic head (else pressure)
};

// A name that a head-based or an energy run replaces.
struct VariableName {
    enum class In { EveryRun, HeadRun, EnergyRun };
    const char* name;
    const char* replacement = nullptr;
    In replacedIn = In::EveryRun;

    constexpr const char* For(RunKind run) const {
        const bool replaced = (replacedIn == In::HeadRun && run.head) || (replacedIn == In::EnergyRun && run.energy);
        return replaced ? replacement : name;
    }
};

inline constexpr int MaxVariableColumns = 2;

// The chart of a variable, with one value field for each column of the variable.
struct ChartFormat {
    const char* name;
    const char* valueFields[MaxVariableColumns];
    // The fields after the title, legend and axes.
    const char* closing;
};

enum class ChartKind : std::uint8_t { Contours, Arrows };

// In the order of ChartKind.
inline constexpr ChartFormat ChartFormats[] = {
    {"Contours Chart", {"VALUE", nullptr}, ""},
    {"Arrows Chart", {"X VALUE", "Y VALUE"}, "\tColor By Length: 0\n\tThickness: 1\n"},
};

constexpr const ChartFormat& FormatOf(ChartKind chart) { return ChartFormats[static_cast<std::size_t>(chart)]; }

// The flag of a variable that its file holds in every period.
inline constexpr int EveryPeriod = -1;

struct ResultVariable {
    VariableName name;
    ResultFile file;
    int columns;
    // The names of its columns, which name their data sets; a variable of one column whose name is
    // left out gives the column its own name.
    const char* columnNames[MaxVariableColumns];
    // EveryPeriod, or which of the D3 period line's flags tells whether the period holds it.
    int flag;
    ChartKind chart;
};

namespace variables {

using In = VariableName::In;

// One column, drawn as contours.
constexpr ResultVariable Scalar(VariableName name, ResultFile file, int flag) {
    return {name, file, 1, {nullptr, nullptr}, flag, ChartKind::Contours};
}
// An x and a y column, drawn as arrows.
constexpr ResultVariable Vector(VariableName name, ResultFile file, const char* x, const char* y, int flag) {
    return {name, file, 2, {x, y}, flag, ChartKind::Arrows};
}

// clang-format off
inline constexpr ResultVariable Table[] = {
    Scalar({"Pressure", "Head", In::HeadRun}, ResultFile::D3, 0),
    Scalar({"Concentration", "Temperature", In::EnergyRun}, ResultFile::D3, 1),
    Scalar({"Saturation"}, ResultFile::D3, EveryPeriod),
    Vector({"Velocity"}, ResultFile::D4, "XVelocity", "YVelocity", EveryPeriod),
};
// clang-format on

constexpr std::size_t ColumnCount(std::span<const ResultVariable> table, ResultFile file) {
    std::size_t columns = 0;
    for (const ResultVariable& v : table)
        if (v.file == file)
            columns += static_cast<std::size_t>(v.columns);
    return columns;
}

// The flags of a D3 period line: one for each variable that is not in every period.
constexpr std::size_t FlagCount(std::span<const ResultVariable> table) {
    std::size_t flags = 0;
    for (const ResultVariable& v : table)
        flags += v.flag != EveryPeriod;
    return flags;
}

constexpr bool SameText(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::string_view(a) == std::string_view(b);
}

// Every row has its name for each run and as many columns as its chart shows, a vector a name
// for each; a flag belongs to a variable of one column of the D3 file (the D4 file has no period
// lines), each flag of the period line to one variable; no name comes twice; each file has
// columns, which fit a period's bit mask, and the selection's masks have room for every variable
// with bit 31 clear.
constexpr bool Consistent(std::span<const ResultVariable> table) {
    const std::size_t flags = FlagCount(table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ResultVariable& v = table[i];
        if (v.name.name == nullptr || (v.name.replacedIn != In::EveryRun) != (v.name.replacement != nullptr))
            return false;
        if (static_cast<std::size_t>(v.chart) >= std::size(ChartFormats) || v.columns < 1 ||
            v.columns > MaxVariableColumns)
            return false;
        for (int c = 0; c < MaxVariableColumns; ++c) {
            const bool used = c < v.columns;
            const bool named = v.columnNames[c] != nullptr;
            if ((FormatOf(v.chart).valueFields[c] != nullptr) != used || (named && !used) ||
                (used && !named && v.columns > 1))
                return false;
        }
        if (v.flag != EveryPeriod &&
            (v.file != ResultFile::D3 || v.columns != 1 || v.flag < 0 || static_cast<std::size_t>(v.flag) >= flags))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            const ResultVariable& w = table[j];
            if (v.flag != EveryPeriod && v.flag == w.flag)
                return false;
            for (const char* a : {v.name.name, v.name.replacement, v.columnNames[0], v.columnNames[1]})
                for (const char* b : {w.name.name, w.name.replacement, w.columnNames[0], w.columnNames[1]})
                    if (SameText(a, b))
                        return false;
        }
    }
    for (ResultFile file : {ResultFile::D3, ResultFile::D4})
        if (ColumnCount(table, file) == 0 || ColumnCount(table, file) > 31)
            return false;
    return table.size() < 32;
}
static_assert(Consistent(Table));

constexpr bool EveryFileHasItsLayer() {
    if (std::size(DataLayers) != ResultFileCount)
        return false;
    for (std::size_t f = 0; f < ResultFileCount; ++f)
        if (static_cast<std::size_t>(DataLayers[f].file) != f || DataLayers[f].name == nullptr)
            return false;
    return true;
}
static_assert(EveryFileHasItsLayer());

} // namespace variables

inline constexpr auto& ResultVariables = variables::Table;
inline constexpr std::size_t ResultVariableCount = std::size(variables::Table);

constexpr std::size_t ResultColumnCount(ResultFile file) { return variables::ColumnCount(ResultVariables, file); }
// The most value columns a data line holds, in either file.
inline constexpr std::size_t MaxResultColumns = ResultColumnCount(ResultFile::D3) > ResultColumnCount(ResultFile::D4)
                                                    ? ResultColumnCount(ResultFile::D3)
                                                    : ResultColumnCount(ResultFile::D4);
inline constexpr std::size_t D3FlagCount = variables::FlagCount(ResultVariables);

// The first column of variable v in its file.
constexpr std::size_t FirstColumn(std::size_t v) {
    std::size_t column = 0;
    for (std::size_t w = 0; w < v; ++w)
        if (ResultVariables[w].file == ResultVariables[v].file)
            column += static_cast<std::size_t>(ResultVariables[w].columns);
    return column;
}

// The bits of the columns of variable v in a period mask of its file.
constexpr std::uint32_t ColumnBits(std::size_t v) {
    return ((1u << ResultVariables[v].columns) - 1u) << FirstColumn(v);
}

// The name of the variable's own column c in a run.
constexpr const char* ColumnName(const ResultVariable& v, int c, RunKind run) {
    return v.columnNames[c] ? v.columnNames[c] : v.name.For(run);
}

// The columns of a file that every period holds.
constexpr std::uint32_t EveryPeriodColumns(ResultFile file) {
    std::uint32_t bits = 0;
    for (std::size_t v = 0; v < ResultVariableCount; ++v)
        if (ResultVariables[v].file == file && ResultVariables[v].flag == EveryPeriod)
            bits |= ColumnBits(v);
    return bits;
}

// The D3 column that each flag of a period line tells about, in the line's order.
inline constexpr std::array<std::uint32_t, D3FlagCount> FlaggedColumns = [] {
    std::array<std::uint32_t, D3FlagCount> columns{};
    for (std::size_t v = 0; v < ResultVariableCount; ++v)
        if (ResultVariables[v].flag != EveryPeriod)
            columns[static_cast<std::size_t>(ResultVariables[v].flag)] = static_cast<std::uint32_t>(FirstColumn(v));
    return columns;
}();

} // namespace lumek::results
