#include "sizing/cost_bound.h"

#include <algorithm>
#include <cmath>

#include "engine/eurocode.h"

namespace tramvel {

namespace {
// Steel, kg per mm3.
constexpr double SteelDensity = 7850e-9;
// The smallest and largest main bar and the smallest and largest link the design chooses, mm.
constexpr double SmallestMainBar = 12, LargestMainBar = 32, SmallestLink = 8, LargestLink = 12;
// The U-bars (mark 3) take the main bar's diameter within 10 to 16 mm: at least 12 mm.
constexpr double SmallestUBar = 12, LargestUBar = 16;
// A closed link's 135 degree hook: at least 10 diameters of the smallest link.
constexpr double SmallestHook = 10 * SmallestLink;

double RoundDown10(double x) {
    return std::floor(x / 10) * 10;
}
} // namespace

TCostBound::TCostBound(const TUlaz& input, const TUnitPrices& prices, std::int32_t beton) : prices_(prices) {
    shape_.Input = input;
    const TUlaz& u = input;
    F_ = u.FEd * 1000;
    H_ = (u.HMin ? std::max(u.HEd, ec2::HEdMin(u.FEd)) : u.HEd) * 1000;
    fyd_ = ec2::fyd(u.fyk, u.gs);
    const double fck = ConcreteClasses[std::clamp(beton, 0, ConcreteClassCount - 1)].fck;
    fctm_ = ec2::fctm(fck);
    const double fctd = ec2::fctd(ec2::fctk005(fctm_), u.gc);
    fbdPoor_ = ec2::fbd(ec2::eta1(true), 1.0, fctd);
    fbdGood_ = ec2::fbd(ec2::eta1(false), 1.0, fctd);
    // VRd,c at its largest: k = 2, the largest reinforcement ratio, no axial compression (HEd
    // pulls), per mm2 of b·d.
    vRdcMax_ = std::max(0.18 / u.gc * 2 * std::cbrt(100 * 0.02 * fck), ec2::vmin(2, fck));
}

double TCostBound::SteelLower(double hc, double hf, double lc) const {
    const TUlaz& u = shape_.Input;
    // The effective depth lies between the largest bars with vertical links and the smallest
    // bars without them.
    const double dHigh = hc - u.cnom - SmallestMainBar / 2;
    const double dLow = hc - u.cnom - LargestLink - LargestMainBar / 2;
    if (!(dHigh > 0 && lc > 0)) return 0;
    // The slope of the soffit.
    const double rise = hc - hf;
    const double secA = std::hypot(lc, rise) / lc; // 1 / cos
    // Heights in the corbel's depth that the covers, links and bars take at most.
    const double coverTie = u.cnom + LargestLink + LargestMainBar / 2;

    // The tie: moment equilibrium about the node with a lever arm of at most d and at most
    // 2.5 ac, HEd at least once and its lever arm above the tie; or the minimum reinforcement at
    // the least d.
    const double aH = hc - dHigh + u.hb;
    const double Ftd = F_ * std::max(0.4, u.ac / dHigh) + H_ * (1 + aH / dHigh);
    const double AsMin = dLow > 0 ? ec2::AsMin(fctm_, u.fyk, u.b, dLow) : 0;
    const double As = std::max(Ftd / fyd_, AsMin);

    // Mark 1: the leg in the column (hc + lbd), the top from that leg to the free end, the
    // vertical leg there, the inclined leg along the soffit back to the column face and its
    // lower leg in the column. sigma_sd·As,prov = fyd·As,potr in both anchorages.
    const double fbdTop = hc > 250 ? fbdPoor_ : fbdGood_;
    const double lbdTop =
        std::max(10 * SmallestMainBar, ec2::alpha1(true) * SmallestMainBar / 4 * fyd_ / fbdTop);
    const double lbdLow = std::max(10 * SmallestMainBar, SmallestMainBar / 4 * fyd_ / fbdGood_);
    const double lowRoom = RoundDown10(u.hcol - u.cnom - 40 - 1.5 * LargestMainBar);
    const double xFree = lc - u.cnom - LargestMainBar / 2;
    const double top = lc + u.hcol - 2 * u.cnom - 20 - LargestMainBar;
    const double freeLeg = hf - coverTie - coverTie * secA;
    const double inclined = xFree * secA;
    const double main = As * (std::max(hc + top + freeLeg + inclined, 0.0) + lbdTop +
                              std::max(std::min(lbdLow, lowRoom), 0.0));

    // Mark 3: the U-bar pairs along the corbel, each bar with its top and two legs of at least
    // five diameters (shorter legs are warned about) and what the height at the free end gives.
    const double x3 = lc - u.cnom - LargestMainBar - LargestUBar / 2;
    const double pairs = std::max(2.0, std::floor((x3 - 50) / 100 + 1e-9) + 1);
    const double width3 = std::max(u.b - 2 * (u.cnom + LargestLink) - LargestUBar, 0.0);
    const double xLeg = std::max(lc - u.cnom - SmallestMainBar - 1.5 * SmallestUBar, 0.0);
    const double g3 = hc - u.cnom - LargestLink - LargestMainBar - LargestUBar / 2 - rise * xLeg / lc -
                      (u.cnom + LargestLink + LargestMainBar + LargestUBar / 2) * secA;
    const double leg3 = std::max(5 * SmallestUBar, RoundDown10(g3 - 10));
    const double ubars = 2 * pairs * ec2::BarArea(SmallestUBar) * (width3 + 2 * leg3);

    // Mark 2: the horizontal links in the zone 2d/3, at most 150 mm apart and holding a quarter
    // of the main steel; each from the column's back leg out to the load (one that stops short
    // of it is warned about) and at least 50 mm, with two hooks.
    const double nLinks = std::max(std::ceil(std::max(dLow, 0.0) * 2 / 3 / 150 - 1e-9), 2.0);
    const double area2 = std::max(nLinks * ec2::BarArea(SmallestLink), ec2::AsLnkH(As) / 2);
    const double length2 =
        std::max(u.hcol - u.cnom - 20 - LargestMainBar - LargestLink / 2 + std::max(u.ac, 50.0), 0.0);
    const double width2 = std::max(u.b - 2 * (u.cnom + LargestLink + LargestUBar) - LargestLink, 0.0);
    const double links2 = area2 * (2 * (length2 + width2) + 2 * SmallestHook);

    // Vertical links, where they are certainly needed: ac > 0.5 hc and FEd above the largest
    // VRd,c. They carry 0.5 FEd and reach from the top to the soffit at the plate's far edge.
    double links4 = 0;
    if (0.5 * hc < u.ac && F_ > vRdcMax_ * u.b * dHigh) {
        const double xLast = std::max(u.ac + u.ap / 2, 100.0);
        const double height = hc - u.cnom - LargestLink / 2 - rise * std::min(xLast / lc, 1.0) -
                              (u.cnom + LargestLink / 2) * secA;
        const double width4 = std::max(u.b - 2 * u.cnom - LargestLink, 0.0);
        links4 = ec2::AsLnkV(F_, fyd_) / 2 *
                 (2 * (width4 + std::max(RoundDown10(height), 0.0)) + 2 * SmallestHook);
    }

    return SteelDensity * (main + ubars + links2 + links4) * u.BrKom;
}

double TCostBound::Lower(double hc, double hf, double lc) {
    shape_.Input.hc = hc;
    shape_.Input.hf = hf;
    shape_.Input.lc = lc;
    const double cost =
        CostOf(prices_, SteelLower(hc, hf, lc), shape_.ConcreteVolume(), shape_.FormworkArea());
    // Summed in another order than the design's quantities: a hair lower, never above them.
    return cost * (1 - 1e-9);
}

} // namespace tramvel
