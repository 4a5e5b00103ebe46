#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/numeric.h"

namespace tramvel {
namespace {

TEST(Numeric, RoundUp10) {
    const std::pair<double, double> cases[] = {{400, 400}, {400.000000001, 400}, {401, 410}, {0, 0}, {-5, 0}};
    for (auto [x, expected] : cases) EXPECT_EQ(RoundUp10(x), expected) << x;
}

TEST(Numeric, BarMassPerMetre) {
    EXPECT_NEAR(BarMassPerM(12), 0.8878, 0.00005);
    EXPECT_NEAR(BarMassPerM(16), 1.5783, 0.00005);
}

TEST(Numeric, FmtFixed) {
    SetDecimalSeparator(',');
    struct Case {
        int decimals;
        double x;
        const char* text;
    } cases[] = {
        {2, 1.5, "1,50"},
        {0, 549.6, "550"},
        {2, 2.675, "2,67"},
        {2, 0.125, "0,13"},
        {3, -0.2734, "-0,273"},
        {2, -0.001, "0,00"},
        {0, -0.4, "0"},
        {1, 0.05, "0,1"},
        {0, 2.5, "3"},
        {0, -2.5, "-3"},
        {1, 1e15, "1000000000000000,0"},
        {2, 0, "0,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FmtFixed(c.decimals, c.x), c.text) << c.x;
    SetDecimalSeparator('.');
    EXPECT_EQ(FmtFixed(2, 1.5), "1.50");
    SetDecimalSeparator(',');
}

TEST(Numeric, FmtFixedIgnoresTheProcessLocale) {
    // The window's toolkit may switch the C library to the user's locale.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "hr_HR.UTF-8"), nullptr) << "locale hr_HR.UTF-8 is not installed";
    SetDecimalSeparator('.');
    EXPECT_EQ(FmtFixed(2, 1.5), "1.50");
    EXPECT_EQ(FmtFixed(2, 0.125), "0.13");
    SetDecimalSeparator(',');
    EXPECT_EQ(FmtFixed(3, -2.5), "-2,500");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Numeric, PassFail) {
    EXPECT_EQ(PassFailText(true), "ZADOVOLJAVA");
    EXPECT_EQ(PassFailText(false), "NE ZADOVOLJAVA");
}

} // namespace
} // namespace tramvel
