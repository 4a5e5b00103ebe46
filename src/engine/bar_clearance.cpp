#include "engine/bar_clearance.h"

#include <algorithm>
#include <cmath>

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
TBox BoxOf(const TBar3D& bar) {
    TBox b{bar.Pts.front(), bar.Pts.front()};
    for (const TPt3& p : bar.Pts) {
        b.Lo = {std::min(b.Lo.X, p.X), std::min(b.Lo.Y, p.Y), std::min(b.Lo.Z, p.Z)};
        b.Hi = {std::max(b.Hi.X, p.X), std::max(b.Hi.Y, p.Y), std::max(b.Hi.Z, p.Z)};
    }
    return b;
}
bool BoxesNear(const TBox& a, const TBox& b, double d) {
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
    TBarClash worst;
    double worstOverlap = -BarOverlapTolerance;
    std::vector<TBox> boxes;
    boxes.reserve(bars.size());
    for (const TBar3D& bar : bars) boxes.push_back(bar.Pts.empty() ? TBox{} : BoxOf(bar));
    for (std::size_t i = 0; i < bars.size(); ++i)
        for (std::size_t j = i + 1; j < bars.size(); ++j) {
            const TBar3D& a = bars[i];
            const TBar3D& b = bars[j];
            const double need = (a.Fi + b.Fi) / 2;
            if (a.Pts.size() < 2 || b.Pts.size() < 2 || !BoxesNear(boxes[i], boxes[j], need)) continue;
            for (std::size_t p = 1; p < a.Pts.size(); ++p)
                for (std::size_t q = 1; q < b.Pts.size(); ++q) {
                    const double gap = SegmentDistance(a.Pts[p - 1], a.Pts[p], b.Pts[q - 1], b.Pts[q]);
                    if (gap - need < worstOverlap) {
                        worstOverlap = gap - need;
                        worst = {std::min(a.Poz, b.Poz), std::max(a.Poz, b.Poz), gap, need};
                    }
                }
        }
    return worst;
}

} // namespace tramvel
