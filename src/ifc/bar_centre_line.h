// The centre line of a bar as the IFC model sweeps it: an open polyline without repeated or
// retraced points. The design's bars (which the drawings use) are left as they are.
#pragma once

#include "engine/konzola.h"

namespace tramvel {

// The modelled centre line of a bar whose cut length (from its schedule row) is cutLength.
// An open bar keeps its points, without consecutive repeats. A closed link (last point on the
// first, hooks retraced or not) is closed at its highest corner (a flat link at the corner the
// design closes it at), around the longitudinal bar that stands inside that corner: the loop
// runs from the corner round to it again, the end of its last leg one bar diameter beside its
// start across the link's plane, so the bar never runs over itself, and each end bends around
// the corner bar and runs on along the other leg, beside the loop's own leg, so that neither
// cuts the bars the link encloses. The hooks take what the cut length leaves beyond the loop
// (none when it leaves nothing), at most half the shorter leg at the corner, so the modelled
// length is the cut length wherever the hooks fit.
TPt3Arr ModelCentreLine(const TBar3D& bar, double cutLength);

double PolylineLength(const TPt3Arr& pts);

} // namespace tramvel
