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
};

// Designs the candidate geometry hc, hf, lc with the class beton on `k`, whose input holds the
// rest of the corbel, and judges it. `k` keeps the design for the caller to read.
TEvaluation EvaluateCandidate(TKonzola& k, double hc, double hf, double lc, std::int32_t beton);

} // namespace tramvel
