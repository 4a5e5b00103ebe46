// One candidate of the search: its design and the verdict on it, in one function, so that every
// rule of what counts lives in one place.
#pragma once

#include <string_view>

#include "engine/konzola.h"

namespace tramvel {

// What a warning of the design means to the search.
enum class TWarningKind {
    Allowed,          // information only (a shortened lower leg, the capped lever arm, ...)
    AsksForChange,    // asks the engineer to change the corbel
    AsksForDeeperEnd, // asks for more depth at the free end (hf)
    AsksForColumn,    // the lower leg of mark 1 is short of its anchorage in the column (hcol)
};

// The kind of a warning text. A text the search does not know asks for a change: a new warning
// keeps proposals out until it is judged.
TWarningKind WarningKind(std::string_view warning);

enum class TCandidateVerdict {
    Passes,
    Refused,       // the design refused the candidate
    FailsCheck,    // a check lies above the utilisation limit
    AsksForChange, // a warning asks for a change
};

// Why the design refused a candidate.
enum class TRefusal {
    None,
    CompressionZone, // no depth of node at the column carries the load: the same for every hf
    ColumnTooNarrow, // the lower leg finds no room in the column: the same for every larger hf
    Infeasible,      // a bar that cannot be built or counted: the same for every smaller hf
};

struct TEvaluation {
    TCandidateVerdict Verdict = TCandidateVerdict::Refused;
    TRefusal Refusal = TRefusal::None;
    // The reason it fails does not depend on hf: the checks, the refusal of a compression zone
    // that no depth of node carries, and every warning but those of the free end are decided at
    // the column face and along lc. Another hf at the same hc, lc and class fails as well.
    bool FailsForEveryHf = false;
    // Kept out only by the lower leg of mark 1, short of its anchorage lbd (or of its least useful
    // length) in the column as entered: a wider column may let the same corbel pass.
    bool ShortLowerLeg = false;
};

// Designs the candidate geometry hc, hf, lc with the class beton on `k`, whose input holds the
// rest of the corbel, and judges it. `k` keeps the design for the caller to read.
TEvaluation EvaluateCandidate(TKonzola& k, double hc, double hf, double lc, std::int32_t beton);

// The same, and for a candidate kept out only by its lower leg (ShortLowerLeg): the least column
// width from k.Input.hcol up, in steps of `step` and at most hcolMax, whose design gives the full
// leg and passes every rule, designed and judged again. k.Input.hcol is the width of the design
// that `k` holds; the caller restores the entered width before the next candidate.
TEvaluation EvaluateCandidateInWiderColumn(TKonzola& k, double hc, double hf, double lc, std::int32_t beton,
                                           double step, double hcolMax);

} // namespace tramvel
