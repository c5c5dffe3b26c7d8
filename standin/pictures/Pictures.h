// Pictures and files a person can open, made from what the simulated host received: the FishNet
// mesh with its layout outlines, the maps layer's contour and arrow charts, and the data layers
// as VTK unstructured grids. These belong to the stand-in host, not to the plug-in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/SimulatedHost.h"

namespace standin {

struct Point2 {
    double x = 0, y = 0;
};

struct MeshText {
    std::vector<Point2> nodes;                 // node i+1 of the text
    std::vector<std::vector<int>> elements;    // 0-based node indices, as listed
    bool ok = false;
};

// Reads the mesh text the FishNet command hands to the host ("N i x y", "E i n1 n2 n3 n4").
MeshText ParseMeshText(std::string_view text);

// Reads the quadrilateral outlines of a FishNet layout contour text (vertex count, two counts,
// then the vertices), skipping lines that begin with "#".
std::vector<std::vector<Point2>> ParseLayoutOutlines(const std::string& contourText);

struct ChartSpec {
    bool arrows = false;   // an arrows chart (velocities), else a contours chart
    std::string sourceLayer;
    Point2 origin, extent;
    std::string value;     // contours: the data set shown
    std::string xValue, yValue;
    int overlay = 0, showHeadTitle = 0, showLegend = 0, drawAxes = 0;
    std::string headTitle;
};

// Reads the chart descriptions of a maps layer's chart text.
std::vector<ChartSpec> ParseChartText(const std::string& text);

// The mesh in SVG: elements coloured by their least scaled Jacobian (those not convex in a colour
// of their own) with a legend, layout outlines on top, node numbers when there are few nodes.
std::string MeshSvg(const MeshText& mesh, const std::vector<std::vector<Point2>>& outlines);

// The maps layer in SVG: each contours chart as filled contours with isolines of its data set on
// the triangle mesh, each arrows chart as arrows of its velocities, each at its chart's origin
// and extent, with head title, legend and axes where the chart says so.
std::string ChartsSvg(const std::vector<ChartSpec>& charts, const MeshValuesImport* nodal,
                      const PointValuesImport* velocities);

// A system text (the name of a run, a data set, a title) as UTF-8 that XML holds
// (Utf8FromNative, TextEncoding.h): every character XML cannot hold (control characters other than
// tab, line feed and carriage return; U+FFFE, U+FFFF) becomes U+FFFD.
std::string XmlUtf8(const std::string& text);

// XmlUtf8 of the text with <, >, &, " and the tab, line feed and carriage return written as XML
// references, for attribute values and element text.
std::string XmlEscaped(const std::string& text);

// The file that an XML text names with XmlEscaped(name), as a reader finds it: the name in
// XmlUtf8 (on Windows, its characters; elsewhere, its bytes). So a file written under the name a
// user gave is found by the collection that names it.
std::filesystem::path XmlNamedPath(const std::string& name);

// A data layer as a VTK unstructured grid (ASCII .vtu), every data set as point data.
std::string MeshValuesVtu(const MeshValuesImport& import);
std::string PointValuesVtu(const PointValuesImport& import);

} // namespace standin
