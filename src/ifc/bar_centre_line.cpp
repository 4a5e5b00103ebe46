#include "ifc/bar_centre_line.h"

#include <algorithm>
#include <cmath>

namespace tramvel {

namespace {

constexpr double SamePointTol = 1e-6; // mm

TPt3 Sub(const TPt3& a, const TPt3& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
TPt3 Add(const TPt3& a, const TPt3& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
TPt3 Scale(const TPt3& a, double s) {
    return {a.X * s, a.Y * s, a.Z * s};
}
double Dot(const TPt3& a, const TPt3& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
double Norm(const TPt3& a) {
    return std::sqrt(Dot(a, a));
}
bool Same(const TPt3& a, const TPt3& b) {
    return Norm(Sub(a, b)) < SamePointTol;
}

TPt3Arr WithoutConsecutiveRepeats(const TPt3Arr& pts) {
    TPt3Arr out;
    out.reserve(pts.size());
    for (const TPt3& p : pts)
        if (out.empty() || !Same(out.back(), p)) out.push_back(p);
    return out;
}

// The unit normal of a closed loop's plane (Newell's method), turned up and toward the
// column; zero when the loop spans no area.
TPt3 LoopNormal(const TPt3Arr& corners) {
    TPt3 n{0, 0, 0};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const TPt3& a = corners[i];
        const TPt3& b = corners[(i + 1) % corners.size()];
        n.X += (a.Y - b.Y) * (a.Z + b.Z);
        n.Y += (a.Z - b.Z) * (a.X + b.X);
        n.Z += (a.X - b.X) * (a.Y + b.Y);
    }
    const double len = Norm(n);
    if (len < SamePointTol) return {0, 0, 0};
    n = Scale(n, 1 / len);
    if (Dot(n, {-1, 1e-3, 1}) < 0) n = Scale(n, -1);
    return n;
}

TPt3Arr LinkWithHooks(const TPt3Arr& corners, double fi, double cutLength) {
    const TPt3 normal = LoopNormal(corners);
    if (Norm(normal) == 0) return corners; // a flat loop: open it at its first corner
    const TPt3& p0 = corners.front();
    const TPt3 shifted = Add(p0, Scale(normal, fi));
    TPt3Arr loop = corners;
    loop.push_back(shifted);
    const double loopLength = PolylineLength(loop);

    const TPt3 first = Sub(corners[1], p0), last = Sub(corners.back(), p0);
    const TPt3 bisector = Add(Scale(first, 1 / Norm(first)), Scale(last, 1 / Norm(last)));
    const double room = std::min(Norm(first), Norm(last));
    const double hook = std::clamp((cutLength - loopLength) / 2, 0.0, room);
    if (Norm(bisector) < 1e-9 || hook < SamePointTol) return loop;

    const TPt3 d = Scale(bisector, hook / Norm(bisector));
    TPt3Arr out;
    out.reserve(loop.size() + 2);
    out.push_back(Add(p0, d));
    out.insert(out.end(), loop.begin(), loop.end());
    out.push_back(Add(shifted, d));
    return out;
}

} // namespace

double PolylineLength(const TPt3Arr& pts) {
    double len = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) len += Norm(Sub(pts[i], pts[i - 1]));
    return len;
}

TPt3Arr ModelCentreLine(const TBar3D& bar, double cutLength) {
    TPt3Arr pts = WithoutConsecutiveRepeats(bar.Pts);
    if (pts.size() < 4 || !Same(pts.front(), pts.back())) return pts;
    // Hooks drawn back over the closing corner: keep the loop between them.
    while (pts.size() >= 6 && Same(pts.front(), pts.back()) && Same(pts[1], pts[pts.size() - 2])) {
        pts.pop_back();
        pts.erase(pts.begin());
    }
    if (!Same(pts.front(), pts.back()) || pts.size() < 4) return pts;
    pts.pop_back(); // the corners, each once
    return LinkWithHooks(pts, bar.Fi, cutLength);
}

} // namespace tramvel
