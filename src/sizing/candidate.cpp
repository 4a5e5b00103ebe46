#include "sizing/candidate.h"

#include <array>

#include "engine/anchorage.h"
#include "engine/checks.h"
#include "engine/verdict.h"

namespace tramvel {

namespace {

struct TWarningRule {
    std::string_view Start; // the warning's text begins with this
    TWarningKind Kind;
};

// The warnings that do not keep a candidate out, and those that ask only for depth at the free
// end (a deeper hf answers them). Every other warning keeps the candidate out.
constexpr std::array<TWarningRule, 8> kWarningRules = {{
    // The lower leg lies in the compressed bottom chord: shortened below lbd it is advice to
    // check its anchorage. The leg the design cannot do without (10 fi, 100 mm) is a check of
    // its own, which every proposal passes; the column's width is not searched.
    {"Donji krak poz. 1 u stupu skraćen", TWarningKind::Allowed},
    {"Krak z0 ograničen", TWarningKind::Allowed},
    // About the bearing plate and ac as entered: no dimension of the search changes it.
    {"Ležajna ploča zalazi preko lica stupa", TWarningKind::Allowed},
    {"Premala visina konzole na slobodnom kraju", TWarningKind::AsksForDeeperEnd},
    {"Kratki vertikalni krakovi U-šipki", TWarningKind::AsksForDeeperEnd},
    // A link that stops short of the load leaves the strut unconfined there; a flatter soffit
    // lets it reach.
    {"Najdonja vilica poz. 2 ne doseže do osi opterećenja", TWarningKind::AsksForDeeperEnd},
    {"Visina na slobodnom kraju hf je manja od hc/2", TWarningKind::AsksForDeeperEnd},
    // The bends at the free end find more height under a deeper free end.
    {"Savijanja glavne armature poz. 1 ne stanu u visinu", TWarningKind::AsksForDeeperEnd},
}};

} // namespace

TWarningKind WarningKind(std::string_view warning) {
    for (const TWarningRule& rule : kWarningRules)
        if (warning.starts_with(rule.Start)) return rule.Kind;
    return TWarningKind::AsksForChange;
}

TEvaluation EvaluateCandidate(TKonzola& k, double hc, double hf, double lc, std::int32_t beton) {
    k.Input.hc = hc;
    k.Input.hf = hf;
    k.Input.lc = lc;
    k.Input.Beton = beton;
    if (!k.RunDesign()) {
        const std::string& why = k.Warnings.empty() ? std::string() : k.Warnings.front();
        if (why == CompZoneUnsolvableText)
            return {TCandidateVerdict::Refused, TRefusal::CompressionZone, true};
        // A flatter soffit (a larger hf) leaves the lower leg less room in the column, and more
        // room at the free end for bars that could not be built.
        if (why == ColumnTooNarrowText) return {TCandidateVerdict::Refused, TRefusal::ColumnTooNarrow, false};
        return {TCandidateVerdict::Refused, TRefusal::Infeasible, false};
    }
    if (!DesignVerdict(k).Passed) {
        // Every check is decided at the column face and along lc but the height of the bends at
        // the free end, which a deeper free end may give.
        bool everyHf = false;
        for (const TCheck& c : DesignChecks(k.Input, k.Res))
            if (!c.Passes() && c.Label != FrontBendDropLabel) everyHf = true;
        return {TCandidateVerdict::FailsCheck, TRefusal::None, everyHf};
    }
    TEvaluation e{TCandidateVerdict::Passes, TRefusal::None, false};
    for (const std::string& w : k.Warnings) {
        const TWarningKind kind = WarningKind(w);
        if (kind == TWarningKind::Allowed) continue;
        e.Verdict = TCandidateVerdict::AsksForChange;
        if (kind == TWarningKind::AsksForChange) e.FailsForEveryHf = true;
    }
    return e;
}

} // namespace tramvel
