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

TPt3 Unit(const TPt3& a) {
    const double n = Norm(a);
    return n > 0 ? Scale(a, 1 / n) : TPt3{0, 0, 0};
}

// The corner a closed link is closed at: its highest, the first of them in the loop's order
// (a flat link keeps the corner the design closes it at).
std::size_t ClosingCorner(const TPt3Arr& corners) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        if (corners[i].Z > corners[best].Z + SamePointTol) best = i;
    return best;
}

// The loop from corner K (corners[0]) round to K again, its last leg moved one diameter across
// the plane before it reaches K, and a hook at each end bent around the corner bar that
// stands inside K against both legs: each end runs on past K along the other leg, beside the
// loop's own leg. The hooks thus stay where the legs are, against the bars the link encloses;
// a tail turned into the link would run through the horizontal links and U-bars there.
TPt3Arr LinkWithHooks(const TPt3Arr& corners, double fi, double cutLength) {
    const TPt3 normal = LoopNormal(corners);
    if (Norm(normal) == 0) return corners; // a flat loop: open it at its first corner
    const TPt3& K = corners.front();
    const TPt3& P = corners.back();
    const TPt3 shift = Scale(normal, fi);
    const TPt3 u1 = Unit(Sub(corners[1], K)); // the first leg, leaving K
    const TPt3 u2 = Unit(Sub(K, P));          // the last leg, arriving at K
    const double lastLeg = Norm(Sub(K, P));
    const double room = std::min(Norm(Sub(corners[1], K)), lastLeg) / 2;

    TPt3Arr loop = corners;
    // The last leg reaches its side of K before the start hook runs along it.
    const double beside = std::min(room + fi, lastLeg / 2);
    loop.push_back(Add(Sub(K, Scale(u2, beside)), shift));
    const TPt3 closing = Add(K, shift);
    loop.push_back(closing);

    const double hook = std::clamp((cutLength - PolylineLength(loop)) / 2, 0.0, room);
    if (hook < SamePointTol) return loop;
    TPt3Arr out;
    out.reserve(loop.size() + 2);
    out.push_back(Sub(K, Scale(u2, hook)));
    out.insert(out.end(), loop.begin(), loop.end());
    out.push_back(Add(closing, Scale(u1, hook)));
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
    std::rotate(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(ClosingCorner(pts)), pts.end());
    return LinkWithHooks(pts, bar.Fi, cutLength);
}

} // namespace tramvel
