/*
 * Turns a mesh import or a point import into the text of a VTK unstructured grid with ASCII
 * arrays. The two functions at the end build the connectivity, then append points, cells and point
 * data to one body in that order, and Grid puts the XML frame around it. The counts in the frame
 * have to agree with the arrays in the body, so both are taken from the same import. The text is
 * returned; nothing is written to disk here.
 */
#include "pictures/Pictures.h"

#include "platform/NumberFormat.h"

namespace standin {
namespace {

// Seventeen significant digits are enough for a double to be read back unchanged.
std::string Real(double v) { return lumek::FormatGeneral(v, 17); }
std::string Int(std::int64_t v) { return lumek::FormatInteger(v); }

// The length of x decides how many points are written. A y that is absent becomes 0, and z is 0
// throughout, because VTK points have three components.
void AppendPoints(std::string& out, const std::vector<double>& x, const std::vector<double>& y) {
    out += "      <Points>\n        <DataArray type=\"Float64\" NumberOfComponents=\"3\" format=\"ascii\">\n";
    for (std::size_t i = 0; i < x.size(); ++i)
        out += "          " + Real(x[i]) + " " + Real(i < y.size() ? y[i] : 0) + " 0\n";
    out += "        </DataArray>\n      </Points>\n";
}

// Readers match values to points by position, so a set has to hold one value per point, in point
// order. The break after six values is layout only.
void AppendPointData(std::string& out, const std::vector<DataSet>& sets) {
    out += "      <PointData>\n";
    for (const auto& set : sets) {
        out += "        <DataArray type=\"Float64\" Name=\"" + XmlEscaped(set.name) + "\" format=\"ascii\">\n          ";
        for (std::size_t i = 0; i < set.values.size(); ++i)
            out += Real(set.values[i]) + ((i + 1) % 6 == 0 ? "\n          " : " ");
        out += "\n        </DataArray>\n";
    }
    out += "      </PointData>\n";
}

std::string Grid(std::size_t points, std::size_t cells, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<VTKFile type=\"UnstructuredGrid\" version=\"0.1\" byte_order=\"LittleEndian\">\n"
           "  <UnstructuredGrid>\n    <Piece NumberOfPoints=\"" +
           Int(static_cast<std::int64_t>(points)) + "\" NumberOfCells=\"" + Int(static_cast<std::int64_t>(cells)) +
           "\">\n" + body + "    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
}

// Cells as connectivity, offsets and VTK cell types.
std::string Cells(const std::vector<std::int64_t>& connectivity, int pointsPerCell, int cellType) {
    const std::size_t cells = connectivity.size() / static_cast<std::size_t>(pointsPerCell);
    std::string out = "      <Cells>\n        <DataArray type=\"Int64\" Name=\"connectivity\" format=\"ascii\">\n          ";
    for (std::int64_t index : connectivity)
        out += Int(index) + " ";
    out += "\n        </DataArray>\n        <DataArray type=\"Int64\" Name=\"offsets\" format=\"ascii\">\n          ";
    // An offset is where a cell ends in the connectivity, so the list starts at pointsPerCell and
    // not at 0: two triangles give 3 and 6.
    for (std::size_t c = 1; c <= cells; ++c)
        out += Int(static_cast<std::int64_t>(c) * pointsPerCell) + " ";
    out += "\n        </DataArray>\n        <DataArray type=\"UInt8\" Name=\"types\" format=\"ascii\">\n          ";
    for (std::size_t c = 0; c < cells; ++c)
        out += Int(cellType) + " ";
    out += "\n        </DataArray>\n      </Cells>\n";
    return out;
}

} // namespace

std::string MeshValuesVtu(const MeshValuesImport& import) {
    std::vector<std::int64_t> connectivity;
    // The shortest corner array sets the count, so that no index is read past an end: lengths 5, 5
    // and 4 give 4 triangles.
    const std::size_t triangles = std::min({import.corner0.size(), import.corner1.size(), import.corner2.size()});
    for (std::size_t t = 0; t < triangles; ++t)
        for (std::int32_t c : {import.corner0[t], import.corner1[t], import.corner2[t]})
            connectivity.push_back(c);
    std::string body;
    AppendPoints(body, import.x, import.y);
    body += Cells(connectivity, 3, 5); // VTK_TRIANGLE
    AppendPointData(body, import.dataSets);
    return Grid(import.x.size(), triangles, body);
}

std::string PointValuesVtu(const PointValuesImport& import) {
    std::vector<std::int64_t> connectivity;
    for (std::size_t i = 0; i < import.x.size(); ++i)
        connectivity.push_back(static_cast<std::int64_t>(i));
    std::string body;
    AppendPoints(body, import.x, import.y);
    body += Cells(connectivity, 1, 1); // VTK_VERTEX
    AppendPointData(body, import.dataSets);
    return Grid(import.x.size(), import.x.size(), body);
}

} // namespace standin
