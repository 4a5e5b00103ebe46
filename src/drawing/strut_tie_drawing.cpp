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
    const TUlaz& u = Input;
    const double T = d.TextHeight;
    const double top = u.hc + u.hb;
    d.AddArrow(LayerOpterecenje, u.ac, top + len, u.ac, top);
    d.AddText("FEd = " + FmtFixed(1, u.FEd) + " kN", AlignLeft, u.ac + 0.5 * T, top + len - T, d.Letters(),
              LayerOpterecenje, 0);
    if (Res.HEdCalc > 0) {
        const double x = u.ac + u.ap / 2, y = top - u.hb / 2;
        d.AddArrow(LayerOpterecenje, x, y, x + 0.6 * len, y);
        d.AddText("HEd = " + FmtFixed(1, Res.HEdCalc) + " kN", AlignLeft, x + 0.6 * len + 0.4 * T,
                  y - 0.35 * T, d.Letters(), LayerOpterecenje, 0);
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

    const TPt2 n1{u.ac, r.zTie}, n2{0, r.y / 2};
    d.AddRect(LayerOpterecenje, 0, 0, 0.8 * T, r.y);
    d.AddLine(LayerArmatura, n1.X, n1.Y, -0.8 * u.hcol, r.zTie);
    d.AddLine(LayerOpterecenje, n1.X, n1.Y, n2.X, n2.Y);
    d.AddLine(LayerOpterecenje, u.ac + 0.25 * T, r.zTie, 0.25 * T, r.y / 2);
    d.AddArrow(LayerOpterecenje, n2.X, n2.Y, -0.6 * u.hcol, r.y / 2);
    d.AddCircle(false, LayerKontura, n1.X, n1.Y, 0.4 * T);
    d.AddCircle(false, LayerKontura, n2.X, n2.Y, 0.4 * T);
    d.AddText("1 (C-C-T)", AlignLeft, u.ac + 0.6 * T, r.zTie + 0.4 * T, 0.9 * T, LayerTekst, 0);
    d.AddText("2 (C-C-C)", AlignLeft, 1.0 * T, r.y / 2 - 1.3 * T, 0.9 * T, LayerTekst, 0);

    d.AddText("Ftd = " + KiloNewtons(r.Ftd) + " kN", AlignCenter, -0.4 * u.hcol, r.zTie + 0.5 * T, T,
              LayerArmatura, 0);
    const TPt2 mid{u.ac / 2, (r.zTie + r.y / 2) / 2};
    d.AddText("Fcd = " + KiloNewtons(r.Fcd) + " kN", AlignLeft, mid.X + 0.8 * T, mid.Y - 0.5 * T, T,
              LayerOpterecenje, 0);
    d.AddText("Fc = " + KiloNewtons(r.Fc) + " kN", AlignCenter, -0.35 * u.hcol, r.y / 2 + 0.5 * T, T,
              LayerOpterecenje, 0);
    d.AddText("{theta} = " + FmtFixed(1, r.theta * 180 / std::numbers::pi_v<double>) + "{deg}", AlignRight,
              u.ac - 2.5 * T, r.zTie - 2.2 * T, T, LayerTekst, 0);

    d.AddDimX("ac = " + FmtFixed(0, u.ac), 0, u.ac, u.hc + u.hb, u.hc + u.hb + 7 * T);
    // The lever arm from the middle of the compression zone, as long as the label says: the design
    // may cap z0 below the distance up to the tie.
    d.AddDimY("z0 = " + FmtFixed(0, r.z0), r.y / 2, r.y / 2 + r.z0, u.lc, u.lc + 3 * T);
    d.AddDimY("d = " + FmtFixed(0, r.d), 0, r.d, u.lc, u.lc + 6 * T);
    d.AddDimY("y = " + FmtFixed(0, r.y), 0, r.y, -u.hcol, -u.hcol - 2.5 * T);

    d.AddText("STRUT-TIE MODEL (mm, kN)", AlignCenter, (u.lc - u.hcol) / 2, -u.HDolje - 3 * T, 1.4 * T,
              LayerTekst, 0);
}

} // namespace tramvel
