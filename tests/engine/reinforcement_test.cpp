// Strut-and-tie analysis and reinforcement choices beyond the default corbel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/konzola.h"

namespace tramvel {
namespace {

TEST(StrutTie, LeverArmCappedAtTwoAndAHalfTimesAc) {
    TKonzola k;
    k.Input.ac = 100;
    k.Run();
    ASSERT_TRUE(k.Done);
    EXPECT_TRUE(k.Res.Z0Limited);
    EXPECT_EQ(k.Res.z0, 250);
    EXPECT_GT(k.Res.z0Unlimited, 250);
    EXPECT_NEAR(std::tan(k.Res.theta), 2.5, 1e-12);
    EXPECT_NE(std::find(k.Warnings.begin(), k.Warnings.end(),
                        "Krak z0 ograničen na 2,5{.}ac (tan{theta} = 2,5), kako dopušta Dodatak J.3."),
              k.Warnings.end());
}

TEST(StrutTie, TinyLeverFloorsAtOneMillimetre) {
    TKonzola k;
    k.ComputeMaterials();
    k.Input.ac = 0.3; // 2.5 ac below 1 mm
    k.AnalyseStrutTie(12, 0);
    EXPECT_EQ(k.Res.y, 0.1 * k.Res.d);
    EXPECT_EQ(k.Res.z0, 1);
    EXPECT_FALSE(k.Res.CompZoneOk);
}

TEST(StrutTie, WithoutHorizontalForceTieEqualsNodeForce) {
    TKonzola k;
    k.Input.HMin = false;
    k.Input.HEd = 0;
    k.ComputeMaterials();
    k.AnalyseStrutTie(12, 0);
    EXPECT_EQ(k.Res.Fc, k.Res.Ftd);
    EXPECT_NEAR(k.Res.Ftd, 400e3 * 250 / k.Res.z0, 1e-6);
}

TEST(StrutTie, OverloadedNodeCompletesWithWarning) {
    TKonzola k;
    k.Input.FEd = 1500;
    k.Input.b = 600;
    k.Input.bp = 300;
    k.Input.Beton = 0;
    k.Run();
    ASSERT_TRUE(k.Done);
    EXPECT_GT(k.Res.MaxUtil, 1);
}

struct MainBarCase {
    double AsPotr;
    double b;
    double fi;
    int count;
    bool oneRow;
};

TEST(MainBars, SmallestAreaWinsAndWithinThreePercentFewerBars) {
    const MainBarCase cases[] = {
        {600, 400, 16, 3, true},     // 12 -> 14 (3 % smaller) -> 16 (fewer bars); 20 not taken
        {672.39, 400, 12, 6, true},  // the default requirement
        {50, 400, 12, 2, true},      // one bar needed: still two
        {12000, 400, 32, 15, false}, // more than 12 bars of every diameter
        {600, 120, 32, 2, false},    // too narrow for the clear distance
    };
    for (const MainBarCase& c : cases) {
        SCOPED_TRACE(c.AsPotr);
        TKonzola k;
        k.Input.b = c.b;
        k.Res.AsPotr = c.AsPotr;
        k.Res.fiSponeV = 0;
        k.SelectMainBars();
        EXPECT_EQ(k.Res.fi1, c.fi);
        EXPECT_EQ(k.Res.count1, c.count);
        EXPECT_EQ(k.Res.MainInOneRow, c.oneRow);
        EXPECT_NEAR(k.Res.AsProv, c.count * M_PI * c.fi * c.fi / 4, 1e-9);
        EXPECT_EQ(k.Res.fi3, std::max(std::min(16.0, c.fi), 10.0));
    }
}

TEST(VerticalLinks, OneMarkPerLinkHeight) {
    TKonzola k;
    k.Input.ac = 300;
    k.Input.lc = 500;
    k.Run();
    ASSERT_TRUE(k.Done);
    const TRezultat& r = k.Res;
    EXPECT_TRUE(r.VertLinksNeeded);
    EXPECT_EQ(r.fiSponeV, r.fi4);
    EXPECT_EQ(r.fi4, 10);
    EXPECT_EQ(r.count4, 3);
    EXPECT_EQ(r.x4First, 50);
    EXPECT_EQ(r.PozV, "4-6");
    ASSERT_EQ(r.x4.size(), 3u);
    EXPECT_EQ(r.x4[1], 50 + r.s4);
    ASSERT_EQ(k.Positions.size(), 6u);
    for (int mark = 4; mark <= 6; ++mark) {
        const TPozicija& p = k.Positions[mark - 1];
        EXPECT_EQ(p.Poz, mark);
        EXPECT_EQ(p.Count, 1);
        EXPECT_EQ(p.Spacing, 0);
        EXPECT_TRUE(p.Closed);
        EXPECT_EQ(p.Name, "Vertikalna zatvorena spona");
    }
    // Nearer the free end the sloping soffit makes the links shorter.
    EXPECT_GT(k.Positions[3].SegLengths[2], k.Positions[4].SegLengths[2]);
    EXPECT_GT(k.Positions[4].SegLengths[2], k.Positions[5].SegLengths[2]);
    // Links are the last bars, closed rectangles in the y-z plane.
    const TBar3D& last = k.Bars.back();
    EXPECT_EQ(last.Poz, 6);
    EXPECT_EQ(last.Pts.front(), last.Pts.back());
    EXPECT_EQ(last.Pts[0].X, r.x4[2]);
}

TEST(VerticalLinks, ConstantDepthGivesOneMark) {
    TKonzola k;
    k.Input.ac = 300;
    k.Input.lc = 500;
    k.Input.hf = 550;
    k.Run();
    ASSERT_TRUE(k.Done);
    ASSERT_TRUE(k.Res.VertLinksNeeded);
    EXPECT_EQ(k.Res.PozV, "4");
    EXPECT_EQ(k.Positions.back().Count, k.Res.count4);
    EXPECT_EQ(k.Positions.back().Spacing, k.Res.s4);
}

TEST(VerticalLinks, ShortRangeWidenedToOneHundred) {
    TKonzola k;
    k.ComputeMaterials();
    k.Input.hc = 100;
    k.Input.ac = 60;
    k.Input.ap = 20;
    k.Res.VRdc = 0;
    k.Res.fi1 = 12;
    k.Res.fi3 = 12;
    k.DesignVerticalLinks();
    ASSERT_TRUE(k.Res.VertLinksNeeded);
    EXPECT_EQ(k.Res.x4First, 50);
    EXPECT_EQ(k.Res.x4First + (k.Res.count4 - 1) * k.Res.s4, 100);
}

TEST(Quantities, ScaleWithNumberOfCorbels) {
    TKonzola one, three;
    three.Input.BrKom = 3;
    one.Run();
    three.Run();
    ASSERT_TRUE(one.Done && three.Done);
    EXPECT_NEAR(three.SteelMass(), 3 * one.SteelMass(), 1e-9);
    EXPECT_NEAR(three.ConcreteVolume(), 3 * one.ConcreteVolume(), 1e-12);
    EXPECT_NEAR(three.FormworkArea(), 3 * one.FormworkArea(), 1e-12);
    EXPECT_EQ(three.Positions[0].Count, one.Positions[0].Count); // counts are per corbel
}

TEST(Quantities, RectangularCorbel) {
    TKonzola k;
    k.Input.hf = k.Input.hc;
    EXPECT_NEAR(k.ConcreteVolume(), 550.0 * 400 * 400 / 1e9, 1e-12);
    EXPECT_NEAR(k.FormworkArea(), (2 * 400.0 * 550 + 550 * 400 + 400 * 400) / 1e6, 1e-12);
    k.Run();
    ASSERT_TRUE(k.Done);
    // Not cut back by a slope: inside the U-bars, its length cut down to whole 10 mm.
    EXPECT_NEAR(k.Res.x2Front - k.Res.x2Back,
                std::floor((k.Res.xFreeLeg - 12 - 6 - 4 - k.Res.x2Back) / 10) * 10, 1e-9);
}

TEST(Links, NoDiameterFitsFallsBackToTwelveWithWarnings) {
    // The largest aggregate (63 mm) in a shallow, short corbel: no link spacing keeps the
    // clear distance.
    TKonzola k;
    k.Input.dg = 63;
    k.Input.hc = 280;
    k.Input.hf = 280;
    k.Input.ac = 250;
    k.Input.lc = 300;
    k.Input.ap = 100; // the plate within the corbel's length
    // Heavy enough that the vertical links need more than the built length holds (at 300 kN the
    // main bar's lower leg, lying above the links' bottom legs, leaves them just enough room).
    k.Input.FEd = 350;
    k.Run();
    ASSERT_TRUE(k.Done);
    const TRezultat& r = k.Res;
    EXPECT_EQ(r.fi4, 12);
    EXPECT_EQ(r.count4, static_cast<int>(std::ceil(r.AsLnkV / (2 * M_PI * 36) - 1e-9)));
    EXPECT_EQ(r.fi2, 12);
    EXPECT_EQ(r.count2, 2);
    EXPECT_EQ(std::fmod(r.s2, 5.0), 0);
    const auto count = [&](const char* text) {
        return std::count(k.Warnings.begin(), k.Warnings.end(), text);
    };
    EXPECT_EQ(count("Vertikalne spone ne stanu na raspoloživu duljinu uz potreban razmak - provjeriti."), 1);
    EXPECT_EQ(count("Horizontalne spone ne stanu u zonu 2d/3 uz potreban razmak - povećati visinu konzole."),
              1);
}

} // namespace
} // namespace tramvel
