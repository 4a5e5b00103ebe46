#include "engine/checks.h"

#include <algorithm>
#include <cmath>

#include "engine/anchorage.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"

namespace tramvel {

TCheck MakeCheck(std::string_view label, double design, double capacity, std::string_view unit,
                 int decimals) {
    TCheck c;
    c.Label = label;
    c.Design = design;
    c.Capacity = capacity;
    c.Unit = unit;
    c.Decimals = decimals;
    if (capacity > 0)
        c.Ratio = design / capacity;
    else
        c.NoCapacity = design > 0;
    return c;
}

double LeastClearSpacing(double fi, double dg) {
    return ec2::sMin(fi, dg);
}

namespace {
constexpr std::string_view CompZoneWarning =
    "Tlačna zona uz lice stupa je prevelika (y >= d ili z0 premali) - povećati dimenzije ili razred betona.";
constexpr std::string_view NodeInColumnWarning =
    "Tlačni čvor ne stane u stup (x1 >= hcol) - povećati hcol, b ili razred betona.";
} // namespace

std::vector<TCheck> DesignChecks(const TUlaz& u, const TRezultat& r) {
    std::vector<TCheck> c;
    c.reserve(20);
    auto add = [&c](std::string_view label, double design, double capacity, std::string_view unit,
                    int decimals, std::string_view warning) -> TCheck& {
        c.push_back(MakeCheck(label, design, capacity, unit, decimals));
        c.back().Warning = warning;
        return c.back();
    };
    const bool inColumn = u.CvorUStupu == 1;
    add("Čvor ispod ležaja (C-C-T)", r.sigmaEdPlate, r.sigmaRdMaxCCT, "MPa", 2,
        "Prekoračeno naprezanje ispod ležajne ploče - povećati ploču ili razred betona.");
    add("Tlačna dijagonala", r.sigmaEdStrut, r.sigmaRdMaxStrut, "MPa", 2,
        "Prekoračeno naprezanje u tlačnoj dijagonali.");
    // The node at the column: its zone within d, a lever arm of at least 0.2 d and, inside the
    // column, its width within the column.
    add("Tlačni čvor uz stup y < d", r.y, r.d, "mm", 1, CompZoneWarning);
    add("Tlačni čvor uz stup 0,2{.}d {<=} z0", 0.2 * r.d, r.z0, "mm", 1, CompZoneWarning);
    if (inColumn) add("Čvor u stupu x1 < hcol", r.x1, u.hcol, "mm", 1, NodeInColumnWarning);
    add("Posmik VRd,max", u.FEd, r.VRdMax / 1000, "kN", 1,
        "FEd > VRd,max - prekoračena posmična nosivost tlačnih dijagonala.");
    add("Glavna zatega", r.AsPotr, r.AsProv, "mm{2}", 0, {});
    // 8.2(2): the clear distance of the main bars in their one row.
    add("Razmak glavne armature", LeastClearSpacing(r.fi1, u.dg), r.s1 - r.fi1, "mm", 0,
        "Glavna armatura ne stane u jedan red uz najmanji svijetli razmak - povećati širinu konzole.")
        .NoCapacityWord = NoRoomText;
    add("Poprečni vlak u ravnini zatege (6.5.3(3))", r.Ttrans / 1000, r.AsTrans * r.fyd / 1000, "kN", 1,
        "Poprečni vlak u ravnini zatege nije preuzet armaturom - povećati bp ili dodati poprečnu armaturu u "
        "razini zatege.");
    add("Horizontalne spone", r.AsLnkH, r.AsLnkHProv, "mm{2}", 0, {});
    add("Razmak horizontalnih spona", LeastClearSpacing(r.fi2, u.dg), r.s2 - r.fi2, "mm", 0,
        "Horizontalne spone ne stanu u zonu 2d/3 uz potreban razmak - povećati visinu konzole.")
        .NoCapacityWord = NoRoomText;
    if (r.VertLinksNeeded) {
        add("Vertikalne spone", r.AsLnkV, r.AsLnkVProv, "mm{2}", 0, {});
        if (r.count4 > 1)
            add("Razmak vertikalnih spona", LeastClearSpacing(r.fi4, u.dg), r.s4 - r.fi4, "mm", 0,
                "Vertikalne spone ne stanu na raspoloživu duljinu uz potreban razmak - provjeriti.")
                .NoCapacityWord = NoRoomText;
    }
    // J.3(1): tan(theta) >= 1, with the lever arm of FEd that the node model uses.
    if (inColumn)
        add("Kratka konzola a' {<=} z0", r.aF, r.z0, "mm", 0,
            "a' = ac + x1/2 > z0 - konzola nije kratka u smislu Dodatka J.3; preporučuje se proračun kao "
            "konzolne grede.");
    else
        add("Kratka konzola ac {<=} z0", r.aF, r.z0, "mm", 0,
            "ac > z0 - konzola nije kratka u smislu Dodatka J.3; preporučuje se proračun kao konzolne "
            "grede.");
    // Two bars that cross or run side by side keep at least the sum of their radii apart.
    if (r.clashPozA > 0)
        add("Razmak šipki koje se križaju", r.clashNeed, r.clashGap, "mm", 1, {}).NoCapacityWord = NoRoomText;
    // The main tie's detailing: through the node, its front bend beyond the plate (J.3, figure
    // J.5) and within the drop, its lower leg in the column, and the cover the bar sizes ask for.
    c.push_back(TieThroughNodeCheck(r));
    c.push_back(FrontBendPastPlateCheck(r));
    c.push_back(FrontBendDropCheck(r));
    c.push_back(LowerLegCheck(r));
    c.push_back(CoverCheck(u, r));
    return c;
}

double LargestUtil(const std::vector<TCheck>& checks) {
    double m = 0;
    for (const TCheck& c : checks) m = std::max(m, c.Ratio);
    return m;
}

bool AnyWithoutCapacity(const std::vector<TCheck>& checks) {
    return std::any_of(checks.begin(), checks.end(), [](const TCheck& c) { return c.NoCapacity; });
}

} // namespace tramvel
