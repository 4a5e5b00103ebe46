// Drawings of widely varied designs: every number in them is finite, and the renderer, the
// metafile and the DXF writer take them without trouble.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "drawing/crtez.h"
#include "drawing/dxf_writer.h"
#include "drawing/emf_canvas.h"
#include "drawing/render.h"
#include "drawing_fixture.h"
#include "emf_reader.h"
#include "engine/konzola.h"

namespace tramvel {
namespace {

// Numbers already formatted into a text can no longer be tested with isfinite, so texts are
// searched for "nan" instead.
bool AllFinite(const TCrtez& d) {
    for (const TEnt& e : d.Ents) {
        for (const TPt2& p : e.Pts)
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
        if (!std::isfinite(e.Radius) || !std::isfinite(e.Height) || !std::isfinite(e.Angle)) return false;
        if (e.Kind == ekText && e.Text.find("nan") != std::string::npos) return false;
    }
    return true;
}

TEST(DrawingRobustness, VariedDesignsGiveFiniteDrawingsAndFiles) {
    SetDecimalSeparator(',');
    // The fixed seed repeats the same engine sequence on every run, so the reported run number
    // leads back to a failing design with the same standard library.
    std::mt19937_64 rng(20261216);
    auto scaled = [&](double typical) {
        return typical * std::uniform_real_distribution<double>(0.2, 4)(rng);
    };
    int drawn = 0;
    for (int i = 0; i < 1500; ++i) {
        TKonzola k;
        TUlaz& u = k.Input;
        double* fields[] = {&u.FEd, &u.HEd, &u.b,  &u.hcol,  &u.hc,     &u.hf,   &u.lc, &u.ac,
                            &u.ap,  &u.bp,  &u.hb, &u.HGore, &u.HDolje, &u.cnom, &u.dg};
        // The bound is drawn afresh at each check, so there are one to four passes. A field can be
        // picked more than once, and its factors then multiply: two picks give 0.04 to 16 times
        // the typical value.
        for (int c = 0; c < 1 + static_cast<int>(rng() % 4); ++c) {
            double* f = fields[rng() % std::size(fields)];
            *f = scaled(*f);
        }
        // About one run in five also gets a count from 0 to 999, zero included.
        if (rng() % 5 == 0) u.BrKom = static_cast<int>(rng() % 1000);
        k.Run();
        // Some random inputs do not lead to a finished design; those have nothing to draw and are
        // skipped.
        if (!k.Done) continue;
        ++drawn;
        TCrtez model, sheet;
        k.BuildStrutTieDrawing(model);
        k.BuildReinforcementDrawing(sheet);
        ASSERT_TRUE(AllFinite(model)) << "run " << i;
        ASSERT_TRUE(AllFinite(sheet)) << "run " << i;
        const std::string dxf = DxfText(sheet);
        ASSERT_EQ(dxf.find("nan"), std::string::npos);
        ASSERT_EQ(dxf.find("inf"), std::string::npos);
        // The metafile is written and read back only for run numbers divisible by ten.
        if (i % 10 == 0) {
            const auto emf = EmfBytes(sheet, 2400);
            ASSERT_TRUE(emf);
            const test::TEmfSummary s = test::ReadEmf(*emf);
            // The message is evaluated only on failure, so front() is never called on an empty
            // list.
            ASSERT_TRUE(s.Errors.empty()) << "run " << i << ": " << s.Errors.front();
        }
    }
    // Guards against a loop that passes because nearly every design was skipped.
    EXPECT_GT(drawn, 100);
}

// A design object that never ran has no bars and zero results; its drawings are still drawings.
TEST(DrawingRobustness, DesignThatNeverRanStillDraws) {
    TKonzola k;
    TCrtez model, sheet;
    k.BuildStrutTieDrawing(model);
    k.BuildReinforcementDrawing(sheet);
    EXPECT_TRUE(AllFinite(model));
    EXPECT_TRUE(AllFinite(sheet));
    EXPECT_TRUE(EmfBytes(sheet, 2400));
}

} // namespace
} // namespace tramvel
