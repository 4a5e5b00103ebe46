#include "report/status_line.h"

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

TVerdict DesignVerdict(const TKonzola& k) {
    TVerdict v;
    const std::vector<TCheck> checks = DesignChecks(k.Input, k.Res);
    // The run's own largest utilisation decides too: a result that is not a number never passes.
    v.MaxUtil = std::isfinite(k.Res.MaxUtil) ? std::max(LargestUtil(checks), k.Res.MaxUtil) : k.Res.MaxUtil;
    bool passed = std::isfinite(v.MaxUtil) && v.MaxUtil <= UtilTolerance;
    for (const TCheck& c : checks) {
        if (c.Passes() && std::isfinite(c.Ratio)) continue;
        passed = false;
        v.Failed.push_back(std::string(c.Label) + ": " + Percent(c.Ratio));
    }
    v.Passed = passed;
    return v;
}

std::string VerdictText(const TVerdict& v) {
    if (v.Passed) return "ZADOVOLJAVA - najveća iskorištenost " + Percent(v.MaxUtil);
    if (v.Failed.empty()) return "NE ZADOVOLJAVA - iskorištenost " + Percent(v.MaxUtil);
    std::string s = "NE ZADOVOLJAVA - ";
    for (std::size_t i = 0; i < v.Failed.size(); ++i) s += (i > 0 ? "; " : "") + v.Failed[i];
    return s;
}

std::string ConclusionLine(const TKonzola& k) {
    return ConclusionPrefix + VerdictText(DesignVerdict(k));
}

TStatusLine ResultStatusLine(const TVerdict& verdict, std::size_t warnings) {
    TStatusLine s;
    s.Passed = verdict.Passed;
    s.Text = MarkupToUnicode(VerdictText(verdict));
    if (warnings > 0) s.Text += "  (upozorenja: " + std::to_string(warnings) + ")";
    return s;
}

TStatusLine ResultStatusLine(const TKonzola& k) {
    return ResultStatusLine(DesignVerdict(k), k.Warnings.size());
}

} // namespace tramvel
