// Symbol markup: tokens in braces ({fi}, {alfa}, {.}, {2}, {deg}, ...) inside UTF-8 texts,
// rendered in three forms: Unicode (real symbols), plain (Greek letters spelled out, {.} as
// U+00B7 and {deg} as U+00B0) and DXF (%%c, *, %%d).
#pragma once

#include <string>
#include <string_view>

namespace tramvel {

enum class TMarkupForm { mfUnicode, mfPlain, mfDxf };

struct TTok {
    const char* Name;
    char32_t Wide;     // character of the Unicode form
    const char* Plain; // UTF-8 text of the plain form
    const char* Dxf;   // text of the DXF form
};

// Index 0..15 of the token with exactly this name (case-sensitive), or -1.
int FindToken(std::string_view name);

// All forms return UTF-8.
std::string ConvertMarkup(const std::string& text, TMarkupForm form);
std::string MarkupToUnicode(const std::string& text);
std::string MarkupToPlain(const std::string& text);
std::string MarkupToDxf(const std::string& text);

// Code page 1250 bytes to UTF-8 without markup processing; empty when a byte has no character.
std::string AnsiToUnicode(const std::string& cp1250);

} // namespace tramvel
