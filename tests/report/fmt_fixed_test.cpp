// Number format of the report: halves of the stored binary value and signs.
#include <gtest/gtest.h>

#include <string>

#include "engine/numeric.h"

using namespace tramvel;

TEST(FmtFixed, RoundsHalvesAwayFromZeroAndDropsMinusOfZero) {
    SetDecimalSeparator(',');
    const struct {
        int Decimals;
        double X;
        std::string Expected;
    } cases[] = {
        {2, 2.675, "2,67"}, // stored just below the half
        {2, 0.125, "0,13"}, // an exact half
        {2, -0.125, "-0,13"},
        {3, -0.2734, "-0,273"},
        {0, 12.5, "13"},
        {0, -12.5, "-13"},
        {0, 549.6, "550"},
        {2, 1.5, "1,50"},
        {1, 100.0 * 1.00005, "100,0"},
        {2, -0.004, "0,00"},
        {0, -0.4, "0"},
        {1, -0.04, "0,0"},
        {3, -0.0004999, "0,000"},
        {2, -0.005, "-0,01"}, // 0.005 is stored above the half
    };
    for (const auto& c : cases) EXPECT_EQ(FmtFixed(c.Decimals, c.X), c.Expected) << c.X;
}

TEST(FmtFixed, UsesTheProcessDecimalSeparator) {
    SetDecimalSeparator('.');
    EXPECT_EQ(FmtFixed(2, 20.0), "20.00");
    SetDecimalSeparator(',');
    EXPECT_EQ(FmtFixed(2, 20.0), "20,00");
}
