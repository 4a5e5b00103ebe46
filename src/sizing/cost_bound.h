// A lower bound of the cost of a candidate, found without designing it: the concrete and the
// formwork exactly, and the least steel that any design of that geometry holds. The search for
// the least cost skips a candidate whose bound lies above the dearest of the best found so far.
#pragma once

#include <cstdint>

#include "engine/konzola.h"
#include "sizing/sizing.h"

namespace tramvel {

class TCostBound {
public:
    // `input` holds the rest of the corbel (loads, materials, column, plate); `beton` the class.
    TCostBound(const TUlaz& input, const TUnitPrices& prices, std::int32_t beton);

    // At most the cost of any passing design of hc, hf, lc (the search needs no bound of a
    // candidate that fails). It grows with hf and with lc.
    double Lower(double hc, double hf, double lc);
    // At most the steel mass (kg, all BrKom corbels) of any passing design of hc, hf, lc.
    double SteelLower(double hc, double hf, double lc) const;

private:
    TKonzola shape_; // only its input: the engine's own volume and formwork
    TUnitPrices prices_;
    double F_ = 0, H_ = 0;      // N
    double fyd_ = 0, fctm_ = 0; // MPa
    double fbdPoor_ = 0;        // MPa, bond in poor conditions (the top of a corbel over 250 mm)
    double fbdGood_ = 0;        // MPa, bond in good conditions
    double vRdcMax_ = 0;        // MPa, the largest VRd,c per mm2 of b·d
};

} // namespace tramvel
