// The centre line of a bar as the IFC model sweeps it: an open polyline without repeated or
// retraced points. The design's bars (which the drawings use) are left as they are.
#pragma once

#include "engine/konzola.h"

namespace tramvel {

// The modelled centre line of a bar whose cut length (from its schedule row) is cutLength.
// An open bar keeps its points, without consecutive repeats. A closed link (last point on the
// first, hooks retraced or not) becomes its loop from the closing corner with a hook at each
// end running into the link along the corner's bisector: the loop's last corner and the
// second hook lie one bar diameter beside the first across the link's plane, so the bar
// never runs over itself. The hooks take what the cut length leaves beyond the loop (none
// when it leaves nothing), at most the shorter side at the corner, so the modelled length
// is the cut length wherever the hooks fit.
TPt3Arr ModelCentreLine(const TBar3D& bar, double cutLength);

double PolylineLength(const TPt3Arr& pts);

} // namespace tramvel
