/*
 * Checks what the drawing's builder calls append to Ents and which rectangle GetExtents gives for
 * them. A test fills a fresh TCrtez and then reads the entities by index, so the order in which a
 * builder appends its parts is fixed here along with their geometry. TextHeight, called T below,
 * scales the arrows and the dimension offsets. Dimension labels also depend on the decimal
 * separator, which is kept outside the drawing, so the tests that read a label set it first.
 */
#include "drawing/crtez.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/number_text.h"

using namespace tramvel;

namespace {

TCrtez WithTextHeight(double t) {
    TCrtez d;
    d.TextHeight = t;
    return d;
}

TEST(DrawingBuilders, PolylineNeedsTwoPointsAndRectIsClosedInOrder) {
    TCrtez d;
    const TPt2 pts[3] = {{0, 0}, {1, 0}, {1, 1}};
    // The second argument is the index of the last point, not a count: 0 leaves a single point and
    // adds nothing, 1 joins pts[0] and pts[1].
    d.AddPolyline(pts, 0, false, 1);
    EXPECT_TRUE(d.Ents.empty());
    d.AddPolyline(pts, 1, false, 1);
    ASSERT_EQ(d.Ents.size(), 1u);
    EXPECT_EQ(d.Ents[0].Pts.size(), 2u);
    EXPECT_FALSE(d.Ents[0].Closed);
    // The corners keep the order given, (x1,y1), (x2,y1), (x2,y2), (x1,y2), and are not sorted
    // into lower left first.
    d.AddRect(0, 5, 6, 1, 2);
    EXPECT_EQ(d.Ents[1].Pts, (TPt2Arr{{5, 6}, {1, 6}, {1, 2}, {5, 2}}));
    EXPECT_TRUE(d.Ents[1].Closed);
}

TEST(DrawingBuilders, ArrowHasTwoBarbsOfNineTenthsTextUnitUnlessEndsCoincide) {
    TCrtez d = WithTextHeight(10);
    // Coinciding ends give no direction for the barbs, so only the shaft is added.
    d.AddArrow(4, 0, 0, 0, 0);
    ASSERT_EQ(d.Ents.size(), 1u);
    d.Clear();
    d.AddArrow(4, 100, 0, 0, 0); // pointing left: barbs open toward +x
    ASSERT_EQ(d.Ents.size(), 3u);
    for (int i : {1, 2}) {
        const TPt2 tip = d.Ents[i].Pts[0], end = d.Ents[i].Pts[1];
        EXPECT_EQ(tip, (TPt2{0, 0}));
        EXPECT_NEAR(std::hypot(end.X, end.Y), 9, 1e-12);
        // The angle is 20 degrees in radians, taken from +x because the tip is at the origin.
        EXPECT_NEAR(std::fabs(std::atan2(end.Y, end.X)), 0.3490658503988659, 1e-12);
        EXPECT_EQ(d.Ents[i].Layer, 4);
    }
    EXPECT_NE(d.Ents[1].Pts[1].Y > 0, d.Ents[2].Pts[1].Y > 0);
}

TEST(DrawingBuilders, DimensionsStartAtHalfAMillimetre) {
    SetDecimalSeparator(',');
    TCrtez d = WithTextHeight(10);
    d.AddDimX("", 0, 0.4, 0, 10);
    d.AddDimY("", 0, -0.4, 0, 10);
    EXPECT_TRUE(d.Ents.empty());
    // 0.5 mm is 0.05 cm, which the label shows rounded to one decimal.
    d.AddDimX("", 0, 0.5, 0, 10);
    EXPECT_EQ(d.Ents.size(), 6u);
    EXPECT_EQ(d.Ents.back().Text, "0,1");
}

TEST(DrawingBuilders, ReversedDimensionDrawsTheSameGeometryWithAbsoluteCentimetres) {
    SetDecimalSeparator(',');
    struct Case {
        double a, b;
        const char* text;
    };
    for (const Case c : {Case{0, 300, "30"}, Case{125, 0, "12,5"}, Case{0, -125, "12,5"}}) {
        TCrtez fwd = WithTextHeight(10), rev = WithTextHeight(10);
        fwd.AddDimX("", c.a, c.b, 0, 20);
        rev.AddDimX("", c.b, c.a, 0, 20);
        ASSERT_EQ(fwd.Ents.size(), 6u);
        EXPECT_EQ(fwd.Ents[2].Pts, rev.Ents[2].Pts) << c.text; // the dimension line
        EXPECT_EQ(fwd.Ents[5].Text, c.text);
        EXPECT_EQ(rev.Ents[5].Text, c.text);
        EXPECT_EQ(fwd.Ents[5].Pts[0], rev.Ents[5].Pts[0]);
    }
}

TEST(DrawingBuilders, DimensionBelowItsObjectKeepsItsTextAbove) {
    TCrtez d = WithTextHeight(10);
    d.AddDimX("x", 0, 100, 0, -50);
    const TEnt& ext = d.Ents[0];
    EXPECT_EQ(ext.Pts[0], (TPt2{0, -3}));  // 0.3 T away from the object
    EXPECT_EQ(ext.Pts[1], (TPt2{0, -54})); // 0.4 T past the dimension line
    // With T = 10 the line runs 0.5 T past both ends, and the tick is a 45 degree stroke reaching
    // 0.35 T each way from the corner.
    EXPECT_EQ(d.Ents[2].Pts, (TPt2Arr{{-5, -50}, {105, -50}}));
    EXPECT_EQ(d.Ents[3].Pts, (TPt2Arr{{-3.5, -53.5}, {3.5, -46.5}}));
    // The text stands over the middle, 0.3 T above the line: -50 + 3 = -47.
    EXPECT_EQ(d.Ents[5].Pts[0], (TPt2{50, -47}));
    EXPECT_EQ(d.Ents[5].Height, 9);

    TCrtez v = WithTextHeight(10);
    v.AddDimY("", 0, 200, 100, 150);
    EXPECT_EQ(v.Ents[0].Pts, (TPt2Arr{{103, 0}, {154, 0}}));
    EXPECT_EQ(v.Ents[5].Angle, 90);
    EXPECT_EQ(v.Ents[5].Align, AlignCenter);
    EXPECT_EQ(v.Ents[5].Pts[0], (TPt2{147, 100}));
}

TEST(DrawingBuilders, FormatCmRoundsHalvesAwayAndNeverPrintsMinusZero) {
    SetDecimalSeparator(',');
    EXPECT_EQ(FormatCm(300), "30");
    EXPECT_EQ(FormatCm(-125), "12,5");
    EXPECT_EQ(FormatCm(0.25), "0"); // 0.025 cm is below the tie in binary
    EXPECT_EQ(FormatCm(-0.2), "0");
    EXPECT_EQ(FormatCm(12.5), "1,3"); // an exact half of the last digit rounds away from zero
    // 9.996 cm rounds to 10.0, and the zero decimal is dropped with its separator.
    EXPECT_EQ(FormatCm(99.96), "10");
    SetDecimalSeparator('.');
    EXPECT_EQ(FormatCm(125), "12.5");
    SetDecimalSeparator(',');
}

TEST(DrawingExtents, EmptyDrawingIsTheUnitSquareAndTextsCountPlainCharacters) {
    TCrtez d;
    const TExtents e = d.GetExtents();
    EXPECT_EQ(e.MinX, 0);
    EXPECT_EQ(e.MinY, 0);
    EXPECT_EQ(e.MaxX, 1);
    EXPECT_EQ(e.MaxY, 1);

    d.AddText("{fi}12", AlignLeft, 0, 0, 10, 3, 0); // plain form "fi12": 4 characters
    const TExtents t = d.GetExtents();
    // A character counts as 0.6 of the height: 4 * 0.6 * 10 = 24.
    EXPECT_DOUBLE_EQ(t.MaxX, 24);
    EXPECT_DOUBLE_EQ(t.MaxY, 10);
    EXPECT_DOUBLE_EQ(t.MinY, -2.5);

    TCrtez v;
    v.AddText("abcd", AlignRight, 100, 100, 10, 3, 90); // vertical: alignment does not matter
    // The length of 24 is laid half to each side of the point, 100 - 12 to 100 + 12.
    const TExtents ve = v.GetExtents();
    EXPECT_DOUBLE_EQ(ve.MinX, 90);
    EXPECT_DOUBLE_EQ(ve.MaxX, 102);
    EXPECT_DOUBLE_EQ(ve.MinY, 88);
    EXPECT_DOUBLE_EQ(ve.MaxY, 112);
}

TEST(DrawingExtents, CirclesCountTheirRadiusAndNonFinitePointsAreLeftOut) {
    TCrtez d;
    d.AddCircle(true, 1, 10, 20, 5);
    d.AddLine(0, NAN, 0, HUGE_VAL, 3);
    // A point with one non-finite coordinate is dropped whole: the finite y values 0 and 3 of that
    // line would otherwise pull MinY below 15.
    const TExtents e = d.GetExtents();
    EXPECT_EQ(e.MinX, 5);
    EXPECT_EQ(e.MaxX, 15);
    EXPECT_EQ(e.MinY, 15);
    EXPECT_EQ(e.MaxY, 25);
}

} // namespace
