// Eurocode 2 (EN 1992-1-1) expressions used by the corbel design, each written once and named
// after its symbol. Lengths mm, forces N, stresses MPa.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tramvel::ec2 {

inline double fcd(double acc, double fck, double gc) {
    return acc * fck / gc;
} // 3.1.6(1)
inline double fctm(double fck) {
    return 0.30 * std::pow(fck, 2.0 / 3.0);
} // table 3.1, <= C50/60
inline double fctk005(double fctm) {
    return 0.7 * fctm;
}
inline double fctd(double fctk005, double gc) {
    return 1.0 * fctk005 / gc;
} // 3.1.6(2), alfa,ct = 1
inline double fyd(double fyk, double gs) {
    return fyk / gs;
}
inline double nuPrime(double fck) {
    return 1.0 - fck / 250.0;
} // (6.57N)

// Node and strut stress limits, 6.5.4 and 6.5.2 (6.56).
inline double sigmaRdMaxCCC(double nuPrime, double fcd) {
    return 1.0 * nuPrime * fcd;
}
inline double sigmaRdMaxCCT(double nuPrime, double fcd) {
    return 0.85 * nuPrime * fcd;
}
inline double sigmaRdMaxStrut(double nuPrime, double fcd) {
    return 0.6 * nuPrime * fcd;
}

// Shear, 6.2.2.
inline double k(double d) {
    return std::min(1.0 + std::sqrt(200.0 / d), 2.0);
}
inline double rhoL(double As, double b, double d) {
    return std::min(As / (b * d), 0.02);
}
inline double sigmaCp(double NEd, double Ac) {
    return NEd / Ac;
}
inline double vmin(double k, double fck) {
    return 0.035 * std::pow(k, 1.5) * std::sqrt(fck);
}
inline double VRdc(double gc, double k, double rhoL, double fck, double sigmaCp, double vmin, double b,
                   double d) {
    const double CRdc = 0.18 / gc;
    const double k1 = 0.15;
    const double v = std::max(CRdc * k * std::cbrt(100.0 * rhoL * fck) + k1 * sigmaCp, vmin + k1 * sigmaCp);
    return std::max(v * b * d, 0.0);
}
inline double nu(double fck) {
    return 0.6 * (1.0 - fck / 250.0);
} // (6.6N)
inline double VRdMax(double b, double d, double nu, double fcd) {
    return 0.5 * b * d * nu * fcd;
} // 6.2.2(6)

// Minimum tension reinforcement, 9.2.1.1 (9.1N).
inline double AsMin(double fctm, double fyk, double b, double d) {
    return std::max(0.26 * fctm / fyk, 0.0013) * b * d;
}

// Anchorage, 8.4.
inline double fbd(double eta1, double eta2, double fctd) {
    return 2.25 * eta1 * eta2 * fctd;
} // (8.2)
inline double lbRqd(double fi, double sigmaSd, double fbd) {
    return fi / 4.0 * sigmaSd / fbd;
} // (8.3)
inline double lbMin(double lbRqd, double fi) {
    return std::max({0.3 * lbRqd, 10.0 * fi, 100.0});
} // (8.6)
inline double lbd(double alpha1, double lbRqd, double lbMin) {
    return std::max(alpha1 * lbRqd, lbMin);
}

inline double BarArea(double fi) {
    return std::numbers::pi * fi * fi / 4.0;
}

} // namespace tramvel::ec2
