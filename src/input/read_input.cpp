/*
 * Turns the texts of the input fields into the values of a TUlaz and builds the messages and
 * tooltips that name a field. ReadInput works in a fixed order and stores each value as soon as it
 * is read, so a failure leaves the earlier values in the record. Numbers go through one
 * TFieldReader, which finds a field's index by its key, parses the text there and, on failure,
 * keeps the message in Error and passes the key to failedKey. The message builders that take a
 * field definition share CaptionWithKey, so a field is named the same way in each.
 */
#include "input/read_input.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/ascii_case.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "input/number_syntax.h"

namespace tramvel {

namespace {
// The caption, and the key beside it where the caption does not name it as a word of its own:
// "Parcijalni koef. betona gama,c (gc)", but "Vertikalna sila FEd".
std::string CaptionWithKey(const TFieldDef& field) {
    const std::string_view caption = field.Caption;
    const auto isWordChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    // An occurrence inside a longer word does not count, so the search resumes one character
    // further on. For FEd in "Vertikalna sila FEd" the match runs from 16 to 19, the end of the
    // caption, which is then returned unchanged.
    for (std::size_t at = caption.find(field.Key); at != std::string_view::npos;
         at = caption.find(field.Key, at + 1)) {
        const std::size_t end = at + field.Key.size();
        if ((at == 0 || !isWordChar(caption[at - 1])) && (end == caption.size() || !isWordChar(caption[end])))
            return std::string(caption);
    }
    return std::string(caption) + " (" + std::string(field.Key) + ")";
}
} // namespace

std::string BadNumberMessage(const TFieldDef& field) {
    return "Neispravan broj u polju: " + CaptionWithKey(field);
}

std::optional<std::int32_t> RoundBrKom(double value) {
    // NaN would pass both range checks below, as its comparisons are false, and converting it to
    // an integer is undefined.
    if (!std::isfinite(value)) return std::nullopt;
    // Half to even, independent of the floating-point rounding mode. x - floor(x) is exact.
    double r = std::floor(value);
    const double frac = value - r;
    // 2.5 gives r = 2, which is even and stays 2; 3.5 gives r = 3, which is odd and becomes 4. For
    // -0.5 the floor is -1 and frac is 0.5, so the result is 0.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Checked on the double, before the conversion: a count above the range is held just above
    // it, one below 1 stays below 1, so that the validation names the field and its range.
    if (r > MaxBrKom) return MaxBrKom + 1;
    // Converting a double outside the 32-bit range is undefined, so the low end is clamped as
    // well.
    if (r < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::string NotWholeMessage(const TFieldDef& field) {
    return "Broj komada nije cijeli broj u polju: " + CaptionWithKey(field);
}

std::string FieldHint(const TFieldDef& field) {
    std::string hint(field.Caption);
    // The two text fields have neither unit nor numeric range; their hints return here and skip
    // the markup conversion at the end.
    if (field.Key == "Naziv")
        return hint + "\nTekst: naziv u izvještaju i na crtežima, predložen naziv datoteka";
    if (field.Key == "RazredIzlozenosti")
        return hint + "\nXC1 do XC4, XD1 do XD3, XS1 do XS3: u izvještaju i napomenama nacrta";
    hint += field.Unit.empty() ? std::string("\nBez jedinice") : "\nJedinica: " + std::string(field.Unit);
    // A field without an entry in InputRanges keeps just its caption and unit line.
    for (const TInputRange& r : InputRanges) {
        if (field.Key != r.Key) continue;
        hint += "\nDopušteno: ";
        // A range with a null Field is shown as one for whole numbers.
        if (r.Field == nullptr) hint += "cijeli broj, ";
        // The lower bound can be open or closed, the upper one is shown as included. The {<=}
        // markup becomes a sign in MarkupToUnicode below.
        hint += FmtFixed(0, r.Min) + (r.MinIncluded ? " {<=} " : " < ") + r.Symbol + " {<=} " +
                FmtFixed(0, r.Max);
        // Unit is a C string that must not be null; an empty one adds nothing.
        if (*r.Unit) hint += std::string(" ") + r.Unit;
    }
    return MarkupToUnicode(hint);
}

std::string BadTextMessage(const TFieldDef& field) {
    return "Neispravan tekst u polju: " + CaptionWithKey(field);
}

std::string TooLongMessage(std::string_view caption, std::size_t length) {
    return std::string(caption) + " ima više od " + std::to_string(MaxTextLength) + " znakova (" +
           std::to_string(length) + ").";
}

bool IsCleanText(std::string_view text) {
    if (!IsValidUtf8(text)) return false;
    // Checking bytes is enough, since the bytes of a multi-byte character are 0x80 or above. They
    // must be read as unsigned: as negative chars they would compare below 0x20. Tabs are refused
    // too.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

namespace {

// Reads one field; on failure fills the message and the key.
class TFieldReader {
public:
    // Keeps a reference to the texts, which must outlive the reader; failedKey may be null.
    TFieldReader(const TFieldTexts& fields, std::string* failedKey) : Fields(fields), FailedKey(failedKey) {}

    // The key must name an input field, because the index found is used without a check.
    std::optional<double> Number(std::string_view key) {
        const int i = FindField(key);
        const std::optional<double> value = ParseFieldNumber(Fields.Texts[i]);
        if (!value) Fail(i);
        return value;
    }

    std::optional<std::int32_t> Count(std::string_view key) {
        const std::optional<double> value = Number(key);
        // The finite test keeps NaN, which differs from itself, from being reported as a fraction;
        // RoundBrKom refuses it below and it gets the bad number message.
        if (!value) return std::nullopt;
        // 2,5 pieces is a typing error, not a count to round: it is named, never designed as 2.
        if (std::isfinite(*value) && *value != std::floor(*value)) {
            const int i = FindField(key);
            Error = NotWholeMessage(InputFields[i]);
            if (FailedKey) *FailedKey = std::string(InputFields[i].Key);
            return std::nullopt;
        }
        // The value is whole here, so this step just limits the range: a count above MaxBrKom
        // comes back as MaxBrKom + 1 and is not a failure.
        const std::optional<std::int32_t> count = RoundBrKom(*value);
        if (!count) Fail(FindField(key));
        return count;
    }

    std::string Error;

private:
    // An ambiguous number gets a message of its own that quotes the typed text.
    void Fail(int i) {
        const std::string& text = Fields.Texts[static_cast<std::size_t>(i)];
        Error = IsAmbiguousNumber(text) ? AmbiguousNumberMessage(text, CaptionWithKey(InputFields[i]))
                                        : BadNumberMessage(InputFields[i]);
        if (FailedKey) *FailedKey = std::string(InputFields[i].Key);
    }

    const TFieldTexts& Fields;
    std::string* FailedKey;
};

} // namespace

std::optional<std::string> ReadInput(const TFieldTexts& fields, TUlaz& input, std::string* failedKey) {
    TFieldReader reader(fields, failedKey);
    const std::string& naziv = fields.Text("Naziv");
    if (!IsCleanText(naziv)) {
        if (failedKey) *failedKey = "Naziv";
        return BadTextMessage(InputFields[FindField("Naziv")]);
    }
    // Trimming follows the check, so a line break at either end is refused and not dropped. The
    // length limit then applies to the trimmed name, which is already stored if it proves too
    // long.
    input.Naziv = TrimBlanks(naziv);
    if (const std::size_t length = Utf8Length(input.Naziv); length > MaxTextLength) {
        if (failedKey) *failedKey = "Naziv";
        return TooLongMessage(CaptionWithKey(InputFields[FindField("Naziv")]), length);
    }

    const std::optional<std::int32_t> brKom = reader.Count("BrKom");
    if (!brKom) return reader.Error;
    input.BrKom = *brKom;

    // Each numeric field in the order the window reads them; HMin and Beton come after HEd.
    struct TSlot {
        std::string_view Key;
        double TUlaz::*Member;
    };
    // Two tables, because HMin, Beton and CvorUStupu are copied between them: a bad HEd leaves
    // those three untouched, a bad fyk finds them already replaced.
    static constexpr TSlot kLoads[] = {{"FEd", &TUlaz::FEd}, {"HEd", &TUlaz::HEd}};
    static constexpr TSlot kRest[] = {
        {"fyk", &TUlaz::fyk},       {"gc", &TUlaz::gc}, {"gs", &TUlaz::gs}, {"acc", &TUlaz::acc},
        {"cnom", &TUlaz::cnom},     {"dg", &TUlaz::dg}, {"b", &TUlaz::b},   {"hcol", &TUlaz::hcol},
        {"hc", &TUlaz::hc},         {"hf", &TUlaz::hf}, {"lc", &TUlaz::lc}, {"ac", &TUlaz::ac},
        {"ap", &TUlaz::ap},         {"bp", &TUlaz::bp}, {"hb", &TUlaz::hb}, {"HGore", &TUlaz::HGore},
        {"HDolje", &TUlaz::HDolje},
    };

    for (const TSlot& slot : kLoads) {
        const std::optional<double> value = reader.Number(slot.Key);
        if (!value) return reader.Error;
        input.*slot.Member = *value;
    }
    input.HMin = fields.HMin;
    input.Beton = fields.Beton;
    input.CvorUStupu = fields.CvorUStupu;
    for (const TSlot& slot : kRest) {
        const std::optional<double> value = reader.Number(slot.Key);
        if (!value) return reader.Error;
        input.*slot.Member = *value;
    }
    const std::string razred = TrimBlanks(fields.Text("RazredIzlozenosti"));
    // Stays -1 when no class matches, which is how the failure is detected below; otherwise it is
    // the index in ExposureClasses.
    input.RazredIzlozenosti = -1;
    for (std::int32_t i = 0; i < ExposureClassCount; ++i)
        if (EqualsIgnoringAsciiCase(razred, ExposureClasses[i])) input.RazredIzlozenosti = i;
    if (input.RazredIzlozenosti < 0) {
        if (failedKey) *failedKey = "RazredIzlozenosti";
        std::string list;
        for (const char* name : ExposureClasses) list += (list.empty() ? "" : ", ") + std::string(name);
        return "Razred izloženosti (RazredIzlozenosti) mora biti jedan od: " + list + ".";
    }
    // The load cases come last, when the other inputs are already stored. Any error from them is
    // reported under the key FEd.
    if (auto error = ReadCases(fields.Naziv1, fields.Cases, input)) {
        if (failedKey) *failedKey = "FEd";
        return error;
    }
    return std::nullopt;
}

} // namespace tramvel
