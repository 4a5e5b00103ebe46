#include "report/status_line.h"

#include <cmath>

#include "base/number_text.h"
#include "engine/konzola.h"
#include "engine/numeric.h"

namespace tramvel {

TStatusLine ResultStatusLine(double maxUtil, std::size_t warnings) {
    TStatusLine s;
    s.Passed = std::isfinite(maxUtil) && maxUtil <= UtilTolerance;
    const std::string p = FmtFixed(1, maxUtil * 100);
    s.Text = s.Passed ? "ZADOVOLJAVA - najveća iskorištenost " + p + " %"
                      : "NE ZADOVOLJAVA - iskorištenost " + p + " %";
    if (warnings > 0) s.Text += "  (upozorenja: " + std::to_string(warnings) + ")";
    return s;
}

TStatusLine ResultStatusLine(const TKonzola& k) {
    return ResultStatusLine(k.Res.MaxUtil, k.Warnings.size());
}

} // namespace tramvel
