#include "base/markup.h"

#include <gtest/gtest.h>

#include <string>

using namespace tramvel;

namespace {
struct MarkupCase {
    std::string Text, Unicode, Plain, Dxf;
};

const MarkupCase kCases[] = {
    {"", "", "", ""},
    {"{fi}12", "Ø12", "fi12", "%%c12"},
    // DXF: the superscript, which the DXF writer escapes (code page 1250 lacks it).
    {"mm{2}", "mm²", "mm2", "mm²"},
    {"m{3}", "m³", "m3", "m³"},
    {"90{deg}", "90°", "90\u00B0", "90%%d"},
    {"0,5{.}hc", "0,5\u00B7hc", "0,5\u00B7hc", "0,5*hc"},
    {"{alfa}{beta}{gama}{theta}{ni}{sigma}{ro}{eta}", "αβγθνσρη", "alfabetagamathetanisigmaroeta",
     "alfabetagamathetanisigmaroeta"},
    {"a {>=} b {<=} c", "a ≥ b ≤ c", "a >= b <= c", "a >= b <= c"},
    {"2{x}3", "2×3", "2x3", "2x3"},
    // Names are case-sensitive.
    {"{FI} {Fi}", "{FI} {Fi}", "{FI} {Fi}", "{FI} {Fi}"},
    // Unknown names, empty pairs and unclosed braces pass through unchanged.
    {"{abc}", "{abc}", "{abc}", "{abc}"},
    {"{}", "{}", "{}", "{}"},
    {"{fi", "{fi", "{fi", "{fi"},
    {"a}b", "a}b", "a}b", "a}b"},
    // Scanning resumes right after an unmatched "{".
    {"{{fi}", "{Ø", "{fi", "{%%c"},
    {"{x{deg}}", "{x°}", "{x\u00B0}", "{x%%d}"},
    {"{ fi}", "{ fi}", "{ fi}", "{ fi}"},
    // UTF-8 letters around tokens pass through in all forms.
    {"Širina {fi}č", "Širina Øč", "Širina fič", "Širina %%cč"},
    {"Tlačni čvor", "Tlačni čvor", "Tlačni čvor", "Tlačni čvor"},
};
} // namespace

TEST(Markup, ConvertsTokensInAllThreeForms) {
    for (const auto& c : kCases) {
        EXPECT_EQ(MarkupToUnicode(c.Text), c.Unicode) << c.Text;
        EXPECT_EQ(MarkupToPlain(c.Text), c.Plain) << c.Text;
        EXPECT_EQ(MarkupToDxf(c.Text), c.Dxf) << c.Text;
        EXPECT_EQ(ConvertMarkup(c.Text, TMarkupForm::mfPlain), c.Plain) << c.Text;
    }
}

TEST(Markup, DiameterSignIsLatinOWithStroke) {
    EXPECT_EQ(MarkupToUnicode("{fi}"), "\u00D8");
    EXPECT_NE(MarkupToUnicode("{fi}"), "\u2300");
}

TEST(Markup, FindTokenIsExactAndOrdered) {
    const std::pair<const char*, int> cases[] = {
        {"fi", 0},   {"alfa", 1}, {"eta", 8}, {">=", 9}, {"<=", 10}, {".", 11}, {"2", 12},   {"3", 13},
        {"deg", 14}, {"x", 15},   {"{", 16},  {"%", 17}, {"FI", -1}, {"", -1},  {"fi ", -1}, {"{fi", -1},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(FindToken(name), index) << name;
}

// What the user typed shows as typed in every form, also inside a text of ours with tokens; in
// DXF each percent sign is "%%%", so that "%%c" typed stays three characters.
TEST(Markup, EscapedUserTextShowsAsTyped) {
    for (const std::string text : {"", "Greda {fi}12", "{", "}{", "{{fi}}", "{fi", "{%}", "{{}", "50%%c 95 %",
                                   "Čvor {deg} Š", "a}b{"}) {
        const std::string markup = "{fi}" + EscapeMarkup(text) + "{deg}";
        std::string dxf;
        for (char c : text) dxf += c == '%' ? std::string("%%%") : std::string(1, c);
        EXPECT_EQ(MarkupToUnicode(markup), "Ø" + text + "°") << text;
        EXPECT_EQ(MarkupToPlain(markup), "fi" + text + "\u00B0") << text;
        EXPECT_EQ(MarkupToDxf(markup), "%%c" + dxf + "%%d") << text;
    }
}

TEST(Markup, LongRunOfUnclosedBracesStaysLinearAndUnchanged) {
    const std::string text(200000, '{');
    EXPECT_EQ(MarkupToPlain(text), text);
    const std::string closedLate = std::string(100000, '{') + "fi}";
    EXPECT_EQ(MarkupToDxf(closedLate), std::string(99999, '{') + "%%c");
}

TEST(AnsiToUnicode, ConvertsCodePage1250) {
    EXPECT_EQ(AnsiToUnicode("\x8A"
                            "irina"),
              "Širina");
    EXPECT_EQ(AnsiToUnicode("\xE8\xE6\x9A\x9E\xF0"), "čćšžđ");
    EXPECT_EQ(AnsiToUnicode("C:\\temp\\a.emf"), "C:\\temp\\a.emf");
    // No markup processing.
    EXPECT_EQ(AnsiToUnicode("{fi}"), "{fi}");
    EXPECT_EQ(AnsiToUnicode(""), "");
}

TEST(AnsiToUnicode, ByteWithoutCharacterGivesEmptyResult) {
    for (const char* text : {"\x81", "ab\x83", "\x88x", "\x90", "\x98"}) EXPECT_EQ(AnsiToUnicode(text), "");
}
