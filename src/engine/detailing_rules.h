// Detailing rules that the design, the detailing and the drawings share, each in one place.
#pragma once

#include <algorithm>

#include "base/number_text.h"
#include "engine/konzola.h"

namespace tramvel {

// Height of the axis of the main bars above the corbel's lowest point at the column face: the
// effective depth d, and the z of the tie. The vertical links, where there are any, wrap the
// main bars, so their diameter fiV lies between the cover and the bars.
inline double TieDepth(const TUlaz& u, double fiV, double fi1) {
    return u.hc - u.cnom - fiV - fi1 / 2;
}

// Length of a 135 degree hook of a closed link: 10 diameters, at least 70 mm, rounded up to
// whole centimetres.
inline double HookLength(double fi) {
    return RoundUp10(std::max(10 * fi, 70.0));
}

} // namespace tramvel
