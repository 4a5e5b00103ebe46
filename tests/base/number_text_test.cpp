// Numbers for people: halves of the stored binary value, signs, the decimal separator and
// independence from the C library's locale; the rounding of lengths to centimetres.
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace tramvel {
namespace {

TEST(FmtShortest, AsManyDecimalsAsTheValueNeeds) {
    const struct {
        char Separator;
        double X;
        std::string Expected;
    } cases[] = {
        {',', 22.5, "22,5"}, {',', 400, "400"},       {',', 1.15, "1,15"},        {'.', 1.15, "1.15"},
        {',', -0.0, "0"},    {',', 0.1, "0,1"},       {',', 1.0 / 3, "0,333333"}, {',', 1e-9, "0"},
        {',', NAN, "-"},     {',', 100000, "100000"},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(c.Separator);
        EXPECT_EQ(FmtShortest(c.X), c.Expected) << c.X;
    }
    SetDecimalSeparator(',');
}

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
        {2, -0.001, "0,00"},
        {1, 0.05, "0,1"},
        {0, 2.5, "3"},
        {0, -2.5, "-3"},
        {1, 1e15, "1000000000000000,0"},
        // 15 significant digits: beyond them zeros, not the digits of the binary value.
        {0, 123456789012345678.0, "123456789012346000"},
        {2, 1234567890123.456, "1234567890123,46"},
        {2, 12345678901234.567, "12345678901234,60"},
        {0, 999999999999999999.0, "1000000000000000000"},
        {0, -123456789012345678.0, "-123456789012346000"},
        {20, 0.1, "0,10000000000000000000"},
        {3, 1e300 / 1e290, "10000000000,000"},
        {2, 0, "0,00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FmtFixed(c.Decimals, c.X), c.Expected) << c.X;
}

// Values on and next to halves, as sums and differences of powers of two and of decimal
// fractions, against the exact decimal expansion of the stored value rounded by hand.
TEST(FmtFixed, NearHalvesAgreeWithTheExactExpansion) {
    SetDecimalSeparator(',');
    auto expected = [](int decimals, double x) {
        char buf[512]; // the C library prints the exact expansion (every double has a finite one)
        std::snprintf(buf, sizeof buf, "%.80f", std::fabs(x));
        const std::string s = buf;
        const std::size_t dot = s.find_first_not_of("0123456789"); // whatever the C locale writes
        std::string digits = s.substr(0, dot) + s.substr(dot + 1, static_cast<std::size_t>(decimals));
        const std::string rest = s.substr(dot + 1 + static_cast<std::size_t>(decimals));
        if (rest[0] >= '5') { // a half or more: away from zero
            int i = static_cast<int>(digits.size()) - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
                digits[static_cast<std::size_t>(i)] = '0';
            if (i < 0)
                digits.insert(0, "1");
            else
                ++digits[static_cast<std::size_t>(i)];
        }
        std::string out = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
        out = out.substr(std::min(out.find_first_not_of('0'), out.size() - 1));
        if (decimals > 0) out += "," + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
        const bool zero = digits.find_first_not_of('0') == std::string::npos;
        return (x < 0 && !zero ? "-" : "") + out;
    };
    for (int decimals = 0; decimals <= 6; ++decimals)
        for (int k = 0; k < 400; ++k) {
            const double half = (k + 0.5) / std::pow(10.0, decimals);
            for (const double x :
                 {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), (k * 7 + 0.5) / 8, 0.5625 * k,
                  100.0 * (k + 0.5) / 800, -half, -(k * 7 + 0.5) / 8})
                EXPECT_EQ(FmtFixed(decimals, x), expected(decimals, x)) << decimals << " " << x;
        }
}

TEST(FmtFixed, UsesTheProcessDecimalSeparator) {
    SetDecimalSeparator('.');
    EXPECT_EQ(FmtFixed(2, 20.0), "20.00");
    SetDecimalSeparator(',');
    EXPECT_EQ(FmtFixed(2, 20.0), "20,00");
}

TEST(FmtFixed, IgnoresTheProcessLocale) {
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

TEST(RoundUp10, RoundsUpToWholeCentimetres) {
    const std::pair<double, double> cases[] = {{400, 400}, {400.000000001, 400}, {401, 410}, {0, 0}, {-5, 0}};
    for (auto [x, expected] : cases) {
        EXPECT_EQ(RoundUp10(x), expected) << x;
        EXPECT_FALSE(std::signbit(RoundUp10(x))) << x << " gives -0";
    }
}

TEST(CountedNoun, TheNounAgreesWithTheNumber) {
    const struct {
        long long N;
        const char* Expected;
    } cases[] = {{1, "1 slučaj"},      {2, "2 slučaja"},     {4, "4 slučaja"},     {5, "5 slučajeva"},
                 {11, "11 slučajeva"}, {12, "12 slučajeva"}, {14, "14 slučajeva"}, {20, "20 slučajeva"},
                 {21, "21 slučaj"},    {22, "22 slučaja"},   {0, "0 slučajeva"},   {111, "111 slučajeva"}};
    for (const auto& c : cases)
        EXPECT_EQ(CountedNoun(c.N, "slučaj", "slučaja", "slučajeva"), c.Expected) << c.N;
}

} // namespace
} // namespace tramvel
