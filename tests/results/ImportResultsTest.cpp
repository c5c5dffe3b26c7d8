/*
 * Runs the results import against a simulated host and checks what reaches that host: the order of
 * operations, the layers, the mesh and point data, the chart text and the messages. Most tests
 * queue a file choice on the host, pass a callback that fills the selection in place of the
 * dialog, and then read the recorded calls and layers back. Chart text is parsed into fields where
 * a test looks at layout or order rather than at the exact words. Two longer tests make one
 * allocation after another fail, each run with its own host and folder, and compare the sequence
 * of messages with the expected one.
 */
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "results/ImportResults.h"
#include "results/PostProcessingCommand.h"
#include "results/ResultFiles.h"
#include "results/ResultLayers.h"
#include "results/ResultSelection.h"
#include "results/ResultsDialogIds.h"
#include "results/TestFiles.h"
#include "simhost/SimulatedHost.h"
#include "support/AllocationFailure.h"
#include "support/HostWithoutFailures.h"
#include "support/User.h"

namespace {

using lumek::results::ImportResults;
using lumek::results::ResultSelection;
using results_test::TempFolder;

using Cells = std::vector<std::pair<int, int>>; // (period, variable)

// Unavailable cells are set to false rather than passed over, so the result does not depend on
// what was selected before. In the dam run this leaves 10 of the 12 cells selected.
void SelectAll(ResultSelection& s) {
    for (int p = 0; p < s.PeriodCount(); ++p)
        for (int v = 0; v < 4; ++v)
            s.SetSelected(p, v, s.IsAvailable(p, v));
}

// One chart read back from the text. Strings the chart's kind does not have hold "(none)": an
// Arrows chart has no value, a Contours chart no xValue or yValue. Coordinates stay text so that
// the tests also check how they are written.
struct Chart {
    std::string kind; // "Contours" or "Arrows"
    std::string x, y, ex, ey;
    std::string value, xValue, yValue, title;
    int overlay = -1, showTitle = -1, legend = -1, axes = -1;
};

// Gives the first capture group of the first match, so a pattern needs exactly the one group that
// is wanted. For a number, "(none)" makes std::stoi throw, and a missing flag therefore ends the
// test instead of passing as some default.
std::string Field(const std::string& block, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(block, m, std::regex(pattern)) ? m[1].str() : std::string("(none)");
}

std::vector<Chart> ParseCharts(const std::string& text) {
    std::vector<Chart> charts;
    // A chart must follow a line feed, which the first one has because the text opens with a line
    // holding only "*". Later charts use the line feed after the closing brace of the one before.
    const std::regex start("\n(Contours|Arrows) Chart:\\{");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), start); it != std::sregex_iterator(); ++it) {
        const std::string block = text.substr(static_cast<std::size_t>(it->position()));
        // Only the brace that closes the chart stands at the start of a line; the inner ones are
        // indented by tabs. The 3 keeps that "\n}\n" in the block, and cutting here stops Field
        // from finding a value in a later chart.
        const std::string one = block.substr(0, block.find("\n}\n") + 3);
        Chart c;
        c.kind = (*it)[1].str();
        // The coordinates of the origin are indented by two tabs and those of the extent by three,
        // so the patterns differ. Both y patterns step over the x line, because "y:" alone would
        // match either rectangle corner.
        c.x = Field(one, "Origin:\n\t\t\\{\n\t\tx: ([^\n]*)");
        c.y = Field(one, "Origin:\n\t\t\\{\n\t\tx: [^\n]*\n\t\ty: ([^\n]*)");
        c.ex = Field(one, "Extent:\n\t\t\\{\n\t\t\tx: ([^\n]*)");
        c.ey = Field(one, "Extent:\n\t\t\\{\n\t\t\tx: [^\n]*\n\t\t\ty: ([^\n]*)");
        // The tab directly before VALUE keeps this from matching "X VALUE" or "Y VALUE" in an
        // Arrows chart.
        c.value = Field(one, "\tVALUE: \"([^\"]*)\"");
        c.xValue = Field(one, "\tX VALUE: \"([^\"]*)\"");
        c.yValue = Field(one, "\tY VALUE: \"([^\"]*)\"");
        c.title = Field(one, "Head Title: \"([^\"]*)\"");
        c.overlay = std::stoi(Field(one, "Overlay Source Data: (\\d+)"));
        c.showTitle = std::stoi(Field(one, "Show Head Title: (\\d+)"));
        c.legend = std::stoi(Field(one, "Show Legend: (\\d+)"));
        c.axes = std::stoi(Field(one, "Draw Axes: (\\d+)"));
        charts.push_back(c);
    }
    return charts;
}

class ImportTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so calls, messages, layers and files start
    // empty every time.
    void SetUp() override { host.Install(); }

    // Queues the path for the host's file dialog, then imports with a callback in place of the
    // results dialog. The callback applies pick, sets the overlay flag and returns ok, where false
    // means cancelled. It is not called when the files cannot be opened, so pick may never run.
    void Run(const std::string& d5, const std::function<void(ResultSelection&)>& pick, int overlay = 1,
             bool ok = true) {
        host.fileChoices.push_back(d5);
        ImportResults(host.Handle(), "", [&](ResultSelection& s, int& o) {
            pick(s);
            o = overlay;
            return ok;
        });
    }
    // Sets the cells without asking IsAvailable, so callers name cells that the run really has; in
    // the dam run (1, 1) and (2, 0) have no data.
    void RunCells(const std::string& d5, const Cells& cells, int overlay = 1) {
        Run(d5, [&](ResultSelection& s) {
            for (auto [p, v] : cells)
                s.SetSelected(p, v, true);
        }, overlay);
    }
    std::string Dam() { return folder.CopyRun("dam"); }
    // The host operations in call order. Calls pile up over several imports on one host, so a test
    // that imports again clears host.calls first if it wants the last import alone.
    std::vector<int> Ordinals() const {
        std::vector<int> ordinals;
        for (const auto& call : host.calls)
            ordinals.push_back(call.ordinal);
        return ordinals;
    }
    // Operation 43 carries the text of all charts of an import in its second argument. Taking the
    // last such call gives the latest import's text even when the host has served several.
    std::string ChartText() const {
        const auto calls = host.CallsOf(43);
        return calls.empty() ? std::string() : calls.back()->arguments[1];
    }
    // A function that returns a value cannot use ASSERT, so a missing layer is reported and an
    // empty one returned. The static object keeps the reference valid after the return; callers
    // then fail on its empty lists through a size check or at().
    const standin::Layer& LayerNamed(const std::string& name) {
        const standin::Layer* layer = host.FindLayerByName(name);
        EXPECT_NE(layer, nullptr) << name;
        static const standin::Layer none;
        return layer ? *layer : none;
    }

    standin::SimulatedHost host;
    TempFolder folder;
};

TEST_F(ImportTest, FullImportHandsOverLayersDataSetsMeshAndCharts) {
    Run(Dam(), SelectAll);
    // Operation 40 looks a layer up by name and 41 creates it when it was not found: twice for the
    // data layers, once for the charts layer. Between them come the mesh import (53) and the point
    // import (54), and the charts (43) go last, when the layers they draw from are filled.
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 41, 40, 41, 53, 54, 40, 41, 43}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.calls[1].arguments[0], "D3 Data");
    const std::string d3Layer = "Layer:\n\t\t{\n\t\tName: \"D3 Data\"\n\t\tUnits: \"\"\n\t\tType: \"Data\"\n"
                                "\t\tVisible: No\n\t\tInterpretation Method: Nearest\n\t}\n";
    // The two layer descriptions differ only in the digit of the name, and "D3" occurs once in the
    // text, so one replacement gives the other.
    std::string d4Layer = d3Layer;
    d4Layer.replace(d4Layer.find("D3"), 2, "D4");
    EXPECT_EQ(host.calls[2].arguments[0], d3Layer);
    EXPECT_EQ(host.calls[3].arguments[0], "D4 Data");
    EXPECT_EQ(host.calls[4].arguments[0], d4Layer);
    EXPECT_EQ(host.calls[7].arguments[0], "LUMEK Post Processing Charts");
    EXPECT_EQ(host.calls[8].arguments[0], "Layer:\n{\n\tName: \"LUMEK Post Processing Charts\"\n\tUnits: \"\"\n"
                                          "\tType: \"Maps\"\n\tVisible: Yes\n}\n");
    EXPECT_EQ(host.calls[2].arguments[1], "0");

    const auto& d3 = LayerNamed("D3 Data");
    ASSERT_EQ(d3.meshImports.size(), 1u);
    // The dam run has six nodes in two rows, 50 apart, which form two square elements.
    const auto& mesh = d3.meshImports[0];
    EXPECT_EQ(mesh.x, std::vector<double>({0, 50, 100, 0, 50, 100}));
    EXPECT_EQ(mesh.y, std::vector<double>({0, 0, 0, 50, 50, 50}));
    // elements (1, 2, 5, 4) and (2, 3, 6, 5), split from corner 1 to corner 3, 0-based
    EXPECT_EQ(mesh.corner0, std::vector<std::int32_t>({0, 4, 1, 5}));
    // Read the three arrays downwards, one triangle a column: (0, 1, 4) and (4, 3, 0) make the
    // first element, (1, 2, 5) and (5, 4, 1) the second.
    EXPECT_EQ(mesh.corner1, std::vector<std::int32_t>({1, 3, 2, 4}));
    EXPECT_EQ(mesh.corner2, std::vector<std::int32_t>({4, 0, 5, 1}));
    std::vector<std::string> names;
    for (const auto& set : mesh.dataSets)
        names.push_back(set.name);
    // Data sets go by period and then by variable, and cells without data leave no gap: Period 20
    // has no concentration and Period 30 no head, which makes 7 sets out of 9. Index 3 is
    // therefore Period 20 Head.
    EXPECT_EQ(names, std::vector<std::string>({"Period 10 Head", "Period 10 Concentration", "Period 10 Saturation",
                                               "Period 20 Head", "Period 20 Saturation", "Period 30 Concentration",
                                               "Period 30 Saturation"}));
    EXPECT_EQ(mesh.dataSets[3].values, std::vector<double>({11.2, 12.2, 13.2, 14.2, 15.2, 16.2}));

    const auto& d4 = LayerNamed("D4 Data");
    ASSERT_EQ(d4.pointImports.size(), 1u);
    const auto& points = d4.pointImports[0];
    // Velocities belong to elements, so the points are the element centres: nodes at 0, 50 and 100
    // give 25 and 75.
    EXPECT_EQ(points.x, std::vector<double>({25, 75}));
    EXPECT_EQ(points.y, std::vector<double>({25, 25}));
    // Each velocity cell becomes two data sets, X before Y, so three periods give six and Period
    // 30 starts at index 4.
    ASSERT_EQ(points.dataSets.size(), 6u);
    EXPECT_EQ(points.dataSets[4].name, "Period 30 XVelocity");
    EXPECT_EQ(points.dataSets[5].name, "Period 30 YVelocity");
    EXPECT_EQ(points.dataSets[5].values, std::vector<double>({-3e-7, -6e-7}));

    const std::string text = ChartText();
    // With 0 as the start position, rfind can match only at the very beginning, so this checks a
    // prefix.
    EXPECT_EQ(text.rfind("*\nContours Chart:{\n", 0), 0u);
    EXPECT_EQ(ParseCharts(text).size(), 10u); // 7 nodal and 3 velocity charts
    // All ten charts reach the layer as a single entry, because they are handed over in one call.
    EXPECT_EQ(LayerNamed("LUMEK Post Processing Charts").charts, std::vector<std::string>({text}));
}

// The only chart gets the whole 100 by 50 box of the nodes and fills nine tenths of it each way,
// hence the extent of 90 by 45.
TEST_F(ImportTest, ExactTextOfOneContoursChart) {
    RunCells(Dam(), {{0, 1}}, 0);
    EXPECT_EQ(ChartText(), "*\nContours Chart:{\n\tSOURCE LAYER: \"D3 Data\"\n\tBOUND RECT:{\n\t\tOrigin:\n\t\t{\n"
                           "\t\tx: 0\n\t\ty: 0\n\t\t}\n\t\tExtent:\n\t\t{\n\t\t\tx: 90\n\t\t\ty: 45\n\t\t}\n\t}\n"
                           "\tVALUE: \"Period 10 Concentration\"\n\tOverlay Source Data: 0\n\tShow Head Title: 1\n"
                           "\tHead Title: \"Period 10 Concentration\"\n\tShow Legend: 1\n\tDraw Axes: 1\n}\n");
}

TEST_F(ImportTest, ExactTextOfOneArrowsChart) {
    // Velocity only: the nodal import is still made, with no data set.
    RunCells(Dam(), {{1, 3}});
    // The same operations as in the full import: which kinds of variable are selected changes the
    // contents of the two data imports, not whether they are made.
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 41, 40, 41, 53, 54, 40, 41, 43}));
    const auto& mesh = LayerNamed("D3 Data").meshImports.at(0);
    EXPECT_TRUE(mesh.dataSets.empty());
    // The number of data sets is passed to the host as text beside the data, so it has to agree
    // with the empty list above.
    EXPECT_EQ(host.CallsOf(53)[0]->arguments[3], "0");
    const auto& points = LayerNamed("D4 Data").pointImports.at(0);
    ASSERT_EQ(points.dataSets.size(), 2u);
    EXPECT_EQ(points.dataSets[0].name, "Period 20 XVelocity");
    EXPECT_EQ(points.dataSets[1].name, "Period 20 YVelocity");
    EXPECT_EQ(ChartText(), "*\nArrows Chart:{\n\tSOURCE LAYER: \"D4 Data\"\n\tBOUND RECT:{\n\t\tOrigin:\n\t\t{\n"
                           "\t\tx: 0\n\t\ty: 0\n\t\t}\n\t\tExtent:\n\t\t{\n\t\t\tx: 90\n\t\t\ty: 45\n\t\t}\n\t}\n"
                           "\tX VALUE: \"Period 20 XVelocity\"\n\tY VALUE: \"Period 20 YVelocity\"\n"
                           "\tOverlay Source Data: 1\n\tShow Head Title: 1\n\tHead Title: \"Period 20 Velocity\"\n"
                           "\tShow Legend: 1\n\tDraw Axes: 1\n\tColor By Length: 0\n\tThickness: 1\n}\n");
}

TEST_F(ImportTest, NodalOnlyMakesThePointImportWithoutDataSets) {
    RunCells(Dam(), {{0, 0}, {2, 2}});
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 41, 40, 41, 53, 54, 40, 41, 43}));
    EXPECT_EQ(LayerNamed("D3 Data").meshImports.at(0).dataSets.size(), 2u);
    EXPECT_TRUE(LayerNamed("D4 Data").pointImports.at(0).dataSets.empty());
    EXPECT_EQ(host.CallsOf(54)[0]->arguments[2], "0");
    for (const auto& chart : ParseCharts(ChartText()))
        EXPECT_EQ(chart.kind, "Contours");
}

// Both data layers are looked up and created before the empty selection stops the import. No data
// import follows, the charts layer is not even looked up, and the user gets no message.
TEST_F(ImportTest, NothingSelectedLeavesOnlyTheDataLayers) {
    Run(Dam(), [](ResultSelection&) {});
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 41, 40, 41}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_NE(host.FindLayerByName("D3 Data"), nullptr);
    EXPECT_NE(host.FindLayerByName("D4 Data"), nullptr);
}

// Everything is selected here, so it is the callback's false alone that stops the import, before
// any layer is touched.
TEST_F(ImportTest, CancelledDialogEndsTheImport) {
    Run(Dam(), SelectAll, 1, false);
    EXPECT_EQ(Ordinals(), std::vector<int>({31}));
    EXPECT_TRUE(host.messages.empty());
}

// Operation 41 is missing after the first two lookups, but still follows the third, since the
// charts layer is new.
TEST_F(ImportTest, ExistingLayersAreFoundNotCreated) {
    host.AddLayer("D3 Data");
    host.AddLayer("D4 Data");
    RunCells(Dam(), {{0, 0}});
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 40, 53, 54, 40, 41, 43}));
}

TEST_F(ImportTest, ChartsLayerKeptOrCleared) {
    const std::string d5 = Dam();
    RunCells(d5, {{0, 0}});
    // Kept now, because ChartText gives only the latest text once the next import has run.
    const std::string first = ChartText();
    const std::string question = "The Maps Layer \"LUMEK Post Processing Charts\" already exist. Do you want to "
                                 "clear its content? Click Ok to clear, Cancel to add new Charts to layer.";

    host.calls.clear();
    host.okCancelAnswers.push_back(0); // Cancel: the new charts join the old ones
    RunCells(d5, {{1, 0}});
    // The question is operation 61. It comes only when the lookup of the charts layer succeeds,
    // which is why the first import above did not ask it.
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 40, 53, 54, 40, 61, 43}));
    EXPECT_EQ(host.questions, std::vector<std::string>({question}));
    EXPECT_EQ(LayerNamed("LUMEK Post Processing Charts").charts, std::vector<std::string>({first, ChartText()}));

    host.calls.clear();
    host.okCancelAnswers.push_back(1); // OK: emptied first
    RunCells(d5, {{2, 1}});
    // Clearing is operation 42 and comes between the answer and the new charts, so the charts just
    // added are not removed with the old ones.
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 40, 53, 54, 40, 61, 42, 43}));
    EXPECT_EQ(host.CallsOf(42)[0]->arguments[1], "0");
    EXPECT_EQ(LayerNamed("LUMEK Post Processing Charts").charts, std::vector<std::string>({ChartText()}));
}

TEST_F(ImportTest, TrianglesSplitEachQuadrilateralFromCorner1ToCorner3) {
    // Ten nodes a row: element 10 has the corners 11, 12, 22, 21.
    RunCells(folder.WriteGridRun(10, 3, 1, 90, 20), {{0, 0}});
    // The message text is evaluated only when the check fails, and then there is a first message
    // to show.
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    const auto& mesh = LayerNamed("D3 Data").meshImports.at(0);
    // Ten by three nodes give 9 * 2 = 18 elements, and two triangles for each make 36.
    ASSERT_EQ(mesh.corner0.size(), 36u);
    // Element 10 is the first of the second row, where an error in the row length would show. Nine
    // elements precede it, so its triangles are at 18 and 19; its corners, counted from 0, are 10,
    // 11, 21 and 20.
    const std::size_t t = 2 * (10 - 1);
    EXPECT_EQ(std::vector<int>({mesh.corner0[t], mesh.corner1[t], mesh.corner2[t]}), std::vector<int>({10, 11, 21}));
    EXPECT_EQ(std::vector<int>({mesh.corner0[t + 1], mesh.corner1[t + 1], mesh.corner2[t + 1]}),
              std::vector<int>({21, 20, 10}));
}

// The charts fill a square grid just large enough for their number, row by row from the lower x
// and y. Over the 100 by 50 box, five charts need 3 x 3 cells of 33.3 by 16.7, and each chart
// takes nine tenths of its cell: 30 by 15. The expected strings also fix the number format at 15
// significant digits.
TEST_F(ImportTest, ChartGridOverTheNodesBoundingBox) {
    const struct {
        const char* name;
        Cells cells;
        std::vector<std::pair<std::string, std::string>> origins;
        std::string ex, ey;
    } grids[] = {
        {"five charts in a 3 x 3 grid",
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}},
         {{"0", "0"}, {"33.3333333333333", "0"}, {"66.6666666666667", "0"}, {"0", "16.6666666666667"},
          {"33.3333333333333", "16.6666666666667"}},
         "30",
         "15"},
        {"two charts in a 2 x 2 grid", {{0, 0}, {1, 0}}, {{"0", "0"}, {"50", "0"}}, "45", "22.5"},
        {"four charts in a 2 x 2 grid",
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
         {{"0", "0"}, {"50", "0"}, {"0", "25"}, {"50", "25"}},
         "45",
         "22.5"},
    };
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.name);
        TempFolder run;
        RunCells(run.CopyRun("dam"), grid.cells);
        // The cases share the fixture's host, so its charts layer may hold charts of an earlier
        // case. ChartText looks at the last call and leaves those out.
        const auto charts = ParseCharts(ChartText());
        ASSERT_EQ(charts.size(), grid.origins.size());
        for (std::size_t k = 0; k < charts.size(); ++k) {
            EXPECT_EQ(std::make_pair(charts[k].x, charts[k].y), grid.origins[k]) << k;
            EXPECT_EQ(charts[k].ex, grid.ex);
            EXPECT_EQ(charts[k].ey, grid.ey);
        }
    }
}

// Two charts still get a 2 x 2 grid, so a cell is 45 by 10 and the extent 40.5 by 9. Sides other
// than those of the dam run show that the box is taken from the nodes.
TEST_F(ImportTest, ChartExtentFollowsTheNodes) {
    // x from 0 to 90, y from 0 to 20, two charts side by side.
    RunCells(folder.WriteGridRun(4, 3, 1, 90, 20), {{0, 0}, {0, 3}});
    const auto charts = ParseCharts(ChartText());
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[1].x, "45");
    EXPECT_EQ(charts[1].ex, "40.5");
    EXPECT_EQ(charts[1].ey, "9");
}

// With overlay 1, only the first chart carries title, legend and axes; with 0, each has its own.
// The third cell is a velocity, so the rule is checked for an Arrows chart as well as for
// Contours.
TEST_F(ImportTest, OverlayDecoratesOnlyTheFirstChart) {
    const Cells three = {{0, 0}, {0, 1}, {0, 3}};
    const struct {
        int overlay;
        std::vector<int> decorations;
    } cases[] = {{1, {1, 0, 0}}, {0, {1, 1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        TempFolder run;
        RunCells(run.CopyRun("dam"), three, c.overlay);
        const auto charts = ParseCharts(ChartText());
        ASSERT_EQ(charts.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(charts[k].overlay, c.overlay) << k;
            EXPECT_EQ(charts[k].showTitle, c.decorations[k]) << k;
            EXPECT_EQ(charts[k].legend, c.decorations[k]) << k;
            EXPECT_EQ(charts[k].axes, c.decorations[k]) << k;
        }
    }
}

// The cells are given out of order on purpose. The order of selecting is lost, and the charts come
// out as (0, 0), (0, 3), (1, 0), (1, 3).
TEST_F(ImportTest, ChartsFollowPeriodsThenVariables) {
    RunCells(Dam(), {{1, 3}, {0, 0}, {1, 0}, {0, 3}});
    const auto charts = ParseCharts(ChartText());
    ASSERT_EQ(charts.size(), 4u);
    EXPECT_EQ(charts[0].value, "Period 10 Head");
    EXPECT_EQ(charts[1].xValue, "Period 10 XVelocity");
    EXPECT_EQ(charts[1].yValue, "Period 10 YVelocity");
    EXPECT_EQ(charts[1].title, "Period 10 Velocity");
    EXPECT_EQ(charts[2].value, "Period 20 Head");
    EXPECT_EQ(charts[3].title, "Period 20 Velocity");
    EXPECT_EQ(charts[3].kind, "Arrows");
}

// Creation keeps failing throughout. Adding one more layer by hand before each import lets it get
// as far as the next layer it must create, so each of the three messages has its turn.
TEST_F(ImportTest, LayerCreationFailures) {
    host.failLayerCreation = true;
    RunCells(Dam(), {{0, 0}});
    EXPECT_EQ(host.messages, std::vector<std::string>({"problem creating new data layer for D3 info"}));

    host.messages.clear();
    host.AddLayer("D3 Data");
    RunCells(Dam(), {{0, 0}});
    EXPECT_EQ(host.messages, std::vector<std::string>({"problem creating new data layer for D4 info"}));

    host.messages.clear();
    host.AddLayer("D4 Data");
    host.calls.clear();
    RunCells(Dam(), {{0, 0}});
    EXPECT_EQ(host.messages, std::vector<std::string>({"problem creating new maps layer"}));
    // Both data imports are already done when the charts layer fails, and they stay in the host.
    // The message is itself a host operation, 60, and no charts follow it.
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 40, 40, 53, 54, 40, 41, 60}));
}

// A host of its own whose file dialog chooses a copy of the dam run, for one run of many.
struct FreshDamRun {
    lumek::testing::HostWithoutFailures host;
    TempFolder folder;
    // Both members exist before this body runs, so the copied run can be queued on the host at
    // once.
    FreshDamRun() { host.simulated.fileChoices.push_back(folder.CopyRun("dam")); }
};

// The run that no failing allocation reached: no message, and the charts last.
void ExpectRanThrough(const FreshDamRun& run) {
    EXPECT_TRUE(run.host.simulated.messages.empty());
    // An ASSERT leaves only this function, but that is enough to keep back() from being called on
    // an empty list.
    ASSERT_FALSE(run.host.simulated.calls.empty());
    EXPECT_EQ(run.host.simulated.calls.back().ordinal, 43) << "the charts last";
}

TEST_F(ImportTest, FailedAllocationsEndTheImportWithTheirMessages) {
    // Head and saturation of period 1 (a name too long to be kept in place) and its velocity,
    // while the import's allocations fail one after the other, until one runs through. Every
    // failure ends the import with one message after the host operation given (each message has
    // its turn, in this order); none leaves it as an exception, which the command's boundary
    // could only swallow without a word.
    using Ending = std::pair<std::string, int>; // the message, the host operation before it
    const std::vector<Ending> expected = {
        {"problem creating new data layer for D3 info", 40},
        {"problem creating new data layer for D4 info", 40},
        {"Out of memory while allocating 6 point for D3. Import aborted", 41},
        {"Out of memory while allocating 3 time periods for D3. Import aborted", 41},
        {"Out of memory while allocating names for D3. Import aborted", 41},
        {"Out of memory while allocating mesh geometry for 4 elements. Import aborted", 41},
        {"Out of memory while allocating 2 points for D4. Import aborted", 53},
        {"Out of memory while allocating 3 time periods for D4. Import aborted", 53},
        {"Out of memory while allocating names for D4. Import aborted", 53},
        {"Out of memory while allocating preparing post processing objects. Import aborted", 41},
    };
    std::vector<Ending> endings; // in the order of the failing allocations, each once
    // Each round fails a later allocation than the round before. The first round whose failure is
    // never reached has passed them all and ends the loop; the limit below stops a loop that would
    // not end.
    for (long failing = 1;; ++failing) {
        SCOPED_TRACE(failing);
        ASSERT_LT(failing, 10000) << "the import never runs through";
        FreshDamRun run;
        lumek::testing::HostWithoutFailures& fresh = run.host;
        // The steps before ImportSelection are made by hand, outside the failure object's life, so
        // that only the allocations of ImportSelection itself are counted.
        lumek::results::ResultFiles files;
        ASSERT_EQ(lumek::results::OpenResultFiles(fresh.Handle(), "", files), lumek::results::OpenOutcome::Ready);
        ResultSelection selection;
        lumek::results::BuildSelection(selection, *files.d3, *files.d4, false, true);
        for (int variable : {0, 2, 3}) {
            ASSERT_TRUE(selection.IsAvailable(0, variable)) << variable;
            selection.SetSelected(0, variable, true);
        }
        ASSERT_TRUE(lumek::results::ReadResultData(fresh.Handle(), files, &selection));
        bool escaped = false, fired = false;
        {
            // The block ends this object's life before the expectations, which allocate strings of
            // their own. Whether it fired has to be read inside, while the object still exists.
            lumek::testing::AllocationFailure failure(failing);
            try {
                lumek::results::ImportSelection(fresh.Handle(), files, selection, 1);
            } catch (const std::bad_alloc&) {
                escaped = true;
            }
            fired = failure.Fired();
        }
        const auto& messages = fresh.simulated.messages;
        const auto& calls = fresh.simulated.calls;
        if (!fired) {
            ExpectRanThrough(run);
            break;
        }
        EXPECT_FALSE(escaped);
        // These checks stop the test before messages[0] and the last but one call are read. The
        // message is the last call, so the operation it followed is found at size() - 2.
        ASSERT_EQ(messages.size(), 1u);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.back().ordinal, 60);
        const Ending ending{messages[0], calls[calls.size() - 2].ordinal};
        // Neighbouring failures usually end alike, so a repeated message is not added again, but
        // it must then follow the same operation. A message that returns after a different one is
        // added and makes the final comparison fail.
        if (endings.empty() || endings.back().first != ending.first)
            endings.push_back(ending);
        else
            EXPECT_EQ(endings.back(), ending);
    }
    EXPECT_EQ(endings, expected);
    host.Install();
}

TEST_F(ImportTest, FailedAllocationsAnywhereInTheCommandEndItWithOneMessage) {
    // The whole command as the host calls it, the dialog played with every column picked, while
    // its allocations fail one after the other. A failure within a file's step ends with that
    // step's message; within the dialog, with the dialog's; only a selection table that cannot
    // be made ends the command without a word. The endings come in the order of the steps.
    const std::vector<std::string> expected = {
        "Couldn't parse D5 file. Import aborted.",
        "Couldn't parse header of D3 file.",
        "Couldn't parse header of D4 file.",
        "", // the selection table
        "Out of memory while showing the results dialog. Import aborted",
        "Couldn't parse required variables from D3 file.",
        "Couldn't parse requested variables from D4 file.",
        "problem creating new data layer for D3 info",
        "problem creating new data layer for D4 info",
        "Out of memory while allocating 6 point for D3. Import aborted",
        "Out of memory while allocating 3 time periods for D3. Import aborted",
        "Out of memory while allocating names for D3. Import aborted",
        "Out of memory while allocating mesh geometry for 4 elements. Import aborted",
        "Out of memory while allocating 2 points for D4. Import aborted",
        "Out of memory while allocating 3 time periods for D4. Import aborted",
        "Out of memory while allocating names for D4. Import aborted",
        "Out of memory while allocating preparing post processing objects. Import aborted",
    };
    std::vector<std::string> endings; // in the order of the failing allocations, each once
    // The inner lambda copies the column, because the parameter is gone by the time the dialog
    // runs the step.
    auto header = [](int column) {
        return [column](lumek::dialog::DialogView& view) { view.ClickListHeader(IDC_RESULTS_LIST, column); };
    };
    // One whole run first: what is made once for the process (the dialogs' templates) is made.
    for (long failing = 0;; ++failing) {
        SCOPED_TRACE(failing);
        ASSERT_LT(failing, 10000) << "the command never runs through";
        FreshDamRun run;
        lumek::testing::HostWithoutFailures& fresh = run.host;
        // Made anew for each run, with the four header clicks first and OK last, and before the
        // failure object, so that building the list of steps does not count as an allocation of
        // the command.
        lumek::testing::User user({header(1), header(2), header(3), header(4), lumek::testing::Ok()});
        if (failing == 0) {
            lumek::PostProcessingCommand(fresh.Handle(), "");
            ASSERT_TRUE(fresh.simulated.messages.empty());
            continue;
        }
        bool fired = false;
        {
            // No try block here, unlike the test above: the command must let no exception out, and
            // one that escaped would fail this test.
            lumek::testing::AllocationFailure failure(failing);
            lumek::PostProcessingCommand(fresh.Handle(), "");
            fired = failure.Fired();
        }
        const auto& messages = fresh.simulated.messages;
        if (!fired) {
            ExpectRanThrough(run);
            break;
        }
        // No message at all is allowed here and noted as an empty ending. Since the expected list
        // has that ending once, between the D4 header and the dialog, silence at any other step
        // shows up in the final comparison.
        ASSERT_LE(messages.size(), 1u);
        const std::string ending = messages.empty() ? std::string() : messages[0];
        if (endings.empty() || endings.back() != ending)
            endings.push_back(ending);
    }
    EXPECT_EQ(endings, expected);
    host.Install();
}

TEST_F(ImportTest, FailuresOfTheFilesEndBeforeTheDialog) {
    bool shown = false;
    host.fileChoices.push_back(folder.Path("none.D5"));
    // The assignment is also the return value, so the callback would note its call and accept the
    // dialog.
    ImportResults(host.Handle(), "", [&](ResultSelection&, int&) { return shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(host.messages, std::vector<std::string>({"Couldn't parse D5 file. Import aborted."}));
}

TEST_F(ImportTest, FailureOfTheDataEndsAfterTheDialog) {
    const std::string d5 = Dam();
    auto lines = results_test::ReadLines(folder.Path("run.D4"));
    // The eighth line lies behind the five header lines, so the header still parses and the dialog
    // is reached; the bad value is met only when the data is read.
    lines[7] = "  1  x";
    folder.WriteLines("run.D4", lines);
    RunCells(d5, {{0, 0}});
    // No layer was looked up: the data of both files is read before the host is changed, so a
    // damaged file leaves no half-filled layers behind.
    EXPECT_EQ(Ordinals(), std::vector<int>({31, 60}));
    EXPECT_EQ(host.messages, std::vector<std::string>({"Couldn't parse requested variables from D4 file."}));
}

// The D4 header is its five lines: a run that stopped after writing them still shows the
// dialog, and a period count that is not the D3's is told as such, however large.
TEST_F(ImportTest, D4HeaderIsItsFiveLines) {
    // The count stands in the fifth header line. The dam run has three periods, so "4" is already
    // a mismatch.
    const auto periods = [](const char* count) {
        return [count](std::vector<std::string>& l) { l[4] = std::string("## ") + count + " Result periods"; };
    };
    const auto headerOnly = [](std::vector<std::string>& l) { l.resize(5); };
    const struct {
        const char* name;
        // Changes are applied in this order; an empty second one is skipped, since calling an
        // empty std::function throws.
        std::function<void(std::vector<std::string>&)> change, more;
        bool dialog;
        const char* message;
    } cases[] = {
        {"only the header", headerOnly, {}, true, "Couldn't parse requested variables from D4 file."},
        {"one period more", periods("4"), {}, false,
         "Number of periods in D3 file differs from the number of periods in D4 file. Import aborted."},
        {"more periods than the file could hold", periods("1000"), {}, false,
         "Number of periods in D3 file differs from the number of periods in D4 file. Import aborted."},
        {"the largest count", periods("2147483647"), {}, false,
         "Number of periods in D3 file differs from the number of periods in D4 file. Import aborted."},
        {"only the header, a larger count", headerOnly, periods("5000"), false,
         "Number of periods in D3 file differs from the number of periods in D4 file. Import aborted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A host for each case, so that its messages hold what this case alone produced.
        standin::SimulatedHost fresh;
        fresh.Install();
        TempFolder run;
        const std::string d5 = run.CopyRun("dam");
        auto lines = results_test::ReadLines(run.Path("run.D4"));
        c.change(lines);
        if (c.more)
            c.more(lines);
        run.WriteLines("run.D4", lines);
        bool shown = false;
        fresh.fileChoices.push_back(d5);
        ImportResults(fresh.Handle(), "", [&](ResultSelection& s, int&) {
            SelectAll(s);
            return shown = true;
        });
        EXPECT_EQ(shown, c.dialog);
        EXPECT_EQ(fresh.messages, std::vector<std::string>({c.message}));
    }
    host.Install();
}

} // namespace
