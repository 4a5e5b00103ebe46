// Placing labels clear of lines and texts: the geometry of text boxes and the search for a free
// place.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "drawing/crtez.h"

namespace tramvel {

namespace {

// Above the baseline a text reaches its accented capitals, below it its descenders; in ems.
constexpr double AboveBaseline = 0.9, BelowBaseline = 0.22;

bool Overlap(const TExtents& a, const TExtents& b) {
    return a.MinX < b.MaxX && b.MinX < a.MaxX && a.MinY < b.MaxY && b.MinY < a.MaxY;
}

TExtents Grown(TExtents e, double by) {
    return {e.MinX - by, e.MinY - by, e.MaxX + by, e.MaxY + by};
}

// Whether two boxes meet, edges included; true for a box that is not finite (a test that only
// rules out what cannot cross).
bool Meet(const TExtents& a, const TExtents& b) {
    return !(a.MaxX < b.MinX || b.MaxX < a.MinX || a.MaxY < b.MinY || b.MaxY < a.MinY);
}

bool Inside(const TExtents& inner, const TExtents& outer) {
    return inner.MinX >= outer.MinX && inner.MaxX <= outer.MaxX && inner.MinY >= outer.MinY &&
           inner.MaxY <= outer.MaxY;
}

// Whether the segment p-q crosses the box (Liang-Barsky clipping).
bool Crosses(TPt2 p, TPt2 q, const TExtents& b) {
    double t0 = 0, t1 = 1;
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const double pk[4] = {-dx, dx, -dy, dy};
    const double qk[4] = {p.X - b.MinX, b.MaxX - p.X, p.Y - b.MinY, b.MaxY - p.Y};
    for (int i = 0; i < 4; ++i) {
        if (pk[i] == 0) {
            if (qk[i] < 0) return false;
            continue;
        }
        const double t = qk[i] / pk[i];
        if (pk[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// The box of a text of width w and height h at its reference point, turned by `angle` degrees.
TExtents TextBoxAt(TPt2 at, std::int32_t align, double w, double h, double angle) {
    const double x0 = align == AlignCenter ? -w / 2 : align == AlignRight ? -w : 0;
    if (angle == 0) return {at.X + x0, at.Y - BelowBaseline * h, at.X + (x0 + w), at.Y + AboveBaseline * h};
    const TPt2 corners[4] = {{x0, -BelowBaseline * h},
                             {x0 + w, -BelowBaseline * h},
                             {x0 + w, AboveBaseline * h},
                             {x0, AboveBaseline * h}};
    const double a = angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    TExtents box{1e300, 1e300, -1e300, -1e300};
    for (const TPt2& p : corners) {
        const double x = at.X + p.X * c - p.Y * s, y = at.Y + p.X * s + p.Y * c;
        box = {std::min(box.MinX, x), std::min(box.MinY, y), std::max(box.MaxX, x), std::max(box.MaxY, y)};
    }
    return box;
}

// What a place costs: crossing a line is a blemish, covering a circle worse, covering a text is
// what must not happen; a leader may cross lines, but neither texts nor other leaders.
constexpr int LineCost = TCrtez::LineCost, CircleCost = TCrtez::CircleCost, TextCost = TCrtez::TextCost;

// Whether the segments a-b and c-d meet (ends and touching included).
bool SegmentsMeet(TPt2 a, TPt2 b, TPt2 c, TPt2 d) {
    auto side = [](TPt2 p, TPt2 q, TPt2 r) { return (q.X - p.X) * (r.Y - p.Y) - (q.Y - p.Y) * (r.X - p.X); };
    const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    return ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) && ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0));
}

// Whether the point p lies on the segment a-b (to a hair of its length).
bool OnSegment(TPt2 p, TPt2 a, TPt2 b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2, 0.0, 1.0) : 0.0;
    const double ex = a.X + t * dx - p.X, ey = a.Y + t * dy - p.Y;
    return ex * ex + ey * ey <= 1e-12 * std::max(len2, 1.0);
}

// The lines, circles and texts drawn so far, each with what covering it costs, filed in a grid of
// cells by the box it spans, so that a probe tests only what lies in the cells it covers and not
// every entity of the drawing.
class TObstacles {
public:
    // A grid over `area` with room for about `expected` obstacles; anything outside the area is
    // filed in the cells at its border, and anything without finite coordinates everywhere.
    // With `limited`, only what meets the area is kept: for probes that all lie inside it.
    TObstacles(const TExtents& area, std::size_t expected, bool limited = false) {
        const double w = area.MaxX - area.MinX, h = area.MaxY - area.MinY;
        if (!(std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)) return;
        Limited = limited;
        Region = area;
        // About four obstacles to a cell, at most 64 cells a side.
        const double cell = std::sqrt(w * h / static_cast<double>(std::max<std::size_t>(expected, 1)) * 4);
        Nx = std::clamp(static_cast<int>(std::ceil(w / cell)), 1, 64);
        Ny = std::clamp(static_cast<int>(std::ceil(h / cell)), 1, 64);
        X0 = area.MinX;
        Y0 = area.MinY;
        CellW = w / Nx;
        CellH = h / Ny;
        First.assign(static_cast<std::size_t>(Nx) * static_cast<std::size_t>(Ny), -1);
        Items.reserve(expected);
        Seen.reserve(expected);
        Filed.reserve(2 * expected);
    }
    void Add(const TEnt& e) {
        switch (e.Kind) {
        case ekLine:
        case ekPolyline:
            for (std::size_t i = 0; i + 1 < e.Pts.size(); ++i) AddSegment(e.Pts[i], e.Pts[i + 1], e.Leader);
            if (e.Kind == ekPolyline && e.Closed && e.Pts.size() > 2)
                AddSegment(e.Pts.back(), e.Pts[0], e.Leader);
            break;
        case ekCircle:
            if (!e.Pts.empty()) {
                const TPt2 c = e.Pts[0];
                AddBox({c.X - e.Radius, c.Y - e.Radius, c.X + e.Radius, c.Y + e.Radius}, CircleCost);
            }
            break;
        case ekText:
            if (!e.Pts.empty()) AddBox(TextBox(e), TextCost);
            break;
        }
    }

    // The cost of the lines and boxes a box crosses; counting stops once it reaches `enough`.
    int Hits(const TExtents& box, int enough = std::numeric_limits<int>::max()) const {
        int n = 0;
        Visit(box, [&](const TObstacle& o) {
            if (o.Segment ? Meet(o.Box, box) && Crosses(o.P, o.Q, box) : Overlap(box, o.Box)) n += o.Cost;
            return n < enough;
        });
        return n;
    }

    // The cost of the lines, leaders, texts and circles a leader from p to q crosses, those
    // holding p left aside.
    int LeaderHits(TPt2 p, TPt2 q, int enough = std::numeric_limits<int>::max()) const {
        int n = 0;
        const TExtents span{std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)};
        Visit(span, [&](const TObstacle& o) {
            if (o.Segment) {
                if (Meet(o.Box, span) && !OnSegment(p, o.P, o.Q) && SegmentsMeet(p, q, o.P, o.Q))
                    n += o.Leader ? TCrtez::LeaderOverLeader : TCrtez::LeaderOverLine;
                return n < enough;
            }
            const TExtents& b = o.Box;
            const bool holdsAnchor = p.X >= b.MinX && p.X <= b.MaxX && p.Y >= b.MinY && p.Y <= b.MaxY;
            if (!holdsAnchor && Crosses(p, q, b)) n += o.Cost / 2;
            return n < enough;
        });
        return n;
    }

private:
    struct TObstacle {
        bool Segment;
        TPt2 P, Q;    // a segment's ends
        TExtents Box; // a segment's span, or the box of a circle or a text
        int Cost;
        bool Leader = false; // a segment of a leader
    };
    std::vector<TObstacle> Items;
    double X0 = 0, Y0 = 0, CellW = 1, CellH = 1;
    int Nx = 0, Ny = 0; // no grid: every obstacle is tested
    // The obstacles of each cell, row by row from (X0, Y0), as lists threaded through Filed: the
    // first entry of a cell, and each entry's obstacle and the next entry of its cell (-1: none).
    struct TFiled {
        int Item, Next;
    };
    std::vector<int> First;
    std::vector<TFiled> Filed;
    std::vector<int> Everywhere; // obstacles no cell can hold
    bool Limited = false;        // obstacles that do not meet Region are left out
    TExtents Region;
    mutable std::vector<unsigned> Seen; // the probe that last tested each obstacle
    mutable unsigned Probe = 0;

    void AddSegment(TPt2 p, TPt2 q, bool leader) {
        AddItem({true,
                 p,
                 q,
                 {std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)},
                 LineCost,
                 leader});
    }
    void AddBox(const TExtents& b, int cost) { AddItem({false, {}, {}, b, cost}); }

    // The cell column of x, those outside taken to the border; false for a coordinate that is not
    // finite.
    static bool CellOf(double v, double v0, double size, int n, int& i) {
        if (!std::isfinite(v)) return false;
        const double t = (v - v0) / size;
        i = t <= 0 ? 0 : t >= n - 1 ? n - 1 : static_cast<int>(t);
        return true;
    }
    // The cells a box spans; false when it spans no cell that can be named.
    bool CellsOf(const TExtents& b, int& i0, int& i1, int& j0, int& j1) const {
        return Nx > 0 && CellOf(b.MinX, X0, CellW, Nx, i0) && CellOf(b.MaxX, X0, CellW, Nx, i1) &&
               CellOf(b.MinY, Y0, CellH, Ny, j0) && CellOf(b.MaxY, Y0, CellH, Ny, j1) && i0 <= i1 && j0 <= j1;
    }

    void AddItem(const TObstacle& o) {
        if (Limited && !Meet(o.Box, Region)) return;
        const int id = static_cast<int>(Items.size());
        Items.push_back(o);
        Seen.push_back(0);
        int i0, i1, j0, j1;
        if (!CellsOf(o.Box, i0, i1, j0, j1)) {
            Everywhere.push_back(id);
            return;
        }
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                int& first = First[static_cast<std::size_t>(j * Nx + i)];
                Filed.push_back({id, first});
                first = static_cast<int>(Filed.size()) - 1;
            }
    }

    // Calls f on each obstacle filed where the box lies, once, until f returns false.
    template <class F> void Visit(const TExtents& box, F f) const {
        if (++Probe == 0) { // the stamps wrapped round: start them afresh
            std::fill(Seen.begin(), Seen.end(), 0u);
            Probe = 1;
        }
        auto test = [&](int id) {
            if (Seen[static_cast<std::size_t>(id)] == Probe) return true;
            Seen[static_cast<std::size_t>(id)] = Probe;
            return f(Items[static_cast<std::size_t>(id)]);
        };
        for (const int id : Everywhere)
            if (!test(id)) return;
        if (Nx == 0) return; // no grid: every obstacle is in Everywhere
        int i0, i1, j0, j1;
        if (!CellsOf(box, i0, i1, j0, j1)) { // a probe no cell holds: test everything
            for (std::size_t id = 0; id < Items.size(); ++id)
                if (!test(static_cast<int>(id))) return;
            return;
        }
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                for (int f = First[static_cast<std::size_t>(j * Nx + i)]; f >= 0;
                     f = Filed[static_cast<std::size_t>(f)].Next)
                    if (!test(Filed[static_cast<std::size_t>(f)].Item)) return;
    }
};

// The obstacles of a drawing's entities, in a grid over what they span.
TObstacles ObstaclesOf(const std::vector<TEnt>& ents) {
    TExtents area{1e300, 1e300, -1e300, -1e300};
    std::size_t count = 0;
    for (const TEnt& e : ents) {
        count += std::max<std::size_t>(e.Pts.size(), 1);
        for (const TPt2& p : e.Pts)
            if (std::isfinite(p.X) && std::isfinite(p.Y))
                area = {std::min(area.MinX, p.X), std::min(area.MinY, p.Y), std::max(area.MaxX, p.X),
                        std::max(area.MaxY, p.Y)};
    }
    TObstacles obstacles(area, count);
    for (const TEnt& e : ents) obstacles.Add(e);
    return obstacles;
}

TPt2 NearestPoint(const TExtents& box, TPt2 p) {
    return {std::clamp(p.X, box.MinX, box.MaxX), std::clamp(p.Y, box.MinY, box.MaxY)};
}

// The reference point (left-aligned, on the baseline) of a text of width w and height h whose
// box has its lower-left corner at (x, y).
TPt2 BaselineOf(double x, double y, double h) {
    return {x, y + BelowBaseline * h};
}

} // namespace

TExtents TextBox(const TEnt& e) {
    return TextBoxAt(e.Pts[0], e.Align, TextWidth(e.Text, e.Height), e.Height, e.Angle);
}

int TCrtez::Crowding(const TExtents& box) const {
    return Crowding(std::vector<TExtents>{box}).front();
}

std::vector<int> TCrtez::Crowding(const std::vector<TExtents>& boxes) const {
    std::vector<TPlaceProbe> places;
    places.reserve(boxes.size());
    for (const TExtents& b : boxes) places.push_back({b, {}});
    return Crowding(places);
}

namespace {

// The region the places and their leaders span; not finite when one of them is not.
TExtents RegionOf(const std::vector<TCrtez::TPlaceProbe>& places) {
    TExtents region{1e300, 1e300, -1e300, -1e300};
    auto take = [&](const TExtents& b) {
        if (!(std::isfinite(b.MinX) && std::isfinite(b.MinY) && std::isfinite(b.MaxX) &&
              std::isfinite(b.MaxY)))
            region.MinX = std::numeric_limits<double>::quiet_NaN(); // a probe anywhere: keep everything
        region = {std::min(region.MinX, b.MinX), std::min(region.MinY, b.MinY), std::max(region.MaxX, b.MaxX),
                  std::max(region.MaxY, b.MaxY)};
    };
    for (const TCrtez::TPlaceProbe& p : places) {
        take(p.Box);
        for (const auto& [a, b] : p.Leaders)
            take({std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)});
    }
    return region;
}

// The obstacles of the entities where the places lie, in a grid over that region.
TObstacles ObstaclesFor(const std::vector<TEnt>& ents, const std::vector<TCrtez::TPlaceProbe>& places) {
    const TExtents region = RegionOf(places);
    std::size_t count = 0;
    for (const TEnt& e : ents) count += std::max<std::size_t>(e.Pts.size(), 1);
    TObstacles obstacles(region, count, true);
    for (const TEnt& e : ents) obstacles.Add(e);
    return obstacles;
}

} // namespace

std::vector<int> TCrtez::Crowding(const std::vector<TPlaceProbe>& places) const {
    const TObstacles obstacles = ObstaclesFor(Ents, places);
    std::vector<int> costs;
    costs.reserve(places.size());
    for (const TPlaceProbe& p : places) {
        int cost = obstacles.Hits(p.Box);
        for (const auto& [a, b] : p.Leaders) cost += obstacles.LeaderHits(a, b);
        costs.push_back(cost);
    }
    return costs;
}

std::size_t TCrtez::LeastCrowded(const std::vector<TPlaceProbe>& places,
                                 const std::vector<int>& penalties) const {
    const TObstacles obstacles = ObstaclesFor(Ents, places);
    std::size_t best = 0;
    int bestCost = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int penalty = i < penalties.size() ? penalties[i] : 0;
        if (penalty >= bestCost) continue;
        // Counting stops once the place costs as much as the best so far.
        const int enough = bestCost - penalty;
        int cost = obstacles.Hits(places[i].Box, enough);
        for (const auto& [a, b] : places[i].Leaders) {
            if (cost >= enough) break;
            cost += obstacles.LeaderHits(a, b, enough - cost);
        }
        if (cost < enough) {
            best = i;
            bestCost = penalty + cost;
        }
    }
    return best;
}

void TCrtez::PlaceLabels() {
    TObstacles obstacles = ObstaclesOf(Ents);
    const std::vector<TLabel> labels = std::move(PendingLabels);
    PendingLabels.clear();
    for (const TLabel& l : labels) {
        // The label is measured once; each place to try is its reference point and its box.
        const double h = l.Height, w = TextWidth(l.Text, h);
        const double clearance = 0.15 * h, boxH = (AboveBaseline + BelowBaseline) * h;
        struct TCandidate {
            TLabelSpot Spot;
            bool Moved;
            TExtents Box;
            int Ring; // 0: one of its spots, 1: around its anchor
        };
        std::vector<TCandidate> candidates;
        auto consider = [&](const TLabelSpot& s, bool moved, int ring = 0) {
            candidates.push_back({s, moved, TextBoxAt(s.At, s.Align, w, h, 0), ring});
        };
        for (const TLabelSpot& s : l.Spots) consider(s, &s != &l.Spots.front());
        if (l.Around) {
            // Around the anchor, nearer first: east, west, north, south and the corners.
            const TPt2 a = l.Anchor;
            for (const double d : {0.4, 1.0, 2.0, 3.2, 4.6, 6.5, 9.0, 12.0}) {
                if (d > LabelReach) break;
                const double g = d * h;
                const double places[8][2] = {
                    {a.X + g, a.Y - boxH / 2}, {a.X - g - w, a.Y - boxH / 2},
                    {a.X - w / 2, a.Y + g},    {a.X - w / 2, a.Y - g - boxH},
                    {a.X + g, a.Y + g},        {a.X - g - w, a.Y + g},
                    {a.X + g, a.Y - g - boxH}, {a.X - g - w, a.Y - g - boxH},
                };
                for (const auto& p : places) consider({BaselineOf(p[0], p[1], h), AlignLeft}, true, 1);
            }
        }
        if (candidates.empty()) consider({l.Anchor, AlignLeft}, false);
        // One of its spots free with some air around the label first, in a crowded corner one that
        // is only free; then the same around its anchor; else the place that covers least.
        const TCandidate* best = nullptr;
        int bestHits = 0;
        const std::pair<double, int> passes[] = {{clearance, 0}, {0.0, 0},       {clearance, 1},
                                                 {0.0, 1},       {clearance, 2}, {0.0, 2}};
        for (const auto& [air, ring] : passes) {
            for (const TCandidate& c : candidates) {
                if (l.Clipped && !Inside(c.Box, l.Within)) continue;
                if (c.Ring > ring) continue;
                // A place is taken only when it covers less than the best so far: counting stops
                // there.
                const int enough = best ? bestHits : std::numeric_limits<int>::max();
                int hits = obstacles.Hits(Grown(c.Box, air), enough);
                if (hits < enough && c.Moved && l.Leader)
                    hits += obstacles.LeaderHits(l.Anchor, NearestPoint(c.Box, l.Anchor));
                if (!best || hits < bestHits) {
                    best = &c;
                    bestHits = hits;
                }
                if (hits == 0) break;
            }
            if (best && bestHits == 0) break;
        }
        if (!best) best = &candidates.front(); // nothing fits the clip: its own place
        AddText(l.Text, best->Spot.Align, best->Spot.At.X, best->Spot.At.Y, h, l.Layer, 0);
        obstacles.Add(Ents.back());
        if (best->Moved && l.Leader) {
            // From the anchor to the nearest point of the box, when they do not touch.
            const TPt2 near = NearestPoint(TextBox(Ents.back()), l.Anchor);
            if (std::hypot(near.X - l.Anchor.X, near.Y - l.Anchor.Y) > 0.8 * h) {
                AddLine(l.Layer, l.Anchor.X, l.Anchor.Y, near.X, near.Y);
                Ents.back().Leader = true;
                obstacles.Add(Ents.back());
            }
        }
    }
}

} // namespace tramvel
