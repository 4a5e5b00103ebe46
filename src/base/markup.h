// Symbol markup: tokens in braces ({fi}, {alfa}, {.}, {2}, {deg}, ...) inside UTF-8 texts,
// rendered in three forms: Unicode (real symbols), plain (Greek letters spelled out, {.} as
// U+00B7 and {deg} as U+00B0) and DXF (%%c, *, %%d).
#pragma once

#include <string>
#include <string_view>

namespace tramvel {

enum class TMarkupForm { mfUnicode, mfPlain, mfDxf };

struct TTok {
    std::string_view Name;
    char32_t Wide;          // character of the Unicode form
    std::string_view Plain; // UTF-8 text of the plain form
    std::string_view Dxf;   // text of the DXF form
};

// Index 0..16 of the token with exactly this name (case-sensitive), or -1.
int FindToken(std::string_view name);

// All forms return UTF-8.
std::string ConvertMarkup(std::string_view text, TMarkupForm form);
std::string MarkupToUnicode(std::string_view text);
std::string MarkupToPlain(std::string_view text);
std::string MarkupToDxf(std::string_view text);

// A plain text (typed by the user: a label, a project's name) as markup that shows it
// unchanged in every form: each "{" is written as the brace token "{{}".
std::string PlainTextToMarkup(std::string_view text);

// Code page 1250 bytes to UTF-8 without markup processing; empty when a byte has no character.
std::string AnsiToUnicode(const std::string& cp1250);

} // namespace tramvel
