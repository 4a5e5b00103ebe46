// Reinforcement design: main bars, shear resistances, the closed links of Annex J.3(3) and the
// anchorage of the main bar in the column.
#include <array>
#include <cmath>

#include "engine/detailing_rules.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"

namespace tramvel {

namespace {
constexpr std::array<double, 7> kMainBarDiameters = {12, 14, 16, 20, 25, 28, 32};
constexpr std::array<double, 3> kLinkDiameters = {8, 10, 12};

// Number of bars of area a for a required area: a whole multiple counts as that multiple.
double BarsFor(double required, double a) {
    return std::ceil(required / a - 1e-9);
}

// Area of a closed link: two legs.
double LinkArea(double fi) {
    return 2 * ec2::BarArea(fi);
}

struct TLinkChoice {
    double fi = 12; // the fallback when no diameter fits
    double n = 0;
    double s = 0;
    bool taken = false;
};

// The link diameter with the strictly smallest provided area (on a tie the smaller diameter
// stays) whose clear spacing is at least the least clear distance for the aggregate size dg;
// `spacing(n)` gives the axis spacing of n links.
template <class Spacing> TLinkChoice ChooseLinks(double required, double nmin, double dg, Spacing spacing) {
    TLinkChoice best;
    double bestArea = 1e30;
    for (double fi : kLinkDiameters) {
        const double A2 = LinkArea(fi);
        const double n = std::max(BarsFor(required, A2), nmin);
        const double s = spacing(n);
        if (s - fi >= ec2::sMin(fi, dg) && n * A2 < bestArea - 1e-6) {
            bestArea = n * A2;
            best = {fi, n, s, true};
        }
    }
    // None fits: the largest diameter stays, and the check of the links' clear spacing fails.
    if (!best.taken) {
        best.n = std::max(BarsFor(required, LinkArea(best.fi)), nmin);
        best.s = spacing(best.n);
    }
    return best;
}
} // namespace

namespace {
// The least number of main bars of diameter fi, from `from` up, that carries `required` within the
// effective width of the node and keeps the clear distance; 0 when no number up to 12 does.
double BarsThroughNode(const TUlaz& u, double fiV, double fi, double required, double from) {
    const double width = u.b - 2 * (u.cnom + fiV);
    const double w = TieEffectiveWidth(u, fi);
    for (double n = from; n <= 12; ++n) {
        if ((width - fi) / (n - 1) - fi < ec2::sMin(fi, u.dg)) return 0;
        if (MainBarsWithin(u, fiV, fi, static_cast<int>(n), w) * ec2::BarArea(fi) >= required - 1e-9)
            return n;
    }
    return 0;
}
} // namespace

void TKonzola::SelectMainBars() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    const double width = u.b - 2 * (u.cnom + r.fiSponeV);
    // Each diameter's layout falls in a tier: 0 = the tie passes through the node (As,potr within
    // the effective width) and the cover suits the bar, 1 = only the cover suits it, 2 = only the
    // tie passes, 3 = neither. The best tier wins; within it the rule of the least area.
    struct TLayout {
        double fi = 0, n = 0;
        int tier = 4;
    };
    std::array<TLayout, kMainBarDiameters.size()> layouts{};
    for (std::size_t i = 0; i < kMainBarDiameters.size(); ++i) {
        const double fi = kMainBarDiameters[i];
        const double n = std::max(BarsFor(r.AsPotr, ec2::BarArea(fi)), 2.0);
        if (!(n <= 12)) continue;
        const double s = (width - fi) / (n - 1);
        if (s - fi < ec2::sMin(fi, u.dg)) continue;
        const double nNode = BarsThroughNode(u, r.fiSponeV, fi, r.AsPotr, n);
        const bool coverOk = u.cnom >= ec2::cNomBond(fi);
        layouts[i] = {fi, nNode > 0 ? nNode : n, (coverOk ? 0 : 2) + (nNode > 0 ? 0 : 1)};
    }
    double bestArea = 1e30;
    double bestCount = 0;
    double bestFi = 0;
    for (int tier = 0; tier < 4 && bestFi == 0; ++tier)
        for (const TLayout& l : layouts) {
            if (l.tier != tier) continue;
            // More than 3 % less area always wins; within 3 % the smaller number of bars wins.
            const double A = l.n * ec2::BarArea(l.fi);
            if (A < 0.97 * bestArea || (A < 1.03 * bestArea && l.n < bestCount)) {
                bestArea = A;
                bestCount = l.n;
                bestFi = l.fi;
            }
        }
    r.MainInOneRow = bestFi > 0;
    if (!r.MainInOneRow) {
        bestFi = 32;
        bestCount = std::max(BarsFor(r.AsPotr, ec2::BarArea(bestFi)), 2.0);
    }
    r.fi1 = bestFi;
    r.count1 = CheckedCount(bestCount);
    r.AsProv = r.count1 * ec2::BarArea(r.fi1);
    r.s1 = r.count1 > 1 ? (width - r.fi1) / (r.count1 - 1) : 0;
    r.fi3 = std::max(std::min(16.0, r.fi1), 10.0);
}

void TKonzola::SelectMainBarsOfDiameter(double fi, double minCount) {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    const double width = u.b - 2 * (u.cnom + r.fiSponeV);
    double n = std::max({BarsFor(r.AsPotr, ec2::BarArea(fi)), minCount, 2.0});
    if (const double nNode = BarsThroughNode(u, r.fiSponeV, fi, r.AsPotr, n); nNode > 0) n = nNode;
    r.fi1 = fi;
    r.count1 = CheckedCount(n);
    r.AsProv = r.count1 * ec2::BarArea(fi);
    r.s1 = r.count1 > 1 ? (width - fi) / (r.count1 - 1) : 0;
    r.MainInOneRow = r.count1 <= 12 && r.s1 - fi >= ec2::sMin(fi, u.dg);
    r.fi3 = std::max(std::min(16.0, fi), 10.0);
}

void TKonzola::ComputeShear() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    r.k = ec2::k(r.d);
    r.rhoL = ec2::rhoL(r.AsProv, u.b, r.d);
    r.sigmaCp = ec2::sigmaCp(-r.HEdCalc * 1000, u.b * u.hc); // HEd pulls: tension, negative
    r.vmin = ec2::vmin(r.k, r.fck);
    r.VRdc = ec2::VRdc(u.gc, r.k, r.rhoL, r.fck, r.sigmaCp, r.vmin, u.b, r.d);
    r.nu = ec2::nu(r.fck);
    r.VRdMax = ec2::VRdMax(u.b, r.d, r.nu, r.fcd);
}

void TKonzola::DesignVerticalLinks() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    const double F = u.FEd * 1000;
    r.VertLinksNeeded = (0.5 * u.hc < u.ac) && (F > r.VRdc);
    r.fi4 = 0;
    r.count4 = 0;
    r.s4 = 0;
    r.AsLnkV = 0;
    r.AsLnkVProv = 0;
    if (!r.VertLinksNeeded) return;

    const double smin = ec2::sMin(0, u.dg); // links are thinner than 20 mm
    r.AsLnkV = ec2::AsLnkV(F, r.fyd);
    r.x4First = 50;
    // The last link: at the far edge of the plate, but clear of the bend of the main bar and
    // of the U-bars.
    double L = std::min(u.lc - u.cnom - r.fi1 - 2.5 * r.fi3 - 6 - smin, u.ac + u.ap / 2);
    if (L < 100) L = 100;

    const TLinkChoice c = ChooseLinks(r.AsLnkV, 2, u.dg, [L](double n) { return (L - 50) / (n - 1); });
    r.fi4 = c.fi;
    r.count4 = CheckedCount(c.n);
    r.s4 = c.s;
    r.AsLnkVProv = r.count4 * LinkArea(r.fi4);
}

void TKonzola::DesignHorizontalLinks() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    r.HorLinksRequired = 0.5 * u.hc >= u.ac;
    r.AsLnkH = ec2::AsLnkH(r.AsProv);
    // The links lie in the zone 2d/3 below the tie, at most 150 mm apart; the spacing is built
    // rounded down to whole 5 mm, so n links always fit the zone and the clear distance is
    // checked on the spacing that is built.
    const double z = 2 * r.d / 3;
    const double nmin = std::max(BarsFor(z, 150), 2.0);

    const TLinkChoice c =
        ChooseLinks(r.AsLnkH, nmin, u.dg, [z](double n) { return std::floor(z / n / 5) * 5; });
    r.fi2 = c.fi;
    r.count2 = CheckedCount(c.n);
    r.s2 = c.s;
    r.AsLnkHProv = r.count2 * LinkArea(r.fi2);
}

void TKonzola::ComputeAnchorage() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    // The tie lies in the top of a member deeper than 250 mm: poor bond.
    r.eta1 = ec2::eta1(u.hc > 250);
    const double eta2 = 1.0;
    r.fbd = ec2::fbd(r.eta1, eta2, r.fctd);
    r.sigmaSd = r.fyd * std::min(r.AsPotr / r.AsProv, 1.0);
    r.lbRqd = ec2::lbRqd(r.fi1, r.sigmaSd, r.fbd);
    r.lbMin = ec2::lbMin(r.lbRqd, r.fi1);
    r.lbd = ec2::lbd(ec2::alpha1(true), r.lbRqd, r.lbMin); // the 90 degree bend into the column
    // The vertical leg stands 20 mm plus the cover from the column's far face.
    r.xColLeg = ColumnLegX(u, r.fi1);
    r.lTopInCol = -r.xColLeg;
    r.L2 = RoundUp10(u.hc + r.lbd);
    // The lower inclined leg: good bond, straight end.
    const double lbRqdLow = ec2::lbRqd(r.fi1, r.sigmaSd, ec2::fbd(ec2::eta1(false), eta2, r.fctd));
    r.lbdLow = ec2::lbd(ec2::alpha1(false), lbRqdLow, ec2::lbMin(lbRqdLow, r.fi1));
}

void TKonzola::CheckTransverseTension() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    // Main bars within the plate width and within the effective width of the node (the plate is
    // centred on the corbel's width).
    const double yPlate0 = (u.b - u.bp) / 2;
    const double yPlate1 = (u.b + u.bp) / 2;
    const double y0 = u.cnom + r.fiSponeV + r.fi1 / 2;
    std::int32_t inPlate = 0;
    double sumOff = 0;
    for (std::int32_t i = 0; i < r.count1; ++i) {
        const double y = y0 + i * r.s1;
        if (y >= yPlate0 - 1e-6 && y <= yPlate1 + 1e-6) ++inPlate;
        sumOff += std::fabs(y - u.b / 2);
    }
    r.AsInPlate = inPlate * ec2::BarArea(r.fi1);
    r.b1 = r.count1 > 1 ? (r.count1 - 1) * r.s1 : 0;
    r.beff = TieEffectiveWidth(u, r.fi1);
    r.AsEff = MainBarsWithin(u, r.fiSponeV, r.fi1, r.count1, r.beff) * ec2::BarArea(r.fi1);
    // Plan strut-and-tie model: each half of the tie force enters the node at the centroid of its
    // half of the plate (bp/4 off the centre line) and reaches the centroid of its half of the
    // bars (yHalf) by the front anchorage; the struts in plan run over the length from the load
    // axis to the front leg, and their spread is the transverse tension. The bars that carry it
    // lie between the node and the front anchorage.
    r.yHalf = r.count1 > 0 ? sumOff / r.count1 : 0;
    r.xTransFrom = u.ac;
    r.xTransTo = FreeLegX(u, r.fi1);
    r.lFront = std::max(r.xTransTo - r.xTransFrom, 1.0);
    r.Ttrans = ec2::Ttrans(r.Ftd, u.bp, r.yHalf, r.lFront);
    // The top legs of the U-bars (mark 3) lie directly under the main bars across the width.
    r.nTrans = 0;
    for (double x : r.x3)
        if (x >= r.xTransFrom - 1e-6 && x <= r.xTransTo + 1e-6) ++r.nTrans;
    r.AsTrans = r.nTrans * ec2::BarArea(r.fi3);
}

} // namespace tramvel
