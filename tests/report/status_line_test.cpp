#include "report/status_line.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/number_text.h"

namespace tramvel {
namespace {

TEST(StatusLine, VerdictPercentageAndWarnings) {
    SetDecimalSeparator(',');
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double Util;
        std::size_t Warnings;
        const char* Text;
        bool Passed;
    } cases[] = {
        {0.873, 0, "ZADOVOLJAVA - najveća iskorištenost 87,3 %", true},
        {1.0001, 0, "ZADOVOLJAVA - najveća iskorištenost 100,0 %", true},
        {1.00011, 0, "NE ZADOVOLJAVA - iskorištenost 100,0 %", false},
        {1.125, 2, "NE ZADOVOLJAVA - iskorištenost 112,5 %  (upozorenja: 2)", false},
        {0.5, 3, "ZADOVOLJAVA - najveća iskorištenost 50,0 %  (upozorenja: 3)", true},
        {nan, 0, "NE ZADOVOLJAVA - iskorištenost - %", false},
    };
    for (const auto& c : cases) {
        const TStatusLine s = ResultStatusLine(c.Util, c.Warnings);
        EXPECT_EQ(s.Text, c.Text);
        EXPECT_EQ(s.Passed, c.Passed) << c.Text;
    }
}

} // namespace
} // namespace tramvel
