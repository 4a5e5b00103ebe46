// Rules that keep a design honest: the tie through the bearing node and its transverse tension,
// the node model at the column, one choice of bars after the last analysis, spacings checked as
// built, every check in the verdict, covers kept, one length and one warning for each thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "engine/checks.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"
#include "engine/verdict.h"

namespace tramvel {
namespace {

using TSet = std::map<std::string, double>;

// The default corbel with the given fields changed, designed.
TKonzola Designed(const TSet& set) {
    static const std::map<std::string, double TUlaz::*> fields = {
        {"FEd", &TUlaz::FEd}, {"HEd", &TUlaz::HEd},       {"b", &TUlaz::b},       {"hcol", &TUlaz::hcol},
        {"hc", &TUlaz::hc},   {"hf", &TUlaz::hf},         {"lc", &TUlaz::lc},     {"ac", &TUlaz::ac},
        {"ap", &TUlaz::ap},   {"bp", &TUlaz::bp},         {"cnom", &TUlaz::cnom}, {"dg", &TUlaz::dg},
        {"hb", &TUlaz::hb},   {"HDolje", &TUlaz::HDolje},
    };
    TKonzola k;
    for (const auto& [key, value] : set) {
        if (key == "Beton")
            k.Input.Beton = static_cast<std::int32_t>(value);
        else if (key == "CvorUStupu")
            k.Input.CvorUStupu = static_cast<std::int32_t>(value);
        else
            k.Input.*fields.at(key) = value;
    }
    k.Run();
    return k;
}

std::size_t CountOf(const std::vector<std::string>& list, const std::string& text) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), text));
}

bool HasWarningStartingWith(const TKonzola& k, const std::string& start) {
    return std::any_of(k.Warnings.begin(), k.Warnings.end(),
                       [&](const std::string& w) { return w.starts_with(start); });
}

const TCheck& CheckNamed(const std::vector<TCheck>& checks, const std::string& label) {
    for (const TCheck& c : checks)
        if (c.Label == label) return c;
    throw std::out_of_range(label);
}

const std::string TransverseLabel = "Poprečni vlak u ravnini zatege (6.5.3(3))";
const std::string TransverseWarning = "Poprečni vlak u ravnini zatege nije preuzet armaturom - povećati bp "
                                      "ili dodati poprečnu armaturu u razini "
                                      "zatege.";

// ---- 1. the tie through the node under the plate

TEST(TransverseTension, SpreadFromPlateToBarsNeedsTransverseBars) {
    struct TCase {
        const char* name;
        TSet set;
        double asInPlate; // mm2
        bool spreads;     // b1 > bp
    };
    const TCase cases[] = {
        // The default corbel: six bars over 318 mm, a 300 mm plate.
        {"default", {}, 4 * ec2::BarArea(12), true},
        // Two bars at y = 42 and 258 mm beside a plate from 100 to 200 mm: none in the node.
        {"narrow plate",
         {{"FEd", 157},
          {"HEd", 0},
          {"b", 300},
          {"hcol", 400},
          {"hc", 600},
          {"hf", 400},
          {"lc", 475},
          {"ac", 200},
          {"ap", 150},
          {"bp", 100}},
         0,
         true},
        // A plate as wide as the corbel: every bar lies under it and the force does not spread.
        {"full-width plate", {{"bp", 400}}, 6 * ec2::BarArea(12), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TKonzola k = Designed(c.set);
        ASSERT_TRUE(k.Done);
        const TRezultat& r = k.Res;
        EXPECT_NEAR(r.AsInPlate, c.asInPlate, 1e-6);
        EXPECT_NEAR(r.b1, (r.count1 - 1) * r.s1, 1e-9);
        // The plan strut-and-tie model: half the tie force from bp/4 off the centre line to the
        // bars' mean distance yHalf, over the length from the load axis to the front leg.
        if (c.spreads) {
            EXPECT_GT(r.b1, k.Input.bp);
            EXPECT_NEAR(r.Ttrans, r.Ftd / 2 * (r.yHalf - k.Input.bp / 4) / r.lFront, 1e-6);
        } else {
            EXPECT_EQ(r.Ttrans, 0);
        }
        // Only the top legs of the U-bars inside the spreading region count.
        int inRegion = 0;
        for (double x : r.x3) inRegion += x >= r.xTransFrom && x <= r.xTransTo;
        EXPECT_EQ(r.nTrans, inRegion);
        EXPECT_NEAR(r.AsTrans, inRegion * ec2::BarArea(r.fi3), 1e-9);
        const std::vector<TCheck> checks = DesignChecks(k.Input, r);
        const TCheck& check = CheckNamed(checks, TransverseLabel);
        EXPECT_NEAR(check.Ratio, r.AsTrans > 0 ? r.Ttrans / (r.AsTrans * r.fyd) : (r.Ttrans > 0 ? 10 : 0),
                    1e-12);
        EXPECT_LE(check.Ratio, r.MaxUtil);
    }
}

TEST(TransverseTension, NoBarInTheRegionFailsAndSaysWhatToChange) {
    // The plate at the free end, its load axis beyond the U-bars nearest the front leg: no
    // transverse bar lies between the node and the front anchorage.
    const TKonzola k = Designed({{"ac", 355}, {"ap", 80}, {"bp", 100}, {"FEd", 100}});
    ASSERT_TRUE(k.Done);
    EXPECT_EQ(k.Res.nTrans, 0);
    EXPECT_GT(k.Res.Ttrans, 0);
    // No bar, no utilisation: the check fails as one without capacity.
    EXPECT_TRUE(k.Res.NoCapacity);
    const TVerdict v = DesignVerdict(k);
    EXPECT_FALSE(v.Passed);
    EXPECT_TRUE(std::any_of(v.Failed.begin(), v.Failed.end(), [](const std::string& f) {
        return f.starts_with("Poprečni vlak u ravnini zatege (6.5.3(3)): nema armature");
    }));
    EXPECT_EQ(CountOf(k.Warnings, TransverseWarning), 1u);
}

// ---- 2. the node inside the column

TEST(NodeModel, InsideTheColumnLengthensTheLeverOfFEd) {
    const TKonzola face = Designed({});
    const TKonzola inside = Designed({{"CvorUStupu", 1}});
    ASSERT_TRUE(face.Done && inside.Done);
    EXPECT_EQ(face.Res.x1, 0);
    EXPECT_EQ(face.Res.aF, 250);
    // x1 = FEd/(b·sigmaRd,max) = 400e3/(400·17,6)
    EXPECT_NEAR(inside.Res.x1, 400e3 / (400 * 17.6), 1e-9);
    EXPECT_NEAR(inside.Res.aF, 250 + inside.Res.x1 / 2, 1e-9);
    EXPECT_NEAR(inside.Res.Ftd,
                (400e3 * inside.Res.aF + 80e3 * (inside.Res.z0 + inside.Res.aH)) / inside.Res.z0, 1e-6);
    EXPECT_NEAR(std::tan(inside.Res.theta), inside.Res.z0 / inside.Res.aF, 1e-12);
    EXPECT_GT(inside.Res.Ftd, face.Res.Ftd);
}

// ---- 3. one choice of bars

TEST(MainBars, FinalBarsAreChosenForTheFinalRequirement) {
    // Around 1100 kN the analysis with 32 mm bars asks for a third bar; the bars must then be
    // chosen again, never recounted in the old diameter (3 Ø32 for 1621 mm2 was +49 %).
    for (double FEd : {1090.0, 1100.0, 1110.0}) {
        SCOPED_TRACE(FEd);
        const TKonzola k = Designed({{"FEd", FEd},
                                     {"HEd", 0},
                                     {"b", 500},
                                     {"hcol", 500},
                                     {"hc", 700},
                                     {"hf", 420},
                                     {"lc", 420},
                                     {"ac", 140},
                                     {"ap", 270},
                                     {"bp", 400},
                                     {"Beton", 1}});
        ASSERT_TRUE(k.Done);
        const TRezultat& r = k.Res;
        EXPECT_GE(r.AsProv, r.AsPotr);
        EXPECT_EQ(r.count1, static_cast<int>(std::ceil(r.AsPotr / ec2::BarArea(r.fi1) - 1e-9)));
        EXPECT_LE(r.count1, 12);
        EXPECT_GE(r.s1 - r.fi1, ec2::sMin(r.fi1, k.Input.dg));
        EXPECT_TRUE(r.MainInOneRow);
    }
}

TEST(MainBars, SettledDesignChoosesItsBarsAgain) {
    // The default corbel settles: the rule applied to the final requirement gives its bars.
    const TKonzola k = Designed({});
    ASSERT_TRUE(k.Done);
    TKonzola again = k;
    again.SelectMainBars();
    EXPECT_EQ(again.Res.fi1, k.Res.fi1);
    EXPECT_EQ(again.Res.count1, k.Res.count1);
}

TEST(MainBars, AlternatingDiametersKeepTheLargerAreaAndEnoughBars) {
    // The diameters of this corbel do not settle: the analysis with one diameter chooses another.
    const TKonzola k =
        Designed({{"FEd", 1294}, {"hc", 380}, {"hf", 320}, {"lc", 590}, {"ac", 260}, {"b", 520}});
    ASSERT_TRUE(k.Done);
    const TRezultat& r = k.Res;
    EXPECT_GE(r.AsProv, r.AsPotr);
    EXPECT_EQ(r.count1, static_cast<int>(std::ceil(r.AsPotr / ec2::BarArea(r.fi1) - 1e-9)));
    EXPECT_NEAR(r.s1, (520 - 2 * (35 + r.fiSponeV) - r.fi1) / (r.count1 - 1), 1e-9);
    EXPECT_EQ(r.MainInOneRow, r.count1 <= 12 && r.s1 - r.fi1 >= ec2::sMin(r.fi1, k.Input.dg));
    EXPECT_EQ(k.Positions[0].Count, r.count1);
}

// ---- 4. spacings as built

TEST(Links, HorizontalSpacingIsCheckedAsBuilt) {
    const TKonzola k = Designed({{"FEd", 900},
                                 {"HEd", 0},
                                 {"b", 500},
                                 {"hcol", 500},
                                 {"hc", 450},
                                 {"hf", 270},
                                 {"lc", 650},
                                 {"ac", 405},
                                 {"ap", 230},
                                 {"bp", 400},
                                 {"Beton", 1}});
    ASSERT_TRUE(k.Done);
    const TRezultat& r = k.Res;
    EXPECT_EQ(std::fmod(r.s2, 5.0), 0);
    EXPECT_LE(r.count2 * r.s2, 2 * r.d / 3 + 1e-9);
    const bool warned = HasWarningStartingWith(k, "Horizontalne spone ne stanu");
    EXPECT_TRUE(warned || r.s2 - r.fi2 >= ec2::sMin(r.fi2, k.Input.dg))
        << r.count2 << " x " << r.fi2 << " / " << r.s2;
}

// ---- 5. a corbel that is not short does not pass

TEST(Verdict, ShortCorbelRuleEntersTheVerdict) {
    const TKonzola k = Designed({{"FEd", 100},
                                 {"HEd", 0},
                                 {"b", 300},
                                 {"hc", 450},
                                 {"hf", 270},
                                 {"lc", 540},
                                 {"ac", 405},
                                 {"ap", 100},
                                 {"bp", 200},
                                 {"Beton", 1}});
    ASSERT_TRUE(k.Done);
    EXPECT_LT(k.Res.z0, 405);
    EXPECT_NEAR(k.Res.MaxUtil, std::max(405 / k.Res.z0, LargestUtil(DesignChecks(k.Input, k.Res))), 1e-12);
    EXPECT_GT(k.Res.MaxUtil, UtilTolerance);
    EXPECT_TRUE(HasWarningStartingWith(k, "ac > z0"));
}

// ---- 6. a load the node at the column cannot carry

TEST(StrutTie, NodeThatCannotCarryTheLoadIsRefused) {
    struct TCase {
        double FEd;
        bool done;
    };
    for (const TCase c : {TCase{3300, true}, TCase{3320, false}}) {
        SCOPED_TRACE(c.FEd);
        const TKonzola k = Designed({{"FEd", c.FEd}});
        EXPECT_EQ(k.Done, c.done);
        if (c.done) {
            EXPECT_LT(k.Res.y, k.Res.d);
        } else {
            ASSERT_EQ(k.Warnings.size(), 1u);
            EXPECT_EQ(k.Warnings[0], CompZoneUnsolvableText);
        }
    }
}

// ---- 7 and 8: covers, one length, one warning

TEST(Detailing, LowerLegHasOneLengthEverywhere) {
    const TKonzola k = Designed({});
    ASSERT_TRUE(k.Done);
    const TRezultat& r = k.Res;
    // The inclined leg is one straight of whole 10 mm (770 mm, of them 356 mm beyond the face),
    // one length in the schedule.
    EXPECT_EQ(k.Positions[0].SegLengths.back(), 770);
    EXPECT_NEAR(r.lLowBuilt, 356.08, 0.005);
    EXPECT_EQ(CountOf(k.Warnings,
                      "Donji krak poz. 1 u stupu skraćen na 356 mm (potrebno 425 mm) - donji pojas "
                      "je tlačen, provjeriti sidrenje."),
              1u);
    const TBar3D& bar = k.Bars[0];
    const TPt3& a = bar.Pts[4];
    const TPt3& e = bar.Pts[5];
    EXPECT_NEAR(std::hypot(e.X - a.X, e.Z - a.Z), r.lLowBuilt, 1e-9);
    EXPECT_NEAR(std::hypot(e.X - bar.Pts[3].X, e.Z - bar.Pts[3].Z), 770, 1e-9);
}

TEST(Detailing, VerticalLinkWarningOncePerRun) {
    const TKonzola k =
        Designed({{"FEd", 800}, {"ac", 260}, {"ap", 50}, {"hc", 500}, {"hf", 500}, {"lc", 300}});
    ASSERT_TRUE(k.Done);
    EXPECT_EQ(CountOf(k.Warnings,
                      "Vertikalne spone ne stanu na raspoloživu duljinu uz potreban razmak - provjeriti."),
              1u);
}

// ---- invariants over many realistic corbels

// Distance of a bar axis point inside the corbel (x >= 0) to the nearest concrete face,
// measured square to each face; inside the column only the column's back face counts.
double CoverToFaces(const TKonzola& k, const TPt3& p) {
    const TUlaz& u = k.Input;
    double c = std::min(p.Y, u.b - p.Y);
    if (p.X < 0) return std::min(c, p.X + u.hcol);
    const double cosA = k.SoffitCos();
    c = std::min({c, u.hc - p.Z, u.lc - p.X, (p.Z - k.SoffitRise(p.X)) * cosA});
    return c;
}

TEST(Invariants, RealisticCorbelsKeepEveryRule) {
    std::mt19937_64 rng(18);
    auto pick = [&rng](double lo, double hi, double step) {
        const auto n = static_cast<int>((hi - lo) / step);
        return lo + step * static_cast<double>(std::uniform_int_distribution<int>(0, n)(rng));
    };
    int designed = 0, passing = 0;
    for (int i = 0; i < 400; ++i) {
        TKonzola k;
        TUlaz& u = k.Input;
        u.hc = pick(400, 1000, 50);
        u.hf = pick(u.hc / 2, u.hc, 10);
        u.b = pick(300, 800, 50);
        u.hcol = pick(300, 800, 50);
        u.lc = pick(250, 900, 10);
        u.ac = pick(0.2, 1.0, 0.05) * u.hc;
        u.ap = pick(80, 300, 10);
        u.bp = std::min(pick(100, 600, 50), u.b);
        if (u.ac < u.ap / 2) u.ac = u.ap / 2;
        if (u.ac + u.ap / 2 > u.lc - 60) u.lc = RoundUp10(u.ac + u.ap / 2 + 60);
        u.FEd = pick(100, 3000, 10);
        u.HEd = pick(0, 0.4, 0.05) * u.FEd;
        u.Beton = static_cast<std::int32_t>(pick(1, 6, 1));
        u.CvorUStupu = static_cast<std::int32_t>(pick(0, 1, 1));
        k.Run();
        if (!k.Done) continue;
        ++designed;
        const TRezultat& r = k.Res;
        SCOPED_TRACE(testing::Message() << "case " << i << ": FEd " << u.FEd << " HEd " << u.HEd << " b "
                                        << u.b << " hc " << u.hc << " hf " << u.hf << " lc " << u.lc << " ac "
                                        << u.ac << " ap " << u.ap << " bp " << u.bp << " Beton " << u.Beton);
        // The tie and its bars.
        EXPECT_GE(r.AsProv, r.AsPotr);
        if (r.MainInOneRow) {
            EXPECT_LE(r.count1, 12);
            EXPECT_GE(r.s1 - r.fi1 + 1e-9, ec2::sMin(r.fi1, u.dg));
        }
        // Every link group keeps its clear spacing unless the design says it could not.
        if (!HasWarningStartingWith(k, "Horizontalne spone ne stanu")) {
            EXPECT_GE(r.s2 - r.fi2 + 1e-9, ec2::sMin(r.fi2, u.dg));
        }
        if (r.VertLinksNeeded && !HasWarningStartingWith(k, "Vertikalne spone ne stanu")) {
            EXPECT_GE(r.s4 - r.fi4 + 1e-9, ec2::sMin(r.fi4, u.dg));
        }
        EXPECT_LE(r.count2 * r.s2, 2 * r.d / 3 + 1e-9);
        if (r.count3 > 1) {
            EXPECT_GE(r.s3 - 2 * r.fi3 + 1e-9, ec2::sMin(r.fi3, u.dg));
        }
        // Every bar keeps its cover (to its surface) from every concrete face.
        for (const TBar3D& bar : k.Bars)
            for (const TPt3& p : bar.Pts)
                EXPECT_GE(CoverToFaces(k, p) + 1e-6, u.cnom + bar.Fi / 2)
                    << "poz. " << bar.Poz << " at (" << p.X << ", " << p.Y << ", " << p.Z << ")";
        // A design passes only when every check passes.
        const std::vector<TCheck> checks = DesignChecks(u, r);
        const bool allPass =
            std::all_of(checks.begin(), checks.end(), [](const TCheck& c) { return c.Passes(); });
        EXPECT_EQ(r.MaxUtil <= UtilTolerance, allPass);
        // No warning twice.
        for (const std::string& w : k.Warnings) EXPECT_EQ(CountOf(k.Warnings, w), 1u) << w;
        // The mandrel of the front bend satisfies table 8.1N and (8.1) with the force at the bend.
        EXPECT_GE(r.MandrelD1, ec2::MandrelMin(r.fi1));
        EXPECT_GE(r.MandrelD1 + 1e-9, ec2::MandrelConcrete(r.Fbt, r.abBend, r.fi1, r.fcd));
        if (r.MaxUtil > UtilTolerance) continue;
        ++passing;
        // A passing design: the front bend begins beyond the plate's far edge and fits the drop,
        // all of As,potr lies within the node's effective width, no lower leg is a stub, and
        // every bar keeps phi + delta cdev of cover.
        EXPECT_GE(r.xBendStart + 1e-9, u.ac + u.ap / 2);
        EXPECT_LE(r.bendDrop, r.dropAvail + 1e-9);
        EXPECT_GE(r.AsEff + 1e-9, r.AsPotr);
        EXPECT_GE(r.lLowBuilt, ec2::lAnchorageFloor(r.fi1));
        for (const TBar3D& bar : k.Bars)
            for (const TPt3& p : bar.Pts)
                EXPECT_GE(CoverToFaces(k, p) - bar.Fi / 2 + 1e-6, ec2::cNomBond(bar.Fi))
                    << "poz. " << bar.Poz << " at (" << p.X << ", " << p.Y << ", " << p.Z << ")";
    }
    EXPECT_GT(designed, 200);
    RecordProperty("passing", passing);
    EXPECT_GT(passing, 20);
}

} // namespace
} // namespace tramvel
