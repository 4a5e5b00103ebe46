// The bending shape of a bar mark as a fabricator reads it: the ISO 3766 shape code and its
// parameters (A, B, C, ... as the code defines them, outside dimensions in mm) and the
// mandrel diameter. The bar schedule of the drawing and the IFC model read the same code.
#pragma once

#include <string>

#include "engine/numeric.h"

namespace tramvel {

struct TPozicija;

struct TBendingShape {
    std::string Code; // "21", "31", "51"; empty: none given
    TDblArr Params;   // A, B, C, ... in the order of the code
    double MandrelD = 0;
    bool Approximate = false; // a bend departs from the code's right angle (the closest code)
};

// The mandrel diameter a position is bent on: the smallest that EN 1992-1-1 Table 8.1N allows
// for bends and hooks (4 diameters up to 16 mm, 7 above).
double MandrelDiameter(const TPozicija& p);

// Shape 21, a U-bar: two legs of `leg` and the base `base`, centre-line lengths.
TBendingShape UShape(double fi, double leg, double base, double mandrelD);

// Shape 31, a bar bent three times the same way round: A, B, C and the free end D, centre-line
// lengths; approximate when a bend is not a right angle.
TBendingShape ThreeBendShape(double fi, double a, double b, double c, double d, bool rightAngles,
                             double mandrelD);

// Shape 51, a closed rectangular link with two 135 degree hooks at one corner: sides a and b
// (centre lines) and the hooks' straight length.
TBendingShape ClosedLinkShape(double fi, double a, double b, double hook, double mandrelD);

} // namespace tramvel
