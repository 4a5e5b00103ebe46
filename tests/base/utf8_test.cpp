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

} // namespace
} // namespace tramvel
