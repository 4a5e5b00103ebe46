/*
 * Runs tables of typed texts through the number functions and compares each result with the
 * expected one. Texts are trimmed and their decimal mark unified, then read as a double or an
 * integer; malformed, overflowing or ambiguous texts give an empty optional. The separator that
 * LocaleDecimalText writes is state kept between calls, so the test that sets it also puts it
 * back.
 */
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
    // Normalizing does not judge the text: two marks become two points, and it is the parsing that
    // refuses 1.000,5 in RefusedTexts.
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
    // The separator outlives the loop, so the comma is put back whatever row the table ends with.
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
        // ASSERT leaves the test here, since dereferencing an empty optional below would be
        // undefined.
        ASSERT_TRUE(v.has_value()) << c.Text;
        EXPECT_DOUBLE_EQ(*v, c.Value) << c.Text;
    }
}

TEST(NumberSyntax, RefusedTexts) {
    // Too small is refused like too large: 1e-999 must not quietly read as 0.
    const char* cases[] = {
        "",      "   ",    "abc",    "1.000,5", "1,2,3", "inf",   "-inf", "nan",    "NaN", "0x10",
        "1e999", "-1e999", "1e-999", "12abc",   "1 2",   "1e",    "1e+",  "e5",     ".",   ",",
        "+",     "-",      "+-1",    "--1",     "- 1",   "1_000", "١٢",   "1,5 kN", "∞",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseFieldNumber(text).has_value()) << '"' << text << '"';
}

// A point and exactly three digits after one to three leading digits reads as a thousands point
// to a Croatian reader: refused, with the message naming the field. Texts that cannot be a
// thousands grouping read as decimals.
TEST(NumberSyntax, APointBeforeExactlyThreeDigitsIsAmbiguous) {
    const struct {
        const char* Text;
        bool Ambiguous;
    } cases[] = {
        {"1.000", true},    {"12.500", true}, {" 999.999 ", true},  {"-1.000", true},
        {"+1.250", true},   {"1,000", false}, {"1.5", false},       {"1.50", false},
        {"1.0000", false},  {"0.500", false}, {"1234.567", false},  {".500", false},
        {"1.000e3", false}, {"1000", false},  {"1.000.000", false}, {"1.000,5", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAmbiguousNumber(c.Text), c.Ambiguous) << c.Text;
        // Only ambiguous rows are parsed here, because false does not mean readable: 1.000,5 is
        // not ambiguous and is still refused.
        if (c.Ambiguous) {
            EXPECT_FALSE(ParseFieldNumber(c.Text).has_value()) << c.Text;
        }
    }
    EXPECT_DOUBLE_EQ(*ParseFieldNumber("0.500"), 0.5);
    EXPECT_DOUBLE_EQ(*ParseFieldNumber("1234.567"), 1234.567);
    EXPECT_EQ(
        AmbiguousNumberMessage(" 1.000 ", "Vertikalna sila FEd"),
        "Neodređen broj: 1.000 - tisuće pišite bez točke, decimale zarezom. Polje: Vertikalna sila FEd.");
}

TEST(NumberSyntax, EmbeddedNulIsNotANumber) {
    // The length 4 keeps the bytes 1, 2, NUL, 3; without it the string would end at the NUL and
    // read as 12. The literal is split so that the 3 does not join the octal escape.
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
    // 2147483648 is one above the largest int, and 1.0 is refused although its value is whole.
    for (const char* text : {"", "abc", "1,5", "1.0", "2147483648", "0x1", "true", "- 1", "+"})
        EXPECT_FALSE(ParseInteger(text).has_value()) << '"' << text << '"';
}

} // namespace
} // namespace tramvel
