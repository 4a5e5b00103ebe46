// The main tie as a detail: its front bend is a checked anchorage beyond the plate, the tie passes
// through the node under the plate, the lower leg in the column is never a stub, and the cover
// suits the bars. Each rule is a check of the verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/anchorage.h"
#include "engine/checks.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"
#include "engine/verdict.h"

namespace tramvel {
namespace {

using TSet = std::map<std::string, double>;

TKonzola Designed(const TSet& set) {
    static const std::map<std::string, double TUlaz::*> fields = {
        {"FEd", &TUlaz::FEd}, {"HEd", &TUlaz::HEd}, {"b", &TUlaz::b},       {"hcol", &TUlaz::hcol},
        {"hc", &TUlaz::hc},   {"hf", &TUlaz::hf},   {"lc", &TUlaz::lc},     {"ac", &TUlaz::ac},
        {"ap", &TUlaz::ap},   {"bp", &TUlaz::bp},   {"cnom", &TUlaz::cnom}, {"dg", &TUlaz::dg},
        {"hb", &TUlaz::hb},
    };
    TKonzola k;
    for (const auto& [key, value] : set) {
        if (key == "Beton")
            k.Input.Beton = static_cast<std::int32_t>(value);
        else if (key == "HMin")
            k.Input.HMin = value != 0;
        else
            k.Input.*fields.at(key) = value;
    }
    k.Run();
    return k;
}

const TCheck& CheckNamed(const std::vector<TCheck>& checks, std::string_view label) {
    for (const TCheck& c : checks)
        if (c.Label == label) return c;
    throw std::out_of_range(std::string(label));
}

bool HasWarningStartingWith(const TKonzola& k, const std::string& start) {
    return std::any_of(k.Warnings.begin(), k.Warnings.end(),
                       [&](const std::string& w) { return w.starts_with(start); });
}

// The geometry of the front bend follows from its mandrel, and the mandrel from table 8.1N and
// (8.1) with the force left at the bend.
void ExpectBendConsistent(const TKonzola& k) {
    const TUlaz& u = k.Input;
    const TRezultat& r = k.Res;
    EXPECT_GE(r.MandrelD1, ec2::MandrelMin(r.fi1));
    EXPECT_GE(r.MandrelD1 + 1e-9, ec2::MandrelConcrete(r.Fbt, r.abBend, r.fi1, r.fcd));
    EXPECT_EQ(std::fmod(r.MandrelD1, 10), 0);
    EXPECT_NEAR(r.xBendStart, r.xFreeLeg - (r.MandrelD1 + r.fi1) / 2, 1e-9);
    EXPECT_NEAR(r.bendRoom, r.xFreeLeg - (u.ac + u.ap / 2), 1e-9);
    // The force at the bend: the bar's share of the tie less the bond of the straight bar from
    // the plate's near edge (6.5.4(7)).
    EXPECT_NEAR(r.lBondFront, std::max(r.xBendStart - (u.ac - u.ap / 2), 0.0), 1e-9);
    EXPECT_NEAR(r.Fbt, std::max(r.FtdBar - std::numbers::pi * r.fi1 * r.fbd * r.lBondFront, 0.0), 1e-6);
    EXPECT_NEAR(r.abBend, std::min(r.s1 / 2, u.cnom + r.fiSponeV + r.fi1 / 2), 1e-9);
    // The schedule row, the 3-D bars of mark 1 and the JSON carry that mandrel.
    EXPECT_EQ(k.Positions[0].MandrelD, r.MandrelD1);
    for (const TBar3D& bar : k.Bars)
        EXPECT_EQ(bar.MandrelD, bar.Poz == 1 ? r.MandrelD1 : ec2::MandrelMin(bar.Fi));
}

TEST(FrontBend, MandrelFromTable81NAndExpression81) {
    // Table 8.1N: 4 fi up to 16 mm, 7 fi above.
    EXPECT_EQ(ec2::MandrelMin(12), 48);
    EXPECT_EQ(ec2::MandrelMin(16), 64);
    EXPECT_EQ(ec2::MandrelMin(20), 140);
    // (8.1): Fbt (1/ab + 1/(2 fi)) / fcd.
    EXPECT_NEAR(ec2::MandrelConcrete(40000, 30, 12, 20), 40000 * (1.0 / 30 + 1.0 / 24) / 20, 1e-9);

    const TKonzola k = Designed({});
    ASSERT_TRUE(k.Done);
    ExpectBendConsistent(k);
    // The default corbel: 6 fi12 at 63,6 mm, ab = 31,8 mm; the bend needs 160 mm of mandrel and
    // starts under the plate (which ends 26 mm before the built front leg).
    EXPECT_NEAR(k.Res.abBend, 31.8, 1e-9);
    EXPECT_GT(k.Res.MandrelD1, k.Res.MandrelMin1);
    EXPECT_LT(k.Res.xBendStart, k.Input.ac + k.Input.ap / 2);
}

TEST(FrontBend, BendBeyondThePlateAndWithinTheDropOrAFailedCheck) {
    struct TCase {
        const char* name;
        TSet set;
        bool pastPlate; // the bend starts beyond the plate's far edge
        bool inDrop;    // the two bends fit the front leg
    };
    const TCase cases[] = {
        // The plate bears 24 mm beyond the front leg (plate 225 to 375 mm, leg at 351 mm): no room.
        {"plate beyond the bar (ac = 300)", {{"ac", 300}}, false, true},
        // The default corbel: the (8.1) bend reaches back under the plate.
        {"default", {}, false, true},
        // A longer corbel: the bond of the longer straight bar lowers the force at the bend.
        {"longer corbel (lc = 500)", {{"lc", 500}}, true, true},
        // A shallow free end: the bend of the longer corbel no longer fits the drop.
        {"shallow free end", {{"lc", 500}, {"hf", 160}, {"hc", 400}, {"FEd", 250}}, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TKonzola k = Designed(c.set);
        ASSERT_TRUE(k.Done);
        ExpectBendConsistent(k);
        const TRezultat& r = k.Res;
        const std::vector<TCheck> checks = DesignChecks(k.Input, r);
        const TCheck& past = CheckNamed(checks, FrontBendPastPlateLabel);
        const TCheck& drop = CheckNamed(checks, FrontBendDropLabel);
        EXPECT_EQ(past.Passes(), c.pastPlate);
        EXPECT_EQ(r.xBendStart >= k.Input.ac + k.Input.ap / 2 - 1e-9, c.pastPlate);
        EXPECT_EQ(drop.Passes(), c.inDrop);
        EXPECT_EQ(HasWarningStartingWith(k, "Savijanje glavne armature poz. 1 na slobodnom kraju"),
                  !c.pastPlate);
        EXPECT_EQ(HasWarningStartingWith(k, "Savijanja glavne armature poz. 1 ne stanu u visinu"), !c.inDrop);
        if (!c.pastPlate || !c.inDrop) {
            // A failed bend fails the verdict, with a ratio or, without room, with none.
            EXPECT_FALSE(DesignVerdict(k).Passed);
            EXPECT_TRUE(past.NoCapacity || drop.NoCapacity || r.MaxUtil > UtilTolerance);
        }
    }
}

TEST(TieThroughNode, BarsWithinTheEffectiveWidthCarryTheTie) {
    // Two corner bars 558 mm apart used to win by the rule of fewer bars; the node under a 320 mm
    // plate then had no tie through it.
    const TKonzola k = Designed({{"FEd", 497.25},
                                 {"HEd", 101.82},
                                 {"HMin", 1},
                                 {"b", 700},
                                 {"hcol", 800},
                                 {"hc", 350},
                                 {"hf", 310},
                                 {"lc", 400},
                                 {"ac", 210},
                                 {"ap", 110},
                                 {"bp", 320},
                                 {"Beton", 6},
                                 {"cnom", 35},
                                 {"dg", 16},
                                 {"hb", 40}});
    ASSERT_TRUE(k.Done);
    const TRezultat& r = k.Res;
    EXPECT_NEAR(r.beff, std::min(k.Input.bp + 2 * (r.xFreeLeg - k.Input.ac - k.Input.ap / 2), k.Input.b),
                1e-9);
    EXPECT_GT(r.count1, 2);
    EXPECT_GE(r.AsEff + 1e-9, r.AsPotr);
    EXPECT_LE(r.AsEff, r.AsProv + 1e-9);
    EXPECT_TRUE(CheckNamed(DesignChecks(k.Input, r), TieThroughNodeLabel).Passes());
}

TEST(TieThroughNode, TransverseTensionFromThePlanModelInFrontOfTheNode) {
    // 2 fi14 326 mm apart under a 250 mm plate, 103 mm from the load axis to the front leg: the
    // spread in plan needs about 59 kN across, carried only by U-bar legs in front of the node.
    const TKonzola k = Designed({{"FEd", 154.1},
                                 {"HEd", 45.2},
                                 {"HMin", 0},
                                 {"b", 400},
                                 {"hcol", 500},
                                 {"hc", 350},
                                 {"hf", 290},
                                 {"lc", 270},
                                 {"ac", 130},
                                 {"ap", 100},
                                 {"bp", 250},
                                 {"Beton", 4},
                                 {"cnom", 30},
                                 {"dg", 16},
                                 {"hb", 40}});
    ASSERT_TRUE(k.Done);
    const TRezultat& r = k.Res;
    EXPECT_NEAR(r.lFront, r.xFreeLeg - k.Input.ac, 1e-9);
    EXPECT_NEAR(r.Ttrans, r.Ftd / 2 * (r.yHalf - k.Input.bp / 4) / r.lFront, 1e-6);
    if (r.count1 == 2) {
        EXPECT_NEAR(r.Ttrans / 1000, 59, 4);
    }
    int inFront = 0;
    for (double x : r.x3) inFront += x >= k.Input.ac - 1e-6 && x <= r.xFreeLeg + 1e-6;
    EXPECT_EQ(r.nTrans, inFront);
    // Bars within the plate's quarter points spread nothing.
    const TKonzola wide = Designed({{"bp", 400}, {"b", 400}});
    ASSERT_TRUE(wide.Done);
    EXPECT_EQ(wide.Res.Ttrans, 0);
}

TEST(LowerLeg, NeverAStubInTheColumn) {
    struct TCase {
        const char* name;
        TSet set;
        bool stub;
    };
    const TCase cases[] = {
        // A 120 mm column leaves 20 mm where 459 mm are needed.
        {"narrow column",
         {{"hcol", 120},
          {"FEd", 900},
          {"b", 400},
          {"hc", 700},
          {"hf", 450},
          {"lc", 450},
          {"ac", 280},
          {"ap", 200},
          {"bp", 350},
          {"Beton", 4}},
         true},
        // The default corbel: shortened to 360 mm of 425 mm, above the least useful length.
        {"default", {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TKonzola k = Designed(c.set);
        ASSERT_TRUE(k.Done);
        const TRezultat& r = k.Res;
        EXPECT_EQ(r.lLowMin, std::max(10 * r.fi1, 100.0));
        EXPECT_LE(r.lLowBuilt, r.lLowRoom + 1e-9);
        const TCheck leg = CheckNamed(DesignChecks(k.Input, r), LowerLegLabel);
        EXPECT_EQ(leg.Passes(), !c.stub);
        EXPECT_EQ(HasWarningStartingWith(k, "Donji krak poz. 1 u stupu ima mjesta samo za"), c.stub);
        // A stub is never also reported as a merely shortened leg.
        EXPECT_EQ(HasWarningStartingWith(k, "Donji krak poz. 1 u stupu skraćen"), !c.stub);
        if (c.stub) {
            EXPECT_GT(r.MaxUtil, UtilTolerance);
            EXPECT_TRUE(std::any_of(k.Warnings.begin(), k.Warnings.end(), [](const std::string& w) {
                return w.find("hcol") != std::string::npos;
            }));
        }
    }
}

TEST(Cover, NominalCoverAgainstBarSizePlusDeviation) {
    struct TCase {
        const char* name;
        TSet set;
        bool passes;
        double largestFi1; // the bar choice keeps to it where a smaller bar suits the cover
    };
    const TCase cases[] = {
        {"default (cnom 35, fi12)", {}, true, 25},
        // 20 mm cannot cover even a fi12 with the allowance of 10 mm.
        {"cnom 20", {{"cnom", 20}}, false, 32},
        // A heavy tie with 25 mm of cover: bars of 14 mm at most suit it, and are chosen.
        {"cnom 25, heavy tie",
         {{"cnom", 25}, {"FEd", 900}, {"b", 600}, {"hcol", 600}, {"bp", 500}},
         true,
         15},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TKonzola k = Designed(c.set);
        ASSERT_TRUE(k.Done);
        const TRezultat& r = k.Res;
        EXPECT_EQ(ec2::DeltaCdev, 10);
        EXPECT_GE(r.cNomMin, r.fi1 + ec2::DeltaCdev);
        EXPECT_LE(r.fi1, c.largestFi1);
        const TCheck cover = CheckNamed(DesignChecks(k.Input, r), CoverLabel);
        EXPECT_EQ(cover.Passes(), c.passes);
        EXPECT_EQ(HasWarningStartingWith(k, "Zaštitni sloj cnom"), !c.passes);
    }
}

} // namespace
} // namespace tramvel
