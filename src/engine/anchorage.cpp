#include "engine/anchorage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number_text.h"
#include "engine/detailing_rules.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"

namespace tramvel {

namespace {
TCheck Row(std::string_view label, double design, double capacity, std::string_view unit, int decimals) {
    return MakeCheck(label, design, capacity, unit, decimals);
}
} // namespace

void TKonzola::DesignFrontBend() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    const double fi = r.fi1;
    // The bend is checked on the bar as it is built: the front leg where the cut top puts it and
    // the front drop cut to whole 10 mm.
    r.zTie = TieDepth(u, r.fiSponeV, fi);
    RoundMainBarSegments();
    const double xFree = r.xFreeLeg;
    // 8.3(3): ab for the bars of one layer is half their axis spacing, for the edge bars the side
    // cover plus fi/2; the smaller governs.
    r.abBend = std::min(r.count1 > 1 ? r.s1 / 2 : 1e9, u.cnom + r.fiSponeV + fi / 2);
    r.MandrelMin1 = ec2::MandrelMin(fi);
    // Force of one bar: the largest tie force of the load cases, shared by the bars. 6.5.4(7),
    // figure 6.27: the anchorage of a tie in a compression-tension node starts at the node's inner
    // face, the plate's near edge; the straight bar from there to the start of the bend sheds
    // force by bond at fbd (the tie's bond conditions, no help from the transverse pressure).
    r.FtdBar = maxFtd_ / std::max<std::int32_t>(r.count1, 1);
    const double Fbar = r.FtdBar;
    const double shedPerMm = std::numbers::pi * fi * r.fbd;
    const double nodeStart = u.ac - u.ap / 2;
    auto bondLength = [&](double phiM) { return std::max(xFree - (phiM + fi) / 2 - nodeStart, 0.0); };
    auto forceAtBend = [&](double phiM) { return std::max(Fbar - shedPerMm * bondLength(phiM), 0.0); };
    auto concrete = [&](double phiM) { return ec2::MandrelConcrete(forceAtBend(phiM), r.abBend, fi, r.fcd); };
    // A larger mandrel starts the bend earlier and leaves more force at it: from the full force
    // down to the largest mandrel that (8.1) asks for with its own force (the map is monotone).
    double phiM = ec2::MandrelConcrete(Fbar, r.abBend, fi, r.fcd);
    for (int pass = 0; pass < 60; ++pass) {
        const double next = concrete(phiM);
        if (std::fabs(next - phiM) < 0.01) {
            phiM = next;
            break;
        }
        phiM = next;
    }
    r.MandrelConc1 = phiM;
    r.MandrelD1 = RoundUp10(std::max(r.MandrelMin1, r.MandrelConc1));
    // The rounded mandrel starts the bend a little earlier: it still satisfies (8.1) with the
    // force at its own start (grown once more where it would not).
    for (int pass = 0; pass < 20 && concrete(r.MandrelD1) > r.MandrelD1; ++pass) r.MandrelD1 += 10;
    r.lBondFront = bondLength(r.MandrelD1);
    r.Fbt = forceAtBend(r.MandrelD1);
    r.xBendStart = xFree - (r.MandrelD1 + fi) / 2;
    r.bendRoom = xFree - (u.ac + u.ap / 2);
    // The front leg holds the 90 degree bend from the tie (its axis radius along the leg) and the
    // bend into the lower leg (table 8.1N; the lower leg is compressed), whose tangent along the
    // leg is R tan(beta/2) for the turn beta from the leg down to the lower leg.
    const double zTie = TieDepth(u, r.fiSponeV, fi);
    const double zEnd = LowerLegZ(xFree);
    const double zFace = LowerLegZ(0);
    const double Lc = std::hypot(xFree, zFace - zEnd);
    const double uz = Lc > 0 ? (zFace - zEnd) / Lc : 0;
    const double beta = std::acos(std::clamp(-uz, -1.0, 1.0));
    r.dropAvail = zTie - zEnd;
    r.bendDrop = (r.MandrelD1 + fi) / 2 + (r.MandrelMin1 + fi) / 2 * std::tan(beta / 2);
}

// The bend and the lower leg measure room: with none there is no room, not no reinforcement.
TCheck FrontBendPastPlateCheck(const TRezultat& r) {
    TCheck c = Row(FrontBendPastPlateLabel, (r.MandrelD1 + r.fi1) / 2, r.bendRoom, "mm", 0);
    c.NoCapacityWord = NoRoomText;
    return c;
}

TCheck FrontBendDropCheck(const TRezultat& r) {
    TCheck c = Row(FrontBendDropLabel, r.bendDrop, r.dropAvail, "mm", 0);
    c.NoCapacityWord = NoRoomText;
    return c;
}

TCheck LowerLegCheck(const TRezultat& r) {
    TCheck c = Row(LowerLegLabel, r.lLowMin, r.lLowBuilt, "mm", 0);
    c.NoCapacityWord = NoRoomText;
    return c;
}

TCheck TieThroughNodeCheck(const TRezultat& r) {
    return Row(TieThroughNodeLabel, r.AsPotr, r.AsEff, "mm{2}", 0);
}

TCheck CoverCheck(const TUlaz& u, const TRezultat& r) {
    return Row(CoverLabel, r.cNomMin, u.cnom, "mm", 0);
}

double CoverForBars(const TUlaz& u, const TRezultat& r) {
    (void)u;
    // Mark 1 at the free end's face lies at cnom itself; the U-bars and the horizontal links lie
    // inside the vertical links (and the links inside the U-bars); the vertical links are the
    // outermost bars.
    double c = ec2::cNomBond(r.fi1);
    c = std::max(c, ec2::cNomBond(r.fi3) - r.fiSponeV);
    c = std::max(c, ec2::cNomBond(r.fi2) - r.fiSponeV - r.fi3);
    if (r.VertLinksNeeded && r.fi4 > 0) c = std::max(c, ec2::cNomBond(r.fi4));
    return c;
}

std::vector<std::string> AnchorageWarnings(const TUlaz& u, const TRezultat& r) {
    std::vector<std::string> w;
    const std::string phiM = "{fi}m = " + FmtFixed(0, r.MandrelD1) + " mm";
    if (!FrontBendPastPlateCheck(r).Passes())
        w.push_back(
            "Savijanje glavne armature poz. 1 na slobodnom kraju (" + phiM +
            ") počinje ispod ležajne ploče - produljiti konzolu lc, udaljiti ploču od slobodnog kraja "
            "(manji ac) ili odabrati tanje šipke.");
    if (!FrontBendDropCheck(r).Passes())
        w.push_back("Savijanja glavne armature poz. 1 ne stanu u visinu slobodnog kraja (" + phiM +
                    ") - povećati hf, produljiti konzolu lc ili odabrati tanje šipke.");
    if (!TieThroughNodeCheck(r).Passes())
        w.push_back("Unutar djelotvorne širine čvora beff = " + FmtFixed(0, r.beff) +
                    " mm leži As = " + FmtFixed(0, r.AsEff) + " mm{2} < As,potr = " + FmtFixed(0, r.AsPotr) +
                    " mm{2} - zatega ne prolazi kroz čvor ispod ploče; povećati bp ili širinu konzole.");
    if (!CoverCheck(u, r).Passes())
        w.push_back("Zaštitni sloj cnom = " + FmtFixed(0, u.cnom) +
                    " mm manji je od {fi} + Δcdev = " + FmtFixed(0, r.cNomMin) +
                    " mm (4.4.1.2(3), Δcdev = " + FmtFixed(0, ec2::DeltaCdev) + " mm) - povećati cnom.");
    return w;
}

} // namespace tramvel
