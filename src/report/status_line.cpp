#include "report/status_line.h"

#include "base/markup.h"
#include "engine/konzola.h"

namespace tramvel {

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
