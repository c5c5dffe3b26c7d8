// The quality of a FishNet mesh as the host received it: the corners' angles, the elements'
// aspect, the scaled Jacobian, and the elements that are not convex (by the plug-in's own test).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fishnet/Layout.h"

namespace standin {

struct ElementQuality {
    bool convex = true;
    double minAngle = 0, maxAngle = 0; // of its corners, in degrees: above 180 where the element turns back
    double aspect = 0;                 // its longest side over its shortest; infinite for a side of length 0
    // The least of its corners' scaled Jacobians: the corner's turn over the product of its two
    // sides' lengths, taken in the element's own sense of rotation (1 at a right angle, 0 on one
    // line, negative where the element turns back; 0 at a side of length 0).
    double minScaledJacobian = 0;
};
ElementQuality MeasureElement(const lumek::fishnet::Point (&corners)[4]);

struct MeshQuality {
    std::int64_t elements = 0, notConvex = 0;
    double minAngle = 0, maxAngle = 0, maxAspect = 0, minScaledJacobian = 0; // of all elements
    void Add(const ElementQuality& element);
    // "quality: elements N, not convex F, min angle A, max angle B, max aspect R, min scaled
    // Jacobian J" ("-" for the measures of a mesh without elements).
    std::string Line() const;
};

// Reads a mesh text ("N i x y" and "E i n1 n2 n3 n4" lines after the header) keeping only the
// nodes' coordinates. False, with what was measured so far, where the text is not such a mesh.
bool MeasureMeshText(std::string_view text, MeshQuality& quality);

} // namespace standin
