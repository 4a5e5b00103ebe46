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

namespace {
constexpr const char* SketchHint = "Kliknite na kotu ili silu za upis vrijednosti (mm, kN)";
} // namespace

void BuildSketch(const TUlaz& input, TCrtez& d, THotArr& hots) {
    const TSketchDims g = EffectiveDims(DrawableInput(input)); // what is drawn
    const TSketchDims v = EffectiveDims(input);                // what the dimensions say
    const double t = std::max(g.Lc + g.Hcol + g.B, g.Hc + g.Hup + g.Hdown) / 32;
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
    AddHot(hots, "FEd", Ac + 0.3 * t, Ytop + 7.8 * t, Ac + 0.6 * t + TextWidthEstimate(fText, t),
           Ytop + 9.4 * t);
    const double xh = Ac + Ap / 2, yh = Hc + Hpl / 2;
    d.AddArrow(LayerOpterecenje, xh, yh, xh + 4 * t, yh);
    const std::string hText = LoadText("HEd", input.HEd);
    d.AddText(hText, AlignLeft, xh + 4.4 * t, yh - 0.35 * t, t, LayerOpterecenje, 0);
    AddHot(hots, "HEd", xh + 4.2 * t, yh - 0.8 * t, xh + 4.6 * t + TextWidthEstimate(hText, t), yh + 1.1 * t);

    // Dimensions of the side view.
    DimXHotSide(d, hots, "ap", "ap", Ac - Ap / 2, Ac + Ap / 2, Ytop, Ytop + 2.5 * t, v.Ap);
    DimXHot(d, hots, "ac", "ac", 0, Ac, Ytop, Ytop + 5 * t, v.Ac);
    DimYHotSide(d, hots, "hb", "hb", Hc, Ytop, Ac - Ap / 2, Ac - Ap / 2 - 1.2 * t, v.Hb);
    DimXHot(d, hots, "lc", "lc", 0, Lc, 0, -2.5 * t, v.Lc);
    DimXHot(d, hots, "hcol", "hcol", -Hcol, 0, Top, Top + 2.5 * t, v.Hcol);
    DimYHot(d, hots, "hc", "hc", 0, Hc, -Hcol, -Hcol - 2.5 * t, v.Hc);
    DimYHot(d, hots, "HGore", "stup gore", Hc, Top, -Hcol, -Hcol - 2.5 * t, input.HGore);
    DimYHot(d, hots, "HDolje", "stup dolje", Bottom, 0, -Hcol, -Hcol - 2.5 * t, input.HDolje);
    DimYHot(d, hots, "hf", "hf", Hc - g.Hf, Hc, Lc, Lc + 2.5 * t, v.Hf);
    d.AddText("BOKOCRT", AlignCenter, (Lc - Hcol) / 2, Bottom - 2.5 * t, 1.1 * t, LayerTekst, 0);

    // The section at the column face, right of everything the side view wrote: 9 text units past
    // the free end, or further when the load texts or the plate reach beyond that, so that no
    // text runs into the section and no hot spot of one view lies over the other.
    double sideRight = Lc + 9 * t - 1.5 * t;
    for (const THot& h : hots) sideRight = std::max(sideRight, h.X2);
    const double Xs = sideRight + 1.5 * t;
    d.AddRect(LayerKontura, Xs, 0, Xs + B, Hc);
    d.AddRect(LayerKontura, Xs + (B - Bp) / 2, Hc, Xs + (B + Bp) / 2, Ytop);
    d.AddLine(LayerArmatura, Xs + 0.1 * B, 0.92 * Hc, Xs + 0.9 * B, 0.92 * Hc);
    DimXHot(d, hots, "b", "b", Xs, Xs + B, 0, -2.5 * t, v.B);
    DimXHot(d, hots, "bp", "bp", Xs + (B - Bp) / 2, Xs + (B + Bp) / 2, Ytop, Ytop + 2.5 * t, v.Bp);
    d.AddText("PRESJEK", AlignCenter, Xs + B / 2, Bottom - 2.5 * t, 1.1 * t, LayerTekst, 0);

    d.AddText(SketchHint, AlignLeft, -Hcol - 2.5 * t, Top + 6 * t, 0.9 * t, LayerTekst, 0);
}

void BuildSketchFigure(const TUlaz& input, TCrtez& d) {
    THotArr hots;
    BuildSketch(input, d, hots);
    std::erase_if(d.Ents, [](const TEnt& e) { return e.Kind == ekText && e.Text == SketchHint; });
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
