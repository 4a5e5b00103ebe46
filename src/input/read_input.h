// Reading the input fields into the design input record, as the calculate command does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/konzola.h"
#include "engine/ranges.h"
#include "input/fields.h"

namespace tramvel {

// The message for a field whose text is not a number: "Neispravan broj u polju: " + caption,
// with the key in parentheses after a caption that does not name it ("... gama,c (gc)").
std::string BadNumberMessage(const TFieldDef& field);
// The message for a count that is not a whole number ("2,5" in BrKom):
// "Broj komada nije cijeli broj u polju: " + caption, with the key as above.
std::string NotWholeMessage(const TFieldDef& field);
// The message for a text field that holds invalid UTF-8 or a control character (below U+0020,
// or U+007F): "Neispravan tekst u polju: " + caption, with the key as above.
std::string BadTextMessage(const TFieldDef& field);
// Whether a text is valid UTF-8 without control characters (what a label may hold: a line
// break in it would break the report's lines and the input file).
bool IsCleanText(std::string_view text);

// The longest text a label, a project field or a load case's name may hold, in characters: more
// than a title block or a report line can show, and short enough that no output spends long on it.
inline constexpr std::size_t MaxTextLength = 500;
// The message for a text longer than MaxTextLength: caption + " ima više od 500 znakova (N)."
std::string TooLongMessage(std::string_view caption, std::size_t length);

// Stores every input into `input`, each value right after it is read, in this order: Naziv
// (trimmed; refused with BadTextMessage unless IsCleanText, with TooLongMessage when longer than
// MaxTextLength), BrKom (a whole number; anything else is
// refused with NotWholeMessage), FEd, HEd, HMin,
// Beton, fyk, gc, gs, acc, cnom, dg, b, hcol, hc, hf, lc, ac, ap, bp, hb, HGore, HDolje. A field that does
// not hold a number (or a BrKom that does not fit a 32-bit integer) stops the reading there: the values
// before it are stored, the rest of `input` is untouched, and the result is the message
// "Neispravan broj u polju: " + the field's caption. When failedKey is given, it receives the
// key of that field (the window puts the focus there). No ranges are checked here.
std::optional<std::string> ReadInput(const TFieldTexts& fields, TUlaz& input,
                                     std::string* failedKey = nullptr);

// The field's tooltip: its meaning (the caption), its unit and, from InputRanges, the values it
// takes, symbols as Unicode: "Vertikalna sila FEd\nJedinica: kN\nDopušteno: 0 < FEd ≤ 100000 kN".
std::string FieldHint(const TFieldDef& field);

// The number of identical corbels from a number read from its field: rounded to the nearest
// integer, a half to the even neighbour; nothing when it is not finite. A count above MaxBrKom
// gives MaxBrKom + 1, one below the 32-bit range the smallest 32-bit integer (the validation
// refuses both).
std::optional<std::int32_t> RoundBrKom(double value);

} // namespace tramvel
