// Points, arrays and the small numeric helpers shared by the engine, the report, the drawings
// and the exports.
#pragma once

#include <string>
#include <vector>

#include "base/number_text.h"

namespace tramvel {

struct TPt2 {
    double X = 0, Y = 0;
    bool operator==(const TPt2&) const = default;
};
struct TPt3 {
    double X = 0, Y = 0, Z = 0;
    bool operator==(const TPt3&) const = default;
};
using TPt2Arr = std::vector<TPt2>;
using TPt3Arr = std::vector<TPt3>;
using TDblArr = std::vector<double>;

inline double MaxOf(double a, double b) {
    return a > b ? a : b;
}
inline double MinOf(double a, double b) {
    return a < b ? a : b;
}
inline TPt2 Pt2(double x, double y) {
    return {x, y};
}
inline TPt3 Pt3(double x, double y, double z) {
    return {x, y, z};
}

// Mass of a bar in kg/m from its diameter in mm (steel 7850 kg/m3).
double BarMassPerM(double fi);

// "ZADOVOLJAVA" or "NE ZADOVOLJAVA".
std::string PassFailText(bool ok);

// Utilisation limit: a ratio up to this value counts as satisfied.
inline constexpr double UtilTolerance = 1.0001;

} // namespace tramvel
