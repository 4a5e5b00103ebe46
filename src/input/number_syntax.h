// The number syntax of the input fields. A typed number accepts a decimal comma or a decimal
// point: optional sign, digits with at most one decimal mark, optional exponent, blanks around
// it ignored; no thousands separators, no inf, nan or hexadecimal. Parsing does not depend on
// the locale.
//
// A point followed by exactly three digits, with one to three digits before it and nothing else
// ("1.000", "-12.500"), is refused as ambiguous: a Croatian reader means one thousand where the
// parser would read one. "0.500", "1234.567", "1.5", "1,000" and "1.000e3" cannot be a thousands
// grouping and read as decimals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tramvel {

// Blanks (ASCII white space) removed from both ends.
std::string TrimBlanks(std::string_view text);

// The text trimmed, with every "." and "," replaced by the decimal mark the parser reads ("."):
// "  1,5 " gives "1.5", "1.000,5" gives "1.000.5" (which then does not parse).
std::string NormalizeDecimal(std::string_view text);

// The text trimmed, with every "." and "," replaced by the decimal separator of numbers written
// for people: what the inline editor of the sketch writes into a field ("2.5" gives "2,5" on a
// decimal-comma locale).
std::string LocaleDecimalText(std::string_view text);

// The finite number that a field's text holds, or nothing. The text goes through
// NormalizeDecimal first; an overflow or underflow of a double (1e999, 1e-999) and an ambiguous
// text are no number.
std::optional<double> ParseFieldNumber(std::string_view text);

// Whether the text (blanks around it ignored) is an ambiguous number by the rule above.
bool IsAmbiguousNumber(std::string_view text);
// The message for an ambiguous number typed into a field, the field named:
// "Neodređen broj: 1.000 - tisuće pišite bez točke, decimale zarezom. Polje: " + field + ".".
std::string AmbiguousNumberMessage(std::string_view text, std::string_view field);

// A decimal integer that fits 32 bits: optional sign, digits, blanks around it ignored.
// Used for the concrete class index and the HEd option.
std::optional<std::int32_t> ParseInteger(std::string_view text);

} // namespace tramvel
