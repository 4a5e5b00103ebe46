// The verdict of a design in words: the status line after a calculation, the report's
// conclusion and the failed-design note of the reinforcement drawing all come from
// DesignVerdict and VerdictText, so that they never disagree.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
// The note that a drawing of a failed design carries in its title block.
inline constexpr const char* NotForConstructionNote = "NE ZADOVOLJAVA - nije za izvedbu";

struct TVerdict {
    bool Passed = false;
    double MaxUtil = 0; // the largest utilisation of the checks
    // The checks that are not satisfied, in the order of the summary of checks, each as
    // "label: 112,5 %" (symbol markup).
    std::vector<std::string> Failed;
};

// The verdict on a successful design: satisfied when every check of the summary is (up to
// UtilTolerance); a utilisation that is not finite is not satisfied.
TVerdict DesignVerdict(const TKonzola& k);

// "ZADOVOLJAVA - najveća iskorištenost 87,3 %", or "NE ZADOVOLJAVA - " followed by the failed
// checks with their utilisations, separated by "; " (symbol markup).
std::string VerdictText(const TVerdict& verdict);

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
