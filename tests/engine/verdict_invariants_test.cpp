// One verdict from every check, a schedule that builds the bars of the model, and no two bars
// in one place: the commands that once contradicted themselves, and the same rules over a few
// hundred random realistic corbels with both models of the node at the column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "base/number_text.h"
#include "engine/bar_clearance.h"
#include "engine/checks.h"
#include "engine/konzola.h"
#include "engine/verdict.h"
#include "report/status_line.h"

namespace tramvel {
namespace {

using TSet = std::map<std::string, double>;

TKonzola DesignedCorbel(const TSet& set) {
    static const std::map<std::string, double TUlaz::*> fields = {
        {"FEd", &TUlaz::FEd}, {"HEd", &TUlaz::HEd}, {"b", &TUlaz::b},       {"hcol", &TUlaz::hcol},
        {"hc", &TUlaz::hc},   {"hf", &TUlaz::hf},   {"lc", &TUlaz::lc},     {"ac", &TUlaz::ac},
        {"ap", &TUlaz::ap},   {"bp", &TUlaz::bp},   {"cnom", &TUlaz::cnom}, {"dg", &TUlaz::dg},
        {"hb", &TUlaz::hb},
    };
    TKonzola k;
    for (const auto& [key, value] : set) {
        if (key == "Beton")
            k.Input.Beton = static_cast<std::int32_t>(value);
        else if (key == "CvorUStupu")
            k.Input.CvorUStupu = static_cast<std::int32_t>(value);
        else if (key == "HMin")
            k.Input.HMin = value != 0;
        else
            k.Input.*fields.at(key) = value;
    }
    k.Run();
    return k;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Distance of a bar axis point to the nearest concrete face, square to each face; inside the
// column only the column's back face counts.
double CoverOfPointToFaces(const TKonzola& k, const TPt3& p) {
    const TUlaz& u = k.Input;
    double c = std::min(p.Y, u.b - p.Y);
    if (p.X < 0) return std::min(c, p.X + u.hcol);
    return std::min({c, u.hc - p.Z, u.lc - p.X, (p.Z - k.SoffitRise(p.X)) * k.SoffitCos()});
}

double Length(const TPt3& a, const TPt3& b) {
    return std::hypot(b.X - a.X, b.Y - a.Y, b.Z - a.Z);
}

// The lengths of a bar's legs as the schedule gives them, in the order of its 3-D points.
std::vector<double> ScheduledLegs(const TPozicija& p) {
    const TDblArr& s = p.SegLengths;
    switch (p.Poz) {
    case 1: // the straight lower leg is one leg
        return {s[0], s[1], s[2], s[3]};
    case 2: // hook, length, width, length, width, hook
        return {s[0], s[1], s[2], s[1], s[2], s[0]};
    case 3:
        return {s[0], s[1], s[0]};
    default: // vertical links (hook, width, height): width, height, width, height
        return {s[1], s[2], s[1], s[2]};
    }
}

std::vector<double> BuiltLegs(const TBar3D& bar) {
    std::vector<double> legs;
    for (std::size_t i = 1; i < bar.Pts.size(); ++i) legs.push_back(Length(bar.Pts[i - 1], bar.Pts[i]));
    if (bar.Poz == 1) { // the lower leg runs on beyond the column face in one straight
        legs[3] += legs[4];
        legs.pop_back();
    }
    return legs;
}

// Every rule of one design; `what` names it in a failure.
void ExpectOneVerdictAndBuildableBars(const TKonzola& k) {
    const TVerdict v = DesignVerdict(k);
    const std::vector<TCheck> checks = DesignChecks(k.Input, k.Res);
    // The verdict, the conclusion and every line agree.
    EXPECT_EQ(v.Passed,
              std::all_of(checks.begin(), checks.end(), [](const TCheck& c) { return c.Passes(); }));
    EXPECT_TRUE(std::isfinite(v.MaxUtil));
    std::size_t failedLines = 0;
    for (const std::string& line : k.Report)
        if (Contains(line, "NE ZADOVOLJAVA") && !line.starts_with(ConclusionPrefix)) ++failedLines;
    EXPECT_TRUE(
        Contains(ConclusionLine(k), v.Passed ? "ZAKLJUČAK: ZADOVOLJAVA" : "ZAKLJUČAK: NE ZADOVOLJAVA"));
    if (v.Passed) {
        EXPECT_EQ(failedLines, 0u);
        // No warning that says a rule is broken.
        for (const std::string& w : k.Warnings) {
            for (const TCheck& c : checks) EXPECT_FALSE(!c.Warning.empty() && w.starts_with(c.Warning)) << w;
            EXPECT_FALSE(Contains(w, "ne mogu se postaviti")) << w;
        }
    } else {
        EXPECT_FALSE(v.Failed.empty());
    }
    if (!v.Passed) return;
    // The bars as the schedule bends them: the 3-D bar is the scheduled bar, and it keeps its
    // cover from every face.
    for (const TBar3D& bar : k.Bars) {
        const auto p = std::find_if(k.Positions.begin(), k.Positions.end(),
                                    [&](const TPozicija& q) { return q.Poz == bar.Poz; });
        ASSERT_NE(p, k.Positions.end());
        const std::vector<double> built = BuiltLegs(bar), scheduled = ScheduledLegs(*p);
        ASSERT_EQ(built.size(), scheduled.size()) << "poz. " << bar.Poz;
        for (std::size_t i = 0; i < built.size(); ++i)
            EXPECT_NEAR(built[i], scheduled[i], bar.Poz == 2 && (i == 0 || i == 5) ? 0.01 : 0.5)
                << "poz. " << bar.Poz << " leg " << i;
        for (const TPt3& q : bar.Pts)
            EXPECT_GE(CoverOfPointToFaces(k, q) + 1e-6, k.Input.cnom + bar.Fi / 2)
                << "poz. " << bar.Poz << " at (" << q.X << ", " << q.Y << ", " << q.Z << ")";
        if (bar.Poz >= 4) { // a vertical link encloses the tie and the lower leg of position 1
            const TRezultat& r = k.Res;
            EXPECT_GE(bar.Pts[2].Z - (r.zTie + (r.fi1 + bar.Fi) / 2), -1e-6);
            EXPECT_LE(bar.Pts[0].Z - (k.LowerLegZ(bar.Pts[0].X) - (r.fi1 + bar.Fi) / 2), 1e-6);
        }
    }
    // No two bars in one place.
    const TBarClash clash = WorstBarClash(k.Bars);
    EXPECT_EQ(clash.PozA, 0) << "poz. " << clash.PozA << " i " << clash.PozB << ": " << clash.Gap << " < "
                             << clash.Need;
}

TEST(OneVerdict, SegmentDistances) {
    const struct {
        TPt3 a0, a1, b0, b1;
        double distance;
    } cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}, 3},  // crossing at right angles, 3 apart
        {{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {20, 0, 0}, 2}, // in line, end to end
        {{0, 0, 0}, {10, 0, 0}, {0, 4, 0}, {10, 4, 0}, 4},  // parallel
        {{0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}, 5},    // two points
        {{0, 0, 0}, {10, 0, 0}, {-3, 4, 0}, {-3, 9, 0}, 5}, // beyond the ends
    };
    for (const auto& c : cases) EXPECT_NEAR(SegmentDistance(c.a0, c.a1, c.b0, c.b1), c.distance, 1e-12);
}

// The worst overlap found by testing every pair of segments, in order.
TBarClash EveryPairClash(const TBar3DArr& bars) {
    TBarClash worst;
    double worstOverlap = -BarOverlapTolerance;
    for (std::size_t i = 0; i < bars.size(); ++i)
        for (std::size_t j = i + 1; j < bars.size(); ++j)
            for (std::size_t p = 1; p < bars[i].Pts.size(); ++p)
                for (std::size_t q = 1; q < bars[j].Pts.size(); ++q) {
                    const double need = (bars[i].Fi + bars[j].Fi) / 2;
                    const double gap = SegmentDistance(bars[i].Pts[p - 1], bars[i].Pts[p], bars[j].Pts[q - 1],
                                                       bars[j].Pts[q]);
                    if (gap - need < worstOverlap) {
                        worstOverlap = gap - need;
                        worst = {std::min(bars[i].Poz, bars[j].Poz), std::max(bars[i].Poz, bars[j].Poz), gap,
                                 need};
                    }
                }
    return worst;
}

// The search passes over pairs of bars and segments by their boxes: it names the same pair with
// the same distance as testing every pair, for bars that touch, cross, lie in line, bear on each
// other within the tolerance or overlap (on a coarse grid, so that ties and exact touches occur).
TEST(OneVerdict, ClashSearchFindsWhatEveryPairFinds) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(0, 12), count(2, 5), fi(1, 4), poz(1, 6);
    for (int run = 0; run < 400; ++run) {
        TBar3DArr bars;
        const int n = 2 + run % 9;
        for (int b = 0; b < n; ++b) {
            TBar3D bar;
            bar.Poz = poz(rng);
            bar.Fi = 4.0 * fi(rng);
            for (int k = count(rng); k > 0; --k)
                bar.Pts.push_back(
                    {5.0 * coord(rng), 5.0 * coord(rng), run % 3 == 0 ? 0.0 : 5.0 * coord(rng)});
            bars.push_back(bar);
        }
        const TBarClash found = WorstBarClash(bars);
        const TBarClash every = EveryPairClash(bars);
        EXPECT_EQ(found.PozA, every.PozA) << "run " << run;
        EXPECT_EQ(found.PozB, every.PozB) << "run " << run;
        EXPECT_EQ(found.Gap, every.Gap) << "run " << run;
        EXPECT_EQ(found.Need, every.Need) << "run " << run;
    }
    // A design's own bars, where most pairs touch or cross.
    const TKonzola k = DesignedCorbel({});
    const TBarClash found = WorstBarClash(k.Bars), every = EveryPairClash(k.Bars);
    EXPECT_EQ(found.PozA, every.PozA);
    EXPECT_EQ(found.Gap, every.Gap);
}

TEST(OneVerdict, CommandsThatOnceContradictedThemselves) {
    SetDecimalSeparator(',');
    const struct {
        const char* what;
        TSet set;
        const char* failed; // the failed check the verdict names; nullptr = the design may pass
    } cases[] = {
        {"node model 1: tan theta < 1 with a' = ac + x1/2",
         {{"FEd", 1893.6},
          {"HEd", 31.7},
          {"HMin", 1},
          {"b", 800},
          {"hcol", 800},
          {"hc", 690},
          {"hf", 400},
          {"lc", 920},
          {"ac", 560},
          {"ap", 330},
          {"bp", 590},
          {"Beton", 5},
          {"cnom", 40},
          {"dg", 32},
          {"hb", 0},
          {"CvorUStupu", 1}},
         "Kratka konzola a' {<=} z0: "},
        {"z0 below 0.2 d",
         {{"FEd", 300}, {"ac", 70}, {"ap", 140}, {"bp", 350}, {"hc", 1000}, {"hf", 600}, {"lc", 300}},
         "Tlačni čvor uz stup 0,2{.}d {<=} z0: "},
        {"horizontal links at less than their clear spacing",
         {{"FEd", 1499.9},
          {"HEd", 659.1},
          {"HMin", 1},
          {"b", 800},
          {"hcol", 700},
          {"hc", 350},
          {"hf", 250},
          {"lc", 340},
          {"ac", 90},
          {"ap", 150},
          {"bp", 700},
          {"Beton", 6},
          {"cnom", 40},
          {"dg", 32},
          {"hb", 40}},
         "Razmak horizontalnih spona: "},
        // The load axis beyond the U-bars nearest the front leg: no bar between the node and the
        // front anchorage.
        {"no bar carries the transverse tension",
         {{"ac", 355}, {"ap", 80}, {"bp", 100}, {"FEd", 100}},
         "Poprečni vlak u ravnini zatege (6.5.3(3)): nema armature"},
        {"vertical links at less than their clear spacing",
         {{"FEd", 697.3},
          {"HEd", 228.7},
          {"HMin", 1},
          {"b", 700},
          {"hcol", 700},
          {"hc", 350},
          {"hf", 200},
          {"lc", 340},
          {"ac", 180},
          {"ap", 100},
          {"bp", 480},
          {"Beton", 6},
          {"cnom", 35},
          {"dg", 32},
          {"hb", 0},
          {"CvorUStupu", 1}},
         nullptr},
        {"links and U-bars in 350 mm deep corbels (1)",
         {{"FEd", 1386.4},
          {"HEd", 582.9},
          {"HMin", 1},
          {"b", 800},
          {"hcol", 800},
          {"hc", 350},
          {"hf", 250},
          {"lc", 210},
          {"ac", 90},
          {"ap", 120},
          {"bp", 660},
          {"Beton", 5},
          {"cnom", 45},
          {"dg", 16},
          {"hb", 0},
          {"CvorUStupu", 1}},
         nullptr},
        {"links and U-bars in 350 mm deep corbels (2)",
         {{"FEd", 527.8},
          {"HEd", 121.9},
          {"HMin", 0},
          {"b", 800},
          {"hcol", 700},
          {"hc", 350},
          {"hf", 300},
          {"lc", 430},
          {"ac", 240},
          {"ap", 100},
          {"bp", 510},
          {"Beton", 1},
          {"cnom", 45},
          {"dg", 32},
          {"hb", 20}},
         nullptr},
        {"lowest link over the lower U-bars of a shallow corbel",
         {{"FEd", 320}, {"cnom", 50}, {"b", 790}, {"hc", 270}, {"hf", 270}, {"ac", 160}},
         nullptr},
        {"the default corbel", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TKonzola k = DesignedCorbel(c.set);
        ASSERT_TRUE(k.Done) << (k.Warnings.empty() ? "" : k.Warnings[0]);
        ExpectOneVerdictAndBuildableBars(k);
        const TVerdict v = DesignVerdict(k);
        if (!c.failed) continue;
        EXPECT_FALSE(v.Passed);
        EXPECT_TRUE(std::any_of(v.Failed.begin(), v.Failed.end(), [&](const std::string& f) {
            return f.starts_with(c.failed);
        })) << VerdictText(v);
        for (const std::string& line : k.Report) EXPECT_FALSE(Contains(line, "1000,0")) << line;
    }
}

TEST(OneVerdict, CheckWithoutCapacityHasNoUtilisation) {
    SetDecimalSeparator(',');
    // No bar between the node and the front anchorage carries the transverse tension.
    const TKonzola k = DesignedCorbel({{"ac", 355}, {"ap", 80}, {"bp", 100}, {"FEd", 100}});
    ASSERT_TRUE(k.Done);
    const TVerdict v = DesignVerdict(k);
    EXPECT_TRUE(v.NoCapacity);
    EXPECT_TRUE(k.Res.NoCapacity);
    EXPECT_EQ(MaxUtilText(v), "nema armature");
    EXPECT_TRUE(std::any_of(k.Report.begin(), k.Report.end(), [](const std::string& line) {
        return line.starts_with("Ocjena: NE ZADOVOLJAVA") && Contains(line, "nema armature");
    }));
    EXPECT_TRUE(Contains(ResultStatusLine(k).Text, "(6.5.3(3)): nema armature"));
}

TEST(OneVerdict, RandomRealisticCorbelsKeepEveryRule) {
    std::mt19937_64 rng(29);
    auto pick = [&rng](double lo, double hi, double step) {
        const auto n = static_cast<int>((hi - lo) / step);
        return lo + step * static_cast<double>(std::uniform_int_distribution<int>(0, n)(rng));
    };
    int designed = 0, passed = 0;
    for (int i = 0; i < 400; ++i) {
        TKonzola k;
        TUlaz& u = k.Input;
        // Every third corbel shallow.
        u.hc = i % 3 == 0 ? pick(250, 490, 10) : pick(400, 1000, 50);
        u.hf = pick(std::max(u.hc / 2, 200.0), u.hc, 10);
        u.b = pick(300, 800, 50);
        u.hcol = pick(300, 800, 50);
        u.lc = pick(200, 900, 10);
        u.ac = pick(0.2, 1.0, 0.05) * u.hc;
        u.ap = pick(80, 300, 10);
        u.bp = std::min(pick(100, 700, 10), u.b);
        if (u.ac < u.ap / 2) u.ac = u.ap / 2;
        // Room beyond the plate for the main tie's front bend, as a designer would leave it.
        if (u.ac + u.ap / 2 > u.lc - 150) u.lc = RoundUp10(u.ac + u.ap / 2 + 150);
        u.FEd = pick(100, 2000, 10);
        u.HEd = pick(0, 0.5, 0.05) * u.FEd;
        u.HMin = pick(0, 1, 1) > 0;
        u.hb = pick(0, 40, 10);
        u.cnom = pick(25, 50, 5);
        u.dg = std::array{16.0, 22.0, 32.0}[static_cast<std::size_t>(pick(0, 2, 1))];
        u.Beton = static_cast<std::int32_t>(pick(0, 6, 1));
        u.CvorUStupu = i % 2;
        k.Run();
        if (!k.Done) continue;
        ++designed;
        passed += DesignVerdict(k).Passed ? 1 : 0;
        SCOPED_TRACE(testing::Message()
                     << "case " << i << ": FEd " << u.FEd << " HEd " << u.HEd << " HMin " << u.HMin << " b "
                     << u.b << " hcol " << u.hcol << " hc " << u.hc << " hf " << u.hf << " lc " << u.lc
                     << " ac " << u.ac << " ap " << u.ap << " bp " << u.bp << " hb " << u.hb << " cnom "
                     << u.cnom << " dg " << u.dg << " Beton " << u.Beton << " CvorUStupu " << u.CvorUStupu);
        ExpectOneVerdictAndBuildableBars(k);
    }
    EXPECT_GT(designed, 250);
    EXPECT_GT(passed, 40);
}

} // namespace
} // namespace tramvel
