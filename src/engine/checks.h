// The checks of a finished design, one row each, in the order of the report's summary. The
// largest utilisation, the summary table, the warnings that say a rule is broken and every
// verdict come from this one list, so a design can never pass while one of its checks fails.
// Further checks are appended to the list in DesignChecks.
#pragma once

#include <string_view>
#include <vector>

#include "engine/numeric.h"

namespace tramvel {

struct TUlaz;
struct TRezultat;

// What a check with a load and nothing that resists it shows in place of a utilisation: no bar
// carries the load, or no room is left for what needs it.
inline constexpr std::string_view NoCapacityText = "nema armature";
inline constexpr std::string_view NoRoomText = "nema mjesta";

struct TCheck {
    std::string_view Label; // with symbol markup, as the summary prints it (a literal)
    double Design = 0;      // design value (or required value), in Unit
    double Capacity = 0;    // resistance or limit (or the value provided), in Unit
    std::string_view Unit;  // with symbol markup: "MPa", "kN", "mm{2}", "mm" (a literal)
    int Decimals = 0;       // decimals of Design and Capacity in the summary
    double Ratio = 0;       // utilisation, 1 = fully used; always finite; 0 when NoCapacity
    // A load with no capacity at all: failed, without a utilisation (the summary shows
    // NoCapacityText).
    bool NoCapacity = false;
    std::string_view NoCapacityWord = NoCapacityText; // shown for it in place of a utilisation
    // The warning a failed check adds to the design's warnings (symbol markup); empty = none
    // beyond the verdict. Several checks may name the same warning.
    std::string_view Warning;
    bool Passes() const { return !NoCapacity && Ratio <= UtilTolerance; }
};

// The check of one design value against its capacity, as the list forms it: the report's
// lines call it with the same two values so that they say what the summary says.
TCheck MakeCheck(std::string_view label, double design, double capacity, std::string_view unit, int decimals);
inline bool CheckPasses(double design, double capacity) {
    return MakeCheck({}, design, capacity, {}, 0).Passes();
}

// Every check of the design in Res, in summary order.
std::vector<TCheck> DesignChecks(const TUlaz& u, const TRezultat& r);

// The largest utilisation of the checks that have one (0 for an empty list).
double LargestUtil(const std::vector<TCheck>& checks);
// Whether a check of the list has a load and no capacity.
bool AnyWithoutCapacity(const std::vector<TCheck>& checks);

// The values of the checks that are not a plain load against a resistance, each once.
// The least clear distance between parallel bars of diameter fi (8.2(2)).
double LeastClearSpacing(double fi, double dg);

} // namespace tramvel
