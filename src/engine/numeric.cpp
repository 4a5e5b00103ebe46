/*
 * Computes bar mass and words check verdicts.
 */
#include "engine/numeric.h"

#include <cmath>
#include <numbers>

namespace tramvel {

double BarMassPerM(double fi) {
    // Dividing by 1e6 turns mm2 into m2; fi 12 gives about 0.888.
    return fi * fi * std::numbers::pi / 4.0 * 7850.0 / 1e6;
}

std::string PassFailText(bool ok) {
    return ok ? "ZADOVOLJAVA" : "NE ZADOVOLJAVA";
}

} // namespace tramvel
