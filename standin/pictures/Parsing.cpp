/*
 * Turns the texts the host received into plain structures: a mesh, layout outlines and chart
 * descriptions. NumberStream walks over free-form numbers for the mesh header, the fields of a
 * mesh line and the outlines, while the chart text is read line by line and matched by the
 * beginning of each line. Nothing here reports an error by itself: a text that cannot be read
 * gives an empty or shorter result, and for a mesh also ok left false.
 */
#include "pictures/Pictures.h"

#include <cstring>

#include "platform/NumberScan.h"

namespace standin {
namespace {

// Reads numbers one after the other from a text, skipping lines that begin with "#".
class NumberStream {
public:
    explicit NumberStream(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // On failure value stays as it was, though the position may already have moved past blanks and
    // comments.
    bool Integer(int& value) {
        SkipComments();
        const auto scanned = lumek::ScanInteger(p_, end_);
        if (!scanned.ok)
            return false;
        value = scanned.value;
        p_ += scanned.consumed;
        return true;
    }
    bool Real(double& value) {
        SkipComments();
        const auto scanned = lumek::ScanReal(p_, end_);
        if (!scanned.ok)
            return false;
        value = scanned.value;
        p_ += scanned.consumed;
        return true;
    }

private:
    // Loops because a comment may be followed by blanks and further comments. It runs before each
    // number, so a "#" where a number could begin also hides the rest of its line: "1 2 # 3" gives
    // 1 and 2 and goes on with the next line.
    void SkipComments() {
        for (;;) {
            while (p_ < end_ && lumek::IsSpace(*p_))
                ++p_;
            if (p_ < end_ && *p_ == '#') {
                while (p_ < end_ && *p_ != '\n')
                    ++p_;
                continue;
            }
            return;
        }
    }
    const char* p_;
    const char* end_;
};

// Takes everything between the first and the last quote, so quotes inside the value are kept. A
// line with no quote or a single one gives an empty text.
std::string QuotedValue(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open)
        return {};
    return line.substr(open + 1, close - open - 1);
}

// A missing colon and an unreadable number both give 0, which the caller cannot tell from a
// written 0.
double RealAfterColon(const std::string& line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return 0;
    const auto scanned = lumek::ScanReal(line.data() + colon + 1, line.data() + line.size());
    return scanned.ok ? scanned.value : 0;
}

int IntegerAfterColon(const std::string& line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return 0;
    const auto scanned = lumek::ScanInteger(line.data() + colon + 1, line.data() + line.size());
    return scanned.ok ? scanned.value : 0;
}

std::string Trimmed(const std::string& line) {
    std::size_t first = 0;
    while (first < line.size() && lumek::IsSpace(line[first]))
        ++first;
    std::size_t last = line.size();
    while (last > first && lumek::IsSpace(line[last - 1]))
        --last;
    return line.substr(first, last - first);
}

// rfind from position 0 can match only at the start, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

// Nodes are stored in the order of their lines; the number on an N line must be readable but is
// not used to place the node.
MeshText ParseMeshText(std::string_view text) {
    MeshText mesh;
    NumberStream in(text);
    int elementCount = 0, nodeCount = 0, zero1 = 0, zero2 = 0;
    if (!in.Integer(elementCount) || !in.Integer(nodeCount) || !in.Integer(zero1) || !in.Integer(zero2))
        return mesh;
    if (elementCount < 0 || nodeCount < 0)
        return mesh;
    std::size_t position = 0;
    const std::size_t end = text.size();
    // Gives a last line without a line feed as well; position then stands beyond the end, and the
    // next call returns false.
    auto nextLine = [&](std::string& line) {
        if (position >= end)
            return false;
        std::size_t lineEnd = text.find('\n', position);
        if (lineEnd == std::string::npos)
            lineEnd = end;
        line = std::string(text.substr(position, lineEnd - position));
        position = lineEnd + 1;
        return true;
    };
    std::string line;
    nextLine(line); // header
    while (nextLine(line)) {
        const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
        if (StartsWith(line, "N ")) {
            NumberStream fields(rest);
            int number = 0;
            Point2 p;
            if (fields.Integer(number) && fields.Real(p.x) && fields.Real(p.y))
                mesh.nodes.push_back(p);
        } else if (StartsWith(line, "E ")) {
            NumberStream fields(rest);
            int number = 0;
            std::vector<int> corners(4);
            if (fields.Integer(number) && fields.Integer(corners[0]) && fields.Integer(corners[1]) &&
                fields.Integer(corners[2]) && fields.Integer(corners[3])) {
                // The text counts nodes from 1, so "E 1 1 2 3 4" is stored as 0, 1, 2, 3.
                for (int& c : corners)
                    --c;
                mesh.elements.push_back(corners);
            }
        }
    }
    // Checked after the last line, so an element may stand before its nodes. One index out of
    // range discards the whole mesh, which lets MeshSvg index the nodes without checks.
    for (const auto& element : mesh.elements)
        for (int c : element)
            if (c < 0 || c >= static_cast<int>(mesh.nodes.size()))
                return MeshText{};
    // When the counts differ from the header's, what was read is still returned, with ok false.
    mesh.ok = static_cast<int>(mesh.nodes.size()) == nodeCount && static_cast<int>(mesh.elements.size()) == elementCount;
    return mesh;
}

// Reading stops at the first vertex count that is unreadable, not positive or at least 100000,
// which also bounds the allocation below. The outlines read up to there are returned.
std::vector<std::vector<Point2>> ParseLayoutOutlines(const std::string& contourText) {
    std::vector<std::vector<Point2>> outlines;
    NumberStream in(contourText);
    int vertexCount = 0;
    while (in.Integer(vertexCount) && vertexCount > 0 && vertexCount < 100000) {
        double countX = 0, countY = 0;
        if (!in.Real(countX) || !in.Real(countY))
            break;
        std::vector<Point2> outline(static_cast<std::size_t>(vertexCount));
        bool complete = true;
        // After the first failed read the && keeps the stream from being read further, and the
        // incomplete outline is dropped.
        for (auto& p : outline)
            complete = complete && in.Real(p.x) && in.Real(p.y);
        if (!complete)
            break;
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

// A chart's heading line opens a new entry, and the lines after it fill that entry until the next
// heading; lines before the first heading are ignored.
std::vector<ChartSpec> ParseChartText(const std::string& text) {
    std::vector<ChartSpec> charts;
    std::size_t position = 0;
    enum class Corner { None, Origin, Extent } corner = Corner::None;
    while (position <= text.size()) {
        std::size_t lineEnd = text.find('\n', position);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        const std::string line = Trimmed(text.substr(position, lineEnd - position));
        position = lineEnd + 1;
        if (StartsWith(line, "Contours Chart:") || StartsWith(line, "Arrows Chart:")) {
            charts.emplace_back();
            charts.back().arrows = StartsWith(line, "Arrows");
            corner = Corner::None;
            continue;
        }
        if (charts.empty())
            continue;
        ChartSpec& chart = charts.back();
        // Prefixes are compared from the start of the trimmed line and with their case, so "X
        // VALUE:" is taken neither by "VALUE:" nor by "x:".
        if (StartsWith(line, "Origin:"))
            corner = Corner::Origin;
        else if (StartsWith(line, "Extent:"))
            corner = Corner::Extent;
        else if (StartsWith(line, "x:") || StartsWith(line, "y:")) {
            // The x and y lines look the same for both corners, so the last Origin or Extent line
            // decides. Before either has been seen they go to the origin.
            Point2& p = corner == Corner::Extent ? chart.extent : chart.origin;
            (line[0] == 'x' ? p.x : p.y) = RealAfterColon(line);
        } else if (StartsWith(line, "SOURCE LAYER:"))
            chart.sourceLayer = QuotedValue(line);
        else if (StartsWith(line, "VALUE:"))
            chart.value = QuotedValue(line);
        else if (StartsWith(line, "X VALUE:"))
            chart.xValue = QuotedValue(line);
        else if (StartsWith(line, "Y VALUE:"))
            chart.yValue = QuotedValue(line);
        else if (StartsWith(line, "Overlay Source Data:"))
            chart.overlay = IntegerAfterColon(line);
        else if (StartsWith(line, "Show Head Title:"))
            chart.showHeadTitle = IntegerAfterColon(line);
        else if (StartsWith(line, "Head Title:"))
            chart.headTitle = QuotedValue(line);
        else if (StartsWith(line, "Show Legend:"))
            chart.showLegend = IntegerAfterColon(line);
        else if (StartsWith(line, "Draw Axes:"))
            chart.drawAxes = IntegerAfterColon(line);
        if (lineEnd == text.size())
            break;
    }
    return charts;
}

} // namespace standin
