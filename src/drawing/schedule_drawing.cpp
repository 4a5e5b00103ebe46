// The bar schedule of the reinforcement drawing: one row per position with a sketch of the bar,
// the mass per diameter, the totals and the notes, for all identical corbels.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/markup.h"
#include "base/number_text.h"
#include "drawing/crtez.h"
#include "engine/konzola.h"

namespace tramvel {

namespace {

struct TScheduleColumn {
    const char* Header;
    double Width; // text units
};

constexpr TScheduleColumn ScheduleColumns[7] = {
    {"Poz.", 4},    {"Oblik i mjere [cm]", 26}, {"{fi}", 4}, {"kom", 5}, {"L [m]", 6},
    {"uk. [m]", 7}, {"masa [kg]", 8},
};
constexpr double ScheduleWidth = 60; // text units: the columns together
constexpr double SketchWidth = 26;   // text units: the column of the shapes
constexpr double RowHeight = 7;      // text units: the least row
constexpr double MaxRowHeight = 10;  // text units: a tall shape's row
constexpr double SketchRoomX = 6;    // text units of a row's width kept for the lengths beside a shape
constexpr double SketchRoomY = 3.2;  // text units of a row's height kept for the lengths above and below

// The height of a position's row: an open bent bar taller than wide (mark 1) gets a taller row,
// so that its sketch reads; RowHeight..MaxRowHeight text units.
double PositionRowHeight(const TPozicija& p, double T) {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const TPt2& q : p.Shape) {
        minX = std::min(minX, q.X);
        maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y);
        maxY = std::max(maxY, q.Y);
    }
    // A closed link reads at any size; a bent bar taller than wide does not in a low row.
    if (p.Closed || p.Shape.empty() || !(maxY - minY >= 1) || maxY - minY < 0.8 * (maxX - minX))
        return RowHeight * T;
    const double k = (SketchWidth - SketchRoomX) * T / std::max(maxX - minX, 1.0);
    return std::clamp((maxY - minY) * k + SketchRoomY * T, RowHeight * T, MaxRowHeight * T);
}

// What a row states of its position under its shape (the bending mandrel, the shape code): one
// short text each, in symbol markup.
std::vector<std::string> RowNotes(const TPozicija& /*p*/) {
    std::vector<std::string> notes;
    return notes;
}

struct TDiameterMass {
    double Fi;
    double Mass;
};

const char* ConcreteName(std::int32_t beton) {
    return beton >= 0 && beton < ConcreteClassCount ? ConcreteClasses[beton].Name : "-";
}

// The sketch of a bar shape scaled into the schedule cell whose left edge is cx and top yr.
void AddShapeSketch(TCrtez& d, const TPozicija& p, double cx, double yr, double rh) {
    const double T = d.TextHeight;
    const double H = d.Letters();
    const double cw = SketchWidth * T;
    if (p.Shape.empty()) return;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const TPt2& q : p.Shape) {
        minX = std::min(minX, q.X);
        maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y);
        maxY = std::max(maxY, q.Y);
    }
    const double dx = maxX - minX, dy = maxY - minY;
    const double roomX = SketchRoomX * T, roomY = SketchRoomY * T;
    double k = std::min((cw - roomX) / std::max(dx, 1.0), (rh - roomY) / std::max(dy, 1.0));
    if (dy < 1) k = (cw - roomX) / std::max(dx, 1.0);
    const double ox = cx + (cw - dx * k) / 2;
    const double oy = dy < 1 ? yr - rh / 2 - 0.5 * T : yr - (rh - dy * k) / 2 - dy * k;
    TPt2Arr pts;
    for (const TPt2& q : p.Shape) pts.push_back({ox + (q.X - minX) * k, oy + (q.Y - minY) * k});
    d.AddPolyline(pts, false, LayerArmatura);
    const TPt2 centre{ox + dx * k / 2, oy + dy * k / 2};
    // Each length written along its leg, on the side away from the middle of the shape, clear
    // of the bar line.
    for (std::size_t i = 0; i + 1 < pts.size() && i < p.SegLengths.size(); ++i) {
        if (!(p.SegLengths[i] > 0)) continue;
        const TPt2 a = pts[i], b = pts[i + 1];
        const double len = std::hypot(b.X - a.X, b.Y - a.Y);
        if (!(len > 0)) continue;
        TPt2 u{(b.X - a.X) / len, (b.Y - a.Y) / len};
        if (u.X < -1e-9 || (std::fabs(u.X) <= 1e-9 && u.Y < 0))
            u = {-u.X, -u.Y}; // reads left to right, upward
        TPt2 n{-u.Y, u.X};    // the text's up
        const TPt2 m{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
        const bool outward = (m.X - centre.X) * n.X + (m.Y - centre.Y) * n.Y >= 0 || dy < 1;
        const double angle = std::atan2(u.Y, u.X) * 180 / 3.14159265358979323846;
        // The baseline 0,4 T off the bar above it, or the text's height plus 0,4 T below it.
        const double off = outward ? 0.4 * T : -(0.4 * T + CapHeightPerEm * H);
        d.AddText(FormatCm(p.SegLengths[i]), AlignCenter, m.X + n.X * off, m.Y + n.Y * off, H, LayerTekst,
                  std::fabs(angle) < 1e-9 ? 0 : angle);
    }
    // The row's notes under the sketch, at the cell's foot.
    std::string notes;
    for (const std::string& note : RowNotes(p)) notes += (notes.empty() ? "" : ", ") + note;
    if (!notes.empty()) d.AddText(notes, AlignLeft, cx + 0.5 * T, yr - rh + 0.6 * T, H, LayerTekst, 0);
}

} // namespace

std::string TKonzola::LoadNote() const {
    const TUlaz u = GoverningInput();
    std::string note = "- " + EscapeMarkup(u.Naziv) + ": ";
    if (CaseCount() > 1)
        note += "mjerodavan slučaj " + EscapeMarkup(CaseName(GoverningCase)) + " od " +
                CountedNoun(CaseCount(), "slučaja", "slučaja", "slučajeva") + " opterećenja, ";
    return note + "FEd = " + FmtFixed(1, u.FEd) + " kN, HEd = " + FmtFixed(1, Res.HEdCalc) + " kN";
}

double TKonzola::AddSchedule(TCrtez& d, double tx, double ty) const {
    const TUlaz& u = Input;
    const double T = d.TextHeight;
    const double H = d.Letters(); // ordinary texts; the title 1,4 times as high
    const double W = ScheduleWidth * T, hh = 2.5 * T;
    // The views drawn so far: the notes stand under them when there is room beside the schedule.
    const TExtents views = d.EntityExtents();
    double rowsHeight = 0;
    for (const TPozicija& p : Positions) rowsHeight += PositionRowHeight(p, T);

    d.AddText("ISKAZ ARMATURE  (" + std::to_string(u.BrKom) +
                  (u.BrKom == 1 ? " kom. konzole)" : " kom. konzola)"),
              AlignLeft, tx, ty + T, 1.4 * H, LayerTekst, 0);
    d.AddRect(LayerTekst, tx, ty - hh, tx + W, ty);
    double x = tx;
    for (int c = 0; c < 7; ++c) {
        const double w = ScheduleColumns[c].Width * T;
        d.AddText(ScheduleColumns[c].Header, AlignCenter, x + w / 2, ty - hh + 0.75 * T, H, LayerTekst, 0);
        x += w;
        if (c < 6) d.AddLine(LayerTekst, x, ty - hh, x, ty - hh - rowsHeight);
    }
    x = tx;
    for (int c = 0; c < 6; ++c) {
        x += ScheduleColumns[c].Width * T;
        d.AddLine(LayerTekst, x, ty, x, ty - hh);
    }

    std::vector<TDiameterMass> masses;
    double yr = ty - hh;
    for (std::size_t j = 0; j < Positions.size(); ++j) {
        const TPozicija& p = Positions[j];
        const double rh = PositionRowHeight(p, T);
        const double yt = yr - rh / 2 - 0.4 * T;
        d.AddRect(LayerTekst, tx, yr - rh, tx + W, yr);
        const double n = static_cast<double>(p.Count) * u.BrKom;
        const double Lt = n * p.Length / 1000;
        const double mass = BarMassPerM(p.Fi) * Lt;
        const std::string cells[7] = {std::to_string(p.Poz),
                                      "",
                                      FmtFixed(0, p.Fi),
                                      FmtFixed(0, n),
                                      FmtFixed(2, p.Length / 1000),
                                      FmtFixed(2, Lt),
                                      FmtFixed(2, mass)};
        double cx = tx;
        for (int c = 0; c < 7; ++c) {
            const double w = ScheduleColumns[c].Width * T;
            if (c != 1) d.AddText(cells[c], AlignCenter, cx + w / 2, yt, H, LayerTekst, 0);
            cx += w;
        }
        AddShapeSketch(d, p, tx + 4 * T, yr, rh);
        auto m = std::find_if(masses.begin(), masses.end(),
                              [&](const TDiameterMass& e) { return std::fabs(e.Fi - p.Fi) < 0.1; });
        if (m == masses.end())
            masses.push_back({p.Fi, mass});
        else
            m->Mass += mass;
        yr -= rh;
    }
    std::sort(masses.begin(), masses.end(),
              [](const TDiameterMass& a, const TDiameterMass& b) { return a.Fi < b.Fi; });

    d.PlaceLabels();

    // The masses by diameter, the totals and the concrete, right-aligned under the table.
    const std::string steel = "B" + FmtFixed(0, u.fyk) + "B";
    const double line = 1.8 * T;
    double ys = ty - hh - rowsHeight - 2 * T;
    double total = 0;
    for (const TDiameterMass& m : masses) {
        d.AddText(steel + "  {fi}" + FmtFixed(0, m.Fi), AlignRight, tx + W - 10 * T, ys, H, LayerTekst, 0);
        d.AddText(FmtFixed(2, m.Mass) + " kg", AlignRight, tx + W, ys, H, LayerTekst, 0);
        total += m.Mass;
        ys -= line;
    }
    // The rule halfway between the last diameter's line and the total's capitals.
    d.AddLine(LayerTekst, tx + W - 22 * T, ys + 0.5 * (line + CapHeightPerEm * H) - 0.05 * T, tx + W,
              ys + 0.5 * (line + CapHeightPerEm * H) - 0.05 * T);
    d.AddText("UKUPNO ARMATURA", AlignRight, tx + W - 10 * T, ys, H, LayerTekst, 0);
    d.AddText(FmtFixed(2, total) + " kg", AlignRight, tx + W, ys, H, LayerTekst, 0);
    ys -= line;
    const std::string concrete = ConcreteName(u.Beton);
    d.AddText("BETON " + concrete, AlignRight, tx + W - 10 * T, ys, H, LayerTekst, 0);
    d.AddText(FmtFixed(3, ConcreteVolume()) + " m{3}", AlignRight, tx + W, ys, H, LayerTekst, 0);
    ys -= line;
    d.AddText("OPLATA", AlignRight, tx + W - 10 * T, ys, H, LayerTekst, 0);
    d.AddText(FmtFixed(2, FormworkArea()) + " m{2}", AlignRight, tx + W, ys, H, LayerTekst, 0);

    // The notes under the views when they are wide enough for them, else under the quantities;
    // each wrapped within its width.
    const double besideWidth = tx - 2 * T - views.MinX;
    const bool underViews = !d.Ents.empty() && besideWidth >= 40 * T && views.MaxX < tx;
    const double nx = underViews ? views.MinX : tx, nw = underViews ? std::min(W, besideWidth) : W;
    double yn = underViews ? views.MinY - 2 * T : ys - 2.4 * T;
    d.AddText("NAPOMENE:", AlignLeft, nx, yn, H, LayerTekst, 0);
    const std::string notes[] = {
        "- Beton " + concrete + ", razred izloženosti " + ExposureClassName(u.RazredIzlozenosti) +
            ", najveće zrno agregata " + FmtFixed(0, u.dg) + " mm; armatura " + steel +
            "; zaštitni sloj cnom = " + FmtFixed(0, u.cnom) + " mm",
        "- Kote u cm. Poz. 1 sidri se u stup vertikalnim krakom " + FormatCm(Res.L2) +
            " cm (lbd = " + FormatCm(Res.lbd) + " cm) i donjim krakom " + FormatCm(Res.lLowBuilt) +
            " cm u stupu. Poz. 3: gornja i donja U-šipka s preklopom krakova " +
            FormatCm(std::max(Res.lap3, 0.0)) + " cm.",
        LoadNote(),
        "- Proračun: PRORAČUN KRATKE KONZOLE - " + EscapeMarkup(u.Naziv) + ", " + EscapeMarkup(Project.Datum),
    };
    for (const std::string& note : notes)
        for (const std::string& l : WrapText(note, H, nw, 3)) {
            yn -= line;
            d.AddText(l, AlignLeft, nx, yn, H, LayerTekst, 0);
        }
    return underViews ? ys - 0.3 * H : yn - 0.3 * H;
}

} // namespace tramvel
