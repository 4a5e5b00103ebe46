#include "sizing/candidate.h"

#include <algorithm>
#include <array>
#include <cmath>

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
constexpr std::array<TWarningRule, 9> kWarningRules = {{
    // A proposal never carries a lower leg shorter than its anchorage, nor a stub: the column
    // as entered is too narrow for that corbel, and a wider one may hold the leg.
    {"Donji krak poz. 1 u stupu skraćen", TWarningKind::AsksForColumn},
    {"Donji krak poz. 1 u stupu ima mjesta samo", TWarningKind::AsksForColumn},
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
        // the free end, which a deeper free end may give, and the lower leg's room in the column,
        // which a wider column gives.
        TEvaluation e{TCandidateVerdict::FailsCheck, TRefusal::None, false};
        bool shortLeg = false, other = false;
        for (const TCheck& c : DesignChecks(k.Input, k.Res)) {
            if (c.Passes()) continue;
            (c.Label == LowerLegLabel ? shortLeg : other) = true;
            if (c.Label != FrontBendDropLabel && c.Label != LowerLegLabel) e.FailsForEveryHf = true;
        }
        e.ShortLowerLeg = shortLeg && !other;
        return e;
    }
    TEvaluation e{TCandidateVerdict::Passes, TRefusal::None, false};
    bool shortLeg = false, other = false;
    for (const std::string& w : k.Warnings) {
        const TWarningKind kind = WarningKind(w);
        if (kind == TWarningKind::Allowed) continue;
        e.Verdict = TCandidateVerdict::AsksForChange;
        if (kind == TWarningKind::AsksForChange) e.FailsForEveryHf = true;
        (kind == TWarningKind::AsksForColumn ? shortLeg : other) = true;
    }
    e.ShortLowerLeg = shortLeg && !other;
    return e;
}

TEvaluation EvaluateCandidateInWiderColumn(TKonzola& k, double hc, double hf, double lc, std::int32_t beton,
                                           double step, double hcolMax) {
    const TEvaluation e = EvaluateCandidate(k, hc, hf, lc, beton);
    if (!e.ShortLowerLeg) return e;
    const double hcol0 = k.Input.hcol;
    // The width the leg asks for in the design at hand; the bars and the node may come out
    // otherwise in a wider column, so each width is designed and judged, one step wider while
    // only the leg still keeps it out.
    double hcol = hcol0 + std::max(1.0, std::ceil((k.ColumnForFullLowerLeg() - hcol0) / step - 1e-9)) * step;
    for (int tries = 0; tries < 5 && hcol <= hcolMax; ++tries, hcol += step) {
        k.Input.hcol = hcol;
        const TEvaluation wider = EvaluateCandidate(k, hc, hf, lc, beton);
        if (wider.Verdict == TCandidateVerdict::Passes) return wider;
        if (!wider.ShortLowerLeg) break;
    }
    // No width within reach: judged as in the column as entered.
    k.Input.hcol = hcol0;
    return e;
}

} // namespace tramvel
