// The input sketch: a dimensioned side view and section of the corbel, its column and bearing
// plate with the two loads, built from the input values alone (it never runs the design), and
// the hot spots over every dimension and load that the window lets the user click and edit.
//
// Typical use:
//   TCrtez sketch;
//   THotArr hots;
//   BuildSketch(SketchInput(fields, design.Input), sketch, hots); // texts that do not read keep
//   Render(sketch, canvas, w, h, 1);                              // the design's values
//   int i = HitTest(sketch, hots, mouseX, mouseY);               // -1: nothing under the pixel
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/crtez.h"
#include "engine/konzola.h"
#include "input/fields.h"

namespace tramvel {

// One clickable rectangle in model mm, always normalised (X1 <= X2, Y1 <= Y2).
struct THot {
    std::string Key; // key of the input field it edits
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
using THotArr = std::vector<THot>;

// The input fields the sketch reads, in no particular order.
inline constexpr std::array<std::string_view, 13> SketchKeys = {
    "FEd", "HEd", "b", "hcol", "hc", "hf", "lc", "ac", "ap", "bp", "hb", "HGore", "HDolje"};

// The lengths the sketch draws stay within these (mm): the largest is the largest length the
// design accepts, so that an absurd value cannot squeeze the rest of the picture to nothing, and
// the smallest keeps a picture of tiny values drawable. The dimension texts still show the value.
inline constexpr double MinSketchLength = 1;
inline constexpr double MaxSketchLength = 10000;

// Appends a hot spot with its corners ordered.
void AddHot(THotArr& hots, std::string_view key, double x1, double y1, double x2, double y2);

// value when it is greater than zero, else the default (NaN included).
double PositiveOr(double value, double dflt);

// The number a field's text holds, or the fallback when there is no such field or its text does
// not read as a number (a half-typed value leaves the dimension as it was). Never a message.
double SketchValue(const TFieldTexts& fields, std::string_view key, double fallback);

// The fallback record with each of the sketch's fields replaced by SketchValue of its text.
TUlaz SketchInput(const TFieldTexts& fields, const TUlaz& fallback);

// A number as the sketch writes it: FmtFixed below a billion, beyond that a short mantissa and
// exponent ("1,2e300"), and "?" for a value that is not finite.
std::string SketchNumber(int decimals, double value);

// The dimension builders: each draws its dimension (nothing when it is shorter than 0.5 mm) and
// appends one hot spot under `key`; the text is label + " = " + value with no decimals.
// On the dimension line, centred.
void DimXHot(TCrtez& d, THotArr& hots, std::string_view key, const std::string& label, double xA, double xB,
             double yRef, double yDim, double value);
// On the dimension line, reading upward.
void DimYHot(TCrtez& d, THotArr& hots, std::string_view key, const std::string& label, double yA, double yB,
             double xRef, double xDim, double value);
// Text beside a vertical dimension, on its left, reading across.
void DimYHotSide(TCrtez& d, THotArr& hots, std::string_view key, const std::string& label, double yA,
                 double yB, double xRef, double xDim, double value);
// Text after the right end of a horizontal dimension.
void DimXHotSide(TCrtez& d, THotArr& hots, std::string_view key, const std::string& label, double xA,
                 double xB, double yRef, double yDim, double value);

// The text unit that a sketch of this input takes by itself (mm): a 32nd of its larger side.
double SketchTextUnit(const TUlaz& input);
// How far a text height asked of BuildSketch may stray from that unit: down to a third of it
// (a large view keeps its texts at the window's size), up to one and a half times it (a small
// view keeps its outline readable, and its texts are then smaller than asked).
inline constexpr double MinTextScale = 1.0 / 3, MaxTextScale = 1.5;

// Clears the drawing and the hot spots and rebuilds both from FEd, HEd, b, hcol, hc, hf, lc, ac,
// ap, bp, hb, HGore and HDolje of the input; any values, zero, negative, inconsistent or absurd,
// give a finite, drawable sketch. Each dimension and load writes the value as given, also where
// the picture cannot draw it so (an hf above hc, a negative width); texts that would lie on each
// other move apart along their reading direction, their hot spots with them. Hot spots in the
// order FEd, HEd, ap, ac, hb, lc, hcol, hc, HGore, HDolje, hf, b, bp.
// textHeight (mm, 0: SketchTextUnit) sets the text unit, within MinTextScale..MaxTextScale times
// SketchTextUnit.
// The section stands right of the side view, or below it for a tall narrow view.
enum class TSketchLayout { SectionBeside, SectionBelow };
void BuildSketch(const TUlaz& input, TCrtez& drawing, THotArr& hots, double textHeight = 0,
                 TSketchLayout layout = TSketchLayout::SectionBeside);

// The sketch for a view of width x height pixels (as Render fits it, with RenderMargin) whose
// texts show letterPixels high, as the text of the window around it, as far as the text scale's
// limits let;
// in the layout that draws larger in that view.
void BuildSketchForView(const TUlaz& input, int width, int height, double letterPixels, TCrtez& drawing,
                        THotArr& hots);

// Index of the smallest hot spot containing the model point (edges included; the first of equal
// areas), or -1.
int HitTestWorld(const THotArr& hots, double x, double y);
// The same for a pixel of the last render of the sketch.
int HitTest(const TCrtez& sketch, const THotArr& hots, double px, double py);

} // namespace tramvel
