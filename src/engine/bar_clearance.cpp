#include "engine/bar_clearance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tramvel {

namespace {
TPt3 Sub(const TPt3& a, const TPt3& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
double Dot(const TPt3& a, const TPt3& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

struct TBox {
    TPt3 Lo, Hi;
};
inline bool BoxesNear(const TBox& a, const TBox& b, double d) {
    return a.Lo.X - d <= b.Hi.X && b.Lo.X - d <= a.Hi.X && a.Lo.Y - d <= b.Hi.Y && b.Lo.Y - d <= a.Hi.Y &&
           a.Lo.Z - d <= b.Hi.Z && b.Lo.Z - d <= a.Hi.Z;
}
} // namespace

double SegmentDistance(const TPt3& a0, const TPt3& a1, const TPt3& b0, const TPt3& b1) {
    // The closest points a0 + s·u and b0 + t·v, s and t clamped to [0, 1].
    const TPt3 u = Sub(a1, a0), v = Sub(b1, b0), w = Sub(a0, b0);
    const double a = Dot(u, u), b = Dot(u, v), c = Dot(v, v), d = Dot(u, w), e = Dot(v, w);
    const double den = a * c - b * b;
    double s = 0, t = 0;
    if (a <= 1e-12 && c <= 1e-12) return std::sqrt(Dot(w, w));
    if (a <= 1e-12) {
        t = std::clamp(e / c, 0.0, 1.0);
    } else if (c <= 1e-12) {
        s = std::clamp(-d / a, 0.0, 1.0);
    } else {
        s = den > 1e-9 * a * c ? std::clamp((b * e - c * d) / den, 0.0, 1.0) : 0.0;
        t = (b * s + e) / c;
        if (t < 0) {
            t = 0;
            s = std::clamp(-d / a, 0.0, 1.0);
        } else if (t > 1) {
            t = 1;
            s = std::clamp((b - d) / a, 0.0, 1.0);
        }
    }
    const TPt3 p{w.X + s * u.X - t * v.X, w.Y + s * u.Y - t * v.Y, w.Z + s * u.Z - t * v.Z};
    return std::sqrt(Dot(p, p));
}

TBarClash WorstBarClash(const TBar3DArr& bars) {
    // Only a gap below need + worstOverlap counts, and the distance between two boxes is a lower bound
    // of the distance between what they hold: so a pair of bars whose boxes lie further apart is passed
    // over, and of a pair that is near, only the segments near the other bar's box are tested exactly.
    // The margin lies far above the rounding of SegmentDistance, so no pair the exact test would count is
    // passed over, and the pairs tested are tested in the order of the bars and their segments.
    constexpr double margin = 1e-6;
    // Scratch kept between calls: the search for proposals designs thousands of corbels.
    thread_local std::vector<TBox> boxes, segs;
    thread_local std::vector<std::size_t> firstSeg, nearA, nearB; // nearA, nearB: segments of one bar
                                                                  // near the other bar's box
    boxes.assign(bars.size(), TBox{});
    segs.clear();
    firstSeg.assign(bars.size() + 1, 0);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const TBar3D& bar = bars[i];
        firstSeg[i] = segs.size();
        if (bar.Pts.empty()) continue;
        TBox& box = boxes[i];
        box = {bar.Pts.front(), bar.Pts.front()};
        for (std::size_t p = 1; p < bar.Pts.size(); ++p) {
            const TPt3& s0 = bar.Pts[p - 1];
            const TPt3& s1 = bar.Pts[p];
            segs.push_back({{std::min(s0.X, s1.X), std::min(s0.Y, s1.Y), std::min(s0.Z, s1.Z)},
                            {std::max(s0.X, s1.X), std::max(s0.Y, s1.Y), std::max(s0.Z, s1.Z)}});
            box.Lo = {std::min(box.Lo.X, s1.X), std::min(box.Lo.Y, s1.Y), std::min(box.Lo.Z, s1.Z)};
            box.Hi = {std::max(box.Hi.X, s1.X), std::max(box.Hi.Y, s1.Y), std::max(box.Hi.Z, s1.Z)};
        }
    }
    firstSeg[bars.size()] = segs.size();

    TBarClash worst;
    double worstOverlap = -BarOverlapTolerance;
    for (std::size_t i = 0; i < bars.size(); ++i)
        for (std::size_t j = i + 1; j < bars.size(); ++j) {
            const TBar3D& a = bars[i];
            const TBar3D& b = bars[j];
            const double need = (a.Fi + b.Fi) / 2;
            const double reach = need + worstOverlap + margin;
            if (a.Pts.size() < 2 || b.Pts.size() < 2 || !BoxesNear(boxes[i], boxes[j], reach)) continue;
            nearA.clear();
            for (std::size_t p = firstSeg[i]; p < firstSeg[i + 1]; ++p)
                if (BoxesNear(segs[p], boxes[j], reach)) nearA.push_back(p);
            if (nearA.empty()) continue;
            nearB.clear();
            for (std::size_t q = firstSeg[j]; q < firstSeg[j + 1]; ++q)
                if (BoxesNear(segs[q], boxes[i], reach)) nearB.push_back(q);
            for (const std::size_t p : nearA)
                for (const std::size_t q : nearB) {
                    if (!BoxesNear(segs[p], segs[q], need + worstOverlap + margin)) continue;
                    const std::size_t pa = p - firstSeg[i] + 1, qb = q - firstSeg[j] + 1;
                    const double gap = SegmentDistance(a.Pts[pa - 1], a.Pts[pa], b.Pts[qb - 1], b.Pts[qb]);
                    if (gap - need < worstOverlap) {
                        worstOverlap = gap - need;
                        worst = {std::min(a.Poz, b.Poz), std::max(a.Poz, b.Poz), gap, need};
                    }
                }
        }
    return worst;
}

} // namespace tramvel
