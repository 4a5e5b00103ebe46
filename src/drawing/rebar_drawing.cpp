// The reinforcement drawing: section 1-1 (elevation) with every bar and its marks, section 2-2
// at the cut plane, the plan, and the bar schedule to the right.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/markup.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "drawing/crtez.h"
#include "drawing/generators.h"
#include "engine/konzola.h"

namespace tramvel {

namespace {

constexpr int PlanarTableSize = 30; // position numbers 0..29 take part in the planar-bar search

// A bar with more than two points, all in one plane X = const (within 0.5 mm).
bool IsPlanar(const TBar3D& bar) {
    if (bar.Pts.size() <= 2) return false;
    for (const TPt3& p : bar.Pts)
        if (std::fabs(p.X - bar.Pts[0].X) > 0.5) return false;
    return true;
}

std::string WholeNumber(double v) {
    return FmtFixed(0, v);
}

} // namespace

void AddBarProjection(TCrtez& d, const TBar3D& bar, int view, double offX, double offY) {
    TPt2Arr pts;
    double hMin = 1e300, hMax = -1e300, vMin = 1e300, vMax = -1e300;
    for (const TPt3& p : bar.Pts) {
        const double h = p.X, v = view == 0 ? p.Z : p.Y;
        const TPt2 q{offX + h, offY + v};
        if (pts.empty() || std::fabs(q.X - pts.back().X) > 0.5 || std::fabs(q.Y - pts.back().Y) > 0.5)
            pts.push_back(q);
        hMin = std::min(hMin, h);
        hMax = std::max(hMax, h);
        vMin = std::min(vMin, v);
        vMax = std::max(vMax, v);
    }
    if (bar.Pts.empty()) return;
    if (hMax - hMin < 0.5 && vMax - vMin < 0.5) {
        d.AddCircle(true, LayerArmatura, offX + hMin, offY + vMin, bar.Fi / 2);
        return;
    }
    d.AddPolyline(pts, false, LayerArmatura);
}

void TKonzola::AddCorbelElevation(TCrtez& d) const {
    AddElevationOutline(d, Input, ColumnBelowLength());
}

double TKonzola::AddBarMark(TCrtez& d, std::int32_t poz, std::int32_t filter, double x, double y,
                            bool toRight) const {
    const double T = d.TextHeight;
    const double lc = Input.lc;
    int count = 0;
    double fi = 0;
    // Where the leaders point: a standing bar at its middle, else (when the leaders would cross
    // others there) at a quarter or a tenth of its height from either end.
    TPt2Arr targetSets[5];
    for (const TBar3D& bar : Bars) {
        if (bar.Poz != poz || (filter >= 0 && bar.Lower != filter) || bar.Pts.empty()) continue;
        ++count;
        fi = bar.Fi;
        double xmin = 1e300, xmax = -1e300, zmin = 1e300, zmax = -1e300;
        for (const TPt3& p : bar.Pts) {
            xmin = std::min(xmin, p.X);
            xmax = std::max(xmax, p.X);
            zmin = std::min(zmin, p.Z);
            zmax = std::max(zmax, p.Z);
        }
        TPt2 t[5];
        if (xmax - xmin >= 1 && zmax - zmin >= 1) {
            // On the top leg inside the column, left of where the corbel's other marks point.
            t[0] = {std::clamp(-0.3 * Input.hcol, xmin, xmax), zmax};
            t[1] = t[2] = t[3] = t[4] = t[0];
        } else if (xmax - xmin >= 1) {
            t[0] = {std::max(xmin, std::min(xmax, 0.15 * lc)), zmin};
            t[1] = t[2] = t[3] = t[4] = t[0];
        } else if (poz == 3) {
            t[0] = {xmin, bar.Lower == 0 ? zmax : zmin};
            t[1] = t[2] = t[3] = t[4] = t[0];
        } else {
            t[0] = {xmin, (zmin + zmax) / 2};
            t[1] = {xmin, zmin + 0.75 * (zmax - zmin)};
            t[2] = {xmin, zmin + 0.25 * (zmax - zmin)};
            t[3] = {xmin, zmin + 0.9 * (zmax - zmin)};
            t[4] = {xmin, zmin + 0.1 * (zmax - zmin)};
        }
        for (int i = 0; i < 5; ++i) {
            TPt2Arr& targets = targetSets[i];
            const bool seen = std::any_of(targets.begin(), targets.end(), [&](const TPt2& q) {
                return std::fabs(q.X - t[i].X) <= 1 && std::fabs(q.Y - t[i].Y) <= 1;
            });
            if (!seen) targets.push_back(t[i]);
        }
    }
    const int sets = targetSets[1] == targetSets[0] ? 1 : 5;
    std::size_t chosen = 0;
    if (count == 0) return y;

    double s = 0;
    for (const TPozicija& p : Positions)
        if (p.Poz == poz) s = p.Spacing;
    std::string label = std::to_string(count) + "{fi}" + WholeNumber(fi);
    if (count > 1 && s > 0) label += "/" + FormatCm(s);

    const double H = d.Letters();
    const double r = 0.5 * TextWidth("00", H) + 0.35 * T; // a two-digit mark fits its circle
    const double w = TextWidth(label, H) + 2 * r + 0.4 * T;
    // The mark at its place, or, when it or its leaders cover a line, a text or a circle, or its
    // leaders cross another leader, a step up or down, further out or to the other side,
    // whichever covers least (a step weighs like a leader across three lines).
    {
        const double x0 = x, y0 = y;
        const bool right0 = toRight;
        struct TPlace {
            double X, Y;
            bool Right;
            int Penalty; // moved, to the other side
            std::size_t Targets;
        };
        std::vector<TPlace> places;
        std::vector<TCrtez::TPlaceProbe> probes;
        for (std::size_t set = 0; set < static_cast<std::size_t>(sets); ++set)
            for (const double out : {0.0, 2.0, 4.0}) {
                int steps = 0;
                for (const double step :
                     {0.0, -0.75, 0.75, -1.5, 1.5, -2.25, 2.25, -3.0, 3.0, -3.75, 3.75, -4.5, 4.5}) {
                    // The marks stacked left of the column keep near their rows.
                    if (!right0 && (out > 0 || std::fabs(step) > 1.5)) continue;
                    for (const bool side : {right0, !right0}) {
                        const double xx = x0 + (right0 ? out : -out) * T, yy = y0 + step * T;
                        const double s0 = side ? xx + T : xx - T - w;
                        places.push_back({xx, yy, side,
                                          3 * ((steps + 1) / 2) + (side != right0 ? 6 : 0) +
                                              5 * static_cast<int>(out) + 3 * static_cast<int>(set),
                                          set});
                        TCrtez::TPlaceProbe probe{{std::min(xx, s0) - 0.2 * T, yy - r - 0.2 * T,
                                                   std::max(xx, s0 + w) + 0.2 * T, yy + r + 0.2 * T},
                                                  {}};
                        for (const TPt2& t : targetSets[set]) probe.Leaders.push_back({{xx, yy}, t});
                        probes.push_back(std::move(probe));
                    }
                    ++steps;
                }
            }
        std::vector<int> penalties;
        penalties.reserve(places.size());
        for (const TPlace& p : places) penalties.push_back(p.Penalty);
        const TPlace& best = places[d.LeastCrowded(probes, penalties)];
        x = best.X;
        y = best.Y;
        toRight = best.Right;
        chosen = best.Targets;
    }
    const double xs = toRight ? x + T : x - T - w;
    const double baseline = y - 0.5 * CapHeightPerEm * H;
    d.AddCircle(false, LayerTekst, xs + r, y, r);
    d.AddText(std::to_string(poz), AlignCenter, xs + r, baseline, H, LayerTekst, 0);
    d.AddText(label, AlignLeft, xs + 2 * r + 0.4 * T, baseline, H, LayerTekst, 0);
    if (toRight)
        d.AddLine(LayerTekst, x, y, xs, y);
    else
        d.AddLine(LayerTekst, xs + w, y, x, y);
    d.Ents.back().Leader = true;
    for (const TPt2& t : targetSets[chosen]) {
        d.AddLine(LayerTekst, x, y, t.X, t.Y);
        d.Ents.back().Leader = true;
        d.AddCircle(true, LayerTekst, t.X, t.Y, 0.12 * T);
    }
    return y;
}

namespace {

// The paper formats of the sheet, landscape, by their frames: the paper less 20 mm for filing
// on the left, 10 mm on the other sides and 12 mm above the frame for the page's heading when
// the sheet stands in a report.
struct TPaper {
    const char* Name;
    double FrameWidth, FrameHeight; // mm
};
constexpr TPaper A4{"A4", 267, 175};
constexpr TPaper A3{"A3", 390, 262};
// For a schedule too long for A3 at the scale its views take there.
constexpr TPaper A2{"A2", 564, 385};
// The scales a sheet is drawn at, the larger first; beyond 1:50 only for corbels that do not
// fit A3 at 1:50.
constexpr std::int32_t SheetScales[] = {10, 20, 25, 50};
constexpr std::int32_t LargeCorbelScales[] = {100, 200, 500, 1000, 2000, 5000};
constexpr double FramePad = 3;  // paper mm between the frame and the views
constexpr double ColumnGap = 2; // text units between the views and the schedule

// A horizontal dimension whose figure stands beside one of its ends, clear of a line through its
// middle (the bearing plate's length under the load's arrow).
void AddDimXFigureRight(TCrtez& d, double xA, double xB, double yRef, double yDim) {
    if (!(std::fabs(xB - xA) >= 0.5)) return;
    const double T = d.TextHeight, g = 0.35 * T;
    const double s = yDim >= yRef ? 1 : -1;
    d.AddLine(LayerKote, xA, yRef + 0.3 * s * T, xA, yDim + 0.4 * s * T);
    d.AddLine(LayerKote, xB, yRef + 0.3 * s * T, xB, yDim + 0.4 * s * T);
    d.AddLine(LayerKote, std::min(xA, xB) - 0.5 * T, yDim, std::max(xA, xB) + 0.5 * T, yDim);
    d.AddLine(LayerKote, xA - g, yDim - g, xA + g, yDim + g);
    d.AddLine(LayerKote, xB - g, yDim - g, xB + g, yDim + g);
    // The figure left of the smaller end, else right of the larger one (where a bar's mark may
    // want to stand): wherever it crosses no line (the dimensions beside it may end there).
    const double h = d.DimLetters(), base = yDim - 0.5 * CapHeightPerEm * h;
    TLabel figure{FormatCm(xB - xA), h, LayerKote, {std::min(xA, xB) - 0.8 * T, base}};
    figure.Spots = {{{std::min(xA, xB) - 0.8 * T, base}, AlignRight},
                    {{std::max(xA, xB) + 0.8 * T, base}, AlignLeft},
                    {{std::max(xA, xB) + 0.8 * T, yDim + 0.4 * T}, AlignLeft},
                    {{std::min(xA, xB) - 0.8 * T, yDim + 0.4 * T}, AlignRight}};
    figure.Around = figure.Leader = false;
    d.AddLabel(figure);
}

// Sections 1-1 and 2-2 and the plan of the corbel, at the drawing's scale.
void AddViews(const TKonzola& k, TCrtez& d) {
    const TUlaz& u = k.Input;
    const double lower = k.ColumnBelowLength();
    const double T = d.TextHeight;
    const double H = d.Letters();
    const double xc = k.Res.xSection2;

    // Section 1-1.
    k.AddCorbelElevation(d);
    k.AddLoadArrows(d, 6 * T); // its label clear above the marks of the top bars
    for (const TBar3D& bar : k.Bars) AddBarProjection(d, bar, 0, 0, 0);
    AddDimXFigureRight(d, u.ac - u.ap / 2, u.ac + u.ap / 2, u.hc + u.hb, u.hc + u.hb + 3.5 * T); // the plate
    d.AddDimX("", 0, u.ac, u.hc + u.hb, u.hc + u.hb + 7 * T);
    d.AddDimX("", 0, u.lc, u.hc + u.hb, u.hc + u.hb + 9.5 * T);
    d.AddDimX("", -u.hcol, 0, u.hc + u.HGore, u.hc + u.HGore + 2.5 * T);
    d.AddDimY("", 0, u.hc, -u.hcol, -u.hcol - 2.5 * T);
    d.AddDimY("", u.hc - u.hf, u.hc, u.lc, u.lc + 2.5 * T);
    const double ys = k.SoffitRise(xc);
    d.AddLine(LayerOsi, xc, u.hc + 0.5 * T, xc, u.hc + 2.5 * T);
    d.AddLine(LayerOsi, xc, ys - 0.5 * T, xc, ys - 2.5 * T);
    // The section's number beside each stroke, else past its outer end: where it crosses no line.
    const double cap = CapHeightPerEm * H;
    for (const auto& [yn, yEnd] : {std::pair{u.hc + 1.5 * T - 0.5 * cap, u.hc + 2.9 * T},
                                   std::pair{ys - 1.5 * T - 0.5 * cap, ys - 2.9 * T - cap}}) {
        TLabel number{"2", H, LayerTekst, {xc, yn}};
        for (const double off : {0.4, 1.2, 2.0})
            number.Spots.insert(number.Spots.end(),
                                {{{xc + off * T, yn}, AlignLeft}, {{xc - off * T, yn}, AlignRight}});
        number.Spots.push_back({{xc, yEnd}, AlignCenter});
        number.Around = number.Leader = false;
        d.AddLabel(number);
    }
    d.AddText("PRESJEK 1-1   M 1:" + std::to_string(d.Scale), AlignCenter, (u.lc - u.hcol) / 2,
              -lower - 3 * T, 1.4 * H, LayerTekst, 0);

    // Section 2-2, to the right of the elevation.
    const double x0 = u.lc + 7 * T;
    const double yb = k.SoffitRise(xc);
    d.AddRect(LayerKontura, x0, yb, x0 + u.b, u.hc);
    int nearest[PlanarTableSize];
    double nearestDist[PlanarTableSize];
    std::fill(std::begin(nearest), std::end(nearest), -1);
    std::fill(std::begin(nearestDist), std::end(nearestDist), 1e30);
    for (std::size_t i = 0; i < k.Bars.size(); ++i) {
        const TBar3D& bar = k.Bars[i];
        if (IsPlanar(bar) && bar.Pts[0].X > 0 && bar.Poz >= 0 && bar.Poz < PlanarTableSize) {
            const double dist = std::fabs(bar.Pts[0].X - xc);
            if (dist < nearestDist[bar.Poz]) {
                nearestDist[bar.Poz] = dist;
                nearest[bar.Poz] = static_cast<int>(i);
            }
        }
        for (std::size_t k = 0; k + 1 < bar.Pts.size(); ++k) {
            const TPt3& P = bar.Pts[k];
            const TPt3& Q = bar.Pts[k + 1];
            if (std::min(P.X, Q.X) < xc - 0.01 && std::max(P.X, Q.X) > xc + 0.01) {
                const double t = (xc - P.X) / (Q.X - P.X);
                d.AddCircle(true, LayerArmatura, x0 + P.Y + t * (Q.Y - P.Y), P.Z + t * (Q.Z - P.Z),
                            bar.Fi / 2);
            }
        }
    }
    for (const TBar3D& bar : k.Bars) {
        if (bar.Poz < 0 || bar.Poz >= PlanarTableSize || nearest[bar.Poz] < 0) continue;
        if (!IsPlanar(bar)) continue;
        if (std::fabs(bar.Pts[0].X - xc) > nearestDist[bar.Poz] + 3 * bar.Fi) continue;
        TPt2Arr pts;
        for (const TPt3& p : bar.Pts) pts.push_back({x0 + p.Y, p.Z});
        d.AddPolyline(pts, false, LayerArmatura);
    }
    d.AddDimX("", x0, x0 + u.b, yb, yb - 2.5 * T);
    d.AddDimY("", yb, u.hc, x0 + u.b, x0 + u.b + 2.5 * T);
    // Its title right under its width's dimension, or a little lower when something is there.
    TLabel title{"PRESJEK 2-2", 1.4 * H, LayerTekst, {x0 + u.b / 2, yb - 5.5 * T}};
    for (const double down : {5.5, 7.0, 8.5})
        title.Spots.push_back({{x0 + u.b / 2, yb - down * T}, AlignCenter});
    title.Around = title.Leader = false;
    d.AddLabel(title);

    // Plan, below the elevation.
    const double yP = -lower - 5.5 * T - u.b;
    d.AddRect(LayerKontura, -u.hcol, yP, 0, yP + u.b);
    d.AddRect(LayerKontura, 0, yP, u.lc, yP + u.b);
    d.AddRect(LayerOsi, u.ac - u.ap / 2, yP + (u.b - u.bp) / 2, u.ac + u.ap / 2, yP + (u.b + u.bp) / 2);
    for (const TBar3D& bar : k.Bars) AddBarProjection(d, bar, 1, 0, yP);
    d.AddDimX("", -u.hcol, 0, yP, yP - 2.5 * T);
    d.AddDimX("", 0, u.lc, yP, yP - 2.5 * T);
    d.AddDimY("", yP, yP + u.b, u.lc, u.lc + 4.8 * T); // its figure clear of the cut's mark
    // The bearing plate's width, centred on the corbel, beside the corbel's (its length and place
    // stand on section 1-1 right above).
    d.AddDimY("", yP + (u.b - u.bp) / 2, yP + (u.b + u.bp) / 2, u.ac + u.ap / 2, u.lc + 6.5 * T);
    // The cut of section 1-1 along the corbel's axis: a short thick stroke beyond each end of the
    // plan with the section's number above it.
    const double yCut = yP + u.b / 2;
    const std::pair<double, double> cutEnds[] = {{-u.hcol - 2.0 * T, -u.hcol - 0.5 * T},
                                                 {u.lc + 0.5 * T, u.lc + 2.0 * T}};
    for (const auto& [xa, xb] : cutEnds) {
        d.AddPolyline(TPt2Arr{{xa, yCut}, {xb, yCut}}, false, LayerKontura);
        // Its number above it, else under it, else past its outer end.
        TLabel number{"1", H, LayerTekst, {(xa + xb) / 2, yCut}};
        const bool left = xa < 0;
        number.Spots = {{{(xa + xb) / 2, yCut + 0.5 * T}, AlignCenter},
                        {{(xa + xb) / 2, yCut - 0.5 * T - CapHeightPerEm * H}, AlignCenter},
                        {{left ? xa - 0.3 * T : xb + 0.3 * T, yCut - 0.5 * CapHeightPerEm * H},
                         left ? AlignRight : AlignLeft}};
        number.Around = number.Leader = false;
        d.AddLabel(number);
    }
    d.AddText("TLOCRT", AlignCenter, (u.lc - u.hcol) / 2, yP - 5 * T, 1.4 * H, LayerTekst, 0);
}

// The position marks and the labels of the views, last: each keeps clear of the texts drawn.
void AddViewMarks(const TKonzola& k, TCrtez& d) {
    const TUlaz& u = k.Input;
    const double T = d.TextHeight;
    double ym = u.hc + 2 * T;
    const double xm = -u.hcol - 3.5 * T;
    // The loads' labels first, where they belong: the marks have more room to move; the other
    // labels (the section's numbers, a dimension's figure, a title) after the marks, clear of
    // their leaders.
    std::vector<TLabel> later;
    std::erase_if(d.PendingLabels, [&](TLabel& l) {
        if (l.Layer == LayerOpterecenje) return false;
        later.push_back(std::move(l));
        return true;
    });
    d.PlaceLabels();
    // The U-bars' fans on the right first: the single leaders from the left find their way
    // between them.
    k.AddBarMark(d, 3, 0, u.lc + 0.5 * T, u.hc + u.hb + 3.5 * T, true);
    k.AddBarMark(d, 3, 1, 0.6 * u.lc, k.SoffitRise(0.6 * u.lc) - 3 * T, true);
    for (const TPozicija& p : k.Positions) {
        if (p.Poz == 3) continue;
        k.AddBarMark(d, p.Poz, -1, xm, ym, false);
        ym -= 3 * T;
    }
    d.PendingLabels = std::move(later);
    d.PlaceLabels();
}

// How many pairs of texts cover each other.
int TextOverlaps(const TCrtez& d) {
    std::vector<TExtents> boxes;
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText && !e.Pts.empty()) boxes.push_back(TextBox(e));
    int n = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            n += boxes[i].MinX < boxes[j].MaxX && boxes[j].MinX < boxes[i].MaxX &&
                 boxes[i].MinY < boxes[j].MaxY && boxes[j].MinY < boxes[i].MaxY;
    return n;
}

// The frame of a sheet around its views (model mm), and whether the views leave room in it for
// the schedule beside them and the title block. Views that grow never fit better.
struct TFrameLayout {
    double Left, Top, Right, Bottom;
    double TitleBlockTop, ScheduleLeft;
    bool ViewsFit;
};
TFrameLayout LayOutFrame(const TExtents& views, const TPaper& paper, const TCrtez& d, const TKonzola& k) {
    const double T = d.TextHeight;
    const double mm = d.Scale; // one paper millimetre in the model
    TFrameLayout f{};
    f.Left = views.MinX - FramePad * mm;
    f.Top = views.MaxY + FramePad * mm;
    f.Right = f.Left + paper.FrameWidth * mm;
    f.Bottom = f.Top - paper.FrameHeight * mm;
    f.TitleBlockTop = f.Bottom + TitleBlockHeight(d, k);
    f.ScheduleLeft = f.Right - FramePad * mm - TitleBlockWidth * T;
    f.ViewsFit = views.MaxX + ColumnGap * T <= f.ScheduleLeft && views.MinY >= f.Bottom + FramePad * mm &&
                 (views.MaxX <= f.Right - TitleBlockWidth * T - FramePad * mm ||
                  views.MinY >= f.TitleBlockTop + FramePad * mm);
    return f;
}

// How a sheet came out.
enum class TSheetFit { ViewsDoNotFit, ScheduleDoesNotFit, Fits };

// The sheet on the paper at the scale: whether the views, the schedule and the title block fit in
// its frame; a trial (`whole` false) stops as soon as the views do not fit. With `split` the
// schedule may run on in further columns beside and under the views.
TSheetFit BuildSheet(const TKonzola& k, TCrtez& d, const TPaper& paper, std::int32_t scale, bool whole,
                     bool split) {
    d.Clear();
    d.Scale = scale;
    d.TextHeight = 2.5 * scale;
    d.LetterHeight = d.TextHeight / CapHeightPerEm; // capitals 2,5 mm high on paper
    d.LabelReach = 4.6;
    const double T = d.TextHeight;
    const double mm = scale; // one paper millimetre in the model

    AddViews(k, d);
    d.Sheet.Format = paper.Name; // the title block's height follows its texts
    // The marks and labels only widen the views: a trial whose drawing alone leaves no room ends.
    if (!whole && !LayOutFrame(d.EntityExtents(), paper, d, k).ViewsFit) return TSheetFit::ViewsDoNotFit;
    AddViewMarks(k, d);
    const TExtents views = d.EntityExtents();
    const TFrameLayout f = LayOutFrame(views, paper, d, k);
    if (!f.ViewsFit && !whole) return TSheetFit::ViewsDoNotFit;
    TScheduleArea area;
    area.Left = f.ScheduleLeft;
    area.Top = f.Top - FramePad * mm - 2.6 * T;
    area.FirstBottom = f.TitleBlockTop + FramePad * mm;
    area.Bottom = f.Bottom + FramePad * mm;
    area.HasViews = true;
    area.Views = views;
    area.MoreColumns = split;
    area.LeftLimit = views.MaxX + ColumnGap * T;
    area.SheetLeft = f.Left + FramePad * mm;
    area.Room = {f.Left + FramePad * mm, f.Bottom + FramePad * mm, f.Right - FramePad * mm,
                 f.Top - FramePad * mm};
    area.TitleBlock = {f.Right - TitleBlockWidth * T, f.Bottom, f.Right, f.TitleBlockTop};
    const TScheduleResult schedule = AddScheduleInArea(k, d, area);
    // Everything drawn so far (the notes may stand under the views) above the frame's foot.
    const bool fits = f.ViewsFit && schedule.Fits && (split || schedule.Columns == 1) &&
                      d.EntityExtents().MinY >= f.Bottom + FramePad * mm - 1e-6;
    d.Sheet = {paper.Name, paper.FrameWidth, paper.FrameHeight, f.Left, f.Bottom};
    d.AddRect(LayerKontura, f.Left, f.Bottom, f.Right, f.Top);
    AddTitleBlock(d, k, f.Right, f.Bottom);
    return !f.ViewsFit ? TSheetFit::ViewsDoNotFit : fits ? TSheetFit::Fits : TSheetFit::ScheduleDoesNotFit;
}

} // namespace

void TKonzola::BuildReinforcementDrawing(TCrtez& d) const {
    // The first paper and scale that hold the sheet with the schedule whole beside the views and
    // no text over another; failing that, the largest scale (on A4 before A3) at which the schedule
    // runs on in further columns; failing that, A2 at the largest scale at which the views fit A3,
    // for a schedule too long for A3; failing that, the first that holds it with the fewest texts
    // over another; failing even that (a corbel of many metres), the smallest scale on A3. So the
    // views, not the length of the schedule, set the scale.
    struct TChoice {
        const TPaper* Paper;
        std::int32_t Scale;
        bool Split;
    };
    std::vector<TChoice> choices;
    for (const TPaper* paper : {&A4, &A3})
        for (const std::int32_t scale : SheetScales) choices.push_back({paper, scale, false});
    for (const std::int32_t scale : SheetScales)
        for (const TPaper* paper : {&A4, &A3}) choices.push_back({paper, scale, true});
    for (const std::int32_t scale : SheetScales) choices.push_back({&A2, scale, true});
    for (const std::int32_t scale : LargeCorbelScales) choices.push_back({&A3, scale, true});
    std::vector<std::int32_t> viewsFitA3; // the scales at which the views fit A3
    const TChoice* crowded = nullptr;
    int fewest = 0;
    for (const TChoice& c : choices) {
        // A2 only for the schedule: a corbel whose views do not fit A3 takes a smaller scale.
        if (c.Paper == &A2 && std::find(viewsFitA3.begin(), viewsFitA3.end(), c.Scale) == viewsFitA3.end())
            continue;
        const TSheetFit fit = BuildSheet(*this, d, *c.Paper, c.Scale, false, c.Split);
        if (c.Paper == &A3 && fit != TSheetFit::ViewsDoNotFit) viewsFitA3.push_back(c.Scale);
        if (fit != TSheetFit::Fits) continue;
        const int overlaps = TextOverlaps(d);
        if (overlaps == 0) return;
        if (!crowded || overlaps < fewest) {
            crowded = &c;
            fewest = overlaps;
        }
    }
    const TChoice& last = choices.back();
    BuildSheet(*this, d, crowded ? *crowded->Paper : *last.Paper, crowded ? crowded->Scale : last.Scale, true,
               true);
}

} // namespace tramvel
