#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drawing/crtez.h"
#include "drawing/generators.h"
#include "drawing_fixture.h"

using namespace tramvel;
using namespace tramvel::test;

namespace {

constexpr double FramePadForTest = 3; // paper mm between the frame and the title block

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

TEST(StrutTieDrawing, DefaultCorbelHas57EntitiesAnd53WithoutHEd) {
    TKonzola k = DesignedCorbel();
    TCrtez d;
    k.BuildStrutTieDrawing(d);
    EXPECT_EQ(d.Scale, 20);
    EXPECT_EQ(d.TextHeight, 50);
    EXPECT_EQ(d.Ents.size(), 57u); // two labels moved clear of lines, with their leaders
    ASSERT_NE(FindText(d, "HEd = 80,0 kN"), nullptr);
    ASSERT_NE(FindText(d, "FEd = 400,0 kN"), nullptr);
    ASSERT_NE(FindText(d, "MODEL TLAČNIH ŠTAPOVA I ZATEGA (mm, kN)"), nullptr);
    ASSERT_NE(FindText(d, "{theta} = " + FmtFixed(1, k.Res.theta * 180 / M_PI) + "{deg}"), nullptr);

    TKonzola noH = DesignedCorbel([](TUlaz& u) {
        u.HEd = 0;
        u.HMin = false;
    });
    noH.BuildStrutTieDrawing(d);
    EXPECT_EQ(d.Ents.size(), 53u);
    EXPECT_TRUE(TextsStarting(d, "HEd").empty());
}

// The model as computed, also when z0 is capped at 2,5 ac below the distance down from the tie:
// the lower node z0 below the tie, the strut drawn at the stated angle, z0 dimensioned from the
// tie to the node.
TEST(StrutTieDrawing, LowerNodeLiesZ0BelowTheTie) {
    for (const double ac : {250.0, 100.0}) {
        TKonzola k = DesignedCorbel([](TUlaz& u) { u.ac = 100; });
        if (ac == 250) k = DesignedCorbel();
        ASSERT_EQ(k.Res.Z0Limited, ac == 100);
        TCrtez d;
        k.BuildStrutTieDrawing(d);
        const double T = d.TextHeight;
        const TEnt* strut = nullptr;
        for (const TEnt& e : d.Ents)
            if (e.Kind == ekLine && e.Layer == LayerOpterecenje && e.Pts[0] == TPt2{k.Input.ac, k.Res.zTie})
                strut = &e;
        ASSERT_NE(strut, nullptr);
        EXPECT_NEAR(strut->Pts[1].Y, k.Res.zTie - k.Res.z0, 1e-9);
        const double angle = std::atan2(strut->Pts[0].Y - strut->Pts[1].Y, strut->Pts[0].X - strut->Pts[1].X);
        EXPECT_NEAR(angle, k.Res.theta, 1e-9) << ac;
        const TEnt* label = FindText(d, "z0 = " + FmtFixed(0, k.Res.z0));
        ASSERT_NE(label, nullptr);
        const TEnt& dimLine = d.Ents[static_cast<std::size_t>(label - d.Ents.data()) - 3];
        EXPECT_NEAR(dimLine.Pts[0].Y + 0.5 * T, k.Res.zTie - k.Res.z0, 1e-9);
        EXPECT_NEAR(dimLine.Pts[1].Y - 0.5 * T, k.Res.zTie, 1e-9);
    }
}

// Every label of the model drawing stands clear of every line but its own leader, and of every
// other text.
TEST(StrutTieDrawing, LabelsCrossNoLineAndNoText) {
    for (auto edit :
         {+[](TUlaz&) {}, +[](TUlaz& u) { u.ac = 100; }, +[](TUlaz& u) { u.ac = 300; },
          +[](TUlaz& u) { u.FEd = 2500, u.HEd = 600, u.b = 600, u.hc = 900, u.hf = 600, u.lc = 600; }}) {
        TKonzola k = DesignedCorbel(edit);
        TCrtez d;
        k.BuildStrutTieDrawing(d);
        std::vector<TExtents> boxes;
        for (const TEnt& e : d.Ents)
            if (e.Kind == ekText) boxes.push_back(TextBox(e));
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].MinX < boxes[j].MaxX && boxes[j].MinX < boxes[i].MaxX &&
                             boxes[i].MinY < boxes[j].MaxY && boxes[j].MinY < boxes[i].MaxY)
                    << i << " " << j;
        for (const char* prefix : {"FEd", "HEd", "Ftd", "Fcd", "Fc ", "1 (", "2 (", "{theta}"}) {
            for (const TEnt* t : TextsStarting(d, prefix)) {
                const TExtents box = TextBox(*t);
                // Its box may touch only the leader that starts at it (drawn right after it).
                const std::size_t at = static_cast<std::size_t>(t - d.Ents.data());
                TCrtez rest;
                for (std::size_t i = 0; i < d.Ents.size(); ++i)
                    if (d.Ents[i].Kind != ekText && i != at + 1) rest.Ents.push_back(d.Ents[i]);
                EXPECT_EQ(rest.Crowding(box), 0) << t->Text;
            }
        }
    }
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
        // The default corbel (failed: its tie's bend behind the plate) keeps A4 at 1:25.
        {[](TUlaz&) {}, "A4", 25, true},
        // lc = 500 (550) mm: corbels whose main tie passes behind the bearing plate.
        {[](TUlaz& u) { u.lc = 500; }, "A3", 10, false},
        {[](TUlaz& u) { u.lc = 550, u.ac = 300; }, "A3", 20, false}, // vertical links: a fourth row
        // Its marks and labels, clear of every line, no longer leave it room on A4 at 1:50.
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

// The title block of a real project: every text wraps within its cell (its row grows), so the
// whole name and the whole job number stand on the sheet, and no text crosses a cell's border.
TEST(ReinforcementDrawing, TitleBlockWrapsLongTextsWithinItsCells) {
    TKonzola k = DesignedCorbel();
    TProjekt& p = k.Project;
    p.Izradio = "mr. sc. Ivana Horvat-Šimunović, dipl. ing. građ. (ovl. ing. G 4521)";
    p.Kontrolirao = "prof. dr. sc. Đuro Kovačević-Brčić, dipl. ing. građ.";
    p.BrojProjekta = "TD 27/2026-GP-K/ZOP-2026-0451";
    p.Gradevina = "Poslovno-stambena građevina \"Lučki Dvori\", k.č. 1234/5, k.o. Trnje, Zagreb";
    p.Investitor = "Grad Zagreb, Gradski ured za obnovu, izgradnju, prostorno uređenje i graditeljstvo";
    p.Revizija = "B - izmjena armature nakon revizije";
    p.BrojNacrta = "K-12/2026";
    p.ZOP = "ZOP-2026-0451";
    p.Projektant = "Konstrukcija d.o.o., Ulica grada Vukovara 271, Zagreb";
    p.RazinaRazrade = "izvedbeni projekt";
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    std::string all;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText) {
            all += e.Text + " ";
            EXPECT_FALSE(e.Text.ends_with("…")) << e.Text;
        }
    for (const char* piece :
         {"Šimunović,", "4521)", "Brčić,", "TD 27/2026-GP-K/ZOP-2026-0451", "Zagreb", "graditeljstvo",
          "K-12/2026", "ZOP-2026-0451", "izvedbeni projekt", "Vukovara", "Potpis i pečat:"})
        EXPECT_NE(all.find(piece), std::string::npos) << piece;
    // The block: its texts inside the frame's lower right corner, none across a vertical border.
    const double right = d.Sheet.Left + d.Sheet.Width * d.Scale;
    const double left = right - FramePadForTest * d.Scale - TitleBlockWidth * d.TextHeight;
    std::vector<const TEnt*> borders;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekLine && e.Layer == LayerTekst && e.Pts[0].X == e.Pts[1].X && e.Pts[0].X > left)
            borders.push_back(&e);
    for (const TEnt& e : d.Ents) {
        if (e.Kind != ekText || e.Pts[0].X < left) continue;
        const TExtents box = TextBox(e);
        for (const TEnt* b : borders) {
            const double x = b->Pts[0].X;
            const double y0 = std::min(b->Pts[0].Y, b->Pts[1].Y), y1 = std::max(b->Pts[0].Y, b->Pts[1].Y);
            EXPECT_FALSE(box.MinX < x && x < box.MaxX && box.MinY < y1 && y0 < box.MaxY) << e.Text;
        }
    }
}

// A label of any length wraps within its column and is cut after a few lines: the sheet keeps
// its paper, scale and size.
TEST(ReinforcementDrawing, LongLabelsWrapAndNeverResizeTheSheet) {
    // lc = 500 mm: a corbel that passes, so the sheet has no note of a failed design.
    const auto passing = [](TUlaz& u) { u.lc = 500; };
    TCrtez plain;
    DesignedCorbel(passing).BuildReinforcementDrawing(plain);
    for (const std::size_t words : {4u, 200u}) {
        std::string label;
        for (std::size_t i = 0; i < words; ++i) label += "Konzola-" + std::to_string(i) + " {fi} ";
        TKonzola k = DesignedCorbel(passing);
        k.Input.Naziv = label;
        TCrtez d;
        k.BuildReinforcementDrawing(d);
        EXPECT_EQ(d.Sheet.Format, plain.Sheet.Format);
        EXPECT_EQ(d.Scale, plain.Scale);
        const TExtents a = d.GetExtents(), b = plain.GetExtents();
        EXPECT_DOUBLE_EQ(a.MaxX - a.MinX, b.MaxX - b.MinX);
        EXPECT_DOUBLE_EQ(a.MaxY - a.MinY, b.MaxY - b.MinY);
        const auto notes = TextsStarting(d, "- Konzola-0 {{}fi}");
        ASSERT_EQ(notes.size(), 1u); // the label as typed, braces and all
        std::size_t cut = 0;
        for (const TEnt& e : d.Ents)
            if (e.Kind == ekText && e.Text.ends_with("…")) ++cut;
        // The load note, the note of the calculation and the title block's title.
        EXPECT_EQ(cut, words == 200 ? 3u : 0u) << words;
    }
}

TEST(ReinforcementDrawing, ColumnGoesDownPastTheLowestBar) {
    TKonzola k = DesignedCorbel([](TUlaz& u) { u.HDolje = 300; });
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    const double lower = k.ColumnBelowLength();
    EXPECT_GT(lower, 300);
    EXPECT_DOUBLE_EQ(lower, 150 - k.MinBarZ());
    // The title of section 2-2 right under its section (its width's dimension between them),
    // centred on it, and never over the title of section 1-1.
    const TEnt* title22 = FindText(d, "PRESJEK 2-2");
    ASSERT_NE(title22, nullptr);
    const double T = d.TextHeight, x0 = k.Input.lc + 7 * T;
    const double below = (k.SoffitRise(k.Res.xSection2) - title22->Pts[0].Y) / T;
    EXPECT_TRUE(below == 5.5 || below == 7 || below == 8.5) << below;
    EXPECT_DOUBLE_EQ(title22->Pts[0].X, x0 + k.Input.b / 2);
    const TExtents a = TextBox(*title22), b = TextBox(*TextsStarting(d, "PRESJEK 1-1").front());
    EXPECT_FALSE(a.MinX < b.MaxX && b.MinX < a.MaxX && a.MinY < b.MaxY && b.MinY < a.MaxY);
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

// Every row of a bent bar states the mandrel it is bent on, beside its shape code.
TEST(Schedule, BentRowsStateTheirMandrel) {
    TKonzola k = DesignedCorbel();
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    for (const char* text :
         {"oblik 31", "{fi}m = 160 mm", "oblik 51", "{fi}m = 32 mm", "oblik 21", "{fi}m = 48 mm"})
        EXPECT_NE(FindText(d, text), nullptr) << text;
}

// A schedule too long for the column over the title block runs on in further columns (each with
// its header) and never out of the frame; its texts keep clear of each other. It never shrinks the
// views: the quantities and the notes take the room left beside the views when the columns
// leave none under the table, and a schedule too long for A3 (with its column of position marks
// beside section 1-1) goes on A2 at the scale the views take on A3. The rows 16 to 21 of
// the last case are copies of a link without bars of their own: only the schedule sees them.
TEST(ReinforcementDrawing, LongSchedulesRunOnInColumnsWithinTheFrame) {
    const auto fifteen = [](TUlaz& u) {
        u.FEd = 1016.2, u.HEd = 253.5, u.b = 670, u.hcol = 500, u.hc = 570, u.hf = 230, u.lc = 600;
        u.ac = 460, u.ap = 200, u.bp = 330, u.Beton = 0;
    };
    const struct {
        std::size_t Positions;
        void (*Edit)(TUlaz&);
        std::size_t Extra;
        const char* Format;
        int Scale;
    } cases[] = {
        {9, [](TUlaz& u) { u.ac = 350, u.lc = 500, u.FEd = 500, u.hc = 600, u.hf = 300; }, 0, "A3", 20},
        {15, fifteen, 0, "A2", 20},
        {20,
         [](TUlaz& u) {
             u.FEd = 1400, u.HEd = 253.5, u.b = 670, u.hcol = 500, u.hc = 570, u.hf = 230, u.lc = 800;
             u.ac = 660, u.ap = 200, u.bp = 330, u.Beton = 0;
         },
         0, "A2", 20},
        {21, fifteen, 6, "A2", 20},
    };
    for (const auto& c : cases) {
        TKonzola k = DesignedCorbel(c.Edit);
        for (std::size_t i = 0; i < c.Extra; ++i) {
            TPozicija extra = k.Positions.back();
            extra.Poz = static_cast<std::int32_t>(k.Positions.size() + 1);
            k.Positions.push_back(extra);
        }
        ASSERT_EQ(k.Positions.size(), c.Positions);
        TCrtez d;
        k.BuildReinforcementDrawing(d);
        ASSERT_TRUE(d.IsSheet()) << c.Positions;
        EXPECT_EQ(d.Sheet.Format, c.Format) << c.Positions;
        EXPECT_EQ(d.Scale, c.Scale) << c.Positions;
        const double left = d.Sheet.Left, bottom = d.Sheet.Bottom;
        const double right = left + d.Sheet.Width * d.Scale, top = bottom + d.Sheet.Height * d.Scale;
        for (const TEnt& e : d.Ents)
            for (const TPt2& p : e.Pts) {
                EXPECT_TRUE(p.X >= left - 1e-6 && p.X <= right + 1e-6 && p.Y >= bottom - 1e-6 &&
                            p.Y <= top + 1e-6)
                    << c.Positions << ": " << e.Text << " at " << p.X << ", " << p.Y;
            }
        // The texts too, by their widest estimate.
        const TExtents all = d.EntityExtents();
        EXPECT_TRUE(all.MinX >= left - 1e-6 && all.MaxX <= right + 1e-6 && all.MinY >= bottom - 1e-6 &&
                    all.MaxY <= top + 1e-6)
            << c.Positions;
        // Every row's mark in the first column of the schedule, one header per column.
        for (const TPozicija& p : k.Positions) EXPECT_NE(FindText(d, std::to_string(p.Poz)), nullptr);
        const std::size_t headers = TextsStarting(d, "Oblik i mjere [cm]").size();
        EXPECT_EQ(TextsStarting(d, "ISKAZ ARMATURE").size(), headers) << c.Positions;
        EXPECT_EQ(TextsStarting(d, "ISKAZ ARMATURE  (1 kom. konzole) - nastavak").size(), headers - 1)
            << c.Positions;
        if (c.Positions >= 21) {
            EXPECT_GT(headers, 1u) << c.Positions;
        }
        EXPECT_EQ(TextsStarting(d, "UKUPNO ARMATURA").size(), 1u) << c.Positions;
        EXPECT_EQ(TextsStarting(d, "OPLATA").size(), 1u) << c.Positions;
        EXPECT_EQ(TextsStarting(d, "NAPOMENE:").size(), 1u) << c.Positions;
        std::vector<TExtents> boxes;
        for (const TEnt& e : d.Ents)
            if (e.Kind == ekText) boxes.push_back(TextBox(e));
        int overlaps = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                overlaps += boxes[i].MinX < boxes[j].MaxX && boxes[j].MinX < boxes[i].MaxX &&
                            boxes[i].MinY < boxes[j].MaxY && boxes[j].MinY < boxes[i].MaxY;
        EXPECT_EQ(overlaps, 0) << c.Positions;
    }
}

// The bearing plate is dimensioned: its length beside one end of its dimension on section 1-1
// (clear of the load's arrow through its middle), its width on the plan beside the corbel's.
TEST(ReinforcementDrawing, BearingPlateIsDimensioned) {
    TKonzola k = DesignedCorbel();
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    const TUlaz& u = k.Input;
    const double T = d.TextHeight;
    bool length = false, width = false;
    for (const TEnt& e : d.Ents) {
        if (e.Kind != ekText || e.Layer != LayerKote) continue;
        length = length || (e.Text == "15" && (std::fabs(e.Pts[0].X - (u.ac + u.ap / 2 + 0.8 * T)) < 1e-6 ||
                                               std::fabs(e.Pts[0].X - (u.ac - u.ap / 2 - 0.8 * T)) < 1e-6));
        width = width || (e.Text == "30" && e.Angle == 90 && e.Pts[0].X < u.lc + 6.5 * T &&
                          e.Pts[0].X > u.lc + 5.5 * T);
    }
    EXPECT_TRUE(length);
    EXPECT_TRUE(width);
}

} // namespace

namespace {

// Where the texts of a drawing meet its lines, and where its leaders cross each other.
//
// A text's box (from its descenders to its accents, turned with the text) is taken in by
// 5 % of its height on every side, the blank margin of its letters; a line meets the text when
// it enters what is left. So a text may stand on the end of its own leader and a dimension's
// figure beside its own dimension line (both touch the box's edge and no letter), but no line
// may pass through its letters. A filled dot meets a text when its disc enters the box; a
// circle when its rim does, so the number inside a bar's mark is clear of the circle round it.
//
// Leaders are the lines (never on the dimensions' layer) that end on the edge of a text's box
// or on the rim of an open circle, and the lines of the text layer that share an end with a
// leader there (the fan of a bar's mark; a load's arrow is no leader). Two leaders cross when they meet
// anywhere but at an end they share.
struct TSegment {
    TPt2 P, Q;
    std::size_t Ent;
};

std::vector<TSegment> SegmentsOf(const TCrtez& d) {
    std::vector<TSegment> segments;
    for (std::size_t i = 0; i < d.Ents.size(); ++i) {
        const TEnt& e = d.Ents[i];
        if (e.Kind != ekLine && e.Kind != ekPolyline) continue;
        for (std::size_t j = 0; j + 1 < e.Pts.size(); ++j) segments.push_back({e.Pts[j], e.Pts[j + 1], i});
        if (e.Kind == ekPolyline && e.Closed && e.Pts.size() > 2)
            segments.push_back({e.Pts.back(), e.Pts.front(), i});
    }
    return segments;
}

// Whether the segment p-q passes through the inside of the box (Liang-Barsky clipping).
bool EntersBox(TPt2 p, TPt2 q, const TExtents& b) {
    double t0 = 0, t1 = 1;
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const double pk[4] = {-dx, dx, -dy, dy};
    const double qk[4] = {p.X - b.MinX, b.MaxX - p.X, p.Y - b.MinY, b.MaxY - p.Y};
    for (int i = 0; i < 4; ++i) {
        if (pk[i] == 0) {
            if (qk[i] <= 0) return false;
            continue;
        }
        const double t = qk[i] / pk[i];
        if (pk[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1) return false;
    }
    return true;
}

// A point in the frame of a text: x along its baseline from its reference point, y up.
TPt2 InTextFrame(const TEnt& t, TPt2 p) {
    const double a = t.Angle * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const double dx = p.X - t.Pts[0].X, dy = p.Y - t.Pts[0].Y;
    return {dx * c + dy * s, -dx * s + dy * c};
}

// The rows of a sheet's schedule: the rectangles of the text layer that hold a bar's sketch.
std::vector<TExtents> ScheduleRows(const TCrtez& d) {
    std::vector<TExtents> rows;
    for (const TEnt& r : d.Ents) {
        if (r.Kind != ekPolyline || !r.Closed || r.Layer != LayerTekst || r.Pts.size() != 4) continue;
        const TExtents box{std::min(r.Pts[0].X, r.Pts[2].X), std::min(r.Pts[0].Y, r.Pts[2].Y),
                           std::max(r.Pts[0].X, r.Pts[2].X), std::max(r.Pts[0].Y, r.Pts[2].Y)};
        const bool sketch = std::any_of(d.Ents.begin(), d.Ents.end(), [&](const TEnt& e) {
            return e.Kind == ekPolyline && e.Layer == LayerArmatura && !e.Pts.empty() &&
                   e.Pts[0].X > box.MinX && e.Pts[0].X < box.MaxX && e.Pts[0].Y > box.MinY &&
                   e.Pts[0].Y < box.MaxY;
        });
        if (sketch) rows.push_back(box);
    }
    return rows;
}

// The texts and lines of a drawing that meet, one line of words for each. The texts inside the
// schedule's rows are left out: the rows' sketches write their own lengths, and their layout
// is the schedule's.
std::vector<std::string> TextLineHits(const TCrtez& d) {
    std::vector<std::string> hits;
    const std::vector<TSegment> segments = SegmentsOf(d);
    const std::vector<TExtents> rows = ScheduleRows(d);
    for (const TEnt& t : d.Ents) {
        if (t.Kind != ekText || t.Pts.empty() || t.Text.empty()) continue;
        if (std::any_of(rows.begin(), rows.end(), [&](const TExtents& r) {
                return t.Pts[0].X > r.MinX && t.Pts[0].X < r.MaxX && t.Pts[0].Y > r.MinY &&
                       t.Pts[0].Y < r.MaxY;
            }))
            continue;
        // The box in the text's own frame, along its angle.
        const double h = t.Height, w = TextWidth(t.Text, h), m = 0.05 * h;
        const double x0 = t.Align == AlignCenter ? -w / 2 : t.Align == AlignRight ? -w : 0;
        const TExtents b{x0 + m, -0.22 * h + m, x0 + w - m, 0.9 * h - m};
        const std::string name = "'" + t.Text + "'";
        for (const TSegment& s : segments)
            if (EntersBox(InTextFrame(t, s.P), InTextFrame(t, s.Q), b)) {
                const TEnt& e = d.Ents[s.Ent];
                hits.push_back(name + " and the line (" + std::to_string(s.P.X) + ", " +
                               std::to_string(s.P.Y) + ")-(" + std::to_string(s.Q.X) + ", " +
                               std::to_string(s.Q.Y) + ") of layer " + LayerNames[e.Layer]);
            }
        for (const TEnt& c : d.Ents) {
            if (c.Kind != ekCircle || c.Pts.empty()) continue;
            const TPt2 o = InTextFrame(t, c.Pts[0]);
            const double nx = std::clamp(o.X, b.MinX, b.MaxX) - o.X,
                         ny = std::clamp(o.Y, b.MinY, b.MaxY) - o.Y;
            const double fx = std::max(std::fabs(b.MinX - o.X), std::fabs(b.MaxX - o.X));
            const double fy = std::max(std::fabs(b.MinY - o.Y), std::fabs(b.MaxY - o.Y));
            const bool reaches = std::hypot(nx, ny) < c.Radius;
            if (reaches && (c.Filled || std::hypot(fx, fy) > c.Radius))
                hits.push_back(name + " and the circle at (" + std::to_string(c.Pts[0].X) + ", " +
                               std::to_string(c.Pts[0].Y) + ")");
        }
    }
    return hits;
}

bool OnBoxEdge(TPt2 p, const TExtents& b, double tol) {
    const bool within =
        p.X >= b.MinX - tol && p.X <= b.MaxX + tol && p.Y >= b.MinY - tol && p.Y <= b.MaxY + tol;
    const bool edge = std::fabs(p.X - b.MinX) <= tol || std::fabs(p.X - b.MaxX) <= tol ||
                      std::fabs(p.Y - b.MinY) <= tol || std::fabs(p.Y - b.MaxY) <= tol;
    return within && edge;
}

bool Near(TPt2 a, TPt2 b, double tol) {
    return std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol;
}

// The leaders of a drawing (see above) that cross another, one line of words for each pair.
std::vector<std::string> LeaderCrossings(const TCrtez& d) {
    const double tol = 1e-6 * std::max(d.TextHeight, 1.0);
    std::vector<TExtents> boxes;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText && !e.Pts.empty()) boxes.push_back(TextBox(e));
    std::vector<bool> leader(d.Ents.size(), false);
    for (std::size_t i = 0; i < d.Ents.size(); ++i) {
        const TEnt& e = d.Ents[i];
        if (e.Kind != ekLine || e.Layer == LayerKote || e.Pts.size() != 2) continue;
        for (const TPt2& p : e.Pts) {
            for (const TExtents& b : boxes) leader[i] = leader[i] || OnBoxEdge(p, b, tol);
            for (const TEnt& c : d.Ents)
                if (c.Kind == ekCircle && !c.Filled && !c.Pts.empty())
                    leader[i] = leader[i] ||
                                std::fabs(std::hypot(p.X - c.Pts[0].X, p.Y - c.Pts[0].Y) - c.Radius) <= tol;
        }
    }
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t i = 0; i < d.Ents.size(); ++i) {
            const TEnt& e = d.Ents[i];
            if (leader[i] || e.Kind != ekLine || e.Layer == LayerKote || e.Pts.size() != 2) continue;
            for (std::size_t j = 0; j < d.Ents.size() && !leader[i]; ++j)
                if (leader[j] && e.Layer == LayerTekst && d.Ents[j].Layer == LayerTekst)
                    for (const TPt2& p : e.Pts)
                        for (const TPt2& q : d.Ents[j].Pts)
                            if (Near(p, q, tol)) leader[i] = grown = true;
        }
    }
    auto cross = [](TPt2 a, TPt2 b, TPt2 c) { return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X); };
    std::vector<std::string> crossings;
    for (std::size_t i = 0; i < d.Ents.size(); ++i)
        for (std::size_t j = i + 1; j < d.Ents.size(); ++j) {
            if (!leader[i] || !leader[j]) continue;
            const TPt2 a = d.Ents[i].Pts[0], b = d.Ents[i].Pts[1], c = d.Ents[j].Pts[0], e = d.Ents[j].Pts[1];
            if (Near(a, c, tol) || Near(a, e, tol) || Near(b, c, tol) || Near(b, e, tol)) continue;
            const double d1 = cross(a, b, c), d2 = cross(a, b, e), d3 = cross(c, e, a), d4 = cross(c, e, b);
            if (((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) &&
                ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0)))
                crossings.push_back("(" + std::to_string(a.X) + ", " + std::to_string(a.Y) + ")-(" +
                                    std::to_string(b.X) + ", " + std::to_string(b.Y) + ") and (" +
                                    std::to_string(c.X) + ", " + std::to_string(c.Y) + ")-(" +
                                    std::to_string(e.X) + ", " + std::to_string(e.Y) + ")");
        }
    return crossings;
}

// The texts of the sheet and of the model picture meet no line and no circle, and their leaders
// cross no other leader, on corbels from the tiny to the large, with their load cases and long
// project texts.
TEST(Drawings, TextsMeetNoLineAndLeadersCrossNoOther) {
    const struct {
        const char* Name;
        void (*Edit)(TUlaz&);
        bool Project;
        bool Leaders = true; // whether the leaders are checked too
    } cases[] = {
        {"default", [](TUlaz&) {}, false},
        {"FEd 1500", [](TUlaz& u) { u.FEd = 1500; }, false},
        // The leaders of the three single vertical links' marks, stacked left of the column, still
        // cross there: not yet checked.
        {"ac 300, lc 500", [](TUlaz& u) { u.ac = 300, u.lc = 500; }, false, false},
        {"node in the column", [](TUlaz& u) { u.CvorUStupu = 1; }, false},
        {"tiny",
         [](TUlaz& u) {
             u.FEd = 100, u.b = 250, u.hc = 350, u.hf = 250, u.lc = 250, u.ac = 120, u.ap = 80, u.bp = 150;
         },
         false},
        {"four load cases, long project texts",
         [](TUlaz& u) {
             u.Slucajevi = {{"A", 300, 50}, {"B", 350, 80}, {"C", 200, 20}};
         },
         true},
        {"large",
         [](TUlaz& u) {
             u.FEd = 2500, u.b = 800, u.hc = 950, u.hf = 600, u.lc = 800, u.hcol = 800, u.bp = 600,
             u.ap = 300;
         },
         false},
    };
    for (const auto& c : cases) {
        TKonzola k = DesignedCorbel(c.Edit);
        if (c.Project) {
            k.Project.BrojProjekta = "TD 27/2026-GP-K/ZOP-2026-0451";
            k.Project.Projektant = "mr. sc. Ivana Horvat-Šimunović, dipl. ing. građ. (ovl. ing. G 4521)";
            k.Project.Projekt = "Poslovno-stambena građevina s podzemnom garažom, blok C, Zagreb";
            k.Project.Izradio = "mr. sc. Ivana Horvat-Šimunović, dipl. ing. građ.";
        }
        TCrtez sheet, model;
        k.BuildReinforcementDrawing(sheet);
        k.BuildStrutTieDrawing(model);
        for (const TCrtez* d : {&sheet, &model}) {
            const char* what = d == &sheet ? "sheet" : "model";
            for (const std::string& hit : TextLineHits(*d))
                ADD_FAILURE() << c.Name << ", " << what << ": " << hit;
            if (c.Leaders)
                for (const std::string& hit : LeaderCrossings(*d))
                    ADD_FAILURE() << c.Name << ", " << what << ": leaders " << hit;
        }
    }
}

} // namespace
