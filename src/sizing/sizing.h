// The search for proposed dimensions: with the loads, materials, cover, column, bearing plate, ac
// and hb as entered, the corbel's own depth hc, free-end depth hf and projection lc (and, when
// asked, the concrete class) are tried on a 10 mm grid; a candidate counts when it designs to
// the verdict ZADOVOLJAVA without a warning that asks for a change. A candidate that the column
// as entered keeps out only by the anchorage of the main bars' lower leg is designed again in the
// least wider column that holds the full leg, and proposed with that width. The best candidates come in
// one of two orders: the least depth (then the least steel) or the least cost.
//
//   TSizingOptions options;                       // least depth, default prices, the class as entered
//   const TSizingResult r = ProposeDimensions(input, options);
//   if (!r.Errors.empty()) ...                    // the input is refused apart from hc, hf, lc
//   else if (r.Best.empty()) ...                  // r.Deepest says what failed at the deepest
//   else r.Best[0]                                // the proposal
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/checks.h"
#include "engine/konzola.h"

namespace tramvel {

enum class TSizingOrder {
    LeastDepth, // the least hc, then the least steel
    LeastCost,  // the least cost at the unit prices
};

// Unit prices in EUR, for all BrKom corbels together.
struct TUnitPrices {
    double Concrete = 130; // per m3 of concrete, placed
    double Steel = 1.5;    // per kg of reinforcement, cut, bent and fixed
    double Formwork = 35;  // per m2 of formwork
};

// The largest unit price the search takes (any real price lies far below it).
inline constexpr double MaxUnitPrice = 1e6;

struct TSizingOptions {
    TSizingOrder Order = TSizingOrder::LeastDepth;
    TUnitPrices Prices;
    bool VaryClass = false;     // try every concrete class too, not only the one entered
    std::size_t BestCount = 10; // length of the list of the best (at least 1)
    // Set from another thread to stop the search early (checked once per depth); may be null.
    const std::atomic<bool>* Cancel = nullptr;
};

// The grid of the search: hc from HcFrom to HcTo, hf from HfFrom(hc) to hc, lc from LcFrom to
// LcTo, every value a whole multiple of the step above its lower end, and the classes from
// BetonFrom to BetonTo.
struct TSizingGrid {
    double HcFrom = 0, HcTo = 0;
    double LcFrom = 0, LcTo = 0;
    std::int32_t BetonFrom = 0, BetonTo = 0;
};
inline constexpr double SizingStep = 10; // mm
inline constexpr double SizingHcMax = 2000;
// The widest column a proposal may ask for, when the column as entered cannot hold the lower leg
// of the main bars with its full anchorage.
inline constexpr double SizingHcolMax = 2000;
// lc reaches this far beyond the far edge of the bearing plate.
inline constexpr double SizingLcBeyondPlate = 300;

// The least hf tried at the depth hc: hc/2 rounded up to the step (the recommended hf >= hc/2),
// not below the least depth any input takes (50 mm).
double SizingHfFrom(double hc);

// The grid for an input: hc from the least depth that holds the smallest main bar with its
// covers and its bend at the free end up to 2000 mm; lc from the least that keeps the bearing
// plate's edge behind the bent main bar and the U-bars (of the smallest diameters) up to
// ac + ap/2 + 300 mm, within the input's range; the entered class, or every class.
TSizingGrid DefaultSizingGrid(const TUlaz& input, bool varyClass);

// One candidate that passed, with what the table shows of its design.
struct TCandidate {
    double hc = 0, hf = 0, lc = 0;
    std::int32_t Beton = 0;
    // The column width of the design: as entered, or the least wider one (in steps of the grid)
    // that holds the main bars' lower leg with its full anchorage; no proposal carries a shorter leg.
    double hcol = 0;
    double fi1 = 0; // main bars (mark 1)
    std::int32_t count1 = 0;
    double fi2 = 0; // horizontal links (mark 2)
    std::int32_t count2 = 0;
    double fi3 = 0; // U-bar pairs (mark 3)
    std::int32_t count3 = 0;
    double fi4 = 0; // vertical links (marks 4 and up); 0 = none
    std::int32_t count4 = 0;
    double SteelMass = 0;              // kg, all BrKom corbels
    double ConcreteVolume = 0;         // m3, all BrKom corbels
    double FormworkArea = 0;           // m2, all BrKom corbels
    double Cost = 0;                   // EUR at the unit prices
    double MaxUtil = 0;                // largest utilisation, 1 = fully used
    std::vector<std::string> Warnings; // the warnings it keeps (allowed ones), symbol markup kept
};

// A passing candidate as the chart shows it.
struct TSizingPoint {
    double hc = 0, hf = 0, lc = 0;
    std::int32_t Beton = 0;
    double SteelMass = 0; // kg
    double Cost = 0;      // EUR
};

// Why the deepest candidate of the grid fails: the refusal of its design, or its failing checks
// and the warnings that ask for a change.
struct TSizingFailure {
    double hc = 0, hf = 0, lc = 0;
    std::int32_t Beton = 0;
    std::vector<std::string> Errors;            // the design refused it (symbol markup kept)
    std::vector<TCheck> FailedChecks;           // checks above the utilisation limit
    std::vector<std::string> ForbiddenWarnings; // warnings that ask for a change
};

struct TSizingResult {
    TSizingOptions Options;
    TSizingGrid Grid;
    // The input refused apart from the searched dimensions ("GREŠKA: ..." texts, symbol markup
    // kept): nothing was searched.
    std::vector<std::string> Errors;
    std::vector<TCandidate> Best;          // at most Options.BestCount, best first
    std::vector<TSizingPoint> Passing;     // every passing candidate designed, in the order designed
    std::optional<TSizingFailure> Deepest; // when nothing passed (and the search was not stopped)
    std::size_t GridSize = 0;              // candidates on the grid
    std::size_t Designed = 0;              // candidates designed; the others could not pass or not be better
    bool Cancelled = false;
};

// The search on the default grid.
TSizingResult ProposeDimensions(const TUlaz& input, const TSizingOptions& options);
// The search on a given grid.
TSizingResult SearchSizingGrid(const TUlaz& input, const TSizingOptions& options, const TSizingGrid& grid);

// Whether a candidate comes before another in the order.
bool SizingBefore(TSizingOrder order, const TCandidate& a, const TCandidate& b);

// The cost of quantities at unit prices.
double CostOf(const TUnitPrices& prices, double steelMass, double concreteVolume, double formworkArea);

// Whether unit prices can be used: finite, at least 0, at most MaxUnitPrice.
bool ValidUnitPrice(double price);

} // namespace tramvel
