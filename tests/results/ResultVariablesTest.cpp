// The check of the table of result variables refuses a table with a fault in a row, so that a
// variable added or changed without everything its row must say does not build.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/ResultVariables.h"

namespace {

using lumek::results::ChartKind;
using lumek::results::ResultFile;
using lumek::results::ResultVariable;
using lumek::results::ResultVariables;
using lumek::results::variables::Consistent;
using lumek::results::variables::In;
using lumek::results::variables::Scalar;
using lumek::results::variables::Vector;

using Table = std::vector<ResultVariable>;

// A name that lives as long as the test program, for the rows of planted tables.
const char* Kept(const char* prefix, int i) {
    // A deque keeps its elements where they are when it grows at the end, so pointers handed out
    // earlier stay valid. In a vector, growth would move the strings, and short ones keep their
    // characters inside the object.
    static std::deque<std::string> names;
    return names.emplace_back(prefix + std::to_string(i)).c_str();
}

// Each case plants one fault in a copy of the real table. The cases address rows by index, so
// reordering ResultVariables can change which fault a case plants.
TEST(ResultVariableTable, CheckRefusesEachFaultOfARow) {
    const struct {
        const char* fault;
        std::function<void(Table&)> plant;
    } cases[] = {
        {"a flag used twice", [](Table& t) { t[1].flag = 0; }},
        {"a flag beyond the period line's", [](Table& t) { t[1].flag = 2; }},
        {"a flag of the D4 file, which has no period lines",
         [](Table& t) { t.push_back(Scalar({"Speed"}, ResultFile::D4, 2)); }},
        {"a flag on a variable of two columns",
         [](Table& t) { t.push_back(Vector({"Flux"}, ResultFile::D3, "XFlux", "YFlux", 2)); }},
        {"a vector without the name of a column", [](Table& t) { t[3].columnNames[1] = nullptr; }},
        {"a scalar with a second column name", [](Table& t) { t[2].columnNames[1] = "Wetness"; }},
        {"a chart of other columns than the variable's", [](Table& t) { t[2].chart = ChartKind::Arrows; }},
        {"a chart of no format", [](Table& t) { t[2].chart = static_cast<ChartKind>(2); }},
        {"no columns", [](Table& t) { t[2].columns = 0; }},
        {"a name used twice", [](Table& t) { t[2].name.name = "Pressure"; }},
        {"a column named as another variable", [](Table& t) { t[3].columnNames[0] = "Saturation"; }},
        {"a replacement name twice", [](Table& t) { t[1].name.replacement = "Head"; }},
        {"a replacement without the run that takes it", [](Table& t) { t[2].name.replacement = "Wetness"; }},
        {"a run without its replacement", [](Table& t) { t[2].name.replacedIn = In::EnergyRun; }},
        {"a variable without a name", [](Table& t) { t[2].name.name = nullptr; }},
        {"a file without columns", [](Table& t) { t.pop_back(); }},
        {"more columns than a period mask holds",
         [](Table& t) {
             // Fifteen vectors add 30 columns to the D4 file but only 15 variables, which keeps
             // this case apart from the next one.
             for (int i = 0; i < 15; ++i)
                 t.push_back(Vector({Kept("F", i)}, ResultFile::D4, Kept("XF", i), Kept("YF", i),
                                    lumek::results::EveryPeriod));
         }},
        {"more variables than the selection's masks hold",
         [](Table& t) {
             // The 28 scalars are split evenly, 14 columns to each file, so the total number of
             // variables is at fault rather than the columns of one file. The prefixes N and E
             // keep the names distinct.
             for (int i = 0; i < 14; ++i) {
                 t.push_back(Scalar({Kept("N", i)}, ResultFile::D3, lumek::results::EveryPeriod));
                 t.push_back(Scalar({Kept("E", i)}, ResultFile::D4, lumek::results::EveryPeriod));
             }
         }},
    };
    // If the real table were itself refused, every case below would pass without its fault being
    // noticed, so the test stops here in that event.
    const Table sound(std::begin(ResultVariables), std::end(ResultVariables));
    ASSERT_TRUE(Consistent(sound));
    for (const auto& c : cases) {
        // A fresh copy for each case keeps an earlier fault from causing a later refusal.
        Table planted = sound;
        c.plant(planted);
        EXPECT_FALSE(Consistent(planted)) << c.fault;
    }
}

TEST(ResultVariableTable, CheckTakesAVariableWithAllItsRowSays) {
    Table added(std::begin(ResultVariables), std::end(ResultVariables));
    // Flag 2 is accepted on this added row, though moving row 1 to flag 2 is refused above; here
    // the existing rows keep their flags. The replacement name comes together with the run that
    // takes it.
    added.push_back(Scalar({"Age", "Heat age", In::EnergyRun}, ResultFile::D3, 2));
    added.push_back(Vector({"Flux"}, ResultFile::D4, "XFlux", "YFlux", lumek::results::EveryPeriod));
    EXPECT_TRUE(Consistent(added));
}

} // namespace
