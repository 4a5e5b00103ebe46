// The input fields of the main window as plain data: the registry of the 22 edit fields
// (key, caption, unit, default text) and the texts as the user typed them, together with the
// two inputs that are not edit fields, the concrete class list and the HEd option.
//
// Typical use (window and command line alike):
//   TFieldTexts fields;                                  // every field at its default
//   if (auto err = SetFieldText(fields, "gc", "1,5")) ... // *err is a Croatian message
//   TUlaz input;
//   if (auto err = ReadInput(fields, input)) ...         // see read_input.h
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/project.h"
#include "input/load_cases.h"

namespace tramvel {

struct TFieldDef {
    std::string_view Key;     // name of the TUlaz field, the sketch hot spot and the .kon key
    std::string_view Caption; // label beside the edit box; also its hint and the name in messages
    std::string_view Unit;    // empty where the field has no unit
    std::string_view Default; // text of a new window
};

inline constexpr int FieldCount = 22;

// The edit fields in registry order (the order of the window and of a new .kon file).
extern const std::array<TFieldDef, FieldCount> InputFields;

// Keys and captions of the two inputs that are not edit fields.
inline constexpr std::string_view BetonKey = "Beton";
inline constexpr std::string_view HMinKey = "HMin";
inline constexpr std::string_view CvorKey = "CvorUStupu";
inline constexpr std::string_view BetonCaption = "Razred betona";
inline constexpr std::string_view HMinCaption = "Primijeni HEd >= 0,2·FEd (preporuka za ležajeve)";
inline constexpr std::string_view CvorCaption = "Položaj tlačnog čvora uz stup";
// The items of the node-model list, by value of CvorUStupu.
inline constexpr std::array<std::string_view, 2> CvorItems = {
    "0 - na licu stupa (slika J.5)",
    "1 - u stupu za x1/2",
};

// Item index of the concrete class list when no class is selected.
inline constexpr std::int32_t NoConcreteClass = -1;

// A caption as the window and the page show it: the Greek letters and the relation signs as
// symbols ("gama,c" -> "γc", ">=" -> "≥"). The plain spelling stays in the messages of the
// command line and in the files, where a terminal or an old editor may not show the symbols.
std::string ShownCaption(std::string_view caption);

// Index in InputFields of the field registered under exactly this key (case-sensitive), or -1.
// "Beton" and "HMin" are not edit fields and give -1.
int FindField(std::string_view key);

// The raw state of the input tab.
struct TFieldTexts {
    std::array<std::string, FieldCount> Texts; // UTF-8, in the order of InputFields
    std::int32_t Beton = 2;                    // item index 0..6 of the class list, -1 = none
    bool HMin = true;                          // the check box
    std::int32_t CvorUStupu = 0;               // the node-model list: 0 or 1
    TProjekt Project;                          // the project's texts as typed (project_data.h)
    std::string Naziv1 = "1";                  // name of load case 1 (the fields FEd, HEd)
    std::vector<TCaseTexts> Cases;             // load cases 2 and up, as typed

    TFieldTexts(); // every input at its default
    bool operator==(const TFieldTexts&) const = default;

    // Text of the edit field with this key; throws std::out_of_range for an unknown key.
    const std::string& Text(std::string_view key) const;
    std::string& Text(std::string_view key);
};

// The input key in its canonical spelling ("FEd") of a key written in any letter case and with
// blanks around it ("fed", " FED "), or nothing when it names no input. Every key read from the
// user (--set, a sheet's header, a .kon file) goes through it; messages use what it returns. The
// keys of the project data (project_data.h) count as input keys, and so do those of the load
// cases' texts: "Naziv1" (the name of case 1), and "NazivN", "FEdN", "HEdN" for case N = 2..20.
std::optional<std::string> CanonicalInputKey(std::string_view key);

// Whether the key (any letter case) names a text of a load case ("Naziv1", "FEd2", ...): those
// are set by --set and batch columns but stored in the .kon file's own section for the cases.
bool IsCaseTextKey(std::string_view key);

// Whether the key names a text of a load case beyond the last one the design takes ("FEd21",
// "Naziv100"), and the message that says so, naming the key and the limit.
bool IsCaseTextKeyBeyondLimit(std::string_view key);
std::string CaseLimitMessage(std::string_view key);

// Sets one input exactly as typing into the window would. The key is read in any letter case
// (CanonicalInputKey); a project key sets that text of Project. For an edit field the text is
// kept as it is (it is read as a number only when calculating). "Beton" takes an integer; a value
// outside 0..6 leaves no class selected (-1), like the window's list. "HMin" takes an integer;
// any value other than 0 checks the box. "CvorUStupu" takes 0 or 1. A case's text key sets that
// text of the case, adding empty cases up to it (an empty case is no case: load_cases.h).
// Returns a Croatian message, and changes nothing, for an unknown key or a "Beton"/"HMin" text
// that is not an integer; it quotes the user's text as typed (escaped where it is shown).
std::optional<std::string> SetFieldText(TFieldTexts& fields, std::string_view key, std::string_view text);

// The class list's item index for an integer read from a file or typed: 0..6 stay, anything
// else means no selection.
std::int32_t ConcreteClassIndex(std::int32_t value);

} // namespace tramvel
