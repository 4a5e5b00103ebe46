// Whether two bars of a design lie in one place: the least distance between the centre lines
// of two bars, against the sum of their radii.
#pragma once

#include <cstdint>

#include "engine/konzola.h"

namespace tramvel {

// Bars closer than the sum of their radii by more than this overlap; bars designed to bear on
// each other touch (their distance is the sum to within rounding).
inline constexpr double BarOverlapTolerance = 0.5; // mm

struct TBarClash {
    std::int32_t PozA = 0, PozB = 0; // the marks of the two bars (PozA <= PozB); 0 = no clash
    double Gap = 0;                  // distance of their centre lines
    double Need = 0;                 // the sum of their radii
};

// Least distance between the segments [a0, a1] and [b0, b1].
double SegmentDistance(const TPt3& a0, const TPt3& a1, const TPt3& b0, const TPt3& b1);

// The pair of bars that overlaps most (the smallest Gap - Need below -BarOverlapTolerance);
// PozA = 0 when no two bars overlap.
TBarClash WorstBarClash(const TBar3DArr& bars);

} // namespace tramvel
