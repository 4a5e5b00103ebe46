// Symbol markup: tokens in braces ({fi}, {alfa}, {.}, {2}, {deg}, ...) inside UTF-8 texts,
// rendered in three forms: Unicode (real symbols), plain (Greek letters spelled out, {.} as
// U+00B7 and {deg} as U+00B0) and DXF (%%c, *, %%d). The tokens {{} and {%} are a literal "{"
// and "%" in every form: the escapes of user text (EscapeMarkup).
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

// Index 0..17 of the token with exactly this name (case-sensitive), or -1.
int FindToken(std::string_view name);

// Text the user typed (the element label, project data) as markup that shows exactly that text
// in every form: each "{" becomes the token "{{}", an opening brace, so that "Greda {fi}12"
// stays "Greda {fi}12" and never turns into a diameter sign, and each "%" the token "{%}",
// whose DXF form "%%%" keeps "50%%c" from turning into a diameter sign in a DXF text. Put every
// such text through it before it joins a markup text (a report line, a drawing text, an IFC name).
std::string EscapeMarkup(std::string_view text);

// All forms return UTF-8.
std::string ConvertMarkup(std::string_view text, TMarkupForm form);
std::string MarkupToUnicode(std::string_view text);
std::string MarkupToPlain(std::string_view text);
std::string MarkupToDxf(std::string_view text);

// Code page 1250 bytes to UTF-8 without markup processing; empty when a byte has no character.
std::string AnsiToUnicode(const std::string& cp1250);

} // namespace tramvel
