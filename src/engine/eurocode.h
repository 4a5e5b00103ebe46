// Eurocode 2 (EN 1992-1-1) expressions used by the corbel design, each written once and named
// after its symbol. The comment above each gives its clause of EN 1992-1-1 in one form:
// "clause (expression)". Lengths mm, forces N, stresses MPa.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tramvel::ec2 {

// 3.1.6(1) (3.15)
inline double fcd(double acc, double fck, double gc) {
    return acc * fck / gc;
}
// 3.1.2 table 3.1, classes up to C50/60
inline double fctm(double fck) {
    return 0.30 * std::pow(fck, 2.0 / 3.0);
}
// 3.1.2 table 3.1
inline double fctk005(double fctm) {
    return 0.7 * fctm;
}
// 3.1.6(2) (3.16), alpha,ct = 1
inline double fctd(double fctk005, double gc) {
    return 1.0 * fctk005 / gc;
}
// 3.2.7 figure 3.8
inline double fyd(double fyk, double gs) {
    return fyk / gs;
}

// 6.5.2(2) (6.57N)
inline double nuPrime(double fck) {
    return 1.0 - fck / 250.0;
}
// 6.5.4(4)a (6.60), compression node without an anchored tie, k1 = 1.0
inline double sigmaRdMaxCCC(double nuPrime, double fcd) {
    return 1.0 * nuPrime * fcd;
}
// 6.5.4(4)b (6.61), compression-tension node with a tie anchored in one direction, k2 = 0.85
inline double sigmaRdMaxCCT(double nuPrime, double fcd) {
    return 0.85 * nuPrime * fcd;
}
// 6.5.2(2) (6.56), strut in a zone with transverse tension
inline double sigmaRdMaxStrut(double nuPrime, double fcd) {
    return 0.6 * nuPrime * fcd;
}

// J.3(2), 6.5.4: tie force from moment equilibrium about the compression node at the column:
// FEd at aF from the node (ac, or ac + x1/2 when the node lies inside the column), HEd at aH
// above the tie, lever arm z0.
inline double Ftd(double FEd, double aF, double HEd, double aH, double z0) {
    return (FEd * aF + HEd * (z0 + aH)) / z0;
}
// 6.5 strut-and-tie model in plan (6.5.3(3) for the tie that closes it): each half of a force F,
// entering over the width a (its centroid a/4 off the centre line), spreads to bars whose mean
// distance from the centre line is yb over the length l; the tie across is F/2 (yb - a/4) / l,
// none when the bars lie within a/4.
inline double Ttrans(double F, double a, double yb, double l) {
    return F / 2 * std::max(yb - a / 4, 0.0) / l;
}
// J.3(1): the strut angle lies between 45 and 68 degrees, 1.0 <= tan(theta) <= 2.5 (with a
// small tolerance for the rounding of the lever arm).
inline bool StrutAngleInLimits(double tanTheta) {
    return 0.999 <= tanTheta && tanTheta <= 2.501;
}
// J.3(1): a short corbel in the sense of the annex has ac <= z0.
inline bool IsShortCorbel(double ac, double z0) {
    return ac <= z0;
}
// J.3(1): the upper limit tan(theta) <= 2.5 as a cap of the lever arm z0.
inline double z0Max(double ac) {
    return 2.5 * ac;
}
// Bearing restraint: a horizontal force of at least 0.2 FEd on a bearing (design practice for
// corbel bearings; not an expression of EN 1992-1-1). Forces in any unit.
inline double HEdMin(double FEd) {
    return 0.2 * FEd;
}

// The horizontal force used: HEd, raised to 0.2 FEd when asked for (kN).
inline double HEdCalc(bool hMin, double FEd, double HEd) {
    return hMin && HEdMin(FEd) > HEd ? HEdMin(FEd) : HEd;
}

// 6.2.2(1) (6.2): size factor, reinforcement ratio and axial stress
inline double k(double d) {
    return std::min(1.0 + std::sqrt(200.0 / d), 2.0);
}
// 6.2.2(1) (6.2)
inline double rhoL(double As, double b, double d) {
    return std::min(As / (b * d), 0.02);
}
// 6.2.2(1) (6.2)
inline double sigmaCp(double NEd, double Ac) {
    return NEd / Ac;
}
// 6.2.2(1) (6.3N)
inline double vmin(double k, double fck) {
    return 0.035 * std::pow(k, 1.5) * std::sqrt(fck);
}
// 6.2.2(1) (6.2.a), (6.2.b), CRd,c = 0.18 / gamma,c, k1 = 0.15
inline double VRdc(double gc, double k, double rhoL, double fck, double sigmaCp, double vmin, double b,
                   double d) {
    const double CRdc = 0.18 / gc;
    const double k1 = 0.15;
    const double v = std::max(CRdc * k * std::cbrt(100.0 * rhoL * fck) + k1 * sigmaCp, vmin + k1 * sigmaCp);
    return std::max(v * b * d, 0.0);
}
// 6.2.2(6) (6.6N)
inline double nu(double fck) {
    return 0.6 * (1.0 - fck / 250.0);
}
// 6.2.2(6) (6.5)
inline double VRdMax(double b, double d, double nu, double fcd) {
    return 0.5 * b * d * nu * fcd;
}

// J.3(3): closed horizontal links, at least k1 = 0.25 of the main reinforcement
inline double AsLnkH(double AsMain) {
    return 0.25 * AsMain;
}
// J.3(3) (J.7): closed vertical links for ac > 0.5 hc and FEd > VRd,c, k2 = 0.5
inline double AsLnkV(double FEd, double fyd) {
    return 0.5 * FEd / fyd;
}

// 9.2.1.1(1) (9.1N)
inline double AsMin(double fctm, double fyk, double b, double d) {
    return std::max(0.26 * fctm / fyk, 0.0013) * b * d;
}

// 8.2(2): least clear distance between bars, k1 = 1, k2 = 5 mm
inline double sMin(double fi, double dg) {
    return std::max({fi, dg + 5, 20.0});
}

// 8.4.2(2): bond conditions; a bar in the top of a member deeper than 250 mm is in poor bond
inline double eta1(bool poorBond) {
    return poorBond ? 0.7 : 1.0;
}
// 8.4.2(2) (8.2)
inline double fbd(double eta1, double eta2, double fctd) {
    return 2.25 * eta1 * eta2 * fctd;
}
// 8.4.3(2) (8.3)
inline double lbRqd(double fi, double sigmaSd, double fbd) {
    return fi / 4.0 * sigmaSd / fbd;
}
// 8.4.4(1) (8.6)
inline double lbMin(double lbRqd, double fi) {
    return std::max({0.3 * lbRqd, 10.0 * fi, 100.0});
}
// 8.4.4 table 8.2: alpha1 = 0.7 for a bend or hook in tension with a side cover over 3 fi,
// 1.0 for a straight bar
inline double alpha1(bool bent) {
    return bent ? 0.7 : 1.0;
}
// 8.4.4(1) (8.4), alpha2 to alpha5 taken as 1
inline double lbd(double alpha1, double lbRqd, double lbMin) {
    return std::max(alpha1 * lbRqd, lbMin);
}

// 8.3(2) table 8.1N: least mandrel diameter of a bend, hook or loop that does not damage the
// bar: 4 fi for fi <= 16 mm, 7 fi above.
inline double MandrelMin(double fi) {
    return fi <= 16 ? 4 * fi : 7 * fi;
}
// 8.3(3) (8.1): least mandrel diameter that keeps the concrete inside the bend from failing, for
// the force Fbt of one bar at the start of the bend (N), ab the half axis distance to the next
// bar or the side cover plus fi/2 (mm), fcd of a class up to C55/67.
inline double MandrelConcrete(double Fbt, double ab, double fi, double fcd) {
    return Fbt * (1 / ab + 1 / (2 * fi)) / fcd;
}
// 4.4.1.3(1)P: allowance in design for deviation; the recommended value, which the Croatian
// national annex keeps.
inline constexpr double DeltaCdev = 10;
// 4.4.1.2(3) table 4.2 with 4.4.1.3(1): the nominal cover that bond asks of a bar of diameter fi,
// cmin,b = fi plus the allowance for deviation.
inline double cNomBond(double fi) {
    return fi + DeltaCdev;
}
// 8.4.4(1) (8.6), (8.7): the absolute least anchorage length of a bar in tension or compression,
// 10 fi and 100 mm; a shorter leg anchors nothing.
inline double lAnchorageFloor(double fi) {
    return std::max(10.0 * fi, 100.0);
}

// Cross-section area of a round bar (mm2).
inline double BarArea(double fi) {
    return std::numbers::pi * fi * fi / 4.0;
}

} // namespace tramvel::ec2
