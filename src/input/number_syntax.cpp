#include "input/number_syntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fast_float/fast_float.h>

#include "base/number_text.h"

namespace tramvel {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits from i; returns how many there were.
std::size_t SkipDigits(std::string_view s, std::size_t& i) {
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - start;
}

// [sign] (digits [. digits] | . digits) [(e|E) [sign] digits], the whole text.
bool IsNumberSyntax(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = SkipDigits(s, i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += SkipDigits(s, i);
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (SkipDigits(s, i) == 0) return false;
    }
    return i == s.size();
}

} // namespace

std::string TrimBlanks(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string NormalizeDecimal(std::string_view text) {
    std::string s = TrimBlanks(text);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

std::string LocaleDecimalText(std::string_view text) {
    std::string s = TrimBlanks(text);
    const char sep = DecimalSeparator();
    for (char& c : s)
        if (c == '.' || c == ',') c = sep;
    return s;
}

bool IsAmbiguousNumber(std::string_view text) {
    const std::string s = TrimBlanks(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // A thousands group needs one to three leading digits, the first not 0.
    if (i >= s.size() || s[i] == '0') return false;
    const std::size_t lead = SkipDigits(s, i);
    if (lead < 1 || lead > 3 || i >= s.size() || s[i] != '.') return false;
    ++i;
    return SkipDigits(s, i) == 3 && i == s.size();
}

std::string AmbiguousNumberMessage(std::string_view text, std::string_view field) {
    return "Neodređen broj: " + TrimBlanks(text) +
           " - tisuće pišite bez točke, decimale zarezom. Polje: " + std::string(field) + ".";
}

std::optional<double> ParseFieldNumber(std::string_view text) {
    if (IsAmbiguousNumber(text)) return std::nullopt;
    const std::string s = NormalizeDecimal(text);
    if (!IsNumberSyntax(s)) return std::nullopt;
    // from_chars takes a minus but no plus sign.
    const std::size_t start = (s[0] == '+') ? 1 : 0;
    double value = 0;
    const char* first = s.data() + start;
    const char* last = s.data() + s.size();
    const auto [ptr, ec] = fast_float::from_chars(first, last, value, fast_float::chars_format::general);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    // Out of range: an overflow reads as infinity, an underflow of a number that is not zero as 0.
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0) {
        const char* mantissaEnd = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
        if (std::any_of(first, mantissaEnd, [](char c) { return c >= '1' && c <= '9'; })) return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    const std::string s = TrimBlanks(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t digitsStart = i;
    if (SkipDigits(s, i) == 0 || i != s.size()) return std::nullopt;
    // Keep the minus for from_chars, drop a plus.
    const char* first = s.data() + (s[0] == '+' ? digitsStart : 0);
    const char* last = s.data() + s.size();
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

} // namespace tramvel
