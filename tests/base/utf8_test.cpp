// UTF-8 decoding, validity and length: what every writer relies on before it converts a text.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tramvel {
namespace {

TEST(Utf8, ValidityAndDecodingOfEachKindOfSequence) {
    const struct {
        std::string Bytes;
        bool Valid;
        std::u32string CodePoints;
    } cases[] = {
        {"", true, U""},
        {"Čvor", true, U"Čvor"},
        {"\xF0\x9F\x98\x80", true, U"\U0001F600"},                // four bytes, above U+FFFF
        {"\xE8vor", false, U"\uFFFDvor"},                         // "č" in code page 1250
        {"\xC0\xAF", false, U"\uFFFD\uFFFD"},                     // overlong "/"
        {"\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD"},           // a surrogate half
        {"\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"a\xC4", false, U"a\uFFFD"},                             // cut at the end
        {"\x80", false, U"\uFFFD"},                               // a stray continuation byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid) << c.Bytes;
        EXPECT_EQ(Utf8ToCodePoints(c.Bytes), c.CodePoints) << c.Bytes;
    }
}

TEST(Utf8, AppendRoundTripsAndReplacesWhatUtf8CannotHold) {
    std::string s;
    for (char32_t cp : {U'A', U'\u00D8', U'\u2264', U'\U0001F600'}) AppendUtf8(s, cp);
    EXPECT_EQ(s, "AØ≤\U0001F600");
    EXPECT_EQ(Utf8Length(s), 4u);
    std::string bad;
    AppendUtf8(bad, 0xD800);
    AppendUtf8(bad, 0x110000);
    EXPECT_EQ(bad, "\uFFFD\uFFFD");
}

// Text from a file or an argument in a message: nothing in it may steer the terminal.
TEST(Utf8, EscapeControlsLeavesNothingATerminalWouldObey) {
    const struct {
        std::string Text, Shown;
    } cases[] = {
        {"Čvor Š-1 {fi} ≤ €", "Čvor Š-1 {fi} ≤ €"}, // letters and symbols stay
        {"C:\\K1 \\x1b\\", "C:\\\\K1 \\\\x1b\\\\"}, // a backslash is doubled: "\x1b" typed is no escape
        {"X\x1b]0;PWNED\x07\x1b[2JRED", "X\\x1b]0;PWNED\\x07\\x1b[2JRED"},
        {"a\tb\r\nc\x7f", "a\\x09b\\x0d\\x0ac\\x7f"},
        {"\xC2\x9B"
         "2J",
         "\\u009b2J"}, // C1 control sequence introducer
        {"\x9B"
         "2J \xE8",
         "\\x9b2J \\xe8"},                         // bytes that are not UTF-8
        {"abc\u202Etxt.exe", "abc\\u202etxt.exe"}, // a bidi override reorders what is read
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControls(c.Text), c.Shown) << c.Shown;
}

} // namespace
} // namespace tramvel
