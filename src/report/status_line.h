// The verdict of a design in words for the report and the window: the status line after a
// calculation and the report's conclusion, both from the design's verdict (engine/verdict.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/verdict.h"

namespace tramvel {

class TKonzola;

inline constexpr const char* InputErrorStatus = "Greška u ulaznim podacima";
inline constexpr const char* RunFailedStatus = "Proračun nije uspio (neočekivana greška)";
inline constexpr const char* StaleResultsStatus =
    "Rezultati ne odgovaraju promijenjenim ulaznim podacima - pritisnite Proračunaj.";
// The same note while every change designs at once: the input is not designed as it stands.
inline constexpr const char* LiveStaleStatus = "Prikazani su rezultati zadnjih ispravnih ulaznih podataka.";

// The first words of the report's last paragraph.
inline constexpr const char* ConclusionPrefix = "ZAKLJUČAK: ";
// The report's conclusion: ConclusionPrefix + VerdictText (symbol markup).
std::string ConclusionLine(const TKonzola& k);

struct TStatusLine {
    std::string Text;    // symbols as Unicode
    bool Passed = false; // green when true, red otherwise
};

// The status line of a successful design: VerdictText with its symbols as Unicode, followed by
// "  (upozorenja: N)" when there are warnings.
TStatusLine ResultStatusLine(const TVerdict& verdict, std::size_t warnings);
TStatusLine ResultStatusLine(const TKonzola& k);

} // namespace tramvel
