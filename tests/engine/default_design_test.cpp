// The default corbel designed end to end, against hand-checked values.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/konzola.h"

namespace tramvel {
namespace {

class DefaultDesign : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetDecimalSeparator(',');
        k = new TKonzola;
        k->Run();
    }
    static void TearDownTestSuite() { delete k; }
    static TKonzola* k;
};
TKonzola* DefaultDesign::k = nullptr;

struct Expected {
    const char* name;
    double TRezultat::*field;
    double value;
    double tol;
};

TEST_F(DefaultDesign, CompletesWithTheShortenedLowerLegAndTheFrontBendWarnings) {
    // The run completes; its front bend (phi,m = 160 mm by (8.1)) starts under the plate, which
    // fails the verdict and says what to change.
    EXPECT_TRUE(k->Done);
    ASSERT_EQ(k->Warnings.size(), 2u);
    EXPECT_EQ(
        k->Warnings[0],
        "Donji krak poz. 1 u stupu skraćen na 356 mm (potrebno 425 mm) - donji pojas je tlačen, provjeriti "
        "sidrenje.");
    EXPECT_EQ(
        k->Warnings[1],
        "Savijanje glavne armature poz. 1 na slobodnom kraju ({fi}m = 160 mm) počinje ispod ležajne ploče - "
        "produljiti konzolu lc, udaljiti ploču od slobodnog kraja (manji ac) ili odabrati tanje šipke.");
}

TEST_F(DefaultDesign, ResultValuesMatchHandCalculation) {
    const Expected cases[] = {
        // materials
        {"fck", &TRezultat::fck, 30, 1e-12},
        {"fcd", &TRezultat::fcd, 20.0, 1e-12},
        {"fctm", &TRezultat::fctm, 2.90, 0.005},
        {"fctd", &TRezultat::fctd, 1.35, 0.005},
        {"fyd", &TRezultat::fyd, 434.78, 0.005},
        {"nuPrime", &TRezultat::nuPrime, 0.88, 1e-12},
        {"sigmaRdMaxCCC", &TRezultat::sigmaRdMaxCCC, 17.60, 1e-9},
        {"sigmaRdMaxCCT", &TRezultat::sigmaRdMaxCCT, 14.96, 1e-9},
        {"sigmaRdMaxStrut", &TRezultat::sigmaRdMaxStrut, 10.56, 1e-9},
        {"HEdCalc", &TRezultat::HEdCalc, 80, 1e-12},
        // strut-and-tie analysis with the final diameters
        {"d", &TRezultat::d, 509, 1e-12},
        {"aH", &TRezultat::aH, 61, 1e-12},
        {"y", &TRezultat::y, 30.16, 0.005},
        {"z0", &TRezultat::z0, 493.92, 0.005},
        {"Ftd", &TRezultat::Ftd, 292343, 0.5},
        {"Fc", &TRezultat::Fc, 212343, 0.5},
        {"theta", &TRezultat::theta, 1.1022, 5e-5},
        {"Fcd", &TRezultat::Fcd, 448320, 0.5},
        {"sigmaEdPlate", &TRezultat::sigmaEdPlate, 8.89, 0.005},
        {"w1", &TRezultat::w1, 170.86, 0.005},
        {"sigmaEdStrut", &TRezultat::sigmaEdStrut, 8.75, 0.005},
        {"AsFtd", &TRezultat::AsFtd, 672.4, 0.05},
        {"AsMin", &TRezultat::AsMin, 306.7, 0.05},
        {"AsPotr", &TRezultat::AsPotr, 672.4, 0.05},
        // main bars and shear
        {"fi1", &TRezultat::fi1, 12, 0},
        {"AsProv", &TRezultat::AsProv, 678.6, 0.05},
        {"s1", &TRezultat::s1, 63.6, 1e-9},
        {"fi3", &TRezultat::fi3, 12, 0},
        {"k", &TRezultat::k, 1.627, 0.0005},
        {"rhoL", &TRezultat::rhoL, 0.00333, 0.000005},
        {"sigmaCp", &TRezultat::sigmaCp, -0.364, 0.0005},
        {"vmin", &TRezultat::vmin, 0.398, 0.0005},
        {"VRdc", &TRezultat::VRdc, 74523, 0.5},
        {"nu", &TRezultat::nu, 0.528, 1e-12},
        {"VRdMax", &TRezultat::VRdMax, 1075008, 1e-6},
        // links
        {"AsLnkH", &TRezultat::AsLnkH, 169.6, 0.05},
        {"fi2", &TRezultat::fi2, 8, 0},
        {"s2", &TRezultat::s2, 110, 0},
        {"AsLnkHProv", &TRezultat::AsLnkHProv, 301.6, 0.05},
        // anchorage
        {"eta1", &TRezultat::eta1, 0.7, 0},
        {"fbd", &TRezultat::fbd, 2.129, 0.0005},
        {"sigmaSd", &TRezultat::sigmaSd, 430.8, 0.05},
        {"lbRqd", &TRezultat::lbRqd, 607.1, 0.05},
        {"lbMin", &TRezultat::lbMin, 182.1, 0.05},
        {"lbd", &TRezultat::lbd, 425.0, 0.05},
        {"L2", &TRezultat::L2, 980, 0},
        {"lTopInCol", &TRezultat::lTopInCol, 339, 1e-12},
        {"lbdLow", &TRezultat::lbdLow, 424.96, 0.005},
        // detailing
        {"zTie", &TRezultat::zTie, 509, 1e-12},
        {"xColLeg", &TRezultat::xColLeg, -339, 1e-12},
        {"xFreeLeg", &TRezultat::xFreeLeg, 351, 1e-12}, // the top of 698 mm cut to 690
        {"lLowBuilt", &TRezultat::lLowBuilt, 356.08,
         0.005}, // the straight cut to 770 mm less 413,92 to the face
        {"b1", &TRezultat::b1, 318, 1e-9},
        {"AsInPlate", &TRezultat::AsInPlate, 452.39, 0.005},
        {"Ttrans", &TRezultat::Ttrans, 29523.71, 0.005},
        {"AsTrans", &TRezultat::AsTrans, 113.10, 0.005},
        {"lv3", &TRezultat::lv3, 210, 0},
        {"lap3", &TRezultat::lap3, 191.15, 0.005},
        {"s3", &TRezultat::s3, 100, 0},
        {"hook2", &TRezultat::hook2, 80, 0},
        {"x2Back", &TRezultat::x2Back, -329, 1e-12},
        {"x2Front", &TRezultat::x2Front, 291, 1e-9},
        {"xSection2", &TRezultat::xSection2, 87.5, 0},
        {"MaxUtil", &TRezultat::MaxUtil, 3.3077, 0.0005},
    };
    for (const Expected& c : cases) EXPECT_NEAR(k->Res.*c.field, c.value, c.tol) << c.name;
    const TRezultat& r = k->Res;
    EXPECT_EQ(r.count1, 6);
    EXPECT_EQ(r.count2, 3);
    EXPECT_EQ(r.count3, 3);
    EXPECT_FALSE(r.Z0Limited);
    EXPECT_TRUE(r.CompZoneOk);
    EXPECT_TRUE(r.MainInOneRow);
    EXPECT_TRUE(r.HorLinksRequired);
    EXPECT_FALSE(r.VertLinksNeeded);
    EXPECT_EQ(r.fiSponeV, 0);
    EXPECT_EQ(r.PozV, "");
    EXPECT_EQ(r.x3, (TDblArr{339, 239, 139}));
    EXPECT_EQ(r.z2, (TDblArr{478, 368, 258}));
    EXPECT_TRUE(r.x4.empty());
}

TEST_F(DefaultDesign, PositionsCarryScheduleData) {
    ASSERT_EQ(k->Positions.size(), 3u);
    struct Row {
        int poz;
        double fi;
        int count;
        double length;
        TDblArr segs;
        bool closed;
        double spacing;
        const char* name;
        const char* desc;
    };
    const Row rows[] = {
        {1,
         12,
         6,
         2680,
         {980, 690, 240, 770}, // one length for the straight lower leg
         false,
         0,
         "Glavna armatura (zatega i donji krak)",
         "savijena, krak u stupu hc + lbd"},
        {2,
         8,
         3,
         1980,
         {80, 620, 290, 0, 0, 0}, // both hooks drawn, one labelled
         true,
         110,
         "Horizontalne vilice",
         "zatvorena, kuke 135{deg} 8 cm"},
        {3, 12, 6, 730, {210, 310, 0}, false, 100, "U-šipke gore i dolje", "U-oblik, 3 gore + 3 dolje"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const TPozicija& p = k->Positions[i];
        const Row& e = rows[i];
        SCOPED_TRACE(e.poz);
        EXPECT_EQ(p.Poz, e.poz);
        EXPECT_EQ(p.Fi, e.fi);
        EXPECT_EQ(p.Count, e.count);
        EXPECT_EQ(p.Length, e.length);
        EXPECT_EQ(p.SegLengths, e.segs);
        EXPECT_EQ(p.Closed, e.closed);
        EXPECT_EQ(p.Spacing, e.spacing);
        EXPECT_EQ(p.Name, e.name);
        EXPECT_EQ(p.Desc, e.desc);
        EXPECT_EQ(p.Shape.size(), p.SegLengths.size() + 1);
    }
}

TEST_F(DefaultDesign, BarsLieInCorbelCoordinates) {
    ASSERT_EQ(k->Bars.size(), 15u); // 6 main bars, 6 U-bars, 3 links
    // First main bar: column leg, tie, free-end drop, lower leg into the column.
    const TBar3D& main = k->Bars[0];
    EXPECT_EQ(main.Poz, 1);
    ASSERT_EQ(main.Pts.size(), 6u);
    EXPECT_EQ(main.Pts[0], Pt3(-339, 41, 509 - 980));
    EXPECT_EQ(main.Pts[1], Pt3(-339, 41, 509));
    EXPECT_EQ(main.Pts[2], Pt3(351, 41, 509));
    EXPECT_NEAR(main.Pts[3].Z, 269, 1e-9); // the drop of 240 mm as scheduled
    EXPECT_NEAR(main.Pts[4].Z, 49.63, 0.005);
    EXPECT_NEAR(main.Pts[5].X, -301.96, 0.005);
    EXPECT_NEAR(main.Pts[5].Z, -139.10, 0.005);
    EXPECT_NEAR(k->Bars[5].Pts[0].Y, 41 + 5 * 63.6, 1e-9);
    // U-bars: top at 339, 239, 139 and bottom one diameter nearer the column.
    const double xs[] = {339, 327, 239, 227, 139, 127};
    for (int i = 0; i < 6; ++i) {
        const TBar3D& u = k->Bars[6 + i];
        EXPECT_EQ(u.Poz, 3);
        EXPECT_EQ(u.Lower, i % 2);
        EXPECT_EQ(u.Pts[0].X, xs[i]);
    }
    EXPECT_EQ(k->Bars[6].Pts[1].Z, 497);
    // Links: closed with both hooks at one corner.
    const TBar3D& link = k->Bars[12];
    EXPECT_EQ(link.Poz, 2);
    ASSERT_EQ(link.Pts.size(), 7u);
    EXPECT_EQ(link.Pts.front(), link.Pts.back());
    EXPECT_EQ(link.Pts[1], Pt3(-329, 345, 478));
    EXPECT_EQ(k->Bars[14].Pts[0].Z, 258);

    EXPECT_EQ(k->MinBarZ(), -471);
    EXPECT_EQ(k->ColumnBelowLength(), 621);
}

TEST_F(DefaultDesign, QuantitiesOfOneCorbel) {
    EXPECT_NEAR(k->SteelMass(), 20.51, 0.005);
    EXPECT_NEAR(k->ConcreteVolume(), 0.068, 1e-12);
    EXPECT_NEAR(k->FormworkArea(), 0.649, 0.0005);
    EXPECT_NEAR(k->SteelMass() / k->ConcreteVolume(), 301.6, 0.05);
}

TEST(DesignObject, StartsWithDefaultsAndNoResult) {
    TKonzola k;
    EXPECT_EQ(k.Input.Naziv, "Konzola K1");
    EXPECT_EQ(k.Input.FEd, 400);
    EXPECT_EQ(k.Input.HEd, 60);
    EXPECT_TRUE(k.Input.HMin);
    EXPECT_EQ(k.Input.Beton, 2);
    EXPECT_STREQ(ConcreteClasses[k.Input.Beton].Name, "C30/37");
    EXPECT_EQ(k.Input.BrKom, 1);
    EXPECT_FALSE(k.Done);
    EXPECT_TRUE(k.Bars.empty() && k.Positions.empty() && k.Report.empty() && k.Warnings.empty());
}

} // namespace
} // namespace tramvel
