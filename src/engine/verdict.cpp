/*
 * Turns the checks of a finished design into one pass or fail statement and the texts that print
 * it. DesignVerdict recomputes the checks from stored results, collects the failures and combines
 * them with the run's own totals in Res; the text functions only format the outcome. With several
 * load cases it indexes k.Cases, so CheckCases must have filled them first.
 */
#include "engine/verdict.h"

#include <algorithm>
#include <cmath>

#include "base/markup.h"
#include "base/number_text.h"
#include "engine/checks.h"
#include "engine/konzola.h"
#include "engine/numeric.h"

namespace tramvel {

namespace {

std::string Percent(double ratio) {
    return FmtFixed(1, 100 * ratio) + " %";
}

} // namespace

std::string UtilText(const TCheck& c) {
    return c.NoCapacity ? std::string(c.NoCapacityWord) : Percent(c.Ratio);
}

TVerdict DesignVerdict(const TKonzola& k) {
    TVerdict v;
    // With several load cases, every case's checks with the common layout; with one, the
    // design's own calculation.
    const bool several = k.SeveralCases();
    double largest = 0;
    bool passed = true;
    for (int i = 0; i < (several ? k.CaseCount() : 1); ++i) {
        const std::vector<TCheck> checks =
            several ? DesignChecks(k.CaseInput(i), k.Cases[static_cast<std::size_t>(i)].Res)
                    : DesignChecks(k.Input, k.Res);
        largest = std::max(largest, LargestUtil(checks));
        for (const TCheck& c : checks) {
            // A ratio that is not finite counts as a failure even where Passes() accepts it.
            if (c.Passes() && std::isfinite(c.Ratio)) continue;
            passed = false;
            // Must precede the next line: once the flag is set, later checks no longer replace the
            // first one's word.
            if (c.NoCapacity && !v.NoCapacity) v.NoCapacityWord = c.NoCapacityWord;
            v.NoCapacity = v.NoCapacity || c.NoCapacity;
            const std::string which = several ? " (slučaj " + EscapeMarkup(k.CaseName(i)) + ")" : "";
            v.Failed.push_back(std::string(c.Label) + which + ": " + UtilText(c));
        }
    }
    // The run's own largest utilisation decides too: a result that is not a number never passes.
    v.MaxUtil = std::isfinite(k.Res.MaxUtil) ? std::max(largest, k.Res.MaxUtil) : k.Res.MaxUtil;
    v.NoCapacity = v.NoCapacity || k.Res.NoCapacity;
    // The last two terms also reject a run whose own MaxUtil is not finite or exceeds the
    // tolerance although no check failed.
    v.Passed = passed && !v.NoCapacity && std::isfinite(v.MaxUtil) && v.MaxUtil <= UtilTolerance;
    return v;
}

std::string MaxUtilText(const TVerdict& v) {
    return v.NoCapacity ? v.NoCapacityWord : Percent(v.MaxUtil);
}

std::string VerdictText(const TVerdict& v) {
    if (v.Passed) return "ZADOVOLJAVA - najveća iskorištenost " + Percent(v.MaxUtil);
    // Only the run's own totals rejected the design, so there is no list of checks to print.
    if (v.Failed.empty()) return "NE ZADOVOLJAVA - iskorištenost " + MaxUtilText(v);
    std::string s = "NE ZADOVOLJAVA - ";
    for (std::size_t i = 0; i < v.Failed.size(); ++i) s += (i > 0 ? "; " : "") + v.Failed[i];
    return s;
}

} // namespace tramvel
