// Detailing rules that the design, the detailing and the drawings share, each in one place.
#pragma once

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "engine/konzola.h"

namespace tramvel {

// Height of the axis of the main bars above the corbel's lowest point at the column face: the
// effective depth d, and the z of the tie. The vertical links, where there are any, wrap the
// main bars, so their diameter fiV lies between the cover and the bars.
inline double TieDepth(const TUlaz& u, double fiV, double fi1) {
    return u.hc - u.cnom - fiV - fi1 / 2;
}

// x of the leg of mark 1 in the column (its axis), 20 mm inside the column's far bars.
inline double ColumnLegX(const TUlaz& u, double fi1) {
    return fi1 / 2 - (u.hcol - u.cnom - 20);
}

// x of the front leg of mark 1 at the free end (its axis): the top of the bar is cut down to whole
// 10 mm, so the front leg keeps at least its cover. The anchorage, the node and the drawing all
// use this one built position.
inline double FreeLegX(const TUlaz& u, double fi1) {
    const double xCol = ColumnLegX(u, fi1);
    return xCol + std::floor((u.lc - u.cnom - fi1 / 2 - xCol) / 10 + 1e-9) * 10;
}

// Width of the tie through the node under the plate (6.5.4, J.3(2)): the plate width bp and a
// spread of 45 degrees in plan each side over the length from the plate's far edge to the front
// leg, never wider than the corbel. Only bars within it carry the node's tie force.
inline double TieEffectiveWidth(const TUlaz& u, double fi1) {
    const double spread = std::max(FreeLegX(u, fi1) - (u.ac + u.ap / 2), 0.0);
    return std::min(u.bp + 2 * spread, u.b);
}

// How many of n main bars of diameter fi, spread over the width at the cover, have their axis
// within the width w centred on the corbel (the plate is centred).
inline int MainBarsWithin(const TUlaz& u, double fiV, double fi, int n, double w) {
    const double y0 = u.cnom + fiV + fi / 2;
    const double s = n > 1 ? (u.b - 2 * (u.cnom + fiV) - fi) / (n - 1) : 0;
    int inside = 0;
    for (int i = 0; i < n; ++i)
        if (std::fabs(y0 + i * s - u.b / 2) <= w / 2 + 1e-6) ++inside;
    return inside;
}

// Length of a 135 degree hook of a closed link: 10 diameters, at least 70 mm, rounded up to
// whole centimetres.
inline double HookLength(double fi) {
    return RoundUp10(std::max(10 * fi, 70.0));
}

} // namespace tramvel
