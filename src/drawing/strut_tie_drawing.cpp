// The strut-and-tie model drawing: the elevation of corbel and column with the nodes, the tie,
// the strut, the compression zone, the loads and the governing dimensions.
#include <algorithm>
#include <numbers>

#include "base/number_text.h"
#include "drawing/crtez.h"
#include "drawing/generators.h"
#include "engine/konzola.h"

namespace tramvel {

std::int32_t ChooseDrawingScale(double size) {
    if (size <= 1300) return 10;
    if (size <= 2600) return 20;
    return 25;
}

void SetDrawingScale(TCrtez& d, double size) {
    d.Scale = ChooseDrawingScale(size);
    d.TextHeight = 2.5 * d.Scale;
}

std::string KiloNewtons(double newtons) {
    return FmtFixed(1, newtons / 1000);
}

void AddElevationOutline(TCrtez& d, const TUlaz& u, double below) {
    const double top = u.hc + u.HGore;
    d.AddLine(LayerKontura, -u.hcol, -below, -u.hcol, top);
    d.AddLine(LayerKontura, 0, -below, 0, 0);
    d.AddLine(LayerKontura, 0, u.hc, 0, top);
    d.AddBreakLine(-u.hcol, 0, -below);
    d.AddBreakLine(-u.hcol, 0, top);
    d.AddPolyline({{0, 0}, {u.lc, u.hc - u.hf}, {u.lc, u.hc}, {0, u.hc}}, false, LayerKontura);
    d.AddRect(LayerKontura, u.ac - u.ap / 2, u.hc, u.ac + u.ap / 2, u.hc + u.hb);
}

void TKonzola::AddLoadArrows(TCrtez& d, double len) const {
    // The forces of the calculation the drawing shows.
    const TUlaz u = GoverningInput();
    const double T = d.TextHeight;
    const double top = u.hc + u.hb;
    d.AddArrow(LayerOpterecenje, u.ac, top + len, u.ac, top);
    TLabel fed{
        "FEd = " + FmtFixed(1, u.FEd) + " kN", d.Letters(), LayerOpterecenje, {u.ac, top + len - 0.2 * T}};
    fed.Spots = {{{u.ac + 0.5 * T, top + len - T}, AlignLeft}};
    d.AddLabel(fed);
    if (Res.HEdCalc > 0) {
        const double x = u.ac + u.ap / 2, y = top - u.hb / 2;
        d.AddArrow(LayerOpterecenje, x, y, x + 0.6 * len, y);
        TLabel hed{
            "HEd = " + FmtFixed(1, Res.HEdCalc) + " kN", d.Letters(), LayerOpterecenje, {x + 0.6 * len, y}};
        // Past the arrow's head, else above or below its shaft.
        hed.Spots = {{{x + 0.6 * len + 0.4 * T, y - 0.35 * T}, AlignLeft},
                     {{x + 0.1 * len, y + 0.5 * T}, AlignLeft},
                     {{x + 0.1 * len, y - 0.5 * T - CapHeightPerEm * d.Letters()}, AlignLeft}};
        d.AddLabel(hed);
    }
}

void TKonzola::BuildStrutTieDrawing(TCrtez& d) const {
    const TUlaz& u = Input;
    const TRezultat& r = Res;
    d.Clear();
    SetDrawingScale(d, std::max(u.lc + u.hcol, u.hc + u.HGore + u.HDolje));
    const double T = d.TextHeight;

    AddElevationOutline(d, u, u.HDolje);
    AddLoadArrows(d, 5 * T);

    // The model as computed: the lower node z0 below the tie, on the column face or, with that
    // node model, inside the column at aF from the load; the strut then has the angle theta.
    const double xN = u.ac - r.aF;
    const TPt2 n1{u.ac, r.zTie}, n2{xN, r.zTie - r.z0};
    d.AddRect(LayerOpterecenje, xN, n2.Y - r.y / 2, xN + 0.8 * T, n2.Y + r.y / 2);
    d.AddLine(LayerArmatura, n1.X, n1.Y, -0.8 * u.hcol, r.zTie);
    d.AddLine(LayerOpterecenje, n1.X, n1.Y, n2.X, n2.Y);
    d.AddLine(LayerOpterecenje, u.ac + 0.25 * T, r.zTie, xN + 0.25 * T, n2.Y);
    d.AddArrow(LayerOpterecenje, n2.X, n2.Y, -0.6 * u.hcol, n2.Y);
    d.AddCircle(false, LayerKontura, n1.X, n1.Y, 0.4 * T);
    d.AddCircle(false, LayerKontura, n2.X, n2.Y, 0.4 * T);

    d.AddDimX("ac = " + FmtFixed(0, u.ac), 0, u.ac, u.hc + u.hb, u.hc + u.hb + 7 * T);
    // The lever arm from the lower node up to the tie, as long as its label says.
    d.AddDimY("z0 = " + FmtFixed(0, r.z0), n2.Y, r.zTie, u.lc, u.lc + 3 * T);
    d.AddDimY("d = " + FmtFixed(0, r.d), 0, r.d, u.lc, u.lc + 6 * T);
    d.AddDimY("y = " + FmtFixed(0, r.y), 0, r.y, -u.hcol, -u.hcol - 2.5 * T);

    // The labels last, each clear of the lines above.
    auto label = [&](const std::string& text, double height, std::int32_t layer, TPt2 anchor, TPt2 at,
                     std::int32_t align) {
        TLabel l{text, height, layer, anchor};
        l.Spots = {{at, align}};
        d.AddLabel(l);
    };
    label("{theta} = " + FmtFixed(1, r.theta * 180 / std::numbers::pi_v<double>) + "{deg}", T, LayerTekst,
          {u.ac - 1.5 * T, r.zTie - 1.5 * T}, {u.ac - 2.5 * T, r.zTie - 2.2 * T}, AlignRight);
    label("1 (C-C-T)", 0.9 * T, LayerTekst, n1, {u.ac + 0.6 * T, r.zTie + 0.4 * T}, AlignLeft);
    label("2 (C-C-C)", 0.9 * T, LayerTekst, n2, {xN + 1.0 * T, n2.Y - 1.3 * T}, AlignLeft);
    // The forces in the column: over (or under) their line, at the column's face if need be.
    TLabel ftd{"Ftd = " + KiloNewtons(r.Ftd) + " kN", T, LayerArmatura, {-0.4 * u.hcol, r.zTie}};
    ftd.Spots = {{{-0.4 * u.hcol, r.zTie + 0.5 * T}, AlignCenter},
                 {{-0.5 * T, r.zTie + 0.5 * T}, AlignRight},
                 {{-0.5 * T, r.zTie - 0.5 * T - CapHeightPerEm * T}, AlignRight}};
    d.AddLabel(ftd);
    const TPt2 mid{(n1.X + n2.X) / 2, (n1.Y + n2.Y) / 2};
    label("Fcd = " + KiloNewtons(r.Fcd) + " kN", T, LayerOpterecenje, mid, {mid.X + 0.8 * T, mid.Y - 0.5 * T},
          AlignLeft);
    TLabel fc{"Fc = " + KiloNewtons(r.Fc) + " kN", T, LayerOpterecenje, {-0.35 * u.hcol, n2.Y}};
    fc.Spots = {{{-0.35 * u.hcol, n2.Y + 0.5 * T}, AlignCenter},
                {{xN - 0.5 * T, n2.Y + 0.5 * T}, AlignRight},
                {{xN - 0.5 * T, n2.Y - 0.7 * T - CapHeightPerEm * T}, AlignRight}}; // under the arrow's head
    d.AddLabel(fc);
    d.PlaceLabels();

    d.AddText("MODEL TLAČNIH ŠTAPOVA I ZATEGA (mm, kN)", AlignCenter, (u.lc - u.hcol) / 2, -u.HDolje - 3 * T,
              1.4 * T, LayerTekst, 0);
}

} // namespace tramvel
