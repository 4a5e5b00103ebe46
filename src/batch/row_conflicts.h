// The corbels of one sheet seen together: rows that would be one corbel, and corbels that stand
// on opposite faces of one column.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/project.h"

namespace tramvel {

// What the rows of a sheet say about their corbels, once read.
struct TRowCorbel {
    bool Read = false; // the row reads; a row that does not takes part in nothing
    std::size_t Line = 0;
    std::string Naziv;
    TProjekt Project;
    double hc = 0;   // mm
    double hcol = 0; // mm
};

struct TRowFindings {
    std::string Refusal; // not empty: the row is not designed
    std::vector<std::string> Warnings;
};

// For each row, in order:
// - rows that would be the same corbel (the same job, label and place in the building, so the
//   same identity and the same GlobalIds) are all refused, each naming all of them;
// - two corbels on one column (the same column centre and storey, directions 180 degrees apart,
//   heights that overlap) get a warning each, naming the other: their main bars' anchorages
//   would occupy the same place inside the column.
std::vector<TRowFindings> FindRowConflicts(const std::vector<TRowCorbel>& rows);

} // namespace tramvel
