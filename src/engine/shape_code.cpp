#include "engine/shape_code.h"

#include "engine/konzola.h"

namespace tramvel {

double MandrelDiameter(const TPozicija& p) {
    // Set by the detailing: table 8.1N, or for the main tie's front bend also expression (8.1).
    return p.MandrelD;
}

// ISO 3766 gives the outside dimensions: a length between two bends measures the bar's
// centre line plus one diameter, an end leg plus half a diameter; a hook is given as its
// straight length.
TBendingShape UShape(double fi, double leg, double base, double mandrelD) {
    return {"21", {leg + fi / 2, base + fi, leg + fi / 2}, mandrelD, false};
}

TBendingShape ThreeBendShape(double fi, double a, double b, double c, double d, bool rightAngles,
                             double mandrelD) {
    return {"31", {a + fi / 2, b + fi, c + fi, d + fi / 2}, mandrelD, !rightAngles};
}

TBendingShape ClosedLinkShape(double fi, double a, double b, double hook, double mandrelD) {
    return {"51", {a + fi, b + fi, hook, hook}, mandrelD, false};
}

} // namespace tramvel
