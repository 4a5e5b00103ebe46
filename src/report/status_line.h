// The verdict of the status line after a calculation, and its other texts.
#pragma once

#include <cstddef>
#include <string>

namespace tramvel {

class TKonzola;

inline constexpr const char* InputErrorStatus = "Greška u ulaznim podacima";
inline constexpr const char* RunFailedStatus = "Proračun nije uspio (neočekivana greška)";
inline constexpr const char* StaleResultsStatus =
    "Rezultati ne odgovaraju promijenjenim ulaznim podacima - pritisnite Proračunaj.";

struct TStatusLine {
    std::string Text;
    bool Passed = false; // green when true, red otherwise
};

// The status line of a successful design: "ZADOVOLJAVA - najveća iskorištenost 87,3 %" or
// "NE ZADOVOLJAVA - iskorištenost 112,5 %", followed by "  (upozorenja: N)" when there are
// warnings. A utilisation passes up to UtilTolerance; one that is not finite does not pass.
TStatusLine ResultStatusLine(double maxUtil, std::size_t warnings);
TStatusLine ResultStatusLine(const TKonzola& k);

} // namespace tramvel
