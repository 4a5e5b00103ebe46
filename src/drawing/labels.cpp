// Placing labels clear of lines and texts: the geometry of text boxes and the search for a free
// place.
#include <algorithm>
#include <cmath>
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

// What a place costs: crossing a line is a blemish, covering a circle worse, covering a text is
// what must not happen.
constexpr int LineCost = 1, CircleCost = 5, TextCost = 100;

struct TObstacles {
    std::vector<std::pair<TPt2, TPt2>> Segments;
    std::vector<TExtents> Boxes;
    std::vector<int> BoxCosts;

    void Add(const TEnt& e) {
        switch (e.Kind) {
        case ekLine:
        case ekPolyline:
            for (std::size_t i = 0; i + 1 < e.Pts.size(); ++i) Segments.push_back({e.Pts[i], e.Pts[i + 1]});
            if (e.Kind == ekPolyline && e.Closed && e.Pts.size() > 2)
                Segments.push_back({e.Pts.back(), e.Pts[0]});
            break;
        case ekCircle:
            if (!e.Pts.empty()) {
                const TPt2 c = e.Pts[0];
                Boxes.push_back({c.X - e.Radius, c.Y - e.Radius, c.X + e.Radius, c.Y + e.Radius});
                BoxCosts.push_back(CircleCost);
            }
            break;
        case ekText:
            if (!e.Pts.empty()) {
                Boxes.push_back(TextBox(e));
                BoxCosts.push_back(TextCost);
            }
            break;
        }
    }

    // The cost of the lines and boxes a box crosses.
    int Hits(const TExtents& box) const {
        int n = 0;
        for (const auto& [p, q] : Segments) n += LineCost * Crosses(p, q, box);
        for (std::size_t i = 0; i < Boxes.size(); ++i) n += BoxCosts[i] * Overlap(box, Boxes[i]);
        return n;
    }

    // The cost of the texts and circles a leader from p to q crosses, those holding p left aside.
    int LeaderHits(TPt2 p, TPt2 q) const {
        int n = 0;
        for (std::size_t i = 0; i < Boxes.size(); ++i) {
            const TExtents& b = Boxes[i];
            const bool holdsAnchor = p.X >= b.MinX && p.X <= b.MaxX && p.Y >= b.MinY && p.Y <= b.MaxY;
            if (!holdsAnchor && Crosses(p, q, b)) n += BoxCosts[i] / 2;
        }
        return n;
    }
};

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
    const double h = e.Height, w = TextWidth(e.Text, h);
    const double x0 = e.Align == AlignCenter ? -w / 2 : e.Align == AlignRight ? -w : 0;
    const TPt2 corners[4] = {{x0, -BelowBaseline * h},
                             {x0 + w, -BelowBaseline * h},
                             {x0 + w, AboveBaseline * h},
                             {x0, AboveBaseline * h}};
    const double a = e.Angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    TExtents box{1e300, 1e300, -1e300, -1e300};
    for (const TPt2& p : corners) {
        const double x = e.Pts[0].X + p.X * c - p.Y * s, y = e.Pts[0].Y + p.X * s + p.Y * c;
        box = {std::min(box.MinX, x), std::min(box.MinY, y), std::max(box.MaxX, x), std::max(box.MaxY, y)};
    }
    return box;
}

int TCrtez::Crowding(const TExtents& box) const {
    TObstacles obstacles;
    for (const TEnt& e : Ents) obstacles.Add(e);
    return obstacles.Hits(box);
}

void TCrtez::PlaceLabels() {
    TObstacles obstacles;
    for (const TEnt& e : Ents) obstacles.Add(e);
    const std::vector<TLabel> labels = std::move(PendingLabels);
    PendingLabels.clear();
    for (const TLabel& l : labels) {
        const double h = l.Height, w = TextWidth(l.Text, h);
        const double clearance = 0.15 * h, boxH = (AboveBaseline + BelowBaseline) * h;
        struct TCandidate {
            TLabelSpot Spot;
            bool Moved;
        };
        std::vector<TCandidate> candidates;
        for (const TLabelSpot& s : l.Spots) candidates.push_back({s, &s != &l.Spots.front()});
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
                for (const auto& p : places)
                    candidates.push_back({{BaselineOf(p[0], p[1], h), AlignLeft}, true});
            }
        }
        if (candidates.empty()) candidates.push_back({{l.Anchor, AlignLeft}, false});
        // A place free with some air around the label first; in a crowded corner one that is only
        // free; else the one that covers least.
        const TCandidate* best = nullptr;
        int bestHits = 0;
        for (const double air : {clearance, 0.0}) {
            for (const TCandidate& c : candidates) {
                TEnt probe;
                probe.Kind = ekText;
                probe.Text = l.Text;
                probe.Height = h;
                probe.Align = c.Spot.Align;
                probe.Pts = {c.Spot.At};
                const TExtents box = TextBox(probe);
                if (l.Clipped && !Inside(box, l.Within)) continue;
                int hits = obstacles.Hits(Grown(box, air));
                if (c.Moved && l.Leader) hits += obstacles.LeaderHits(l.Anchor, NearestPoint(box, l.Anchor));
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
                obstacles.Add(Ents.back());
            }
        }
    }
}

} // namespace tramvel
