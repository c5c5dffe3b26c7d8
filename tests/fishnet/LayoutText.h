// Contour texts as the host writes them for the layout layer, and mesh texts read back.
#pragma once

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fishnet/FishNet.h"

namespace fishnet_test {

using Corners = std::array<lumek::fishnet::Point, 4>;

// One record: vertex count, elements_in_x, elements_in_y, four corners and the closing vertex.
inline std::string Contour(const std::string& elementsX, const std::string& elementsY, const Corners& c) {
    std::ostringstream out;
    out.precision(17);
    out << "5 " << elementsX << ' ' << elementsY << '\n';
    for (const auto& p : c)
        out << p.x << ' ' << p.y << '\n';
    out << c[0].x << ' ' << c[0].y << '\n';
    return out.str();
}
inline std::string Contour(double elementsX, double elementsY, const Corners& c) {
    std::ostringstream x, y;
    x.precision(17);
    y.precision(17);
    x << elementsX;
    y << elementsY;
    return Contour(x.str(), y.str(), c);
}

inline Corners Square(double x0, double y0, double size) {
    return {{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}}};
}

struct Mesh {
    long elementCount = -1, nodeCount = -1;
    std::vector<std::string> nodeX, nodeY; // as written
    std::vector<std::array<long, 4>> elements;
    bool wellFormed = false;
};

// Reads a mesh text and checks its form: numbering from 1, one line per node and element.
inline Mesh ParseMesh(const std::string& text) {
    Mesh mesh;
    std::istringstream in(text);
    std::string zero1, zero2;
    if (!(in >> mesh.elementCount >> mesh.nodeCount >> zero1 >> zero2) || zero1 != "0" || zero2 != "0")
        return mesh;
    for (long i = 1; i <= mesh.nodeCount; ++i) {
        std::string tag, x, y;
        long number = 0;
        if (!(in >> tag >> number >> x >> y) || tag != "N" || number != i)
            return mesh;
        mesh.nodeX.push_back(x);
        mesh.nodeY.push_back(y);
    }
    for (long i = 1; i <= mesh.elementCount; ++i) {
        std::string tag;
        long number = 0;
        std::array<long, 4> nodes{};
        if (!(in >> tag >> number >> nodes[0] >> nodes[1] >> nodes[2] >> nodes[3]) || tag != "E" || number != i)
            return mesh;
        for (long n : nodes)
            if (n < 1 || n > mesh.nodeCount)
                return mesh;
        mesh.elements.push_back(nodes);
    }
    std::string rest;
    mesh.wellFormed = !(in >> rest) && !text.empty() && text.back() == '\n';
    return mesh;
}

// The number (from 1) of the first element that lists one node at two of its corners; 0 if none.
inline long FirstElementWithARepeatedNode(const Mesh& mesh) {
    for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
        const auto& n = mesh.elements[e];
        if (n[0] == n[1] || n[0] == n[2] || n[0] == n[3] || n[1] == n[2] || n[1] == n[3] || n[2] == n[3])
            return static_cast<long>(e + 1);
    }
    return 0;
}

} // namespace fishnet_test
