#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drawing/crtez.h"
#include "drawing/generators.h"
#include "drawing_fixture.h"

using namespace tramvel;
using namespace tramvel::test;

namespace {

const TEnt* FindText(const TCrtez& d, const std::string& text) {
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText && e.Text == text) return &e;
    return nullptr;
}

std::vector<const TEnt*> TextsStarting(const TCrtez& d, const std::string& prefix) {
    std::vector<const TEnt*> out;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText && e.Text.rfind(prefix, 0) == 0) out.push_back(&e);
    return out;
}

TEST(DrawingScale, StepsAt1300And2600) {
    struct Case {
        double size;
        int scale;
    };
    for (const Case c : {Case{0, 10}, Case{1300, 10}, Case{1300.01, 20}, Case{2600, 20}, Case{2600.5, 25}})
        EXPECT_EQ(ChooseDrawingScale(c.size), c.scale) << c.size;
}

TEST(StrutTieDrawing, DefaultCorbelHas55EntitiesAnd51WithoutHEd) {
    TKonzola k = DesignedCorbel();
    TCrtez d;
    k.BuildStrutTieDrawing(d);
    EXPECT_EQ(d.Scale, 20);
    EXPECT_EQ(d.TextHeight, 50);
    EXPECT_EQ(d.Ents.size(), 55u);
    ASSERT_NE(FindText(d, "HEd = 80,0 kN"), nullptr);
    ASSERT_NE(FindText(d, "FEd = 400,0 kN"), nullptr);
    ASSERT_NE(FindText(d, "STRUT-TIE MODEL (mm, kN)"), nullptr);
    ASSERT_NE(FindText(d, "{theta} = " + FmtFixed(1, k.Res.theta * 180 / M_PI) + "{deg}"), nullptr);

    TKonzola noH = DesignedCorbel([](TUlaz& u) {
        u.HEd = 0;
        u.HMin = false;
    });
    noH.BuildStrutTieDrawing(d);
    EXPECT_EQ(d.Ents.size(), 51u);
    EXPECT_TRUE(TextsStarting(d, "HEd").empty());
}

// The lever-arm dimension is as long as the z0 it is labelled with, also when z0 is capped
// below the distance from the compression zone to the tie.
TEST(StrutTieDrawing, LeverArmDimensionSpansItsLabel) {
    TKonzola k = DesignedCorbel();
    k.Res.z0 = 400; // as if capped
    TCrtez d;
    k.BuildStrutTieDrawing(d);
    const TEnt* label = FindText(d, "z0 = 400");
    ASSERT_NE(label, nullptr);
    const auto i = static_cast<std::size_t>(label - d.Ents.data());
    const TEnt& dimLine = d.Ents[i - 3];
    const double T = d.TextHeight;
    EXPECT_NEAR(dimLine.Pts[1].Y - dimLine.Pts[0].Y - T, 400, 1e-9);
    EXPECT_NEAR(d.Ents[i - 5].Pts[0].Y, k.Res.y / 2, 1e-9);
}

TEST(ReinforcementDrawing, DefaultSheetMarksSectionAndColumn) {
    TKonzola k = DesignedCorbel();
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    EXPECT_EQ(d.Scale, 25);
    const double T = d.TextHeight;
    // Marks: positions 1 and 2 on the left of the column, the upper and lower U-bars separately.
    for (const char* label : {"6{fi}12", "3{fi}8/11"}) {
        const TEnt* t = FindText(d, label);
        ASSERT_NE(t, nullptr) << label;
        EXPECT_LT(t->Pts[0].X, -k.Input.hcol);
    }
    EXPECT_EQ(TextsStarting(d, "3{fi}12/10").size(), 2u);

    // Section 2-2: the column hangs down ColumnBelowLength, the section titles sit below it.
    const double lower = k.ColumnBelowLength(); // 150 mm past the lowest bar end
    EXPECT_DOUBLE_EQ(lower, 150 - k.MinBarZ());
    const TEnt* title = FindText(d, "PRESJEK 1-1   M 1:25");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->Pts[0].Y, -lower - 3 * T);
    EXPECT_TRUE(std::any_of(d.Ents.begin(), d.Ents.end(), [&](const TEnt& e) {
        return e.Kind == ekLine && e.Layer == LayerKontura && e.Pts[0] == TPt2{-k.Input.hcol, -lower};
    }));

    // Cut bars in section 2-2: the six main bars at the tie and the two legs of each of the three
    // horizontal links, as discs of their own diameter.
    const double x0 = k.Input.lc + 7 * T;
    std::vector<const TEnt*> dots;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekCircle && e.Filled && e.Layer == LayerArmatura && e.Pts[0].X >= x0 &&
            e.Pts[0].X <= x0 + k.Input.b)
            dots.push_back(&e);
    int mainBars = 0;
    for (const TEnt* e : dots)
        if (std::fabs(e->Pts[0].Y - k.Res.zTie) < 1e-9 && e->Radius == 6) ++mainBars;
    EXPECT_EQ(mainBars, 6);
    EXPECT_EQ(std::count_if(dots.begin(), dots.end(), [](const TEnt* e) { return e->Radius == 4; }), 6);
}

// The sheet: A4 at the largest scale that holds it, A3 when not even 1:50 fits A4, beyond 1:50
// only for a corbel too large for A3; every text at least 2,5 mm high on paper and everything
// inside the frame; the title block with its texts, and the note of a failed design.
TEST(ReinforcementDrawing, SheetIsPrintedAtAScaleThatFitsItsPaper) {
    const struct {
        void (*Edit)(TUlaz&);
        const char* Format;
        int Scale;
        bool Failed;
    } cases[] = {
        {[](TUlaz&) {}, "A4", 25, false},
        {[](TUlaz& u) { u.ac = 300; }, "A3", 20, false}, // vertical links: a fourth row
        {[](TUlaz& u) {
             u.FEd = 2500, u.HEd = 600, u.b = 600, u.hc = 900, u.hf = 600, u.lc = 600, u.hcol = 600;
         },
         "A3", 20, true},
        {[](TUlaz& u) {
             u.b = u.hcol = 3000, u.hc = u.lc = 4000, u.hf = 3000, u.ac = 2000, u.FEd = 20000;
             u.HGore = u.HDolje = 3000, u.bp = 1000, u.ap = 500;
         },
         "A3", 100, true},
    };
    for (const auto& c : cases) {
        TKonzola k = DesignedCorbel(c.Edit);
        TCrtez d;
        k.BuildReinforcementDrawing(d);
        ASSERT_TRUE(d.IsSheet());
        EXPECT_EQ(d.Sheet.Format, c.Format);
        EXPECT_EQ(d.Scale, c.Scale) << c.Format;
        const double left = d.Sheet.Left, bottom = d.Sheet.Bottom;
        const double right = left + d.Sheet.Width * d.Scale, top = bottom + d.Sheet.Height * d.Scale;
        for (const TEnt& e : d.Ents) {
            for (const TPt2& p : e.Pts) {
                EXPECT_GE(p.X, left - 1e-6);
                EXPECT_LE(p.X, right + 1e-6);
                EXPECT_GE(p.Y, bottom - 1e-6);
                EXPECT_LE(p.Y, top + 1e-6);
            }
            if (e.Kind == ekText) {
                EXPECT_GE(e.Height * CapHeightPerEm / d.Scale, 2.5 - 1e-9) << e.Text;
            }
        }
        EXPECT_NE(FindText(d, "NACRT ARMATURE - Konzola K1"), nullptr);
        EXPECT_NE(FindText(d, "Mjerilo: 1:" + std::to_string(c.Scale)), nullptr);
        EXPECT_NE(FindText(d, std::string("Format: ") + c.Format), nullptr);
        EXPECT_EQ(TextsStarting(d, "Program: Tramvel ").size(), 1u);
        EXPECT_EQ(FindText(d, "NE ZADOVOLJAVA - nije za izvedbu") != nullptr, c.Failed) << c.Format;
    }
}

TEST(ReinforcementDrawing, ColumnGoesDownPastTheLowestBar) {
    TKonzola k = DesignedCorbel([](TUlaz& u) { u.HDolje = 300; });
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    const double lower = k.ColumnBelowLength();
    EXPECT_GT(lower, 300);
    EXPECT_DOUBLE_EQ(lower, 150 - k.MinBarZ());
    EXPECT_NE(FindText(d, "PRESJEK 2-2"), nullptr);
    EXPECT_DOUBLE_EQ(FindText(d, "PRESJEK 2-2")->Pts[0].Y, -lower - 3 * d.TextHeight);
}

TEST(Schedule, ThreeCorbelsTripleCountsLengthsAndMasses) {
    TKonzola one = DesignedCorbel();
    TKonzola three = DesignedCorbel([](TUlaz& u) { u.BrKom = 3; });
    TCrtez d1, d3;
    one.BuildReinforcementDrawing(d1);
    three.BuildReinforcementDrawing(d3);
    EXPECT_NE(FindText(d3, "ISKAZ ARMATURE  (3 kom. konzola)"), nullptr);
    const TPozicija& p = three.Positions[0];
    const double Lt = 3.0 * p.Count * p.Length / 1000;
    EXPECT_NE(FindText(d3, std::to_string(3 * p.Count)), nullptr);
    EXPECT_NE(FindText(d3, FmtFixed(2, Lt)), nullptr);
    EXPECT_NE(FindText(d3, FmtFixed(2, BarMassPerM(p.Fi) * Lt)), nullptr);
    EXPECT_NE(FindText(d3, FmtFixed(3, three.ConcreteVolume()) + " m{3}"), nullptr);
    EXPECT_NE(FindText(d1, "- Konzola K1: FEd = 400,0 kN, HEd = 80,0 kN"), nullptr);
    EXPECT_NE(FindText(d1, "BETON C30/37"), nullptr);
}

TEST(Schedule, DiametersCloserThanATenthShareASummaryLine) {
    TKonzola k = DesignedCorbel();
    struct Case {
        double fi2;
        std::size_t lines;
    };
    for (const Case c : {Case{12.05, 1}, Case{12.2, 2}}) {
        TKonzola e = k;
        for (TPozicija& p : e.Positions) p.Fi = p.Poz == 2 ? c.fi2 : 12;
        TCrtez d;
        d.TextHeight = 50;
        e.AddSchedule(d, 0, 0);
        EXPECT_EQ(TextsStarting(d, "B500B  {fi}").size(), c.lines) << c.fi2;
    }
}

TEST(Schedule, StraightBarSpansItsCellAndZeroSegmentsStayUnlabelled) {
    TKonzola k = DesignedCorbel();
    k.Positions = {k.Positions[0]};
    TPozicija& p = k.Positions[0];
    p.Shape = {{0, 0}, {1000, 0}, {2000, 0}};
    p.SegLengths = {1000, 0};
    TCrtez d;
    d.TextHeight = 10;
    const double T = 10, tx = 123, ty = 456;
    k.AddSchedule(d, tx, ty);
    const TEnt* sketch = nullptr;
    for (const TEnt& e : d.Ents)
        if (e.Layer == LayerArmatura) sketch = &e;
    ASSERT_NE(sketch, nullptr);
    EXPECT_DOUBLE_EQ(sketch->Pts.front().X, tx + 4 * T + 3 * T);
    EXPECT_DOUBLE_EQ(sketch->Pts.back().X, tx + 30 * T - 3 * T);
    EXPECT_DOUBLE_EQ(sketch->Pts[0].Y, ty - 2.5 * T - 3.5 * T - 0.5 * T);
    EXPECT_NE(FindText(d, "100"), nullptr);
    EXPECT_EQ(FindText(d, "0"), nullptr);
}

} // namespace
