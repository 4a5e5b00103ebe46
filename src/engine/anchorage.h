// The anchorage and detailing checks of the main tie (mark 1): its front bend at the free end,
// its lower leg in the column, the tie through the node under the plate, and the cover that the
// bar sizes ask for. Each check is one self-contained row of the design's check list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/checks.h"

namespace tramvel {

struct TUlaz;
struct TRezultat;

// Labels of the rows, for those who must tell them apart (the search for proposals).
inline constexpr std::string_view FrontBendPastPlateLabel = "Savijanje zatege iza ležajne ploče (J.3(2))";
inline constexpr std::string_view FrontBendDropLabel = "Savijanje zatege u visini slobodnog kraja (8.3)";
inline constexpr std::string_view LowerLegLabel = "Donji krak poz. 1 u stupu (8.4.4)";
inline constexpr std::string_view TieThroughNodeLabel = "Zatega kroz čvor ispod ploče (širina beff)";
inline constexpr std::string_view CoverLabel = "Zaštitni sloj {>=} {fi} + Δcdev (4.4.1.2)";

// The front bend begins beyond the plate's far edge: the length of the bend along the top leg
// ((phi,m + phi)/2) against the room between the far edge and the front leg's axis.
TCheck FrontBendPastPlateCheck(const TRezultat& r);
// The two bends at the free end fit the front leg: their height against the drop.
TCheck FrontBendDropCheck(const TRezultat& r);
// The lower leg in the column is no stub: the least useful length against the built length.
TCheck LowerLegCheck(const TRezultat& r);
// The tie passes through the node: As,potr against the area within the effective width.
TCheck TieThroughNodeCheck(const TRezultat& r);
// The nominal cover against phi + delta cdev of every bar mark.
TCheck CoverCheck(const TUlaz& u, const TRezultat& r);

// The nominal cover that the bars of the design ask for (4.4.1.2(3)): phi + delta cdev of every
// mark, less what lies between that mark and the cover (the vertical links, the U-bars).
double CoverForBars(const TUlaz& u, const TRezultat& r);

// The warnings that name what to change when one of these checks fails (full stops included).
std::vector<std::string> AnchorageWarnings(const TUlaz& u, const TRezultat& r);

} // namespace tramvel
