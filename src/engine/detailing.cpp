// Bar detailing: every bar mark with its schedule sketch, segment values, cut length and count,
// and the centre line of every single bar in corbel coordinates (x from the column face toward
// the free end, y across the width, z up from the lowest point of the corbel).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/detailing_rules.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"

namespace tramvel {

double TKonzola::SoffitRise(double x) const {
    const TUlaz& u = Input;
    if (x <= 0) return 0;
    if (x >= u.lc) return u.hc - u.hf;
    return x * (u.hc - u.hf) / u.lc;
}

void TKonzola::AddBar(std::int32_t poz, std::int32_t lower, double fi, TPt3Arr pts) {
    Bars.push_back(TBar3D{poz, lower, fi, std::move(pts), ec2::MandrelMin(fi)});
}

void TKonzola::AddPosition(std::int32_t poz, const std::string& name, double fi, std::int32_t count,
                           double length, const TPt2Arr& shape, const TDblArr& segLengths, bool closed,
                           const std::string& desc) {
    Positions.push_back(
        TPozicija{poz, name, fi, count, length, shape, segLengths, closed, desc, 0, ec2::MandrelMin(fi), {}});
}

void TKonzola::SortPositions() {
    std::stable_sort(Positions.begin(), Positions.end(),
                     [](const TPozicija& a, const TPozicija& b) { return a.Poz < b.Poz; });
}

double TKonzola::MinBarZ() const {
    double zMin = 0;
    for (const TBar3D& bar : Bars)
        for (const TPt3& p : bar.Pts) zMin = std::min(zMin, p.Z);
    return zMin;
}

double TKonzola::ColumnBelowLength() const {
    return std::max(150 - MinBarZ(), Input.HDolje);
}

double TKonzola::ColumnForFullLowerLeg() const {
    const TRezultat& r = Res;
    // The leg runs along the soffit from the column face; the whole 10 mm of the straight cut
    // beyond the run to the face must reach lbd, and the column holds a run of La in front of its
    // vertical leg (DetailMainBars). The vertical leg moves with hcol, the front leg does not.
    const double zEnd = LowerLegZ(r.xFreeLeg);
    const double zFace = LowerLegZ(0);
    const double Lc = std::hypot(r.xFreeLeg, zFace - zEnd);
    const double need = RoundUp10(Lc + r.lbdLow) - Lc;
    const double xColLeg = -need * r.xFreeLeg / Lc - r.fi1 - 20; // La = (xColLeg + fi1 + 20) / ux
    // ColumnLegX: xColLeg = fi1/2 - (hcol - cnom - 20).
    return r.fi1 / 2 - xColLeg + Input.cnom + 20;
}

void TKonzola::DetailBars() {
    Bars.clear();
    Positions.clear();
    const TUlaz& u = Input;
    TRezultat& r = Res;
    r.zTie = TieDepth(u, r.fiSponeV, r.fi1);
    r.xFreeLeg = FreeLegX(u, r.fi1);
    DetailMainBars();
    DetailUBars();
    DetailHorizontalLinks();
    DetailVerticalLinks();
    // Section 2-2 of the drawing: halfway between the column face and the near plate edge.
    r.xSection2 = std::max(0.5 * (u.ac - u.ap / 2), 50.0);
    SortPositions();
}

double TKonzola::SoffitCos() const {
    const TUlaz& u = Input;
    return u.lc / std::hypot(u.lc, u.hc - u.hf);
}

double TKonzola::LowerLegCoverZ(double x) const {
    return SoffitRise(x) + (Input.cnom + Res.fiSponeV + Res.fi1 / 2) / SoffitCos();
}

double TKonzola::LowerLegZ(double x) const {
    return LowerLegCoverZ(x) + Res.dzLowLeg;
}

namespace {
// A bent dimension of a schedule, cut to whole 10 mm where the room limits it.
double RoundDown10(double x) {
    return std::floor(x / 10 + 1e-9) * 10;
}

// The vertical link at x: z of its top and bottom legs' axes as the schedule bends it, its
// height rounded down to whole 10 mm below the top leg at its cover.
struct TVertLinkLegs {
    double zTop, zBottom;
};
TVertLinkLegs VerticalLinkLegs(const TKonzola& k, double x) {
    const TUlaz& u = k.Input;
    const double fi4 = k.Res.fi4;
    const double zTop = u.hc - u.cnom - fi4 / 2;
    const double zCover = k.SoffitRise(x) + (u.cnom + fi4 / 2) / k.SoffitCos();
    return {zTop, zTop - RoundDown10(zTop - zCover)};
}
// y of the near legs of the U-bars (mark 3): their width across the corbel cut down to whole
// 10 mm and centred, so both legs keep their cover.
double UBarLegY(const TKonzola& k) {
    const double w3 = RoundDown10(k.Input.b - 2 * (k.Input.cnom + k.Res.fiSponeV) - k.Res.fi3);
    return (k.Input.b - w3) / 2;
}
} // namespace

void TKonzola::RoundMainBarSegments() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    // The top runs from the leg in the column to the leg at the free end: cut down, the front
    // leg keeps at least its cover.
    r.xFreeLeg = FreeLegX(u, r.fi1);
    // The vertical links are cut to whole 10 mm below their top leg, so their bottom legs rise a
    // little above the cover; the lower leg rises at least as much and they still enclose it.
    double linkRise = 0;
    if (r.VertLinksNeeded)
        for (std::int32_t i = 0; i < r.count4; ++i) {
            const double x = r.x4First + i * r.s4;
            const TVertLinkLegs legs = VerticalLinkLegs(*this, x);
            linkRise =
                std::max(linkRise, legs.zBottom - (SoffitRise(x) + (u.cnom + r.fi4 / 2) / SoffitCos()));
        }
    // The front drop cut down: the lower leg, parallel to the soffit, lies dzLowLeg above its cover.
    r.dzLowLeg = 0;
    const double zCover = LowerLegCoverZ(r.xFreeLeg);
    const double drop = RoundDown10(r.zTie - zCover - linkRise);
    r.dzLowLeg = r.zTie - drop - zCover;
}

// Mark 1: the main bar, bent down into the column at the back and at the free end, with a
// lower leg that runs back along the bottom edge into the column. Every point of the bar is
// where the bar bent to the schedule's segments lies.
void TKonzola::DetailMainBars() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    const double fi1 = r.fi1;
    RoundMainBarSegments();
    const double zEnd = LowerLegZ(r.xFreeLeg);
    const double zFace = LowerLegZ(0);
    const double Lc = std::hypot(r.xFreeLeg, zFace - zEnd);
    const double ux = -r.xFreeLeg / Lc;
    const double uz = (zFace - zEnd) / Lc;
    const double La = (r.xColLeg + fi1 + 20) / ux; // room before the vertical leg in the column
    // The vertical leg must stand inside the column and leave room for the lower leg: a leg
    // that would be cut to under 10 mm (reported as 0 mm) is none.
    if (!(La >= 10) || !(r.lTopInCol > 0)) columnTooNarrow_ = true;
    // The inclined leg is one straight cut to whole 10 mm: long enough for the anchorage
    // beyond the column face where it fits, else as long as the room allows. The warning, the
    // report, the schedule and the drawing all give this one length.
    double straight = RoundUp10(Lc + r.lbdLow);
    if (straight - Lc > La) straight = RoundDown10(Lc + La);
    r.lLowBuilt = std::max(straight - Lc, 0.0);
    r.lLowRoom = La;
    // A leg shorter than the least anchorage EN 1992-1-1 knows (8.4.4: 10 fi, 100 mm) anchors
    // nothing: it is no detail, and the design fails on it (a check) and names the column.
    r.lLowMin = ec2::lAnchorageFloor(fi1);
    if (r.lLowBuilt < r.lLowMin)
        Warnings.push_back(
            "Donji krak poz. 1 u stupu ima mjesta samo za " + FmtFixed(0, r.lLowBuilt) +
            " mm, a najmanja korisna duljina je max(10{fi}; 100 mm) = " + FmtFixed(0, r.lLowMin) +
            " mm - stup je preuzak za sidrenje donjeg kraka, povećati širinu stupa hcol.");
    else if (r.lLowBuilt < r.lbdLow)
        Warnings.push_back("Donji krak poz. 1 u stupu skraćen na " + FmtFixed(0, r.lLowBuilt) +
                           " mm (potrebno " + FmtFixed(0, r.lbdLow) +
                           " mm) - donji pojas je tlačen, provjeriti sidrenje.");
    const TPt2 E{ux * r.lLowBuilt, zFace + uz * r.lLowBuilt};
    if (4 * fi1 > r.zTie - zEnd)
        Warnings.emplace_back(
            "Premala visina konzole na slobodnom kraju za savijanje glavne armature (poz. 1) - "
            "povećati hf.");
    const TPt2Arr shape1 = {{r.xColLeg, r.zTie - r.L2}, {r.xColLeg, r.zTie}, {r.xFreeLeg, r.zTie},
                            {r.xFreeLeg, zEnd},         {0, zFace},          {E.X, E.Y}};
    for (std::int32_t i = 0; i < r.count1; ++i) {
        const double y = u.cnom + r.fiSponeV + fi1 / 2 + i * r.s1;
        TPt3Arr pts;
        pts.reserve(shape1.size());
        for (const TPt2& p : shape1) pts.push_back({p.X, y, p.Y});
        AddBar(1, 0, fi1, std::move(pts));
    }
    // The schedule's sketch: the lower leg is one straight leg from the bend at the free end to
    // its end in the column, so it has one length, cut to whole 10 mm.
    const TPt2Arr sketch1 = {shape1[0], shape1[1], shape1[2], shape1[3], shape1[5]};
    const TDblArr seg1 = {r.L2, r.xFreeLeg - r.xColLeg, r.zTie - zEnd, straight};
    double length1 = 0;
    for (double s : seg1) length1 += s;
    AddPosition(1, "Glavna armatura (zatega i donji krak)", fi1, r.count1, length1, sketch1, seg1, false,
                "savijena, krak u stupu hc + lbd");
    // The front bend at the free end governs the mark's mandrel.
    Positions.back().MandrelD = r.MandrelD1;
    for (TBar3D& bar : Bars)
        if (bar.Poz == 1) bar.MandrelD = r.MandrelD1;
    // The lower leg runs on into the column in one straight line; its bend at the free end is a
    // right angle only under a level soffit.
    Positions.back().Bending =
        ThreeBendShape(fi1, seg1[0], seg1[1], seg1[2], seg1[3], std::fabs(zFace - zEnd) < 0.01,
                       MandrelDiameter(Positions.back()));
}

// Mark 3: U-bar pairs, an inverted U under the tie and an upright U on the lower leg.
void TKonzola::DetailUBars() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    const double fi1 = r.fi1, fi3 = r.fi3;
    const double smin = ec2::sMin(fi3, u.dg);
    const double cosA = SoffitCos();
    const double X3 = r.xFreeLeg - fi1 / 2 - fi3 / 2;
    r.s3 = 100;
    double pairs = std::floor((X3 - 50) / r.s3 + 1e-9) + 1; // none closer than 50 mm to the face
    if (!(pairs >= 2)) {
        pairs = 2;
        // Whole 5 mm, never closer than the clear distance between the bottom bar of one pair
        // and the top bar of the next (s3 - 2 fi3).
        r.s3 = std::max(std::floor((X3 - 50) / 5) * 5, std::ceil((2 * fi3 + smin) / 5) * 5);
    }
    r.count3 = CheckedCount(pairs, MaxBarsPerPosition / 2);
    const double zTop3 = r.zTie - fi1 / 2 - fi3 / 2;
    const double lowerOffset3 = (fi1 / 2 + fi3 / 2) / cosA;
    const double g3 = zTop3 - (LowerLegZ(X3 - fi3) + lowerOffset3);
    // The legs of the upper bar nearest the free end may reach down to the lower leg where they
    // stand, one diameter nearer the free end than the lower bar and so higher on a steep soffit.
    const double gTip = std::max(zTop3 - (LowerLegZ(X3) + lowerOffset3), 0.0);
    r.lv3 = std::min(std::floor((g3 - 10) / 10) * 10,
                     std::floor(gTip / 10) * 10); // each leg stops 10 mm short of the other bar
    if (5 * fi3 > r.lv3) {
        r.lv3 = std::floor(std::min(std::max(g3 - 10, 0.0), gTip));
        Warnings.emplace_back("Kratki vertikalni krakovi U-šipki poz. 3 - mala visina na slobodnom kraju.");
    }
    r.lap3 = 2 * r.lv3 - g3;
    const double y3a = UBarLegY(*this);
    const double w3 = u.b - 2 * y3a;
    const double y3b = u.b - y3a;
    r.x3.clear();
    for (std::int32_t i = 0; i < r.count3; ++i) {
        const double X = X3 - i * r.s3;
        r.x3.push_back(X);
        AddBar(3, 0, fi3,
               {{X, y3a, zTop3 - r.lv3}, {X, y3a, zTop3}, {X, y3b, zTop3}, {X, y3b, zTop3 - r.lv3}});
        // The bottom bar stands one diameter nearer the column, so the legs lie side by side.
        const double Xb = X - fi3;
        const double zb = LowerLegZ(Xb) + lowerOffset3;
        AddBar(3, 1, fi3, {{Xb, y3a, zb + r.lv3}, {Xb, y3a, zb}, {Xb, y3b, zb}, {Xb, y3b, zb + r.lv3}});
    }
    const double a3 = r.lv3;
    AddPosition(3, "U-šipke gore i dolje", fi3, 2 * r.count3, 2 * a3 + w3,
                {{0, -a3}, {0, 0}, {w3, 0}, {w3, -a3}}, {a3, w3, 0}, false,
                "U-oblik, " + std::to_string(r.count3) + " gore + " + std::to_string(r.count3) + " dolje");
    Positions.back().Spacing = r.s3;
    Positions.back().Bending = UShape(fi3, a3, w3, MandrelDiameter(Positions.back()));
}

namespace {

// The schedule's sketch of a closed link w x h with both 135 degree hooks at its upper left
// corner, each reaching `hook` into the link along both axes: the first hook, the top, the right
// side, the bottom, the left side and the second hook. The hooks are drawn a little apart so that
// the sketch shows the two that the cut length counts.
TPt2Arr ClosedLinkSketch(double w, double h, double hook) {
    const double apart = 0.12 * std::min(w, h);
    return {{apart + hook, h - hook}, {apart, h}, {w, h}, {w, 0}, {0, 0}, {0, h - apart},
            {hook, h - hook - apart}};
}

} // namespace

// Mark 2: horizontal closed links with 135 degree hooks below the tie.
void TKonzola::DetailHorizontalLinks() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    const double fi1 = r.fi1, fi2 = r.fi2, fi3 = r.fi3;
    const double smin = ec2::sMin(fi2, u.dg);
    const double cosA = SoffitCos();
    const double X3 = r.xFreeLeg - fi1 / 2 - fi3 / 2; // axis of the upper U-bar nearest the free end
    const double zEnd = LowerLegZ(r.xFreeLeg);
    const double zFace = LowerLegZ(0);
    const double zTop2 = r.zTie - fi1 / 2 - smin - fi2 / 2;
    const double zBot2 = zTop2 - (r.count2 - 1) * r.s2;
    double xF = X3 - fi3 / 2 - fi2 / 2; // just inside the U-bars
    if (zFace + 0.01 < zEnd) {
        // Where the lower leg reaches the level that keeps the lowest link clear of it and of
        // the bottom U-bars; all links get this one length.
        const double xStar = (zBot2 - fi2 / 2 - (fi1 / 2 + fi3) / cosA - zFace) * r.xFreeLeg / (zEnd - zFace);
        xF = std::min(xF, xStar);
    }
    // The front leg of the lowest link and the bottom leg of a lower U-bar both run across the
    // width: where the soffit lifts a U-bar just beyond the link's end to nearly its level, the
    // link ends one bar's clearance before it.
    const double lowerOffset3 = (fi1 / 2 + fi3 / 2) / cosA;
    const double clear = (fi2 + fi3) / 2;
    for (double X : r.x3) {
        const double Xb = X - fi3;
        const double dz = zBot2 - (LowerLegZ(Xb) + lowerOffset3);
        if (Xb >= xF && std::fabs(dz) < clear) xF = std::min(xF, Xb - std::sqrt(clear * clear - dz * dz));
    }
    if (xF < 50) xF = 50;
    if (xF < u.ac)
        Warnings.emplace_back(
            "Najdonja vilica poz. 2 ne doseže do osi opterećenja (zbog kosine donjeg ruba).");
    r.x2Back = r.xColLeg + fi1 / 2 + fi2 / 2; // against the vertical leg of position 1
    // The length cut down to whole 10 mm from the back, which bears on position 1.
    const double l2 = RoundDown10(xF - r.x2Back);
    r.x2Front = r.x2Back + l2;
    // Inside the legs of the U-bars (as the schedule bends them), cut down and centred.
    const double y3a = UBarLegY(*this);
    const double w2 = RoundDown10(u.b - 2 * (y3a + fi3 / 2) - fi2);
    const double y2a = (u.b - w2) / 2;
    const double y2b = u.b - y2a;
    r.hook2 = HookLength(fi2);
    const double h = r.hook2 / std::sqrt(2.0);
    r.z2.clear();
    for (std::int32_t i = 0; i < r.count2; ++i) {
        const double Z = zTop2 - i * r.s2;
        r.z2.push_back(Z);
        // Both hooks start at the corner (x2Back, y2b) and run at 45 degrees into the link.
        AddBar(2, 0, fi2,
               {{r.x2Back + h, y2b - h, Z},
                {r.x2Back, y2b, Z},
                {r.x2Front, y2b, Z},
                {r.x2Front, y2a, Z},
                {r.x2Back, y2a, Z},
                {r.x2Back, y2b, Z},
                {r.x2Back + h, y2b - h, Z}});
    }
    AddPosition(2, "Horizontalne vilice", fi2, r.count2, 2 * (l2 + w2) + 2 * r.hook2,
                ClosedLinkSketch(l2, w2, h), {r.hook2, l2, w2, 0, 0, 0}, true,
                "zatvorena, kuke 135{deg} " + FmtFixed(0, r.hook2 / 10) + " cm");
    Positions.back().Spacing = r.s2;
    Positions.back().Bending = ClosedLinkShape(fi2, l2, w2, r.hook2, MandrelDiameter(Positions.back()));
}

// Marks 4 and up: vertical closed links, one mark per link height.
void TKonzola::DetailVerticalLinks() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    r.PozV.clear();
    r.x4.clear();
    if (r.VertLinksNeeded && r.count4 > 0) {
        const double fi4 = r.fi4;
        // The outermost bar, around the main bars at the cover: its width is theirs to the mm.
        const double wV = std::floor(u.b - 2 * u.cnom - fi4 + 1e-9);
        const double yVa = (u.b - wV) / 2;
        const double yVb = u.b - yVa;
        const double hookV = HookLength(fi4);
        struct Group {
            double H;
            std::int32_t count;
        };
        std::vector<Group> groups;
        for (std::int32_t i = 0; i < r.count4; ++i) r.x4.push_back(r.x4First + i * r.s4);
        for (double x : r.x4) {
            // Cut down to whole 10 mm, so that the bottom leg keeps its cover above the sloping
            // soffit; the lower leg of position 1 lies above it (RoundMainBarSegments).
            const TVertLinkLegs legs = VerticalLinkLegs(*this, x);
            const double zb = legs.zBottom, zTopV = legs.zTop;
            const double H = zTopV - zb;
            auto g = std::find_if(groups.begin(), groups.end(),
                                  [H](const Group& grp) { return std::fabs(grp.H - H) < 1; });
            if (g == groups.end()) {
                groups.push_back({H, 0});
                g = groups.end() - 1;
            }
            ++g->count;
            const auto mark = static_cast<std::int32_t>(4 + (g - groups.begin()));
            // The link as bent to the schedule, around the bars it encloses.
            AddBar(mark, 0, fi4,
                   {{x, yVa, zb}, {x, yVb, zb}, {x, yVb, zTopV}, {x, yVa, zTopV}, {x, yVa, zb}});
        }
        for (std::size_t gi = 0; gi < groups.size(); ++gi) {
            const double H = groups[gi].H;
            AddPosition(static_cast<std::int32_t>(4 + gi), "Vertikalna zatvorena spona", fi4,
                        groups[gi].count, 2 * (wV + H) + 2 * hookV,
                        ClosedLinkSketch(wV, H, hookV / std::sqrt(2.0)), {hookV, wV, H, 0, 0, 0}, true,
                        "zatvorena, kuke 135{deg} " + FmtFixed(0, hookV / 10) + " cm");
            if (groups[gi].count > 1) Positions.back().Spacing = r.s4;
            Positions.back().Bending = ClosedLinkShape(fi4, wV, H, hookV, MandrelDiameter(Positions.back()));
        }
        r.PozV = groups.size() == 1 ? "4" : "4-" + std::to_string(groups.size() + 3);
    }
}

} // namespace tramvel
