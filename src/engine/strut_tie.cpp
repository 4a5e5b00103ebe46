// Strut-and-tie model of the short corbel (EN 1992-1-1, 6.5 and Annex J.3): an inclined strut
// from the bearing plate down to a compression node at the column face, a horizontal tie at
// the level of the main bars. The depth y of the node, and with it the lever arm z0 = d - y/2,
// is found by a damped iteration because the tie force itself depends on z0.
#include <cmath>

#include "engine/detailing_rules.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"

namespace tramvel {

void TKonzola::AnalyseStrutTie(double fi1, double fiSponeV) {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    const double F = u.FEd * 1000;     // N
    const double H = r.HEdCalc * 1000; // N
    const double bSigma = u.b * r.sigmaRdMaxCCC;

    r.d = TieDepth(u, fiSponeV, fi1);
    r.aH = (u.hc - r.d) + u.hb; // lever of H about the tie
    // Node model 1 puts the compression node inside the column by half its width, the width
    // over which the node carries FEd at its stress limit.
    r.x1 = u.CvorUStupu == 1 ? F / bSigma : 0;
    r.aF = u.ac + r.x1 / 2;
    const double zMax = ec2::z0Max(r.aF);

    // Fc·z = F·aF + H·aH with Fc = b·y·sigmaRd,max and z = d - y/2 has no solution when the
    // moment needs a zone deeper than d (unless the lever arm is capped at 2.5 aF, which fixes
    // z and leaves y = Fc/(b·sigmaRd,max)).
    const double M = F * r.aF + H * r.aH;
    const bool capped = zMax > 0 && zMax <= r.d - M / zMax / bSigma / 2;
    if (!capped && r.d * r.d < 2 * M / bSigma) compZoneUnsolvable_ = true;

    double y = 0.1 * r.d;
    for (int pass = 1; pass <= 300; ++pass) {
        double z = r.d - y / 2;
        if (zMax < z) z = zMax;
        if (z <= 1) break;
        r.Ftd = ec2::Ftd(F, r.aF, H, r.aH, z);
        r.Fc = r.Ftd - H;
        const double yNew = r.Fc / bSigma;
        if (std::fabs(yNew - y) < 0.001) {
            y = yNew;
            break;
        }
        y = (y + yNew) / 2;
    }
    r.y = y;
    r.z0Unlimited = r.d - y / 2;
    r.Z0Limited = zMax < r.z0Unlimited;
    double z = r.Z0Limited ? zMax : r.z0Unlimited;
    // The node must also fit in the column when it lies inside it.
    r.CompZoneOk = (y < r.d) && (0.2 * r.d < z) && r.x1 < u.hcol;
    if (z < 1) z = 1;
    r.z0 = z;

    // Moment equilibrium about the compression node.
    r.Ftd = ec2::Ftd(F, r.aF, H, r.aH, r.z0);
    r.Fc = r.Ftd - H;
    r.theta = std::atan(r.z0 / r.aF);
    r.Fcd = F / std::sin(r.theta);
    r.sigmaEdPlate = F / (u.ap * u.bp); // C-C-T node under the plate
    r.w1 = u.ap * std::sin(r.theta) + 2 * (u.hc - r.d) * std::cos(r.theta);
    r.sigmaEdStrut = r.Fcd / (r.w1 * u.bp);
    r.AsFtd = r.Ftd / r.fyd;
    r.AsMin = ec2::AsMin(r.fctm, u.fyk, u.b, r.d);
    r.AsPotr = std::max(r.AsMin, r.AsFtd);
}

} // namespace tramvel
