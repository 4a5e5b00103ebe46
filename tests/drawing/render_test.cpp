/*
 * Builds small drawings with round numbers, renders them into a recording canvas and compares the
 * recorded lines and the view transform left in the drawing. Render stores zoom and offsets in the
 * TCrtez itself, and ScreenToWorld and WorldToScreen read them back, so the conversion tests must
 * render first. The last test covers how PictureHeight derives a height from the drawing's
 * proportions.
 */
#include "drawing/render.h"

#include <gtest/gtest.h>

#include <cmath>

#include "recording_canvas.h"

using namespace tramvel;

namespace {

TEST(Renderer, FitsAndCentresWithTheMargin) {
    TCrtez d;
    d.AddLine(0, 0, 0, 100, 50); // 100 x 50 mm into 230 x 130 px: zoom min(2, 2) = 2
    TRecordingCanvas c;
    // The margin is 15 px on each side, leaving 200 x 100. World y points up: y = 50 lands at 115
    // - 50 * 2 = 15.
    Render(d, c, 230, 130, 1);
    EXPECT_EQ(c.Calls[0], "brush 255,255,255");
    EXPECT_EQ(c.Calls[1], "fill 0,0 230,130 255,255,255");
    EXPECT_DOUBLE_EQ(d.ViewZoom, 2);
    EXPECT_DOUBLE_EQ(d.ViewOffX, 15);
    EXPECT_DOUBLE_EQ(d.ViewBaseY, 115);
    EXPECT_EQ(c.Starting("move"), std::vector<std::string>{"move 15,115"});
    EXPECT_EQ(c.Starting("line"), std::vector<std::string>{"line 215,15"});

    // A drawing one line wide in x is scaled by its height and centred across.
    TCrtez v;
    v.AddLine(0, 7, 0, 7, 100);
    TRecordingCanvas cv;
    // The zero width cannot set a zoom, so the height does: (230 - 30) / 100 = 2. The line then
    // stands at x = 300 / 2 = 150.
    Render(v, cv, 300, 230, 1);
    EXPECT_DOUBLE_EQ(v.ViewZoom, 2);
    EXPECT_EQ(WorldToScreen(v, 7, 0), (TPixel{150, 215}));
}

TEST(Renderer, ConversionsAreInverseAndRoundHalvesToEven) {
    TCrtez d;
    EXPECT_EQ(ScreenToWorld(d, 10, 10), (TPt2{0, 0})); // never rendered
    d.AddLine(0, 0, 0, 100, 50);
    TRecordingCanvas c;
    Render(d, c, 230, 130, 1);
    // Undoes the transform: (115 - 15) / 2 = 50 and (115 - 65) / 2 = 25, with y measured upwards
    // from ViewBaseY.
    const TPt2 w = ScreenToWorld(d, 115, 65);
    EXPECT_DOUBLE_EQ(w.X, 50);
    EXPECT_DOUBLE_EQ(w.Y, 25);
    EXPECT_EQ(WorldToScreen(d, w.X, w.Y), (TPixel{115, 65}));
    EXPECT_EQ(WorldToScreen(d, 0.25, 0), (TPixel{16, 115})); // 15.5 -> 16
    EXPECT_EQ(WorldToScreen(d, 0.75, 0), (TPixel{16, 115})); // 16.5 -> 16
    EXPECT_EQ(WorldToScreen(d, 1e300, 0).X, 10000000);       // clamped, never overflowing
    EXPECT_EQ(RoundPixel(NAN), 0);
}

TEST(Renderer, BoxOfThirtyPixelsPaintsWhiteAndKeepsTheOldTransform) {
    TCrtez d;
    d.AddLine(0, 0, 0, 100, 50);
    TRecordingCanvas c;
    // A side of 30 px is used up by the two margins, so only the brush and the background fill are
    // recorded and ViewZoom keeps its initial 0.
    Render(d, c, 30, 500, 1);
    EXPECT_EQ(c.Calls.size(), 2u);
    EXPECT_EQ(d.ViewZoom, 0);
    Render(d, c, 230, 130, 1);
    c.Calls.clear();
    // The earlier transform must survive a box that is too small, so a point still converts as in
    // the last full render.
    Render(d, c, 500, 30, 1);
    EXPECT_EQ(c.Calls.size(), 2u);
    EXPECT_DOUBLE_EQ(d.ViewZoom, 2);
    EXPECT_DOUBLE_EQ(ScreenToWorld(d, 115, 65).X, 50);
}

TEST(Renderer, PenWidthsByLayerAndClosedPolylines) {
    TCrtez d;
    const TPt2Arr tri = {{0, 0}, {100, 0}, {100, 100}};
    for (int layer = 0; layer < LayerCount; ++layer) d.AddPolyline(tri, layer == 3, layer);
    TRecordingCanvas c;
    Render(d, c, 400, 400, 2);
    // With pen 2 the first two layers are drawn at twice that width and the other four at the
    // width itself.
    EXPECT_EQ(c.Starting("pen"),
              (std::vector<std::string>{"pen 0,0,0 4", "pen 255,0,0 4", "pen 0,112,0 2", "pen 0,0,0 2",
                                        "pen 0,0,255 2", "pen 128,128,128 2"}));
    EXPECT_EQ(c.Starting("line").size(), 6u * 2 + 1); // the closed one has three segments
}

TEST(Renderer, SmallCirclesAndTextsHaveAFloor) {
    TCrtez d;
    // The drawing spans 3000 in 330 - 30 px, hence zoom 0.1, and its middle falls on pixel 15 +
    // 150 = 165.
    d.AddLine(0, 0, 0, 3000, 3000);
    d.AddCircle(true, 1, 1500, 1500, 8); // 0.8 px at zoom 0.1
    d.AddCircle(false, 2, 1000, 1000, 100);
    d.AddText("{fi}12", AlignCenter, 1500, 1500, 30, 3, 90); // 3 px
    for (int pen : {1, 2}) {
        TRecordingCanvas c;
        Render(d, c, 330, 330, pen);
        ASSERT_DOUBLE_EQ(d.ViewZoom, 0.1);
        const auto ellipses = c.Starting("ellipse");
        ASSERT_EQ(ellipses.size(), 2u);
        // The radius floor follows the pen. With pen 1 the 0.8 px circle grows to 2 px and spans
        // 163 to 168, as the right and bottom edges lie one pixel further out.
        const int r = 2 * pen;
        EXPECT_EQ(ellipses[0], "ellipse " + std::to_string(165 - r) + "," + std::to_string(165 - r) + " " +
                                   std::to_string(166 + r) + "," + std::to_string(166 + r));
        // A radius of 10 px is above the floor for both pens, so this circle does not change.
        EXPECT_EQ(ellipses[1], "ellipse 105,205 126,226");
        EXPECT_EQ(c.Starting("brush"),
                  (std::vector<std::string>{"brush 255,255,255", "brush 255,0,0", "brush 255,255,255",
                                            "brush clear", "brush 255,255,255"}));
        // The 3 px text is raised to 6, and the angle is passed in tenths of a degree.
        EXPECT_EQ(c.Starting("text"), std::vector<std::string>{"text 165,165 h6 a900 al1 0,0,0 Ø12"});
    }
}

TEST(Renderer, EmptyDrawingPaintsWhiteOnly) {
    TCrtez d;
    TRecordingCanvas c;
    Render(d, c, 100, 100, 1);
    EXPECT_EQ(c.Calls.size(), 2u);
    EXPECT_EQ(d.ViewZoom, 0);
}

TEST(PictureSize, FollowsTheProportionsWithinBounds) {
    TCrtez d;
    // The height is the width times the drawing's proportion plus 30 for the margins: 1600 + 30
    // here, 800 + 30 for the next drawing.
    EXPECT_EQ(PictureHeight(d, 1600), 1630); // the unit square
    d.AddLine(0, 0, 0, 1000, 500);
    EXPECT_EQ(PictureHeight(d, 1600), 830);
    d.AddLine(0, 0, 0, 0, 1e6); // very tall: capped at four times the width
    EXPECT_EQ(PictureHeight(d, 1600), 6400);
    d.AddLine(0, 0, -1e308, 0, 1e308); // the height overflows a double: still the cap
    EXPECT_EQ(PictureHeight(d, 1600), 6400);
    EXPECT_EQ(PictureHeight(d, 5000), MaxPictureSide);
    EXPECT_EQ(PictureHeight(d, 30), std::nullopt);
    EXPECT_EQ(PictureHeight(d, MaxPictureSide + 1), std::nullopt);
}

} // namespace
