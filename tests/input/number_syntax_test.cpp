#include "input/number_syntax.h"

#include <gtest/gtest.h>

#include "base/number_text.h"

#include <optional>
#include <string>

namespace tramvel {
namespace {

TEST(NumberSyntax, NormalizeTrimsAndTurnsEveryMarkIntoAPoint) {
    EXPECT_EQ(NormalizeDecimal("  1,5 \t"), "1.5");
    EXPECT_EQ(NormalizeDecimal("1.5"), "1.5");
    EXPECT_EQ(NormalizeDecimal("1.000,5"), "1.000.5");
    EXPECT_EQ(NormalizeDecimal("   "), "");
}

TEST(NumberSyntax, LocaleDecimalTextWritesTheUsersSeparator) {
    const struct {
        char Sep;
        const char* Text;
        const char* Expected;
    } cases[] = {{',', " 2.5 ", "2,5"}, {',', "2,5", "2,5"}, {'.', "2,5", "2.5"}, {',', "400", "400"}};
    for (const auto& c : cases) {
        SetDecimalSeparator(c.Sep);
        EXPECT_EQ(LocaleDecimalText(c.Text), c.Expected) << c.Text;
    }
    SetDecimalSeparator(',');
}

TEST(NumberSyntax, AcceptedTexts) {
    const struct {
        const char* Text;
        double Value;
    } cases[] = {
        {"1,5", 1.5},  {"1.5", 1.5},     {" 400 ", 400},   {"\t1,5\t", 1.5}, {"4e2", 400},
        {"4E+2", 400}, {"2,5e-1", 0.25}, {"-60", -60},     {"+60", 60},      {",5", 0.5},
        {"5,", 5},     {"0", 0},         {"1e308", 1e308}, {"007", 7},       {"1,15", 1.15},
    };
    for (const auto& c : cases) {
        const std::optional<double> v = ParseFieldNumber(c.Text);
        ASSERT_TRUE(v.has_value()) << c.Text;
        EXPECT_DOUBLE_EQ(*v, c.Value) << c.Text;
    }
}

TEST(NumberSyntax, RefusedTexts) {
    const char* cases[] = {
        "",      "   ",    "abc",    "1.000,5", "1,2,3", "inf",   "-inf", "nan",    "NaN", "0x10",
        "1e999", "-1e999", "1e-999", "12abc",   "1 2",   "1e",    "1e+",  "e5",     ".",   ",",
        "+",     "-",      "+-1",    "--1",     "- 1",   "1_000", "١٢",   "1,5 kN", "∞",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseFieldNumber(text).has_value()) << '"' << text << '"';
}

TEST(NumberSyntax, EmbeddedNulIsNotANumber) {
    EXPECT_FALSE(ParseFieldNumber(std::string("12\0"
                                              "3",
                                              4))
                     .has_value());
}

TEST(NumberSyntax, IntegersForClassIndexAndOption) {
    EXPECT_EQ(ParseInteger("3"), 3);
    EXPECT_EQ(ParseInteger(" -1 "), -1);
    EXPECT_EQ(ParseInteger("+5"), 5);
    EXPECT_EQ(ParseInteger("2147483647"), 2147483647);
    for (const char* text : {"", "abc", "1,5", "1.0", "2147483648", "0x1", "true", "- 1", "+"})
        EXPECT_FALSE(ParseInteger(text).has_value()) << '"' << text << '"';
}

} // namespace
} // namespace tramvel
