// The range of every number input: wide enough for any real corbel, narrow enough that no
// value gives a number a report, a drawing or a model cannot hold (a 300-digit percentage, a
// coordinate no reader can place). The validation checks them after its own rules.
#pragma once

#include <cstdint>
#include <string>

#include "engine/konzola.h"

namespace tramvel {

// The validation's own rules already refuse a value below a floor of some fields (FEd > 0,
// gamma >= 1, ...); such a value is not named a second time by its range.
enum class TRuleFloor { None, AboveZero, AtLeastZero, AtLeastOne };

struct TInputRange {
    const char* Key;
    double TUlaz::*Field; // nullptr for BrKom, an integer
    const char* Name;     // the field as the message names it (symbol markup allowed)
    const char* Symbol;   // the symbol in the range text
    double Min;
    bool MinIncluded;
    double Max;       // always included
    const char* Unit; // empty for a pure number
    TRuleFloor Floor;
};

// The largest number of identical corbels.
inline constexpr std::int32_t MaxBrKom = 10000;

inline constexpr TInputRange InputRanges[] = {
    {"FEd", &TUlaz::FEd, "Vertikalna sila", "FEd", 0, false, 100000, "kN", TRuleFloor::AboveZero},
    {"HEd", &TUlaz::HEd, "Horizontalna sila", "HEd", 0, true, 100000, "kN", TRuleFloor::AtLeastZero},
    {"b", &TUlaz::b, "Širina konzole", "b", 50, true, 10000, "mm", TRuleFloor::AboveZero},
    {"hcol", &TUlaz::hcol, "Dimenzija stupa", "hcol", 50, true, 10000, "mm", TRuleFloor::AboveZero},
    {"hc", &TUlaz::hc, "Visina konzole", "hc", 50, true, 10000, "mm", TRuleFloor::AboveZero},
    {"hf", &TUlaz::hf, "Visina na slobodnom kraju", "hf", 50, true, 10000, "mm", TRuleFloor::AboveZero},
    {"lc", &TUlaz::lc, "Duljina konzole", "lc", 50, true, 10000, "mm", TRuleFloor::AboveZero},
    {"ac", &TUlaz::ac, "Položaj sile", "ac", 0, false, 10000, "mm", TRuleFloor::AboveZero},
    {"ap", &TUlaz::ap, "Duljina ležajne ploče", "ap", 10, true, 10000, "mm", TRuleFloor::AboveZero},
    {"bp", &TUlaz::bp, "Širina ležajne ploče", "bp", 10, true, 10000, "mm", TRuleFloor::AboveZero},
    {"hb", &TUlaz::hb, "Visina ležaja", "hb", 0, true, 10000, "mm", TRuleFloor::None},
    {"HGore", &TUlaz::HGore, "Duljina stupa iznad konzole", "HGore", 0, true, 10000, "mm", TRuleFloor::None},
    {"HDolje", &TUlaz::HDolje, "Duljina stupa ispod konzole", "HDolje", 0, true, 10000, "mm",
     TRuleFloor::None},
    {"fyk", &TUlaz::fyk, "Granica popuštanja čelika", "fyk", 0, false, 1000, "MPa", TRuleFloor::AboveZero},
    {"gc", &TUlaz::gc, "Parcijalni koeficijent", "{gama}c", 1, true, 3, "", TRuleFloor::AtLeastOne},
    {"gs", &TUlaz::gs, "Parcijalni koeficijent", "{gama}s", 1, true, 3, "", TRuleFloor::AtLeastOne},
    {"acc", &TUlaz::acc, "Koeficijent", "{alfa}cc", 0, false, 1, "", TRuleFloor::AboveZero},
    {"dg", &TUlaz::dg, "Najveće zrno agregata", "dg", 4, true, 63, "mm", TRuleFloor::None},
    {"BrKom", nullptr, "Broj konzola", "BrKom", 1, true, MaxBrKom, "", TRuleFloor::AtLeastOne},
};

// Whether a value lies in its range.
bool InRange(const TInputRange& range, double value);
// Whether the validation's own rules refuse the value already.
bool RefusedByRule(const TInputRange& range, double value);

// "Širina konzole b izvan dopuštenog raspona: 50 {<=} b {<=} 10000 mm." and the like.
std::string RangeMessage(const TInputRange& range);

} // namespace tramvel
