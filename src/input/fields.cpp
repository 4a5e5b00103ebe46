/*
 * Holds the table of input fields and routes a typed key and its text to the right place in
 * TFieldTexts. CanonicalInputKey first brings the key to its exact spelling; SetFieldText then
 * tries the project data, the load cases and the integer settings in turn, and what is left is a
 * field of the table. Errors in a key or an integer come back as messages for the user, while
 * TFieldTexts::Text throws for an unknown key.
 */
#include "input/fields.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/ascii_case.h"
#include "base/utf8.h"
#include "engine/konzola.h"
#include "input/number_syntax.h"
#include "input/project_data.h"

namespace tramvel {

// The position of a row is also the index of its text in TFieldTexts::Texts, so the two must keep
// the same order and size. Defaults are texts as a user would type them, with a decimal comma.
const std::array<TFieldDef, FieldCount> InputFields = {{
    {"Naziv", "Oznaka elementa", "", "Konzola K1"},
    {"BrKom", "Broj istih konzola", "kom", "1"},
    {"FEd", "Vertikalna sila FEd", "kN", "400"},
    {"HEd", "Horizontalna sila HEd", "kN", "60"},
    {"fyk", "Granica popuštanja čelika fyk", "MPa", "500"},
    {"gc", "Parcijalni koef. betona gama,c", "", "1,5"},
    {"gs", "Parcijalni koef. čelika gama,s", "", "1,15"},
    {"acc", "Koeficijent alfa,cc", "", "1,0"},
    {"cnom", "Zaštitni sloj cnom", "mm", "35"},
    {"dg", "Najveće zrno agregata dg", "mm", "16"},
    {"b", "Širina konzole b (= širina stupa)", "mm", "400"},
    {"hcol", "Dimenzija stupa u smjeru konzole", "mm", "400"},
    {"hc", "Visina konzole na licu stupa hc", "mm", "550"},
    {"hf", "Visina na slobodnom kraju hf", "mm", "300"},
    {"lc", "Duljina konzole lc", "mm", "400"},
    {"ac", "Udaljenost sile od lica stupa ac", "mm", "250"},
    {"ap", "Ležajna ploča - duljina ap", "mm", "150"},
    {"bp", "Ležajna ploča - širina bp", "mm", "300"},
    {"hb", "Visina ležaja (krak HEd) hb", "mm", "20"},
    {"HGore", "Prikazani dio stupa iznad", "mm", "600"},
    {"HDolje", "Prikazani dio stupa ispod", "mm", "600"},
    {"RazredIzlozenosti", "Razred izloženosti", "", "XC1"},
}};

// Replaces each plain spelling wherever it occurs: "betona gama,c" becomes "betona γc". The search
// goes on after the inserted symbol, so a replacement is not scanned again.
std::string ShownCaption(std::string_view caption) {
    static constexpr std::pair<std::string_view, std::string_view> Symbols[] = {
        {"gama,c", "γc"}, {"gama,s", "γs"}, {"alfa,cc", "αcc"}, {">=", "≥"}, {"<=", "≤"}};
    std::string text(caption);
    for (const auto& [plain, symbol] : Symbols)
        for (std::size_t at = text.find(plain); at != std::string::npos;
             at = text.find(plain, at + symbol.size()))
            text.replace(at, plain.size(), symbol);
    return text;
}

// Compares exactly, including letter case; typed keys go through CanonicalInputKey first. Returns
// -1 when there is no such field.
int FindField(std::string_view key) {
    for (int i = 0; i < FieldCount; ++i)
        if (InputFields[i].Key == key) return i;
    return -1;
}

TFieldTexts::TFieldTexts() {
    for (int i = 0; i < FieldCount; ++i) Texts[i] = std::string(InputFields[i].Default);
}

const std::string& TFieldTexts::Text(std::string_view key) const {
    const int i = FindField(key);
    if (i < 0) throw std::out_of_range("unknown input field: " + std::string(key));
    return Texts[i];
}

std::string& TFieldTexts::Text(std::string_view key) {
    // The lookup and its exception live in the const overload. Casting const away is valid because
    // this object is itself not const.
    return const_cast<std::string&>(std::as_const(*this).Text(key));
}

// Any number outside 0..ConcreteClassCount - 1 becomes NoConcreteClass, so a stored index is
// either valid or that marker.
std::int32_t ConcreteClassIndex(std::int32_t value) {
    return (value >= 0 && value < ConcreteClassCount) ? value : NoConcreteClass;
}

namespace {
// A key of a load case's text: "Naziv1", or "Naziv", "FEd" or "HEd" followed by the case's
// number 2..MaxLoadCases (any letter case). Returns the canonical key and sets the case number and
// which text it is (0 name, 1 FEd, 2 HEd).
std::optional<std::string> CaseTextKey(std::string_view key, int& number, int& which) {
    static constexpr std::string_view Prefixes[] = {"Naziv", "FEd", "HEd"};
    for (int w = 0; w < 3; ++w) {
        const std::string_view prefix = Prefixes[w];
        if (key.size() <= prefix.size() || !EqualsIgnoringAsciiCase(key.substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = key.substr(prefix.size());
        // At most two digits and no leading zero, so each case has one spelling: "FEd02" is not a
        // key. This holds only while MaxLoadCases stays below 100.
        if (digits.size() > 2 || digits[0] == '0') continue;
        int n = 0;
        // A character that is not a digit turns n into -1, and it stays there for the rest of the
        // loop, so the range test below refuses the key.
        for (char c : digits) n = c >= '0' && c <= '9' && n >= 0 ? 10 * n + (c - '0') : -1;
        // Case 1 has a name key only: its forces are the fields FEd and HEd.
        const bool caseOneName = n == 1 && w == 0;
        if (!caseOneName && (n < 2 || n > MaxLoadCases)) continue;
        number = n;
        which = w;
        // The prefix comes from the table and not from the typed text: "fed3" returns "FEd3", with
        // number 3 and which 1.
        return std::string(prefix) + std::string(digits);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CanonicalInputKey(std::string_view key) {
    // Blanks around the key are dropped before any comparison. A plain "Naziv" or "FEd" matches
    // the field table here, and only the numbered forms reach CaseTextKey at the end.
    const std::string trimmed = TrimBlanks(key);
    for (const TFieldDef& f : InputFields)
        if (EqualsIgnoringAsciiCase(trimmed, f.Key)) return std::string(f.Key);
    for (std::string_view k : {BetonKey, HMinKey, CvorKey})
        if (EqualsIgnoringAsciiCase(trimmed, k)) return std::string(k);
    if (const int p = FindProjectField(trimmed); p >= 0)
        return std::string(ProjectFields[static_cast<std::size_t>(p)].Key);
    int number = 0, which = 0;
    return CaseTextKey(trimmed, number, which);
}

// Tells a case number that is too high from a key that is simply unknown, so that the user gets
// the fitting message. "FEd1" and "FEd05" are not beyond the limit and return false.
bool IsCaseTextKeyBeyondLimit(std::string_view typedKey) {
    const std::string key = TrimBlanks(typedKey);
    for (const std::string_view prefix : {"Naziv", "FEd", "HEd"}) {
        if (key.size() <= prefix.size() || !EqualsIgnoringAsciiCase(key.substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = std::string_view(key).substr(prefix.size());
        if (digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Three or more digits count as beyond the limit without being converted, so std::stoi
        // sees at most two digits and cannot overflow.
        return digits.size() > 2 || std::stoi(std::string(digits)) > MaxLoadCases;
    }
    return false;
}

std::string CaseLimitMessage(std::string_view key) {
    const std::string last = std::to_string(MaxLoadCases);
    return "Ključ \"" + TrimBlanks(key) + "\": najviše je " + last +
           " slučajeva opterećenja (ključevi do Naziv" + last + ", FEd" + last + " i HEd" + last + ").";
}

bool IsCaseTextKey(std::string_view key) {
    int number = 0, which = 0;
    return CaseTextKey(TrimBlanks(key), number, which).has_value();
}

// Returns no value on success, otherwise the message to show; on an error the fields stay as they
// were. Texts of fields, project data and load cases are stored without checking their content.
std::optional<std::string> SetFieldText(TFieldTexts& fields, std::string_view typedKey,
                                        std::string_view text) {
    const std::optional<std::string> key = CanonicalInputKey(typedKey);
    // Must come before the general message, since a case number above the limit has no canonical
    // key either.
    if (!key && IsCaseTextKeyBeyondLimit(typedKey)) return CaseLimitMessage(typedKey);
    if (!key) return "Nepoznat ključ ulaznog podatka: \"" + std::string(typedKey) + "\"";
    if (const int p = FindProjectField(*key); p >= 0) {
        // The table entry holds a pointer to a member, which picks the string inside
        // fields.Project that belongs to this key.
        fields.Project.*ProjectFields[static_cast<std::size_t>(p)].Text = std::string(text);
        return std::nullopt;
    }
    if (int number = 0, which = 0; CaseTextKey(*key, number, which)) {
        // Only "Naziv1" gets here with number 1, because CaseTextKey refuses FEd1 and HEd1.
        if (number == 1) {
            fields.Naziv1 = std::string(text);
            return std::nullopt;
        }
        const std::size_t at = static_cast<std::size_t>(number - 2);
        // Cases starts at case 2, so "FEd4" goes to index 2. If the list is shorter it grows to
        // three entries, and keys can arrive in any order.
        if (fields.Cases.size() <= at) fields.Cases.resize(at + 1);
        TCaseTexts& c = fields.Cases[at];
        (which == 0 ? c.Naziv : which == 1 ? c.FEd : c.HEd) = std::string(text);
        return std::nullopt;
    }
    if (*key == BetonKey || *key == HMinKey || *key == CvorKey) {
        const std::optional<std::int32_t> value = ParseInteger(text);
        if (!value) return "Neispravan cijeli broj za ključ " + *key + ": \"" + std::string(text) + "\"";
        if (*key == CvorKey) {
            // Other numbers are refused with a message here, whereas an unknown concrete class is
            // accepted and stored as NoConcreteClass, and any nonzero HMin counts as set.
            if (*value != 0 && *value != 1)
                return std::string(CvorCaption) + " (" + std::string(CvorKey) + ") mora biti 0 ili 1.";
            fields.CvorUStupu = *value;
        } else if (*key == BetonKey)
            fields.Beton = ConcreteClassIndex(*value);
        else
            fields.HMin = *value != 0;
        return std::nullopt;
    }
    // FindField cannot return -1 here: the key is canonical and the other kinds have returned
    // above, so it comes from InputFields.
    fields.Texts[FindField(*key)] = std::string(text);
    return std::nullopt;
}

} // namespace tramvel
