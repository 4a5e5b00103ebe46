#include "report/status_line.h"

#include <algorithm>
#include <cmath>

#include "base/markup.h"
#include "base/number_text.h"
#include "engine/konzola.h"
#include "engine/numeric.h"

namespace tramvel {

namespace {

struct TCheckRatio {
    const char* Label;
    double Ratio;
};

// The checks of the summary of the report, in its order.
std::vector<TCheckRatio> SummaryChecks(const TKonzola& k) {
    const TUlaz& in = k.Input;
    const TRezultat& r = k.Res;
    std::vector<TCheckRatio> checks = {
        {"Čvor ispod ležaja (C-C-T)", r.sigmaEdPlate / r.sigmaRdMaxCCT},
        {"Tlačna dijagonala", r.sigmaEdStrut / r.sigmaRdMaxStrut},
        {"Posmik VRd,max", 1000.0 * in.FEd / r.VRdMax},
        {"Glavna zatega", r.AsPotr / r.AsProv},
        {"Horizontalne spone", r.AsLnkH / r.AsLnkHProv},
    };
    if (r.VertLinksNeeded) checks.push_back({"Vertikalne spone", r.AsLnkV / r.AsLnkVProv});
    checks.push_back({"Kratka konzola ac {<=} z0", in.ac / r.z0});
    return checks;
}

bool Satisfied(double ratio) {
    return std::isfinite(ratio) && ratio <= UtilTolerance;
}

std::string Percent(double ratio) {
    return FmtFixed(1, 100 * ratio) + " %";
}

} // namespace

TVerdict DesignVerdict(const TKonzola& k) {
    TVerdict v;
    v.MaxUtil = k.Res.MaxUtil;
    bool finite = std::isfinite(v.MaxUtil);
    for (const TCheckRatio& c : SummaryChecks(k)) {
        if (!std::isfinite(c.Ratio))
            finite = false;
        else if (finite)
            v.MaxUtil = std::max(v.MaxUtil, c.Ratio);
        if (!Satisfied(c.Ratio)) v.Failed.push_back(std::string(c.Label) + ": " + Percent(c.Ratio));
    }
    if (!finite) v.MaxUtil = std::nan("");
    v.Passed = v.Failed.empty() && Satisfied(v.MaxUtil);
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
