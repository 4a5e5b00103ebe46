// Bill-of-materials totals for BrKom identical corbels.
#include <cmath>

#include "engine/konzola.h"

namespace tramvel {

double TKonzola::SteelMass() const {
    double mass = 0;
    for (const TPozicija& p : Positions)
        mass += BarMassPerM(p.Fi) * static_cast<double>(p.Count) * Input.BrKom * p.Length / 1000;
    return mass;
}

// The corbel alone (its trapezoidal side face times its width), without the column.
double TKonzola::ConcreteVolume() const {
    const TUlaz& u = Input;
    return (u.hc + u.hf) / 2 * u.lc * u.b / 1e9 * u.BrKom;
}

// Both side faces, the end face and the sloping bottom face; not the top, not the column.
double TKonzola::FormworkArea() const {
    const TUlaz& u = Input;
    return (2 * u.lc * (u.hc + u.hf) / 2 + u.hf * u.b + u.b * std::hypot(u.lc, u.hc - u.hf)) / 1e6 * u.BrKom;
}

} // namespace tramvel
