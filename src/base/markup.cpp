#include "base/markup.h"

#include <array>

#include "base/cp1250.h"
#include "base/utf8.h"

namespace tramvel {

namespace {
// Searched in this order; the plain form spells Greek letters out and keeps only the
// multiplication dot and the degree sign as symbols.
constexpr std::array<TTok, 18> kTokens = {{
    {"fi", U'\u00D8', "fi", "%%c"},
    {"alfa", U'\u03B1', "alfa", "alfa"},
    {"beta", U'\u03B2', "beta", "beta"},
    {"gama", U'\u03B3', "gama", "gama"},
    {"theta", U'\u03B8', "theta", "theta"},
    {"ni", U'\u03BD', "ni", "ni"},
    {"sigma", U'\u03C3', "sigma", "sigma"},
    {"ro", U'\u03C1', "ro", "ro"},
    {"eta", U'\u03B7', "eta", "eta"},
    {">=", U'\u2265', ">=", ">="},
    {"<=", U'\u2264', "<=", "<="},
    {".", U'\u00B7', "\u00B7", "*"},
    // Code page 1250 has no superscripts: the DXF writer writes them as DXF's own escape of a
    // Unicode character (\U+00B2).
    {"2", U'\u00B2', "2", "\u00B2"},
    {"3", U'\u00B3', "3", "\u00B3"},
    {"deg", U'\u00B0', "\u00B0", "%%d"},
    {"x", U'\u00D7', "x", "x"},
    // The escapes of user text: a literal brace, and a percent sign that DXF must not read as
    // the start of a control code (%%c, %%d, %%u, ...).
    {"{", U'{', "{", "{"},
    {"%", U'%', "%", "%%%"},
}};

void AppendToken(std::string& out, const TTok& tok, TMarkupForm form) {
    switch (form) {
    case TMarkupForm::mfUnicode:
        AppendUtf8(out, tok.Wide);
        break;
    case TMarkupForm::mfPlain:
        out += tok.Plain;
        break;
    case TMarkupForm::mfDxf:
        out += tok.Dxf;
        break;
    }
}
} // namespace

int FindToken(std::string_view name) {
    if (name.empty() || name.size() > 5) return -1; // the longest name is "theta"
    for (std::size_t i = 0; i < kTokens.size(); ++i)
        if (name == kTokens[i].Name) return static_cast<int>(i);
    return -1;
}

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '{')
            out += "{{}";
        else if (c == '%')
            out += "{%}";
        else
            out += c;
    }
    return out;
}

std::string ConvertMarkup(std::string_view text, TMarkupForm form) {
    std::string out;
    out.reserve(text.size() + 8);
    const std::size_t n = text.size();
    // Start of the pending run of literal bytes; UTF-8 continuation bytes never equal a
    // brace, so a byte scan keeps every multi-byte character whole.
    std::size_t runStart = 0;
    // The first "}" at or after the last position searched: every "{" before it closes there,
    // which keeps a text full of unclosed braces linear.
    std::size_t close = 0;
    bool closeKnown = false;
    std::size_t i = text.find('{');
    while (i < n) {
        if (!closeKnown || (close != std::string_view::npos && close <= i)) {
            close = text.find('}', i + 1);
            closeKnown = true;
        }
        if (close == std::string_view::npos) break; // no token can close any more
        const int tok = FindToken(text.substr(i + 1, close - i - 1));
        if (tok >= 0) {
            out.append(text.substr(runStart, i - runStart));
            AppendToken(out, kTokens[static_cast<std::size_t>(tok)], form);
            runStart = close + 1;
            i = text.find('{', runStart);
        } else {
            i = text.find('{', i + 1);
        }
    }
    out.append(text.substr(runStart));
    return out;
}

std::string MarkupToUnicode(std::string_view text) {
    return ConvertMarkup(text, TMarkupForm::mfUnicode);
}
std::string MarkupToPlain(std::string_view text) {
    return ConvertMarkup(text, TMarkupForm::mfPlain);
}
std::string MarkupToDxf(std::string_view text) {
    return ConvertMarkup(text, TMarkupForm::mfDxf);
}

std::string AnsiToUnicode(const std::string& cp1250) {
    for (char c : cp1250) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != 0 && Cp1250ToCodePoint(byte) == 0) return {};
    }
    return Cp1250ToUtf8(cp1250);
}

} // namespace tramvel
