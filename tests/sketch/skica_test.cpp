// The input sketch: its hot spots, the hit test, the dimension texts and a drawable picture for
// any input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "../drawing/recording_canvas.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "drawing/render.h"
#include "sketch/skica.h"

namespace tramvel {
namespace {

// The sketch and the hot spots of one BuildSketch call. They belong together: the rectangles are
// in the sketch's world coordinates, and the hit tests answer with an index into Hots.
struct TBuilt {
    TCrtez Sketch;
    THotArr Hots;
};

// Applies edit, if given, to a default TUlaz and builds the sketch from the result, so a test
// names just the fields it changes. A plain function pointer takes only lambdas that capture
// nothing.
TBuilt Built(void (*edit)(TUlaz&) = nullptr) {
    // The expected texts hold a decimal comma. The separator is kept outside the sketch, so it has
    // to be set before BuildSketch formats a number.
    SetDecimalSeparator(',');
    TUlaz in;
    if (edit) edit(in);
    TBuilt b;
    BuildSketch(in, b.Sketch, b.Hots);
    return b;
}

// The texts of a layer in drawing order, without the blanks that suppress a dimension's figure.
std::vector<std::string> Texts(const TCrtez& d, int layer) {
    // Callers compare the whole vector, which also checks the order and that no further text
    // stands on the layer.
    std::vector<std::string> out;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText && e.Layer == layer && e.Text != " ") out.push_back(e.Text);
    return out;
}

// The table also fixes the index of each hot spot, on which later tests rely: 4 is hb, 8 is HGore,
// 11 is b and 12 is bp. A spot inserted in the middle would make those tests look at the wrong
// rectangle.
TEST(Sketch, DefaultInputHasThirteenHotSpotsInOrderWithTheirRectangles) {
    const TBuilt b = Built();
    EXPECT_DOUBLE_EQ(b.Sketch.TextHeight, 54.6875);
    EXPECT_EQ(b.Sketch.Scale, 0);
    // Worked out by hand from t = 54.6875, Hpl = 27.34375, Ytop = 577.34375; the section starts
    // 1.5 t right of the end of the HEd hot spot, Xs = 1085.15625 (beyond lc + 9 t = 892.1875).
    const THot expected[] = {
        {"FEd", 266.40625, 1003.90625, 742.1875, 1091.40625},
        {"HEd", 554.6875, 519.921875, 1003.125, 623.828125},
        {"ap", 158.59375, 681.25, 625.78125, 763.28125},
        {"ac", -16.40625, 817.96875, 266.40625, 932.8125},
        {"hb", -153.125, 517.1875, 136.71875, 610.15625},
        {"lc", -16.40625, -169.53125, 416.40625, -54.6875},
        {"hcol", -416.40625, 1253.90625, 16.40625, 1368.75},
        {"hc", -618.75, -16.40625, -503.90625, 566.40625},
        {"HGore", -618.75, 533.59375, -503.90625, 1166.40625},
        {"HDolje", -618.75, -616.40625, -503.90625, 16.40625},
        {"hf", 454.6875, 233.59375, 569.53125, 566.40625},
        {"b", 1068.75, -169.53125, 1501.5625, -54.6875},
        {"bp", 1118.75, 681.25, 1451.5625, 796.09375},
    };
    // The loop indexes expected by the number of hot spots, so a wrong count has to end the test
    // here. As an example of a row, hc runs from 0 to 550 and its spot adds 0.3 t = 16.40625 at
    // both ends, which gives -16.40625 to 566.40625.
    ASSERT_EQ(b.Hots.size(), std::size(expected));
    for (std::size_t i = 0; i < b.Hots.size(); ++i) {
        const THot& h = b.Hots[i];
        const THot& e = expected[i];
        EXPECT_EQ(h.Key, e.Key) << i;
        EXPECT_NEAR(h.X1, e.X1, 1e-9) << e.Key;
        EXPECT_NEAR(h.Y1, e.Y1, 1e-9) << e.Key;
        EXPECT_NEAR(h.X2, e.X2, 1e-9) << e.Key;
        EXPECT_NEAR(h.Y2, e.Y2, 1e-9) << e.Key;
    }
}

// Forces carry one decimal and their unit, lengths are whole millimetres without one. The order is
// part of the expectation, so drawing the same dimensions in another order fails here.
TEST(Sketch, DefaultTextsOfLoadsAndDimensions) {
    const TBuilt b = Built();
    EXPECT_EQ(Texts(b.Sketch, LayerOpterecenje),
              (std::vector<std::string>{"FEd = 400,0 kN", "HEd = 60,0 kN"}));
    EXPECT_EQ(
        Texts(b.Sketch, LayerKote),
        (std::vector<std::string>{"ap = 150", "ac = 250", "hb = 20", "lc = 400", "hcol = 400", "hc = 550",
                                  "stup gore = 600", "stup dolje = 600", "hf = 300", "b = 400", "bp = 300"}));
    EXPECT_EQ(Texts(b.Sketch, LayerTekst),
              (std::vector<std::string>{"BOKOCRT", "PRESJEK",
                                        "Kliknite na kotu ili silu za upis vrijednosti (mm, kN)"}));
}

// The value a dimension shows, by the key of its hot spot's neighbour text.
std::string DimTextStartingWith(const TCrtez& d, const std::string& prefix) {
    // Searching backwards from position 0 can match at the front alone, so this is a starts-with
    // test. The prefixes include " = ", which keeps "hc = " from finding "hcol = 400".
    for (const std::string& s : Texts(d, LayerKote))
        if (s.rfind(prefix, 0) == 0) return s;
    // Differs from the expected dimension texts, so a dimension that is absent fails with a
    // readable message.
    return "(none)";
}

// The picture draws what it can (an hf no deeper than hc, a load within the corbel), but the
// dimension says what was typed: the user sees the value that the design will refuse or use.
TEST(Sketch, DimensionsWriteTheTypedValueWhereThePictureCannotDrawIt) {
    struct Case {
        const char* name;
        void (*edit)(TUlaz&);
        const char* prefix;
        const char* text;
    } const cases[] = {
        {"hf above hc", [](TUlaz& u) { u.hf = 800; }, "hf = ", "hf = 800"},
        {"hf 300 on hc 50", [](TUlaz& u) { u.hc = 50; }, "hf = ", "hf = 300"},
        {"ac zero", [](TUlaz& u) { u.ac = 0; }, "ac = ", "ac = 0"},
        {"ac beyond lc", [](TUlaz& u) { u.ac = 900; }, "ac = ", "ac = 900"},
        {"hb zero shows 0", [](TUlaz& u) { u.hb = 0; }, "hb = ", "hb = 0"},
        {"negative b", [](TUlaz& u) { u.b = -5; }, "b = ", "b = -5"},
        {"bp wider than b", [](TUlaz& u) { u.bp = 900; }, "bp = ", "bp = 900"},
        {"column above shows the entered value", [](TUlaz& u) { u.HGore = 1000; },
         "stup gore = ", "stup gore = 1000"},
        {"column below shows a negative as entered", [](TUlaz& u) { u.HDolje = -3; },
         "stup dolje = ", "stup dolje = -3"},
    };
    // Each case edits one field of a fresh default input, so the text it checks cannot depend on
    // the case before it.
    for (const Case& c : cases)
        EXPECT_EQ(DimTextStartingWith(Built(c.edit).Sketch, c.prefix), c.text) << c.name;
}

TEST(Sketch, DrawnSpansFollowTheCaps) {
    // HGore 1000 over hc 550: the dimension spans 1.2 hc = 660; hb 0 still draws a plate 0.5 t high.
    const TBuilt b = Built([](TUlaz& u) {
        u.HGore = 1000;
        u.hb = 0;
    });
    // The margins of a hot spot grow with the text height, so the expected spans use the t of this
    // sketch and not the default 54.6875.
    const double t = b.Sketch.TextHeight;
    // The spot adds 0.3 t beyond both ends of the dimension line, hence 0.6 t over the drawn 660.
    EXPECT_NEAR(b.Hots[8].Y2 - b.Hots[8].Y1, 660 + 0.6 * t, 1e-9);     // HGore
    // The default hb of 20 gives the same 1.7 t, 92.96875 at t = 54.6875, because half a text
    // height, 27.34375, is more than 20.
    EXPECT_NEAR(b.Hots[4].Y2 - b.Hots[4].Y1, 0.5 * t + 1.2 * t, 1e-9); // hb spans Hpl
}

// The section's place depends on how far right the side view's texts reach. Each edit stretches
// another part of that view, and the section's spots must still begin beyond all of it.
TEST(Sketch, SectionStandsClearOfTheSideViewTexts) {
    void (*const edits[])(TUlaz&) = {
        [](TUlaz&) {}, [](TUlaz& u) { u.HEd = -12345.67; },   // a long load text
        [](TUlaz& u) { u.ap = 2000, u.ac = 390; },            // a plate reaching far past the free end
        [](TUlaz& u) { u.lc = 3000, u.hc = 300, u.b = 200; }, // a long, slender corbel
    };
    for (std::size_t c = 0; c < std::size(edits); ++c) {
        const TBuilt b = Built(edits[c]);
        // Guards the fixed indices 11 and 12 below.
        ASSERT_EQ(b.Hots.size(), 13u);
        double sideRight = -1e30;
        // Adding 2 on the left leaves out the last two spots, b and bp, which belong to the
        // section. Subtracting 2 from the unsigned size would wrap round for a short list.
        for (std::size_t i = 0; i + 2 < b.Hots.size(); ++i) sideRight = std::max(sideRight, b.Hots[i].X2);
        EXPECT_GT(b.Hots[11].X1, sideRight) << c; // b
        EXPECT_GT(b.Hots[12].X1, sideRight) << c; // bp
    }
}

// Neighbouring dimension spots overlap at their ends. The spots of hc and HGore are equally wide,
// 114.84375, so the height decides: 582.8125 against 632.8125 makes hc the smaller one. The edges
// themselves count as inside, which the bp case checks with x = 1118.75.
TEST(Sketch, HitTestPicksTheSmallestContainingRectangle) {
    const TBuilt b = Built();
    struct Case {
        const char* name;
        double x, y;
        const char* key; // nullptr: a miss
    } const cases[] = {
        {"inside hc and HGore: hc is smaller", -560, 550, "hc"},
        {"inside HDolje and hc: hc is shorter", -560, 0, "hc"},
        {"on the left edge of bp", 1118.75, 700, "bp"},
        {"centre of the FEd label", 500, 1050, "FEd"},
        {"empty space", 3000, 3000, nullptr},
        {"just outside hb", 136.72, 600, nullptr},
    };
    for (const Case& c : cases) {
        // A miss is -1, so the sign is tested before the index is converted to an unsigned type.
        const int i = HitTestWorld(b.Hots, c.x, c.y);
        const std::string found = i >= 0 ? b.Hots[static_cast<std::size_t>(i)].Key : "(miss)";
        EXPECT_EQ(found, c.key ? c.key : "(miss)") << c.name;
    }
    // Of equal areas, the first.
    THotArr same;
    // The corners are given in the wrong order on purpose. Without the swap in AddHot, X1 would be
    // 10 and X2 would be 0, and no point could lie between them.
    AddHot(same, "a", 10, 10, 0, 0); // stored normalised
    AddHot(same, "b", 0, 0, 10, 10);
    // Both squares have the area 100 and contain (5, 5), so the order of insertion settles it.
    EXPECT_EQ(HitTestWorld(same, 5, 5), 0);
    EXPECT_EQ(same[0].X1, 0);
    EXPECT_EQ(same[0].Y2, 10);
}

TEST(Sketch, HitTestOnPixelsUsesTheLastRender) {
    // Not const, unlike in the other tests, because Render stores its view in the sketch.
    // WorldToScreen and HitTest take that view from there.
    TBuilt b = Built();
    EXPECT_EQ(HitTest(b.Sketch, b.Hots, 300, 300), -1); // never rendered: every pixel is (0, 0)
    TRecordingCanvas canvas;
    Render(b.Sketch, canvas, 700, 500, 1);
    for (std::size_t i = 0; i < b.Hots.size(); ++i) {
        const THot& h = b.Hots[i];
        // The centre of every spot goes to a pixel and back through the same view. It must return
        // its own index, so no centre may lie within a smaller spot.
        const TPixel p = WorldToScreen(b.Sketch, (h.X1 + h.X2) / 2, (h.Y1 + h.Y2) / 2);
        EXPECT_EQ(HitTest(b.Sketch, b.Hots, p.X, p.Y), static_cast<int>(i)) << h.Key;
    }
    EXPECT_EQ(HitTest(b.Sketch, b.Hots, 2, 2), -1); // the corner margin
}

// A text counts only if all of it reads as a finite number: blanks around it and either decimal
// sign are accepted, while a trailing letter, an overflow, "nan" and "inf" give the fallback. A
// negative number is read as it stands.
TEST(Sketch, SketchValueReadsTheTextOrKeepsTheFallback) {
    TFieldTexts f;
    struct Case {
        const char* text;
        double expected;
    } const cases[] = {
        {"275", 275}, {" 2,5 ", 2.5}, {"2.5", 2.5}, {"abc", 700}, {"", 700},
        {"27a", 700}, {"1e999", 700}, {"nan", 700}, {"inf", 700}, {"-40", -40},
    };
    for (const Case& c : cases) {
        // The field is overwritten in each round. The last text, "-40", stays in f, and the check
        // of in.ac further down depends on it.
        f.Text("ac") = c.text;
        EXPECT_EQ(SketchValue(f, "ac", 700), c.expected) << c.text;
    }
    EXPECT_EQ(SketchValue(f, "nema", 3), 3);
    EXPECT_EQ(SketchValue(f, "Beton", 3), 3); // not an edit field

    // The letters after the 6 make the text unreadable, so hc comes from the fallback, 480, and
    // not from the 6 at its start.
    f.Text("hc") = "6oo";
    f.Text("FEd") = "150";
    TUlaz fallback;
    fallback.hc = 480;
    fallback.fyk = 400; // not a sketch field: stays as it was
    // Each sketch field is read on its own: one unreadable text falls back without discarding the
    // others, and fields outside the sketch are copied from fallback.
    const TUlaz in = SketchInput(f, fallback);
    EXPECT_EQ(in.hc, 480);
    EXPECT_EQ(in.FEd, 150);
    EXPECT_EQ(in.ac, -40);
    EXPECT_EQ(in.fyk, 400);
}

// Covers the path from typed texts to the drawing. "1e300" is a valid double and goes on into the
// sketch, so the geometry has to limit it, while "abc" is stopped earlier by the fallback.
TEST(Sketch, FieldTextsThatDoNotReadOrAreAbsurdGiveAFiniteSketch) {
    // This test does not go through Built, so it sets the separator itself.
    SetDecimalSeparator(',');
    TFieldTexts f;
    f.Text("hc") = "abc";
    f.Text("lc") = "1e300";
    f.Text("HGore") = "-1e308";
    f.Text("FEd") = "1e999"; // beyond a double: not a number, the fallback stays
    TCrtez d;
    THotArr hots;
    BuildSketch(SketchInput(f, TUlaz{}), d, hots);
    for (const TEnt& e : d.Ents)
        for (const TPt2& p : e.Pts) ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    EXPECT_EQ(hots.size(), 13u);
    // 550 is the default hc, which shows that the fallback was used. The next two texts show the
    // huge values as typed, although they are drawn shortened.
    EXPECT_EQ(DimTextStartingWith(d, "hc = "), "hc = 550");
    EXPECT_EQ(DimTextStartingWith(d, "lc = "), "lc = 1,0e300");
    EXPECT_EQ(DimTextStartingWith(d, "stup gore = "), "stup gore = -1,0e308");
    EXPECT_EQ(Texts(d, LayerOpterecenje)[0], "FEd = 400,0 kN");
}

// Checks every number a renderer would use: points, text heights, radii, hot spots and the common
// text height. It returns a bool so that the caller can add the name of its case to the failure.
bool Finite(const TCrtez& d, const THotArr& hots) {
    for (const TEnt& e : d.Ents) {
        for (const TPt2& p : e.Pts)
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
        if (!std::isfinite(e.Height) || !std::isfinite(e.Radius)) return false;
    }
    for (const THot& h : hots)
        if (!std::isfinite(h.X1) || !std::isfinite(h.Y1) || !std::isfinite(h.X2) || !std::isfinite(h.Y2))
            return false;
    // A text height of 0 is finite too, but it would make the texts vanish, so it is refused
    // separately.
    return std::isfinite(d.TextHeight) && d.TextHeight > 0;
}

TEST(Sketch, AbsurdValuesStillGiveAFiniteReadableSketch) {
    // As constexpr constants these three can be used in the lambdas below without a capture, which
    // keeps the lambdas convertible to function pointers.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double huge = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        void (*edit)(TUlaz&);
        const char* prefix;
        const char* text;
    } const cases[] = {
        {"huge lc", [](TUlaz& u) { u.lc = 1e300; }, "lc = ", "lc = 1,0e300"},
        {"every length the largest double",
         [](TUlaz& u) {
             u.b = u.hcol = u.hc = u.hf = u.lc = u.ac = u.ap = u.bp = u.hb = u.HGore = u.HDolje = huge;
         },
         "hc = ", "hc = 1,8e308"},
        {"every length tiny",
         [](TUlaz& u) {
             u.b = u.hcol = u.hc = u.hf = u.lc = u.ac = u.ap = u.bp = u.hb = u.HGore = u.HDolje = 1e-300;
         },
         "hc = ", "hc = 0"},
        {"not a number", [](TUlaz& u) { u.FEd = u.HEd = u.hc = u.hb = u.HGore = nan; },
         "stup gore = ", "stup gore = ?"},
        {"infinite", [](TUlaz& u) { u.FEd = -inf, u.lc = inf, u.HDolje = -inf; }, "lc = ", "lc = ?"},
        {"huge negative loads", [](TUlaz& u) { u.FEd = -huge, u.HEd = -9.97e20; }, "hc = ", "hc = 550"},
        {"just under a billion", [](TUlaz& u) { u.HGore = 999999999.4; },
         "stup gore = ", "stup gore = 999999999"},
    };
    for (const Case& c : cases) {
        TBuilt b = Built(c.edit);
        ASSERT_TRUE(Finite(b.Sketch, b.Hots)) << c.name;
        EXPECT_EQ(b.Hots.size(), 13u) << c.name;
        EXPECT_EQ(DimTextStartingWith(b.Sketch, c.prefix), c.text) << c.name;
        for (const TEnt& e : b.Sketch.Ents) {
            if (e.Kind == ekText) {
                // Counts characters, not bytes. The largest double written out in full has 309
                // digits, so this limit fails if a huge value is no longer written with an
                // exponent.
                EXPECT_LE(Utf8Length(e.Text), 60u) << c.name << ": " << e.Text;
            }
        }
        // Drawn lengths stay within the caps, so the texts keep a readable size beside the outline.
        const TExtents x = b.Sketch.GetExtents();
        EXPECT_LT(x.MaxX - x.MinX, 8 * MaxSketchLength) << c.name;
        EXPECT_LT(x.MaxY - x.MinY, 8 * MaxSketchLength) << c.name;
        // Ties the text to the height of the picture: an outline 2000 high needs texts more than
        // 10 high.
        EXPECT_GT(b.Sketch.TextHeight, (x.MaxY - x.MinY) / 200) << c.name;
        TRecordingCanvas canvas;
        Render(b.Sketch, canvas, 800, 900, 1);
        // ViewZoom is set by Render, so it is read after that call. Extents that are not finite,
        // or endless, would not give a positive zoom.
        EXPECT_GT(b.Sketch.ViewZoom, 0) << c.name;
    }
    // The mantissa is rounded to one decimal, and 9.97 rounds up to 10.0. The exponent has to take
    // the carry, so -9.97e20 is written as -1,0e21 and not as -10,0e20.
    EXPECT_EQ(Texts(Built([](TUlaz& u) { u.FEd = -huge, u.HEd = -9.97e20; }).Sketch, LayerOpterecenje),
              (std::vector<std::string>{"FEd = -1,8e308 kN", "HEd = -1,0e21 kN"}));
    EXPECT_EQ(Texts(Built([](TUlaz& u) { u.FEd = nan; }).Sketch, LayerOpterecenje)[0], "FEd = ? kN");
}

} // namespace
} // namespace tramvel

namespace tramvel {
namespace {

// The pixel height of the load texts as the last render drew them.
std::vector<int> LoadTextPixels(TCrtez& d, int width, int height) {
    TRecordingCanvas canvas;
    // The render comes first because the heights below are multiplied by the zoom it leaves in d.
    Render(d, canvas, width, height, 1);
    std::vector<int> out;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText && e.Layer == LayerOpterecenje)
            out.push_back(static_cast<int>(std::lround(e.Height * d.ViewZoom)));
    return out;
}

// The text height is in world units, so BuildSketchForView has to choose it from the zoom the view
// will have, while larger texts in turn widen the drawing and lower that zoom.
TEST(Sketch, TextsShowAsLargeAsTheWindowsFontInAnyView) {
    SetDecimalSeparator(',');
    const TUlaz in;
    for (const auto& [w, h] : {std::pair{800, 900}, {1000, 700}, {1400, 1000}}) {
        TCrtez d;
        THotArr hots;
        BuildSketchForView(in, w, h, 13, d, hots);
        // One pixel of tolerance, as the height is rounded to whole pixels.
        for (int px : LoadTextPixels(d, w, h)) EXPECT_NEAR(px, 13, 1) << w << "x" << h;
        EXPECT_EQ(hots.size(), 13u);
    }
    // A view too small for texts of that size: as large as the limit lets them be, still drawable.
    TCrtez d;
    THotArr hots;
    BuildSketchForView(in, 300, 400, 13, d, hots);
    // The upper limit decides here: the height equals the cap exactly, and the texts come out
    // below the 13 pixels asked for.
    EXPECT_NEAR(d.TextHeight, MaxTextScale * SketchTextUnit(in), 1e-9);
    for (int px : LoadTextPixels(d, 300, 400)) EXPECT_LT(px, 13);
    // One too large for them: the smallest allowed, at least as large as asked.
    BuildSketchForView(in, 3000, 2000, 13, d, hots);
    // The opposite end: the lower limit keeps the texts in proportion to the drawing, so they come
    // out at 13 pixels or more.
    EXPECT_NEAR(d.TextHeight, MinTextScale * SketchTextUnit(in), 1e-9);
    for (int px : LoadTextPixels(d, 3000, 2000)) EXPECT_GE(px, 13);
}

// The section goes to the side that suits the view's proportions: 300 x 640 puts it below, 900 x
// 500 to the right.
TEST(Sketch, ANarrowTallViewPutsTheSectionBelowTheSideView) {
    SetDecimalSeparator(',');
    const TUlaz in;
    for (const auto& c : {std::tuple{300, 640, true}, std::tuple{900, 500, false}}) {
        const auto [w, h, below] = c;
        TCrtez d;
        THotArr hots;
        BuildSketchForView(in, w, h, 13, d, hots);
        ASSERT_EQ(hots.size(), 13u);
        const THot& b = hots[11]; // the section's width
        // World Y grows upwards, so the lowest point of the side view is the smallest Y1 of its
        // eleven spots.
        double sideLow = 1e300, sideRight = -1e300;
        for (std::size_t i = 0; i < 11; ++i) sideLow = std::min(sideLow, hots[i].Y1);
        for (std::size_t i = 0; i < 11; ++i) sideRight = std::max(sideRight, hots[i].X2);
        // Compares two truth values, so each view checks both that the section stands on the
        // expected side and that it does not stand clear on the other.
        EXPECT_EQ(b.Y2 < sideLow, below) << w << "x" << h;
        EXPECT_EQ(b.X1 > sideRight, !below) << w << "x" << h;
    }
}

// Strict comparisons: boxes that only touch do not overlap. For the X ranges 0 to 10 and 10 to 20,
// the test 10 < 10 fails and the result is false.
bool BoxesOverlap(const TExtents& a, const TExtents& b) {
    return a.MinX < b.MaxX && b.MinX < a.MaxX && a.MinY < b.MaxY && b.MinY < a.MaxY;
}

// Eight inputs in three views give 24 drawings. The inputs squeeze dimensions together or stretch
// them far apart, where texts placed beside short lines would collide first.
TEST(Sketch, TextsNeverLieOnEachOtherAndStayUnderTheirHotSpots) {
    struct Case {
        const char* name;
        void (*edit)(TUlaz&);
    } const cases[] = {
        {"default", [](TUlaz&) {}},
        {"shallow corbel on a long column", [](TUlaz& u) { u.hc = 40, u.hf = 30, u.hcol = 10000; }},
        {"column stubs above and below", [](TUlaz& u) { u.HGore = 5, u.HDolje = 5; }},
        {"load at the column face", [](TUlaz& u) { u.ac = 1, u.ap = 1, u.hb = 400; }},
        {"tiny projection and wide column", [](TUlaz& u) { u.lc = 5, u.ac = 2, u.hcol = 3000; }},
        {"every length 1 mm", [](TUlaz& u) { u.b = u.hcol = u.hc = u.hf = u.lc = u.ac = u.ap = u.bp = 1; }},
        {"long corbel, tiny column", [](TUlaz& u) { u.lc = 10000, u.hcol = 1, u.HGore = 1, u.HDolje = 1; }},
        {"huge forces", [](TUlaz& u) { u.FEd = 1e200, u.HEd = -1e200; }},
    };
    // In the order of the hot spots, since entry k is compared with hots[k]. The two columns are
    // labelled "stup gore" and "stup dolje", so the key alone would not find their texts.
    const std::pair<const char*, const char*> labels[] = {{"FEd", "FEd = "},
                                                          {"HEd", "HEd = "},
                                                          {"ap", "ap = "},
                                                          {"ac", "ac = "},
                                                          {"hb", "hb = "},
                                                          {"lc", "lc = "},
                                                          {"hcol", "hcol = "},
                                                          {"hc", "hc = "},
                                                          {"HGore", "stup gore = "},
                                                          {"HDolje", "stup dolje = "},
                                                          {"hf", "hf = "},
                                                          {"b", "b = "},
                                                          {"bp", "bp = "}};
    struct View {
        int Width, Height; // 0: BuildSketch by itself
    } const views[] = {{0, 0}, {620, 420}, {300, 640}};
    for (const Case& c : cases)
        for (const View& view : views) {
            SetDecimalSeparator(',');
            TUlaz in;
            c.edit(in);
            TCrtez d;
            THotArr hots;
            if (view.Width > 0)
                BuildSketchForView(in, view.Width, view.Height, 13, d, hots);
            else
                BuildSketch(in, d, hots);
            // Pointers into d.Ents, valid as long as d is not built again within this round.
            std::vector<const TEnt*> texts;
            for (const TEnt& e : d.Ents)
                if (e.Kind == ekText && e.Text != " ") texts.push_back(&e);
            // j starts after i, so each pair is tested once and no text is compared with itself.
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(BoxesOverlap(TextBox(*texts[i]), TextBox(*texts[j])))
                        << c.name << ": \"" << texts[i]->Text << "\" on \"" << texts[j]->Text << "\"";
            ASSERT_EQ(hots.size(), std::size(labels));
            for (std::size_t k = 0; k < hots.size(); ++k) {
                ASSERT_EQ(hots[k].Key, labels[k].first);
                const auto it = std::find_if(texts.begin(), texts.end(), [&](const TEnt* e) {
                    return e->Text.starts_with(labels[k].second);
                });
                // Has to stop the test, because the iterator is dereferenced next.
                ASSERT_NE(it, texts.end()) << c.name << ": " << labels[k].second;
                // The middle of the text lies in its spot.
                const TExtents box = TextBox(**it);
                const double x = (box.MinX + box.MaxX) / 2, y = (box.MinY + box.MaxY) / 2;
                EXPECT_TRUE(hots[k].X1 <= x && x <= hots[k].X2 && hots[k].Y1 <= y && y <= hots[k].Y2)
                    << c.name << ": " << (*it)->Text;
            }
        }
}

} // namespace
} // namespace tramvel
