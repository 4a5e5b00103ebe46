#include "drawing/sizing_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/number_text.h"

namespace tramvel {

namespace {

// The plot area in drawing units, the text height and the point radii.
constexpr double PlotWidth = 330, PlotHeight = 120, TextH = 5;
constexpr double PointR = 1.0, BestR = 1.8, ChosenR = 3.4;

struct TAxis {
    double From = 0, To = 1, Step = 1;
    int Decimals = 0;
};

// An axis over [lo, hi] with round ticks; a single value gets room around it.
TAxis MakeAxis(double lo, double hi, double least) {
    if (!(hi - lo >= least)) {
        const double mid = (lo + hi) / 2;
        lo = mid - least / 2;
        hi = mid + least / 2;
    }
    TAxis a;
    a.Step = ChartTickStep(hi - lo, 6);
    a.From = std::floor(lo / a.Step) * a.Step;
    a.To = std::ceil(hi / a.Step) * a.Step;
    a.Decimals = a.Step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(a.Step) - 1e-9));
    if (std::fmod(a.Step * std::pow(10, a.Decimals), 1) != 0) ++a.Decimals; // 2.5 steps
    return a;
}

double Scale(const TAxis& a, double v, double length) {
    return (v - a.From) / (a.To - a.From) * length;
}

} // namespace

double ChartTickStep(double range, int count) {
    if (!(range > 0) || !std::isfinite(range) || count < 1) return 1;
    const double raw = range / count;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

void BuildSizingChart(const TSizingResult& r, TChartMeasure measure, int chosen, TCrtez& d) {
    d.Clear();
    d.TextHeight = TextH;
    d.Scale = 1;
    const bool cost = measure == TChartMeasure::Cost;
    auto value = [cost](double steel, double price) { return cost ? price : steel; };
    if (r.Passing.empty() && r.Best.empty()) {
        d.AddText("Nijedna konzola ne zadovoljava - nema što prikazati.", AlignCenter, PlotWidth / 2,
                  PlotHeight / 2, TextH, LayerTekst, 0);
        return;
    }

    // The abscissa is the depth hc. A search in the depth order designs only the least depth,
    // where hc alone would stack every point on one vertical line: then the projection lc (or,
    // with one lc too, the free-end depth hf) tells the candidates apart, and the axis says so.
    const auto spread = [&r](double TSizingPoint::*dim) {
        double lo = 1e300, hi = -1e300;
        for (const TSizingPoint& p : r.Passing) {
            lo = std::min(lo, p.*dim);
            hi = std::max(hi, p.*dim);
        }
        return r.Passing.empty() ? 0.0 : hi - lo;
    };
    double TSizingPoint::*dim = &TSizingPoint::hc;
    std::string xName = "hc [mm]";
    const double oneHc =
        r.Passing.empty() ? (r.Best.empty() ? 0.0 : r.Best.front().hc) : r.Passing.front().hc;
    if (spread(&TSizingPoint::hc) < 0.5) {
        dim = spread(&TSizingPoint::lc) >= 0.5 || spread(&TSizingPoint::hf) < 0.5 ? &TSizingPoint::lc
                                                                                  : &TSizingPoint::hf;
        xName = std::string(dim == &TSizingPoint::lc ? "lc" : "hf") +
                " [mm] (svi prijedlozi: hc = " + FmtFixed(0, oneHc) + " mm)";
    }
    const auto abscissa = [dim](const auto& c) {
        return dim == &TSizingPoint::hc ? c.hc : dim == &TSizingPoint::lc ? c.lc : c.hf;
    };

    double hcLo = 1e300, hcHi = -1e300, vLo = 1e300, vHi = -1e300;
    auto extend = [&](double hc, double v) {
        hcLo = std::min(hcLo, hc);
        hcHi = std::max(hcHi, hc);
        vLo = std::min(vLo, v);
        vHi = std::max(vHi, v);
    };
    for (const TSizingPoint& p : r.Passing) extend(abscissa(p), value(p.SteelMass, p.Cost));
    for (const TCandidate& c : r.Best) extend(abscissa(c), value(c.SteelMass, c.Cost));
    const TAxis x = MakeAxis(hcLo, hcHi, 100);
    const TAxis y = MakeAxis(vLo, vHi, std::max(1.0, 0.02 * std::fabs(vHi)));

    // The frame and the ticks with their grid lines.
    d.AddRect(LayerKontura, 0, 0, PlotWidth, PlotHeight);
    for (double v = x.From; v <= x.To + x.Step / 2; v += x.Step) {
        const double px = Scale(x, v, PlotWidth);
        d.AddLine(LayerOsi, px, 0, px, PlotHeight);
        d.AddText(FmtFixed(x.Decimals, v), AlignCenter, px, -1.6 * TextH, TextH, LayerTekst, 0);
    }
    for (double v = y.From; v <= y.To + y.Step / 2; v += y.Step) {
        const double py = Scale(y, v, PlotHeight);
        d.AddLine(LayerOsi, 0, py, PlotWidth, py);
        d.AddText(FmtFixed(y.Decimals, v), AlignRight, -1.0 * TextH, py - TextH / 3, TextH, LayerTekst, 0);
    }
    d.AddText(xName, AlignCenter, PlotWidth / 2, -3.4 * TextH, TextH, LayerTekst, 0);
    d.AddText(cost ? "cijena [EUR]" : "armatura [kg]", AlignLeft, 0, PlotHeight + 1.0 * TextH, TextH,
              LayerTekst, 0);

    // Every passing candidate designed, the best on top of them, the chosen one on top of all.
    for (const TSizingPoint& p : r.Passing)
        d.AddCircle(false, LayerOsi, Scale(x, abscissa(p), PlotWidth),
                    Scale(y, value(p.SteelMass, p.Cost), PlotHeight), PointR);
    for (const TCandidate& c : r.Best)
        d.AddCircle(true, LayerArmatura, Scale(x, abscissa(c), PlotWidth),
                    Scale(y, value(c.SteelMass, c.Cost), PlotHeight), BestR);
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < r.Best.size()) {
        const TCandidate& c = r.Best[static_cast<std::size_t>(chosen)];
        d.AddCircle(false, LayerOpterecenje, Scale(x, abscissa(c), PlotWidth),
                    Scale(y, value(c.SteelMass, c.Cost), PlotHeight), ChosenR);
    }

    // The legend above the plot, on the right.
    const double ly = PlotHeight + 1.0 * TextH;
    double lx = PlotWidth - 0.6 * TextH;
    auto legend = [&](const std::string& text, bool filled, std::int32_t layer, double radius) {
        d.AddText(text, AlignRight, lx, ly, TextH, LayerTekst, 0);
        lx -= TextWidthEstimate(text, TextH) + 1.2 * TextH;
        d.AddCircle(filled, layer, lx + 0.6 * TextH, ly + TextH / 3, radius);
        lx -= 2.0 * TextH;
    };
    legend("odabrana", false, LayerOpterecenje, ChosenR);
    legend("najboljih " + std::to_string(r.Best.size()), true, LayerArmatura, BestR);
    legend("zadovoljava (" + std::to_string(r.Passing.size()) + ")", false, LayerOsi, PointR);
}

} // namespace tramvel
