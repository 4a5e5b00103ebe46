#include "engine/shape_code.h"

#include <gtest/gtest.h>

#include "engine/eurocode.h"
#include "engine/konzola.h"

using namespace tramvel;

namespace {

// ISO 3766 shape codes with their parameters as outside dimensions: a length between two bends
// grows by one diameter, an end leg by half of one, a hook is its straight length.
TEST(ShapeCode, ParametersAreOutsideDimensions) {
    const struct {
        const char* Name;
        TBendingShape Shape;
        TBendingShape Expected;
    } cases[] = {
        {"U-bar", UShape(12, 210, 320, 48), {"21", {216, 332, 216}, 48, false}},
        {"main bar, level soffit",
         ThreeBendShape(16, 600, 400, 300, 700, true, 64),
         {"31", {608, 416, 316, 708}, 64, false}},
        {"main bar, sloping soffit",
         ThreeBendShape(20, 600, 400, 300, 700, false, 140),
         {"31", {610, 420, 320, 710}, 140, true}},
        {"closed link", ClosedLinkShape(8, 330, 290, 80, 32), {"51", {338, 298, 80, 80}, 32, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Shape.Code, c.Expected.Code);
        EXPECT_EQ(c.Shape.Params, c.Expected.Params);
        EXPECT_EQ(c.Shape.MandrelD, c.Expected.MandrelD);
        EXPECT_EQ(c.Shape.Approximate, c.Expected.Approximate);
    }
}

// EN 1992-1-1 Table 8.1N: 4 diameters up to 16 mm, 7 above. A position is bent on the mandrel
// the detailing gave it: the table's for every mark, for mark 1 never less (its front bend may
// need more by expression (8.1)).
TEST(ShapeCode, MandrelDiameterIsTheSmallestAllowed) {
    const struct { double Fi, D; } cases[] = {{8, 32}, {16, 64}, {20, 140}, {25, 175}};
    for (const auto& c : cases) {
        EXPECT_EQ(ec2::MandrelMin(c.Fi), c.D) << c.Fi;
        TPozicija p;
        p.Fi = c.Fi;
        p.MandrelD = c.D + 10;
        EXPECT_EQ(MandrelDiameter(p), c.D + 10) << c.Fi;
    }
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    for (const TPozicija& p : k.Positions) {
        SCOPED_TRACE(p.Poz);
        if (p.Poz == 1) {
            EXPECT_EQ(MandrelDiameter(p), k.Res.MandrelD1);
            EXPECT_GE(MandrelDiameter(p), ec2::MandrelMin(p.Fi));
        } else {
            EXPECT_EQ(MandrelDiameter(p), ec2::MandrelMin(p.Fi));
        }
    }
}

// Every position of a designed corbel has its code, its mandrel and as many parameters as the
// code defines; the main bar is approximate exactly when the soffit slopes.
TEST(ShapeCode, EveryPositionOfADesignHasItsCode) {
    const struct {
        const char* Name;
        double hf;   // hc 550 by default
        bool Longer; // a longer corbel, which gets vertical links
    } cases[] = {{"sloping soffit", 300, false}, {"level soffit, longer", 550, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKonzola k;
        k.Input.hf = c.hf;
        if (c.Longer) {
            k.Input.ac = 300;
            k.Input.lc = 500;
        }
        k.Run();
        ASSERT_TRUE(k.Done);
        for (const TPozicija& p : k.Positions) {
            SCOPED_TRACE(p.Poz);
            const std::string expected = p.Poz == 1 ? "31" : p.Poz == 3 ? "21" : "51";
            EXPECT_EQ(p.Bending.Code, expected);
            EXPECT_EQ(p.Bending.Params.size(), expected == "21" ? 3u : 4u);
            EXPECT_EQ(p.Bending.MandrelD, MandrelDiameter(p));
            EXPECT_EQ(p.Bending.Approximate, p.Poz == 1 && c.hf < 550);
        }
    }
}

} // namespace
