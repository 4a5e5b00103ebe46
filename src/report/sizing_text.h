// The texts of a search for proposed dimensions, shared by the command line and the window: what
// was searched, the table of the best and why nothing passes. In symbol markup; each front end
// converts it where it shows it.
#pragma once

#include <string>
#include <vector>

#include "engine/konzola.h"
#include "sizing/sizing.h"

namespace tramvel {

// What was searched: the order, the prices, the grid and the counts, one line each.
std::vector<std::string> SizingSummaryLines(const TUlaz& input, const TSizingResult& r);

struct TSizingTable {
    std::vector<std::string> Names;             // a name per column
    std::vector<std::string> Units;             // its unit ("" where none)
    std::vector<std::vector<std::string>> Rows; // one per candidate of the list of the best
};

// The table of the best: the rank, hc, hf, lc, the class, main bars, horizontal and vertical
// links, steel, concrete, formwork, cost and the largest utilisation in %.
TSizingTable SizingTable(const TSizingResult& r);

// Why nothing passed: a line naming the deepest candidate, then one line for each refusal,
// failing check (its values and utilisation) and warning that asks for a change. Empty when
// something passed.
std::vector<std::string> SizingFailureLines(const TSizingResult& r);

// The text of a concrete class range: "C30/37", or "C20/25 do C50/60".
std::string SizingClassRange(const TSizingGrid& g);

} // namespace tramvel
