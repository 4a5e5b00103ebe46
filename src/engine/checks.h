// The checks of a finished design, one row each, in the order of the report's summary. The
// largest utilisation, the summary table and every verdict come from this one list, so a
// design can never pass while one of its checks fails.
#pragma once

#include <string_view>
#include <vector>

#include "engine/numeric.h"

namespace tramvel {

struct TUlaz;
struct TRezultat;

struct TCheck {
    std::string_view Label; // with symbol markup, as the summary prints it (a literal)
    double Design = 0;      // design value, in Unit
    double Capacity = 0;    // resistance or limit, in Unit
    std::string_view Unit;  // with symbol markup: "MPa", "kN", "mm{2}", "mm" (a literal)
    int Decimals = 0;       // decimals of Design and Capacity in the summary
    double Ratio = 0;       // utilisation, 1 = fully used; always finite
    bool Passes() const { return Ratio <= UtilTolerance; }
};

// Every check of the design in Res, in summary order.
std::vector<TCheck> DesignChecks(const TUlaz& u, const TRezultat& r);

// The largest utilisation of the checks (0 for an empty list).
double LargestUtil(const std::vector<TCheck>& checks);

} // namespace tramvel
