#include "sketch/skica.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "drawing/render.h"
#include "input/number_syntax.h"

namespace tramvel {

namespace {

struct TSketchField {
    std::string_view Key;
    double TUlaz::*Field;
};

constexpr TSketchField kSketchFields[] = {
    {"FEd", &TUlaz::FEd},      {"HEd", &TUlaz::HEd}, {"b", &TUlaz::b},   {"hcol", &TUlaz::hcol},
    {"hc", &TUlaz::hc},        {"hf", &TUlaz::hf},   {"lc", &TUlaz::lc}, {"ac", &TUlaz::ac},
    {"ap", &TUlaz::ap},        {"bp", &TUlaz::bp},   {"hb", &TUlaz::hb}, {"HGore", &TUlaz::HGore},
    {"HDolje", &TUlaz::HDolje}};
static_assert(std::size(kSketchFields) == SketchKeys.size());

// The lengths the sketch shows, derived so that zero, negative or inconsistent input still gives
// a sensible picture.
struct TSketchDims {
    double B, Hcol, Hc, Hf, Lc, Ac, Ap, Bp, Hb, Hup, Hdown;
};

TSketchDims EffectiveDims(const TUlaz& in) {
    TSketchDims e{};
    e.B = PositiveOr(in.b, 400);
    e.Hcol = PositiveOr(in.hcol, 400);
    e.Hc = PositiveOr(in.hc, 550);
    e.Hf = std::min(PositiveOr(in.hf, 300), e.Hc);
    e.Lc = PositiveOr(in.lc, 400);
    e.Ac = std::min(PositiveOr(in.ac, e.Lc / 2), e.Lc);
    e.Ap = PositiveOr(in.ap, 150);
    e.Bp = std::min(PositiveOr(in.bp, 300), e.B);
    e.Hb = in.hb > 0 ? in.hb : 0; // NaN too
    e.Hup = std::min(PositiveOr(in.HGore, 600), 1.2 * e.Hc);
    e.Hdown = std::min(PositiveOr(in.HDolje, 600), 1.2 * e.Hc);
    return e;
}

// The input with every positive length brought into MinSketchLength..MaxSketchLength; values
// that are not positive are left to the defaults of EffectiveDims.
TUlaz DrawableInput(TUlaz in) {
    for (const TSketchField& f : kSketchFields) {
        if (f.Key == "FEd" || f.Key == "HEd") continue;
        double& v = in.*f.Field;
        if (v > 0) v = std::clamp(v, f.Key == "hb" ? 0.0 : MinSketchLength, MaxSketchLength);
    }
    return in;
}

// The texts of the loads and dimensions, each with the hot spot it belongs to.
struct TTextLink {
    std::size_t Ent, Hot;
};

// Links the text that the last builder added (from entity `from` on) to the last hot spot.
void LinkLastText(const TCrtez& d, const THotArr& hots, std::size_t from, std::vector<TTextLink>& links) {
    for (std::size_t i = d.Ents.size(); i-- > from;)
        if (d.Ents[i].Kind == ekText && d.Ents[i].Text != " ") {
            links.push_back({i, hots.size() - 1});
            return;
        }
}

bool TextsOverlap(const TExtents& a, const TExtents& b, double gap) {
    return a.MinX < b.MaxX + gap && b.MinX < a.MaxX + gap && a.MinY < b.MaxY + gap && b.MinY < a.MaxY + gap;
}

TExtents Shifted(TExtents box, double dx, double dy) {
    return {box.MinX + dx, box.MinY + dy, box.MaxX + dx, box.MaxY + dy};
}

// Extreme values bring dimensions so close that their texts would lie on each other: each text,
// in the order of the hot spots, slides along its own reading direction (off its dimension line
// when it must) by the least distance that clears the texts before it, and its hot spot grows to
// cover it where it went.
void SeparateTexts(TCrtez& d, THotArr& hots, const std::vector<TTextLink>& links) {
    const double gap = 0.25 * d.TextHeight;
    std::vector<TExtents> placed;
    for (const TTextLink& link : links) {
        TEnt& text = d.Ents[link.Ent];
        const TExtents box = TextBox(text);
        const bool across = std::fabs(std::remainder(text.Angle, 180.0)) > 45; // reads upward
        const auto clear = [&](double shift) {
            const TExtents moved = across ? Shifted(box, 0, shift) : Shifted(box, shift, 0);
            return std::none_of(placed.begin(), placed.end(),
                                [&](const TExtents& p) { return TextsOverlap(moved, p, gap); });
        };
        double shift = 0;
        if (!clear(0)) {
            // The candidates: just past either side of each text in the way, nearest first.
            std::vector<double> shifts;
            for (const TExtents& p : placed) {
                if (across) {
                    shifts.push_back(p.MaxY + gap - box.MinY + 1e-9);
                    shifts.push_back(p.MinY - gap - box.MaxY - 1e-9);
                } else {
                    shifts.push_back(p.MaxX + gap - box.MinX + 1e-9);
                    shifts.push_back(p.MinX - gap - box.MaxX - 1e-9);
                }
            }
            std::stable_sort(shifts.begin(), shifts.end(),
                             [](double a, double b) { return std::fabs(a) < std::fabs(b); });
            for (double s : shifts)
                if (clear(s)) {
                    shift = s;
                    break;
                }
        }
        if (shift != 0)
            for (TPt2& p : text.Pts) (across ? p.Y : p.X) += shift;
        // The spot grows to cover its text where the text left it (moved here, or a figure wider
        // than its dimension standing beside it).
        const TExtents at = TextBox(text);
        THot& h = hots[link.Hot];
        const double cx = (at.MinX + at.MaxX) / 2, cy = (at.MinY + at.MaxY) / 2;
        if (shift != 0 || !(h.X1 <= cx && cx <= h.X2 && h.Y1 <= cy && cy <= h.Y2)) {
            h.X1 = std::min(h.X1, at.MinX - gap);
            h.Y1 = std::min(h.Y1, at.MinY - gap);
            h.X2 = std::max(h.X2, at.MaxX + gap);
            h.Y2 = std::max(h.Y2, at.MaxY + gap);
        }
        placed.push_back(at);
    }
}

std::string DimText(const std::string& label, double value) {
    return label + " = " + SketchNumber(0, value);
}

std::string LoadText(const char* name, double kN) {
    return std::string(name) + " = " + SketchNumber(1, kN) + " kN";
}

} // namespace

void AddHot(THotArr& hots, std::string_view key, double x1, double y1, double x2, double y2) {
    hots.push_back(
        {std::string(key), std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

double PositiveOr(double value, double dflt) {
    return value > 0 ? value : dflt;
}

double SketchValue(const TFieldTexts& fields, std::string_view key, double fallback) {
    const int i = FindField(key);
    if (i < 0) return fallback;
    return ParseFieldNumber(fields.Texts[static_cast<std::size_t>(i)]).value_or(fallback);
}

TUlaz SketchInput(const TFieldTexts& fields, const TUlaz& fallback) {
    TUlaz in = fallback;
    for (const TSketchField& f : kSketchFields) in.*f.Field = SketchValue(fields, f.Key, fallback.*f.Field);
    return in;
}

std::string SketchNumber(int decimals, double value) {
    if (!std::isfinite(value)) return "?";
    if (std::fabs(value) < 1e9) return FmtFixed(decimals, value);
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    std::string mantissa = FmtFixed(1, value / std::pow(10.0, exponent));
    if (mantissa.size() >= 4 && mantissa.compare(mantissa.size() - 4, 2, "10") == 0) { // 9.96 rounds up
        ++exponent;
        mantissa = FmtFixed(1, value / std::pow(10.0, exponent));
    }
    return mantissa + "e" + std::to_string(exponent);
}

void DimXHot(TCrtez& d, THotArr& hots, std::string_view key, const std::string& label, double xA, double xB,
             double yRef, double yDim, double value) {
    const double t = d.TextHeight;
    d.AddDimX(DimText(label, value), xA, xB, yRef, yDim);
    AddHot(hots, key, std::min(xA, xB) - 0.3 * t, yDim - 0.6 * t, std::max(xA, xB) + 0.3 * t, yDim + 1.5 * t);
}

void DimYHot(TCrtez& d, THotArr& hots, std::string_view key, const std::string& label, double yA, double yB,
             double xRef, double xDim, double value) {
    const double t = d.TextHeight;
    d.AddDimY(DimText(label, value), yA, yB, xRef, xDim);
    AddHot(hots, key, xDim - 1.5 * t, std::min(yA, yB) - 0.3 * t, xDim + 0.6 * t, std::max(yA, yB) + 0.3 * t);
}

void DimYHotSide(TCrtez& d, THotArr& hots, std::string_view key, const std::string& label, double yA,
                 double yB, double xRef, double xDim, double value) {
    const double t = d.TextHeight;
    const std::string text = DimText(label, value);
    const double w = TextWidthEstimate(text, t);
    d.AddDimY(" ", yA, yB, xRef, xDim);
    d.AddText(text, AlignRight, xDim - 0.6 * t, (yA + yB) / 2 - 0.35 * t, 0.9 * t, LayerKote, 0);
    AddHot(hots, key, xDim - 0.6 * t - w, std::min(yA, yB) - 0.6 * t, xDim + 0.5 * t,
           std::max(yA, yB) + 0.6 * t);
}

void DimXHotSide(TCrtez& d, THotArr& hots, std::string_view key, const std::string& label, double xA,
                 double xB, double yRef, double yDim, double value) {
    const double t = d.TextHeight;
    const std::string text = DimText(label, value);
    const double w = TextWidthEstimate(text, t);
    d.AddDimX(" ", xA, xB, yRef, yDim);
    d.AddText(text, AlignLeft, std::max(xA, xB) + 0.7 * t, yDim - 0.35 * t, 0.9 * t, LayerKote, 0);
    AddHot(hots, key, std::min(xA, xB) - 0.3 * t, yDim - 0.6 * t, std::max(xA, xB) + 0.7 * t + w,
           yDim + 0.9 * t);
}

double SketchTextUnit(const TUlaz& input) {
    const TSketchDims g = EffectiveDims(DrawableInput(input));
    return std::max(g.Lc + g.Hcol + g.B, g.Hc + g.Hup + g.Hdown) / 32;
}

void BuildSketch(const TUlaz& input, TCrtez& d, THotArr& hots, double textHeight, TSketchLayout layout) {
    const TSketchDims g = EffectiveDims(DrawableInput(input)); // what is drawn
    // The dimensions say what was typed, also where the picture cannot draw it so.
    const TUlaz& v = input;
    const double unit = SketchTextUnit(input);
    const double t = textHeight > 0 && std::isfinite(textHeight)
                         ? std::clamp(textHeight, unit * MinTextScale, unit * MaxTextScale)
                         : unit;
    const double Hpl = std::max(0.5 * t, g.Hb);
    const double Ytop = g.Hc + Hpl;
    const double Hc = g.Hc, Hcol = g.Hcol, Lc = g.Lc, Ac = g.Ac, Ap = g.Ap, B = g.B, Bp = g.Bp;
    const double Top = Hc + g.Hup, Bottom = -g.Hdown;

    d.Clear();
    hots.clear();
    d.TextHeight = t;
    d.Scale = 0;

    // Side view: the column, cut above and below, and the corbel with its plate and tie.
    d.AddLine(LayerKontura, -Hcol, Bottom, -Hcol, Top);
    d.AddLine(LayerKontura, 0, Bottom, 0, 0);
    d.AddLine(LayerKontura, 0, Hc, 0, Top);
    d.AddLine(LayerOsi, -Hcol - 0.5 * t, Bottom, 0.5 * t, Bottom);
    d.AddLine(LayerOsi, -Hcol - 0.5 * t, Top, 0.5 * t, Top);
    const TPt2Arr outline = {{0, 0}, {Lc, Hc - g.Hf}, {Lc, Hc}, {0, Hc}};
    d.AddPolyline(outline, false, LayerKontura);
    d.AddRect(LayerKontura, Ac - Ap / 2, Hc, Ac + Ap / 2, Ytop);
    d.AddLine(LayerArmatura, -0.8 * Hcol, 0.92 * Hc, 0.95 * Lc, 0.92 * Hc);

    // The loads.
    d.AddArrow(LayerOpterecenje, Ac, Ytop + 9 * t, Ac, Ytop);
    const std::string fText = LoadText("FEd", input.FEd);
    d.AddText(fText, AlignLeft, Ac + 0.4 * t, Ytop + 8.2 * t, t, LayerOpterecenje, 0);
    const std::size_t fEnt = d.Ents.size() - 1;
    AddHot(hots, "FEd", Ac + 0.3 * t, Ytop + 7.8 * t, Ac + 0.6 * t + TextWidthEstimate(fText, t),
           Ytop + 9.4 * t);
    const double xh = Ac + Ap / 2, yh = Hc + Hpl / 2;
    d.AddArrow(LayerOpterecenje, xh, yh, xh + 4 * t, yh);
    const std::string hText = LoadText("HEd", input.HEd);
    d.AddText(hText, AlignLeft, xh + 4.4 * t, yh - 0.35 * t, t, LayerOpterecenje, 0);
    const std::size_t hEnt = d.Ents.size() - 1;
    AddHot(hots, "HEd", xh + 4.2 * t, yh - 0.8 * t, xh + 4.6 * t + TextWidthEstimate(hText, t), yh + 1.1 * t);

    // Dimensions of the side view.
    std::vector<TTextLink> links = {{fEnt, 0}, {hEnt, 1}};
    const auto dim = [&](auto builder, std::string_view key, const std::string& label, double a, double b,
                         double ref, double at, double value) {
        const std::size_t from = d.Ents.size();
        builder(d, hots, key, label, a, b, ref, at, value);
        LinkLastText(d, hots, from, links);
    };
    dim(DimXHotSide, "ap", "ap", Ac - Ap / 2, Ac + Ap / 2, Ytop, Ytop + 2.5 * t, v.ap);
    dim(DimXHot, "ac", "ac", 0, Ac, Ytop, Ytop + 5 * t, v.ac);
    dim(DimYHotSide, "hb", "hb", Hc, Ytop, Ac - Ap / 2, Ac - Ap / 2 - 1.2 * t, v.hb);
    dim(DimXHot, "lc", "lc", 0, Lc, 0, -2.5 * t, v.lc);
    dim(DimXHot, "hcol", "hcol", -Hcol, 0, Top, Top + 2.5 * t, v.hcol);
    dim(DimYHot, "hc", "hc", 0, Hc, -Hcol, -Hcol - 2.5 * t, v.hc);
    dim(DimYHot, "HGore", "stup gore", Hc, Top, -Hcol, -Hcol - 2.5 * t, v.HGore);
    dim(DimYHot, "HDolje", "stup dolje", Bottom, 0, -Hcol, -Hcol - 2.5 * t, v.HDolje);
    dim(DimYHot, "hf", "hf", Hc - g.Hf, Hc, Lc, Lc + 2.5 * t, v.hf);
    SeparateTexts(d, hots, links);
    // The titles below the lowest text of the view (the lc dimension on a short column).
    const double titleY = std::min(Bottom, -4 * t) - 2.5 * t;
    d.AddText("BOKOCRT", AlignCenter, (Lc - Hcol) / 2, titleY, 1.1 * t, LayerTekst, 0);

    // The section at the column face. Beside: right of everything the side view wrote, 9 text
    // units past the free end, or further when the load texts or the plate reach beyond that, so
    // that no text runs into the section and no hot spot of one view lies over the other. Below:
    // under the side view's title, centred under the side view, for a tall narrow view.
    const bool below = layout == TSketchLayout::SectionBelow;
    double Xs = 0, Ys = 0;
    if (below) {
        Ys = titleY - 2.5 * t - (Ytop + 4 * t);
        Xs = (Lc - Hcol) / 2 - B / 2;
    } else {
        double sideRight = Lc + 9 * t - 1.5 * t;
        for (const THot& h : hots) sideRight = std::max(sideRight, h.X2);
        Xs = sideRight + 1.5 * t;
    }
    d.AddRect(LayerKontura, Xs, Ys, Xs + B, Ys + Hc);
    d.AddRect(LayerKontura, Xs + (B - Bp) / 2, Ys + Hc, Xs + (B + Bp) / 2, Ys + Ytop);
    d.AddLine(LayerArmatura, Xs + 0.1 * B, Ys + 0.92 * Hc, Xs + 0.9 * B, Ys + 0.92 * Hc);
    links.clear();
    dim(DimXHot, "b", "b", Xs, Xs + B, Ys, Ys - 2.5 * t, v.b);
    dim(DimXHot, "bp", "bp", Xs + (B - Bp) / 2, Xs + (B + Bp) / 2, Ys + Ytop, Ys + Ytop + 2.5 * t, v.bp);
    SeparateTexts(d, hots, links);
    d.AddText("PRESJEK", AlignCenter, Xs + B / 2, below ? Ys - 5.5 * t : titleY, 1.1 * t, LayerTekst, 0);

    // Above the column's dimension and above the load's text, however short the column is; in
    // two lines over a narrow view.
    double textTop = -1e300;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText) textTop = std::max(textTop, TextBox(e).MaxY);
    const double hintY = std::max({Top + 6 * t, Ytop + 11 * t, textTop + 1.2 * t}) + (below ? 1.3 * t : 0);
    if (below) {
        d.AddText("Kliknite na kotu ili silu", AlignLeft, -Hcol - 2.5 * t, hintY, 0.9 * t, LayerTekst, 0);
        d.AddText("za upis vrijednosti (mm, kN)", AlignLeft, -Hcol - 2.5 * t, hintY - 1.3 * t, 0.9 * t,
                  LayerTekst, 0);
    } else {
        d.AddText("Kliknite na kotu ili silu za upis vrijednosti (mm, kN)", AlignLeft, -Hcol - 2.5 * t, hintY,
                  0.9 * t, LayerTekst, 0);
    }
}

void BuildSketchForView(const TUlaz& input, int width, int height, double letterPixels, TCrtez& d,
                        THotArr& hots) {
    if (width <= 2 * RenderMargin || height <= 2 * RenderMargin) {
        BuildSketch(input, d, hots);
        return;
    }
    const auto zoomOf = [&](const TCrtez& sketch) {
        const TExtents x = sketch.GetExtents();
        const double zoom = std::min((width - 2.0 * RenderMargin) / std::max(1.0, x.MaxX - x.MinX),
                                     (height - 2.0 * RenderMargin) / std::max(1.0, x.MaxY - x.MinY));
        return zoom > 0 && std::isfinite(zoom) ? zoom : 0.0;
    };
    // The section beside the side view or below it, whichever draws larger in this view.
    BuildSketch(input, d, hots, 0, TSketchLayout::SectionBelow);
    const double belowZoom = zoomOf(d);
    BuildSketch(input, d, hots, 0, TSketchLayout::SectionBeside);
    const TSketchLayout layout =
        belowZoom > zoomOf(d) ? TSketchLayout::SectionBelow : TSketchLayout::SectionBeside;
    if (!(letterPixels > 0)) {
        BuildSketch(input, d, hots, 0, layout);
        return;
    }
    // The texts widen the picture and so shrink the scale they are drawn at: the pixel height of
    // a text grows with the text unit, but slower than it. The unit that shows letterPixels is
    // found by regula falsi (Illinois) between the limits of BuildSketch.
    const auto pixels = [&](double t) {
        BuildSketch(input, d, hots, t, layout);
        return d.TextHeight * zoomOf(d);
    };
    const double unit = SketchTextUnit(input);
    double lo = unit * MinTextScale, hi = unit * MaxTextScale;
    double fLo = pixels(lo) - letterPixels;
    if (fLo >= 0) return; // even the smallest texts are as large as asked: a big view
    double fHi = pixels(hi) - letterPixels;
    if (fHi <= 0) return; // the view cannot hold the texts at that size: as large as allowed
    int side = 0;
    for (int round = 0; round < 12; ++round) {
        const double t = (lo * fHi - hi * fLo) / (fHi - fLo);
        const double f = pixels(t) - letterPixels;
        if (std::fabs(f) <= 0.02 * letterPixels) return;
        if (f < 0) {
            lo = t, fLo = f;
            if (side == -1) fHi /= 2;
            side = -1;
        } else {
            hi = t, fHi = f;
            if (side == 1) fLo /= 2;
            side = 1;
        }
    }
    pixels(lo); // within the rounds' reach: the side that is not larger than asked
}

int HitTestWorld(const THotArr& hots, double x, double y) {
    int best = -1;
    double bestArea = 1e30;
    for (std::size_t i = 0; i < hots.size(); ++i) {
        const THot& h = hots[i];
        if (!(h.X1 <= x && x <= h.X2 && h.Y1 <= y && y <= h.Y2)) continue;
        const double area = (h.X2 - h.X1) * (h.Y2 - h.Y1);
        if (area < bestArea) {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best;
}

int HitTest(const TCrtez& sketch, const THotArr& hots, double px, double py) {
    const TPt2 p = ScreenToWorld(sketch, px, py);
    return HitTestWorld(hots, p.X, p.Y);
}

} // namespace tramvel
