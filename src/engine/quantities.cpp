// Bill-of-materials totals for BrKom identical corbels.
#include <cmath>

#include "engine/konzola.h"

namespace tramvel {

TScheduleRow ScheduleRow(const TPozicija& p, std::int32_t brKom) {
    TScheduleRow row;
    row.Count = static_cast<std::int64_t>(p.Count) * brKom;
    row.Total = static_cast<double>(row.Count) * p.Length / 1000.0;
    row.PerM = BarMassPerM(p.Fi);
    // Multiplied in this order for every row and the total alike, so they agree to the last bit.
    row.Mass = row.PerM * static_cast<double>(p.Count) * brKom * p.Length / 1000;
    return row;
}

double TKonzola::SteelMass() const {
    double mass = 0;
    for (const TPozicija& p : Positions) mass += ScheduleRow(p, Input.BrKom).Mass;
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
