/*
 * Checks the pictures and VTK grids drawn from small, hand-made imports. Chart, mesh and outline
 * texts are parsed, turned into SVG or VTU text, and that text is searched instead of being
 * rendered: shapes are counted inside a named group, and the positions of labels are worked out
 * from their attributes. The grids are read back number by number and compared with the import
 * they came from. The patterns depend on the order in which the writers put their attributes, so a
 * change there shows up here even if the picture looks the same.
 */
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "pictures/Pictures.h"
#include "platform/NumberScan.h"

namespace {

// Counts occurrences that do not overlap, as each search resumes behind the last match. The text
// looked for must not be empty, or the search would never move on.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++count;
    return count;
}

// The part of an SVG inside <g class="name"> ... </g>.
std::string Group(const std::string& svg, const std::string& name) {
    const std::size_t start = svg.find("<g class=\"" + name + "\"");
    // A missing group yields an empty string, so counts taken in it are 0.
    if (start == std::string::npos)
        return {};
    return svg.substr(start, svg.find("</g>", start) - start);
}

// A right triangle with legs of 10, its corners numbered from 0. The value is 0 along the bottom
// edge and 10 at the top corner, so it rises evenly with y and passes through each level between.
standin::MeshValuesImport OneTriangle() {
    standin::MeshValuesImport mesh;
    mesh.x = {0, 10, 0};
    mesh.y = {0, 0, 10};
    mesh.corner0 = {0};
    mesh.corner1 = {1};
    mesh.corner2 = {2};
    mesh.dataSets = {{"Period 1 Concentration", {0, 0, 10}}};
    return mesh;
}

// The bounds run from 0 to 9 while the triangle reaches 10. The undecorated chart's test edits
// this text by searching for three of its fields, so their spelling and their final 1 must stay.
const char ContoursChart[] = "*\nContours Chart:{\n\tSOURCE LAYER: \"D3 Data\"\n\tBOUND RECT:{\n\t\tOrigin:\n\t\t{\n"
                             "\t\tx: 0\n\t\ty: 0\n\t\t}\n\t\tExtent:\n\t\t{\n\t\t\tx: 9\n\t\t\ty: 9\n\t\t}\n\t}\n"
                             "\tVALUE: \"Period 1 Concentration\"\n\tOverlay Source Data: 1\n\tShow Head Title: 1\n"
                             "\tHead Title: \"Period 1 Concentration\"\n\tShow Legend: 1\n\tDraw Axes: 1\n}\n";

TEST(ChartText, ReadsEveryFieldOfAContoursChart) {
    const auto charts = standin::ParseChartText(ContoursChart);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_FALSE(charts[0].arrows);
    EXPECT_EQ(charts[0].sourceLayer, "D3 Data");
    EXPECT_EQ(charts[0].origin.x, 0);
    EXPECT_EQ(charts[0].extent.x, 9);
    EXPECT_EQ(charts[0].extent.y, 9);
    EXPECT_EQ(charts[0].value, "Period 1 Concentration");
    EXPECT_EQ(charts[0].headTitle, "Period 1 Concentration");
    EXPECT_EQ(charts[0].overlay, 1);
    EXPECT_EQ(charts[0].showLegend, 1);
}

TEST(ChartsSvg, DrawsOneFilledBandPerLevelAndOneIsolinePerInnerLevel) {
    const auto mesh = OneTriangle();
    // A contours chart needs only the mesh values, so no point values are passed.
    const std::string svg = standin::ChartsSvg(standin::ParseChartText(ContoursChart), &mesh, nullptr);
    // Values 0, 0, 10 over one triangle: each of the ten bands is a polygon, each of the nine
    // inner levels crosses two edges.
    EXPECT_EQ(Count(Group(svg, "contours"), "<polygon"), 10u);
    EXPECT_EQ(Count(Group(svg, "isolines"), "<line"), 9u);
    // Matching from the ">" to the closing tag counts the words only where they are a whole text
    // element, not where they are part of another.
    EXPECT_EQ(Count(svg, ">Period 1 Concentration</text>"), 1u) << "head title";
    EXPECT_NE(svg.find(">10</text>"), std::string::npos) << "legend maximum";
}

// Every text of a chart but its head title (the axes' numbers, the legend's) lies outside the
// plot's frame, so that none is drawn over the data.
TEST(ChartsSvg, AxisNumbersAndLegendLieOutsideThePlot) {
    const auto mesh = OneTriangle();
    const std::string svg = standin::ChartsSvg(standin::ParseChartText(ContoursChart), &mesh, nullptr);
    // The match refers into svg, which therefore has to stay unchanged as long as frame is read.
    std::smatch frame;
    ASSERT_TRUE(std::regex_search(svg, frame, std::regex("<rect x=\"([^\"]+)\" y=\"([^\"]+)\" width=\"([^\"]+)\" "
                                                         "height=\"([^\"]+)\" fill=\"none\"")));
    const double left = std::stod(frame[1]), top = std::stod(frame[2]);
    const double right = left + std::stod(frame[3]), bottom = top + std::stod(frame[4]);
    // Captures x, y, font size, the remaining attributes and the words, in that order; a text
    // element written with another attribute order would not be found and would be missing from
    // the final count.
    const std::regex textPattern("<text x=\"([^\"]+)\" y=\"([^\"]+)\" font-size=\"([^\"]+)\"([^>]*)>([^<]*)</text>");
    int numbers = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), textPattern); it != std::sregex_iterator(); ++it) {
        const std::smatch& text = *it;
        if (text[5] == "Period 1 Concentration")
            continue;
        ++numbers;
        // The text's box: as high as its font, about 0.6 of it wide per character, placed by its anchor.
        const double x = std::stod(text[1]), y = std::stod(text[2]), size = std::stod(text[3]);
        const double width = 0.6 * size * static_cast<double>(text[5].length());
        const std::string attributes = text[4];
        // The anchor tells which point of the text x names. A text of 3 characters at size 10 is
        // 18 wide: at x = 50 it spans 32 to 50 with anchor "end", 41 to 59 with "middle", and 50
        // to 68 without either.
        const double start = attributes.find("text-anchor=\"end\"") != std::string::npos      ? x - width
                             : attributes.find("text-anchor=\"middle\"") != std::string::npos ? x - width / 2
                                                                                               : x;
        // In SVG y grows downwards and names the baseline, so the box reaches from y - size to y.
        // Lying wholly beyond one side of the frame is enough, and touching it is allowed.
        const bool outside = y - size >= bottom || y <= top || start + width <= left || start >= right;
        EXPECT_TRUE(outside) << "\"" << text[5] << "\" at " << x << "," << y << " lies on the plot " << left << ","
                             << top << " to " << right << "," << bottom;
    }
    // Without this count the loop would pass just as well if the pattern matched nothing.
    EXPECT_EQ(numbers, 5 + 3 + 2) << "five numbers on the x axis, three on the y axis, two of the legend";
}

TEST(ChartsSvg, UndecoratedChartHasNoTitleLegendOrAxes) {
    std::string text = ContoursChart;
    // Turns the 1 that ends each field into 0, in place, so the rest of the chart stays the same.
    // Each field must occur in the text, as the position is used unchecked.
    for (const char* field : {"Show Head Title: 1", "Show Legend: 1", "Draw Axes: 1"}) {
        const std::size_t at = text.find(field);
        text[at + std::string(field).size() - 1] = '0';
    }
    const auto mesh = OneTriangle();
    const std::string svg = standin::ChartsSvg(standin::ParseChartText(text), &mesh, nullptr);
    EXPECT_EQ(Count(svg, "<text"), 0u);
    // The decoration is gone but the data is still drawn in full.
    EXPECT_EQ(Count(Group(svg, "contours"), "<polygon"), 10u);
}

TEST(ChartsSvg, DrawsOneArrowPerVelocityPoint) {
    // Two points with velocities (1, 0) and (0, 1). The x and y components arrive as separate data
    // sets, which the chart names in its X VALUE and Y VALUE fields.
    standin::PointValuesImport points;
    points.x = {2, 8};
    points.y = {5, 5};
    points.dataSets = {{"Period 1 XVelocity", {1, 0}}, {"Period 1 YVelocity", {0, 1}}};
    const std::string chart = "*\nArrows Chart:{\n\tBOUND RECT:{\n\t\tOrigin:\n\t\t{\n\t\tx: 0\n\t\ty: 0\n\t\t}\n"
                              "\t\tExtent:\n\t\t{\n\t\t\tx: 10\n\t\t\ty: 10\n\t\t}\n\t}\n"
                              "\tX VALUE: \"Period 1 XVelocity\"\n\tY VALUE: \"Period 1 YVelocity\"\n"
                              "\tShow Head Title: 0\n\tShow Legend: 0\n\tDraw Axes: 0\n}\n";
    const std::string svg = standin::ChartsSvg(standin::ParseChartText(chart), nullptr, &points);
    EXPECT_EQ(Count(Group(svg, "arrows"), "<path"), 2u);
}

TEST(MeshSvg, DrawsElementsOutlinesAndNodeNumbers) {
    // Two elements side by side that share nodes 2 and 3, hence six node numbers and not eight.
    const auto mesh = standin::ParseMeshText("2 6 0 0\nN 1 0 0\nN 2 5 0\nN 3 5 5\nN 4 0 5\nN 5 10 0\nN 6 10 5\n"
                                             "E 1 1 2 3 4\nE 2 2 5 6 3\n");
    ASSERT_TRUE(mesh.ok);
    // The ring has five points because it ends on the point it began with, yet it makes a single
    // polygon.
    const auto outlines = standin::ParseLayoutOutlines("# layout\n5 2 1\n0 0\n10 0\n10 5\n0 5\n0 0\n");
    ASSERT_EQ(outlines.size(), 1u);
    const std::string svg = standin::MeshSvg(mesh, outlines);
    EXPECT_EQ(Count(Group(svg, "elements"), "<polygon"), 2u);
    EXPECT_EQ(Count(Group(svg, "outlines"), "<polygon"), 1u);
    EXPECT_EQ(Count(Group(svg, "node-numbers"), "<text"), 6u);
}

TEST(MeshText, RejectsCornersOutsideTheNodeList) {
    // The element names nodes 3 and 4 where the list ends at 2.
    EXPECT_FALSE(standin::ParseMeshText("1 2 0 0\nN 1 0 0\nN 2 1 0\nE 1 1 2 3 4\n").ok);
}

// Reads back what a person's VTK reader would: the counts and the values of a named array.
std::vector<double> ArrayValues(const std::string& vtu, const std::string& name) {
    std::vector<double> values;
    const std::size_t at = vtu.find("Name=\"" + name + "\"");
    if (at == std::string::npos)
        return values;
    // Starts behind the tag's closing ">", so that digits in the array's name or attributes are
    // not read as values.
    const char* p = vtu.data() + vtu.find('>', at) + 1;
    const char* end = vtu.data() + vtu.find("</DataArray>", at);
    // Each scan reports how many characters it used, and p moves on by that; the loop ends at the
    // first text that is not a number.
    for (auto scanned = lumek::ScanReal(p, end); scanned.ok; scanned = lumek::ScanReal(p, end)) {
        values.push_back(scanned.value);
        p += scanned.consumed;
    }
    return values;
}

TEST(Vtu, MeshValuesRoundTrip) {
    auto mesh = OneTriangle();
    mesh.dataSets.push_back({"Period 1 Saturation", {1, 0.5, 0.125}});
    const std::string vtu = standin::MeshValuesVtu(mesh);
    EXPECT_NE(vtu.find("NumberOfPoints=\"3\" NumberOfCells=\"1\""), std::string::npos);
    // Corners are numbered from 0, and cell type 5 is VTK's triangle.
    EXPECT_EQ(ArrayValues(vtu, "connectivity"), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(ArrayValues(vtu, "types"), (std::vector<double>{5}));
    EXPECT_EQ(ArrayValues(vtu, "Period 1 Concentration"), (std::vector<double>{0, 0, 10}));
    EXPECT_EQ(ArrayValues(vtu, "Period 1 Saturation"), (std::vector<double>{1, 0.5, 0.125}));
}

TEST(Vtu, PointValuesAreVerticesWithTheirData) {
    standin::PointValuesImport points;
    points.x = {1.5, 2.5};
    points.y = {3, 4};
    points.dataSets = {{"Period 7 XVelocity", {0.1, -0.2}}};
    const std::string vtu = standin::PointValuesVtu(points);
    EXPECT_NE(vtu.find("NumberOfPoints=\"2\" NumberOfCells=\"2\""), std::string::npos);
    // Each point becomes a cell of its own, of VTK's type 1, a vertex; that is why there are as
    // many cells as points.
    EXPECT_EQ(ArrayValues(vtu, "types"), (std::vector<double>{1, 1}));
    // Compared exactly: 0.1 and -0.2 have no finite binary form, so the text must carry enough
    // digits to give back the same doubles.
    EXPECT_EQ(ArrayValues(vtu, "Period 7 XVelocity"), (std::vector<double>{0.1, -0.2}));
}

} // namespace
