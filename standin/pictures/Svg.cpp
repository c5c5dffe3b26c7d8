/*
 * Builds two kinds of picture by appending SVG elements to a string, where later elements cover
 * earlier ones. MeshSvg fits a View around nodes and outlines and colours each element by the
 * result of MeasureElement. ChartsSvg fits one View around the rectangles of the charts, then
 * gives each chart a ChartFrame that takes data coordinates through the chart's rectangle to
 * pixels. DrawContours and DrawArrows draw in that frame and finish with DrawDecorations. A chart
 * whose data or data set is absent leaves an empty place in the picture.
 */
#include "pictures/Pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pictures/MeshQuality.h"
#include "platform/NumberFormat.h"

namespace standin {
namespace {

std::string Num(double v) { return lumek::FormatGeneral(v, 6); }
std::string Short(double v) { return lumek::FormatGeneral(v, 3); }

// Starts inside out, with the minimum at plus infinity and the maximum at minus infinity, so the
// first Add sets all four sides. A box of one point has width and height 0 but is not Empty.
struct Box {
    double xmin = std::numeric_limits<double>::infinity(), xmax = -std::numeric_limits<double>::infinity();
    double ymin = std::numeric_limits<double>::infinity(), ymax = -std::numeric_limits<double>::infinity();
    void Add(double x, double y) {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    bool Empty() const { return !(xmin <= xmax && ymin <= ymax); }
    double Width() const { return xmax - xmin; }
    double Height() const { return ymax - ymin; }
};

// World coordinates (y up) to picture pixels (y down).
struct View {
    // left and top are the world coordinates that land on the margin. With scale 2, top 10 and
    // margin 30, y = 10 is drawn at pixel 30 and y = 4 at 30 + 6 * 2 = 42.
    double scale = 1, left = 0, top = 0, margin = 0;
    double X(double x) const { return margin + (x - left) * scale; }
    double Y(double y) const { return margin + (top - y) * scale; }
};

// The longer side of the box gets widthPixels and the shorter follows at the same scale, so shapes
// are not distorted: a box of 30 by 10 at 900 pixels has scale 30 and is drawn 900 by 300. A box
// without extent takes scale 1 to avoid dividing by 0.
View FitView(const Box& box, double widthPixels, double margin) {
    View view;
    const double extent = std::max(box.Width(), box.Height());
    view.scale = extent > 0 ? widthPixels / extent : 1;
    view.left = box.xmin;
    view.top = box.ymax;
    view.margin = margin;
    return view;
}

// Sizes are rounded up to whole pixels so that nothing is cut at the right and bottom. The svg
// element is left open, and the caller has to append its end tag.
std::string Header(double width, double height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(std::ceil(width)) + "\" height=\"" +
           Num(std::ceil(height)) + "\" viewBox=\"0 0 " + Num(std::ceil(width)) + " " + Num(std::ceil(height)) +
           "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

// A blue-to-red scale through cyan, green and yellow; paler towards white by the given share, so
// that dark text stays readable on it.
std::string Colour(double t, double pale = 0) {
    static const double stops[5][3] = {{49, 54, 149}, {69, 160, 210}, {110, 190, 110}, {250, 220, 80}, {200, 40, 40}};
    // Five stops make four intervals, so t is stretched to 0 to 4; its whole part picks the
    // interval and the rest is the share of the next stop. For t = 0.55 this is 2.2: stop 2 with
    // 20 percent of stop 3, rgb(138,196,104).
    t = std::clamp(t, 0.0, 1.0) * 4;
    // At t = 1 the stretched value is 4; holding i at 3 keeps i + 1 inside the table and gives the
    // last stop with f = 1.
    const int i = std::min(3, static_cast<int>(t));
    const double f = t - i;
    std::string text = "rgb(";
    for (int c = 0; c < 3; ++c) {
        const double colour = stops[i][c] + (stops[i + 1][c] - stops[i][c]) * f;
        // Moves the channel towards 255 by the share pale: at 0.45 a channel of 40 becomes 40 +
        // 215 * 0.45 = 136.75, written as 137.
        text += lumek::FormatInteger(std::lround(colour + (255 - colour) * pale));
        text += c < 2 ? "," : ")";
    }
    return text;
}

// The scaled Jacobian's colour, pale: blue at 1, through green and yellow, red at 0 and below.
std::string JacobianColour(double scaledJacobian) { return Colour(1 - std::clamp(scaledJacobian, 0.0, 1.0), 0.45); }
// The scale has no colour with green at 0, so this one cannot be mistaken for a Jacobian.
const std::string NotConvexColour = "rgb(230,0,230)";

// A corner in pixels with its data value, which is carried along so that cut edges can be
// interpolated.
struct Vertex {
    double x, y, v;
};

// Keeps the part of a polygon where keep(v) holds, cutting edges at the level.
std::vector<Vertex> Clip(const std::vector<Vertex>& polygon, double level, bool above) {
    // Walks the edges in order, giving each corner that is kept and a new one where an edge
    // crosses the level. Corner values 0, 10, 10 kept above 5 give four corners: the middle of the
    // first edge, the two corners at 10, and the middle of the last edge.
    std::vector<Vertex> out;
    auto inside = [&](const Vertex& p) { return above ? p.v >= level : p.v <= level; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            out.push_back(a);
        // A corner exactly on the level counts as inside and can be given a second time as the
        // crossing, which does not change the area. The new corner takes the level itself as its
        // value, so the result can be clipped again at another level.
        if (inside(a) != inside(b) && a.v != b.v) {
            const double t = (level - a.v) / (b.v - a.v);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level});
        }
    }
    return out;
}

// The first set of that name wins. The pointer leads into sets, so it is valid only while that
// vector is unchanged.
const DataSet* FindDataSet(const std::vector<DataSet>& sets, const std::string& name) {
    for (const auto& set : sets)
        if (set.name == name)
            return &set;
    return nullptr;
}

// Stops at the shorter of the two vectors, so an x without its y is not counted.
Box BoxOf(const std::vector<double>& x, const std::vector<double>& y) {
    Box box;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        box.Add(x[i], y[i]);
    return box;
}

// Shared by the fills, the isolines and both legends, so the legend of a contours chart shows the
// very colours of its bands.
constexpr int Bands = 10;
// The pixel width of the widest chart; the others are drawn at the same scale.
constexpr double ChartPixels = 520;

// Maps data coordinates into a chart's rectangle on the map, then to pixels.
struct ChartFrame {
    // Not owned: the View must outlive the frame.
    const View* view;
    Box data;
    ChartSpec chart;
    double X(double x) const {
        // Data without width would divide by 0; with 1 instead, its points fall on the chart's
        // left edge. Otherwise, for data from 0 to 200 in a chart with origin 10 and extent 50, x
        // = 50 lies at 10 + 0.25 * 50 = 22.5 on the map. Y works the same way.
        const double w = data.Width() > 0 ? data.Width() : 1;
        return view->X(chart.origin.x + (x - data.xmin) / w * chart.extent.x);
    }
    double Y(double y) const {
        const double h = data.Height() > 0 ? data.Height() : 1;
        return view->Y(chart.origin.y + (y - data.ymin) / h * chart.extent.y);
    }
    double Left() const { return view->X(chart.origin.x); }
    double Right() const { return view->X(chart.origin.x + chart.extent.x); }
    double Top() const { return view->Y(chart.origin.y + chart.extent.y); }
    double Bottom() const { return view->Y(chart.origin.y); }
};

// low and high serve only as the legend's numbers. Where legend is false, the chart's own
// showLegend has no effect.
void DrawDecorations(std::string& svg, const ChartFrame& frame, double low, double high, bool legend) {
    const ChartSpec& chart = frame.chart;
    if (chart.showHeadTitle)
        svg += "<text x=\"" + Num((frame.Left() + frame.Right()) / 2) + "\" y=\"" + Num(frame.Top() - 8) +
               "\" font-size=\"13\" text-anchor=\"middle\" font-weight=\"bold\">" + XmlEscaped(chart.headTitle) +
               "</text>\n";
    if (chart.drawAxes) {
        svg += "<rect x=\"" + Num(frame.Left()) + "\" y=\"" + Num(frame.Top()) + "\" width=\"" +
               Num(frame.Right() - frame.Left()) + "\" height=\"" + Num(frame.Bottom() - frame.Top()) +
               "\" fill=\"none\" stroke=\"black\" stroke-width=\"1\"/>\n";
        // Five ticks at the quarters of the data's range, so data from 0 to 200 is marked at 0,
        // 50, 100, 150 and 200.
        for (int i = 0; i <= 4; ++i) {
            const double fx = frame.data.xmin + frame.data.Width() * i / 4;
            const double fy = frame.data.ymin + frame.data.Height() * i / 4;
            const double px = frame.X(fx), py = frame.Y(fy);
            svg += "<line x1=\"" + Num(px) + "\" y1=\"" + Num(frame.Bottom()) + "\" x2=\"" + Num(px) + "\" y2=\"" +
                   Num(frame.Bottom() - 5) + "\" stroke=\"black\"/>\n";
            svg += "<line x1=\"" + Num(frame.Left()) + "\" y1=\"" + Num(py) + "\" x2=\"" + Num(frame.Left() + 5) +
                   "\" y2=\"" + Num(py) + "\" stroke=\"black\"/>\n";
            // The numbers stand outside the frame, below it and left of it, clear of the data.
            const char* anchor = i == 0 ? "start" : (i == 4 ? "end" : "middle");
            // The first number starts at its tick and the last one ends at it, so neither reaches
            // beyond the frame's sides.
            svg += "<text x=\"" + Num(px) + "\" y=\"" + Num(frame.Bottom() + 12) + "\" font-size=\"9\" text-anchor=\"" +
                   anchor + "\">" + Short(fx) + "</text>\n";
            if (i > 0 && i < 4)
                svg += "<text x=\"" + Num(frame.Left() - 4) + "\" y=\"" + Num(py + 3) +
                       "\" font-size=\"9\" text-anchor=\"end\">" + Short(fy) + "</text>\n";
        }
    }
    if (chart.showLegend && legend) {
        const double x = frame.Right() + 6, top = frame.Top() + 14, bottom = frame.Bottom() - 14;
        const double step = (bottom - top) / Bands;
        // Band 0 stands at the bottom, and since a rect is placed by its upper edge, band b begins
        // at b + 1 steps above the bottom. The extra half pixel of height overlaps the band below,
        // so no white seam shows between them.
        for (int b = 0; b < Bands; ++b)
            svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(bottom - (b + 1) * step) + "\" width=\"10\" height=\"" +
                   Num(step + 0.5) + "\" fill=\"" + Colour((b + 0.5) / Bands) + "\"/>\n";
        svg += "<text x=\"" + Num(x) + "\" y=\"" + Num(top - 4) + "\" font-size=\"9\">" + Short(high) + "</text>\n";
        svg += "<text x=\"" + Num(x) + "\" y=\"" + Num(bottom + 11) + "\" font-size=\"9\">" + Short(low) + "</text>\n";
    }
}

void DrawContours(std::string& svg, const ChartFrame& frame, const MeshValuesImport& mesh, const DataSet& set) {
    // The range comes from the finite values alone. When there are none, low stays above high and
    // the function returns without drawing even the frame or title.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (double v : set.values)
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    if (!(low <= high))
        return;
    // A constant field has no span, so 1 is used: with 5 everywhere, band 0 reaches from 5 to 5.1
    // and takes each triangle whole, while the higher bands and the isolines stay empty.
    const double span = high > low ? high - low : 1;
    const std::size_t triangles = std::min({mesh.corner0.size(), mesh.corner1.size(), mesh.corner2.size()});
    // Indexes without checks, so it must be called only for nodes that valid has accepted. One
    // refused corner leaves out the whole triangle.
    auto vertex = [&](std::int32_t node) {
        return Vertex{frame.X(mesh.x[node]), frame.Y(mesh.y[node]), set.values[node]};
    };
    auto valid = [&](std::int32_t node) {
        return node >= 0 && static_cast<std::size_t>(node) < mesh.x.size() &&
               static_cast<std::size_t>(node) < set.values.size() && std::isfinite(set.values[node]);
    };
    std::string fills, lines;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::int32_t n[3] = {mesh.corner0[t], mesh.corner1[t], mesh.corner2[t]};
        if (!valid(n[0]) || !valid(n[1]) || !valid(n[2]))
            continue;
        const std::vector<Vertex> triangle = {vertex(n[0]), vertex(n[1]), vertex(n[2])};
        // Cuts the triangle to each band in turn, first from below and then from above. For values
        // from 0 to 50, band 3 holds 15 to 20 and is coloured at 0.35, the middle of its share of
        // the scale.
        for (int b = 0; b < Bands; ++b) {
            const double a = low + span * b / Bands, c = low + span * (b + 1) / Bands;
            // The last band ends at high itself, because the computed limit could be rounded to
            // just below it and cut off the corner with the greatest value.
            const auto band = Clip(Clip(triangle, a, true), b == Bands - 1 ? high : c, false);
            if (band.size() < 3)
                continue;
            // The outline in the fill's own colour covers the thin gaps that a viewer's smoothing
            // would show between neighbouring polygons.
            fills += "<polygon points=\"";
            for (const auto& p : band)
                fills += Num(p.x) + "," + Num(p.y) + " ";
            fills += "\" fill=\"" + Colour((b + 0.5) / Bands) + "\" stroke=\"" + Colour((b + 0.5) / Bands) +
                     "\" stroke-width=\"1\" stroke-linejoin=\"round\"/>\n";
        }
        // Isolines lie on the inner limits of the bands, without low and high themselves. Values
        // vary linearly over a triangle, so a level crosses it in one straight segment between two
        // edges.
        for (int l = 1; l < Bands; ++l) {
            const double level = low + span * l / Bands;
            std::vector<Vertex> crossings;
            for (int e = 0; e < 3; ++e) {
                const Vertex& p = triangle[e];
                const Vertex& q = triangle[(e + 1) % 3];
                // Negative only when the ends lie on opposite sides of the level, so q.v - p.v
                // cannot be 0 in the division. For 10 and 30 at level 15 the product is -5 * 15,
                // and the crossing lies at f = 5 / 20 = 0.25 of the edge.
                if ((p.v - level) * (q.v - level) < 0) {
                    const double f = (level - p.v) / (q.v - p.v);
                    crossings.push_back({p.x + f * (q.x - p.x), p.y + f * (q.y - p.y), level});
                }
            }
            if (crossings.size() == 2)
                lines += "<line x1=\"" + Num(crossings[0].x) + "\" y1=\"" + Num(crossings[0].y) + "\" x2=\"" +
                         Num(crossings[1].x) + "\" y2=\"" + Num(crossings[1].y) +
                         "\" stroke=\"black\" stroke-width=\"0.6\" stroke-opacity=\"0.7\"/>\n";
        }
    }
    // Fills and lines were gathered apart, so that the fill of a later triangle cannot cover the
    // isoline of an earlier one.
    svg += "<g class=\"contours\" data-set=\"" + XmlEscaped(set.name) + "\">\n" + fills + "</g>\n";
    svg += "<g class=\"isolines\">\n" + lines + "</g>\n";
    DrawDecorations(svg, frame, low, high, true);
}

void DrawArrows(std::string& svg, const ChartFrame& frame, const PointValuesImport& points, const DataSet& vx,
                const DataSet& vy) {
    // The vectors may differ in length, so just the points that have both coordinates and both
    // components are drawn.
    const std::size_t count = std::min({points.x.size(), points.y.size(), vx.values.size(), vy.values.size()});
    double longest = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (std::isfinite(vx.values[i]) && std::isfinite(vy.values[i]))
            longest = std::max(longest, std::hypot(vx.values[i], vy.values[i]));
    // The side of the square that each point would have if the chart's area were shared out
    // evenly. A chart of 400 by 400 pixels with 100 points gives 40, so the longest arrow is 36
    // pixels and neighbours seldom overlap.
    const double pixelsPerPoint = std::sqrt((frame.Right() - frame.Left()) * (frame.Bottom() - frame.Top()) /
                                            std::max<std::size_t>(count, 1));
    const double scale = longest > 0 ? 0.9 * pixelsPerPoint / longest : 0;
    std::string arrows;
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(vx.values[i]) || !std::isfinite(vy.values[i]))
            continue;
        const double x0 = frame.X(points.x[i]), y0 = frame.Y(points.y[i]);
        // Scaled directly in pixels and not through the frame, so an arrow keeps the direction of
        // its velocity even where the chart stretches x and y differently. The sign of dy turns
        // because pixels count downwards.
        const double dx = vx.values[i] * scale, dy = -vy.values[i] * scale;
        const double length = std::hypot(dx, dy);
        // Leaves out arrows too short to see, and also keeps the division by length below from
        // meeting 0, as it would when every velocity is 0.
        if (length < 0.5)
            continue;
        // The two strokes of the head begin head pixels behind the tip and half of that to either
        // side. An arrow of 5 pixels has a head of 2, and from 10 pixels on it stays at 4.
        const double ux = dx / length, uy = dy / length, head = std::min(4.0, length * 0.4);
        const double x1 = x0 + dx, y1 = y0 + dy;
        arrows += "<path d=\"M" + Num(x0) + "," + Num(y0) + " L" + Num(x1) + "," + Num(y1) + " M" +
                  Num(x1 - head * (ux - 0.5 * uy)) + "," + Num(y1 - head * (uy + 0.5 * ux)) + " L" + Num(x1) + "," +
                  Num(y1) + " L" + Num(x1 - head * (ux + 0.5 * uy)) + "," + Num(y1 - head * (uy - 0.5 * ux)) +
                  "\" fill=\"none\" stroke=\"rgb(30,30,120)\" stroke-width=\"0.8\"/>\n";
    }
    svg += "<g class=\"arrows\" data-set=\"" + XmlEscaped(vx.name) + "\">\n" + arrows + "</g>\n";
    // Arrows have no colour scale, so the legend is switched off here.
    DrawDecorations(svg, frame, 0, longest, false);
}

} // namespace

// Uses the node indices unchecked, relying on the range check in ParseMeshText, and does not look
// at mesh.ok.
std::string MeshSvg(const MeshText& mesh, const std::vector<std::vector<Point2>>& outlines) {
    Box box;
    for (const auto& p : mesh.nodes)
        box.Add(p.x, p.y);
    for (const auto& outline : outlines)
        for (const auto& p : outline)
            box.Add(p.x, p.y);
    // Without a single point the sides would be infinite; one point at 0 gives a picture of just
    // the margins and the legend.
    if (box.Empty())
        box.Add(0, 0);
    const double margin = 30, legendWidth = 130;
    const View view = FitView(box, 900, margin);
    const double width = box.Width() * view.scale + 2 * margin, height = box.Height() * view.scale + 2 * margin;
    // The legend needs a height of its own, whatever the mesh's shape: it starts at 54, its ten
    // steps end at 214, and the last swatch reaches from 228 to 244, within the least height of
    // 260.
    std::string svg = Header(width + legendWidth, std::max(height, 260.0));
    // Each element in the colour of its least scaled Jacobian, from 1 (a square's) to 0 and
    // below; the elements that are not convex in a colour of their own.
    std::int64_t notConvex = 0;
    svg += "<g class=\"elements\" stroke=\"rgb(90,110,150)\" stroke-width=\"0.6\">\n";
    for (const auto& element : mesh.elements) {
        lumek::fishnet::Point corners[4];
        for (int k = 0; k < 4 && k < static_cast<int>(element.size()); ++k)
            corners[k] = {mesh.nodes[element[k]].x, mesh.nodes[element[k]].y};
        const ElementQuality quality = MeasureElement(corners);
        notConvex += !quality.convex;
        svg += "<polygon points=\"";
        for (int n : element)
            svg += Num(view.X(mesh.nodes[n].x)) + "," + Num(view.Y(mesh.nodes[n].y)) + " ";
        svg += "\" fill=\"" + (quality.convex ? JacobianColour(quality.minScaledJacobian) : NotConvexColour) + "\"/>\n";
    }
    svg += "</g>\n<g class=\"outlines\" fill=\"none\" stroke=\"rgb(200,40,40)\" stroke-width=\"2\">\n";
    for (const auto& outline : outlines) {
        svg += "<polygon points=\"";
        for (const auto& p : outline)
            svg += Num(view.X(p.x)) + "," + Num(view.Y(p.y)) + " ";
        svg += "\"/>\n";
    }
    svg += "</g>\n";
    // Written after elements and outlines so that the numbers lie on top. They count from 1, as
    // the mesh text does.
    if (mesh.nodes.size() <= 400) {
        svg += "<g class=\"node-numbers\" font-size=\"9\" fill=\"rgb(20,20,20)\">\n";
        for (std::size_t i = 0; i < mesh.nodes.size(); ++i)
            svg += "<text x=\"" + Num(view.X(mesh.nodes[i].x) + 2) + "\" y=\"" + Num(view.Y(mesh.nodes[i].y) - 2) +
                   "\">" + lumek::FormatInteger(static_cast<std::int64_t>(i + 1)) + "</text>\n";
        svg += "</g>\n";
    }
    // The legend: the scale of the scaled Jacobian, and the colour of the elements not convex.
    const double x = width + 10, top = margin + 24, step = 16;
    svg += "<g class=\"legend\" font-size=\"10\">\n<text x=\"" + Num(x) + "\" y=\"" + Num(top - 10) +
           "\">scaled Jacobian</text>\n";
    // Runs from 1 at the top down to 0, each box showing the middle of its tenth: the first stands
    // for 0.95, the last for 0.05. The elements themselves are coloured without steps.
    for (int b = 0; b < Bands; ++b)
        svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(top + b * step) + "\" width=\"14\" height=\"" + Num(step) +
               "\" fill=\"" + JacobianColour(1 - (b + 0.5) / Bands) + "\"/>\n";
    // Labels the top, middle and bottom with 1, 0.5 and 0; Bands must be even for the last label
    // to fall on the lower end.
    for (int b = 0; b <= Bands; b += Bands / 2)
        svg += "<text x=\"" + Num(x + 20) + "\" y=\"" + Num(top + b * step + 4) + "\">" +
               Short(1 - static_cast<double>(b) / Bands) + "</text>\n";
    const double swatch = top + Bands * step + 14;
    svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(swatch) + "\" width=\"14\" height=\"" + Num(step) + "\" fill=\"" +
           NotConvexColour + "\"/>\n<text x=\"" + Num(x + 20) + "\" y=\"" + Num(swatch + 12) +
           "\">not convex</text>\n</g>\n";
    // Comes after the loop over the elements because it needs the finished count of those not
    // convex.
    svg += "<text x=\"" + Num(margin) + "\" y=\"18\" font-size=\"13\">FishNet mesh: " +
           lumek::FormatInteger(static_cast<std::int64_t>(mesh.elements.size())) + " elements, " +
           lumek::FormatInteger(static_cast<std::int64_t>(mesh.nodes.size())) + " nodes" +
           (notConvex > 0 ? ", " + lumek::FormatInteger(notConvex) + " not convex" : std::string()) +
           "</text>\n</svg>\n";
    return svg;
}

std::string ChartsSvg(const std::vector<ChartSpec>& charts, const MeshValuesImport* nodal,
                      const PointValuesImport* velocities) {
    Box world;
    double chartWidth = 0;
    for (const auto& chart : charts) {
        world.Add(chart.origin.x, chart.origin.y);
        world.Add(chart.origin.x + chart.extent.x, chart.origin.y + chart.extent.y);
        // The scale follows from the widest chart and not from the whole map, so FitView is not
        // used: charts side by side widen the picture instead of shrinking. A chart half as wide
        // as the widest gets 260 pixels.
        chartWidth = std::max(chartWidth, chart.extent.x);
    }
    if (world.Empty())
        world.Add(0, 0);
    const double margin = 60;
    View view;
    view.scale = chartWidth > 0 ? ChartPixels / chartWidth : 1;
    view.left = world.xmin;
    view.top = world.ymax;
    view.margin = margin;
    std::string svg = Header(world.Width() * view.scale + 2 * margin, world.Height() * view.scale + 2 * margin);
    for (const auto& chart : charts) {
        ChartFrame frame{&view, {}, chart};
        // Either import may be null; charts of that kind are then skipped, though their rectangles
        // have already counted towards the picture's size.
        if (!chart.arrows && nodal) {
            frame.data = BoxOf(nodal->x, nodal->y);
            if (const DataSet* set = FindDataSet(nodal->dataSets, chart.value))
                DrawContours(svg, frame, *nodal, *set);
        } else if (chart.arrows && velocities) {
            // With a mesh at hand its box is used for the arrows too, so an arrows chart and a
            // contours chart with the same rectangle lie exactly over each other. The points' own
            // box could be smaller and would shift them.
            frame.data = nodal ? BoxOf(nodal->x, nodal->y) : BoxOf(velocities->x, velocities->y);
            const DataSet* vx = FindDataSet(velocities->dataSets, chart.xValue);
            const DataSet* vy = FindDataSet(velocities->dataSets, chart.yValue);
            if (vx && vy)
                DrawArrows(svg, frame, *velocities, *vx, *vy);
        }
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace standin
