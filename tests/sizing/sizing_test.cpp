// The search for proposed dimensions: the proposal passes, one step shallower does not, the
// orders agree with a brute check of every candidate, the pruning bound never lies above a
// design's cost, hopeless inputs name what fails, and the grid's bounds hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "engine/checks.h"
#include "engine/konzola.h"
#include "sizing/candidate.h"
#include "sizing/cost_bound.h"
#include "sizing/sizing.h"

namespace tramvel {
namespace {

// A candidate designed in full: every step of the design, all but the report (which no check
// here reads, and which would be most of the time of the brute-force checks); Done tells whether
// the design went through, as after Run.
TKonzola Designed(TUlaz input, double hc, double hf, double lc, std::int32_t beton, double hcol = 0) {
    TKonzola k;
    k.Input = input;
    if (hcol > 0) k.Input.hcol = hcol;
    k.Input.hc = hc;
    k.Input.hf = hf;
    k.Input.lc = lc;
    k.Input.Beton = beton;
    k.Done = k.RunDesign();
    return k;
}

// Passes as the search means it, judged from a full run: ZADOVOLJAVA and only allowed warnings.
bool PassesFully(const TKonzola& k) {
    if (!k.Done || !(k.Res.MaxUtil <= UtilTolerance)) return false;
    return std::all_of(k.Warnings.begin(), k.Warnings.end(),
                       [](const std::string& w) { return WarningKind(w) == TWarningKind::Allowed; });
}

// Every value of a grid axis.
std::vector<double> Steps(double from, double to) {
    std::vector<double> v;
    for (double x = from; x <= to + 1e-9; x += SizingStep) v.push_back(x);
    return v;
}

// Every candidate of the grid designed, the passing ones in the order's sequence.
std::vector<TCandidate> BruteForce(const TUlaz& input, const TSizingOptions& o, const TSizingGrid& g) {
    std::vector<TCandidate> all;
    for (std::int32_t beton = g.BetonFrom; beton <= g.BetonTo; ++beton)
        for (double hc : Steps(g.HcFrom, g.HcTo))
            for (double hf : Steps(SizingHfFrom(hc), hc))
                for (double lc : Steps(g.LcFrom, g.LcTo)) {
                    // In the column as entered, or in the least wider one that holds the lower leg.
                    TKonzola k;
                    k.Input = input;
                    const TEvaluation e =
                        EvaluateCandidateInWiderColumn(k, hc, hf, lc, beton, SizingStep, SizingHcolMax);
                    if (e.Verdict != TCandidateVerdict::Passes) continue;
                    k.Done = true;
                    if (!PassesFully(k)) continue;
                    TCandidate c;
                    c.hc = hc;
                    c.hf = hf;
                    c.lc = lc;
                    c.Beton = beton;
                    c.SteelMass = k.SteelMass();
                    c.Cost = CostOf(o.Prices, c.SteelMass, k.ConcreteVolume(), k.FormworkArea());
                    all.push_back(c);
                }
    std::sort(all.begin(), all.end(),
              [&o](const TCandidate& a, const TCandidate& b) { return SizingBefore(o.Order, a, b); });
    return all;
}

TUlaz NodeInColumn() {
    TUlaz u;
    u.CvorUStupu = 1;
    u.hb = 100;
    return u;
}

TUlaz WithVerticalLinks() {
    TUlaz u;
    u.FEd = 600;
    u.ac = 300;
    u.ap = 200;
    return u;
}

TEST(Sizing, TheProposalPassesAndOneStepShallowerDoesNot) {
    struct Case {
        const char* name;
        TUlaz input;
        bool varyClass;
    } cases[] = {
        {"default", TUlaz{}, false},
        {"node inside the column", NodeInColumn(), false},
        {"vertical links", WithVerticalLinks(), false},
        {"every class", TUlaz{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSizingOptions o;
        o.VaryClass = c.varyClass;
        const TSizingResult r = ProposeDimensions(c.input, o);
        ASSERT_TRUE(r.Errors.empty());
        ASSERT_EQ(r.Best.size(), 10u);
        EXPECT_FALSE(r.Deepest);
        const TCandidate& p = r.Best.front();
        const TKonzola k = Designed(c.input, p.hc, p.hf, p.lc, p.Beton, p.hcol);
        EXPECT_TRUE(PassesFully(k));
        EXPECT_EQ(k.Warnings, p.Warnings);
        EXPECT_DOUBLE_EQ(k.SteelMass(), p.SteelMass);
        EXPECT_DOUBLE_EQ(k.Res.MaxUtil, p.MaxUtil);
        EXPECT_EQ(k.Res.count1, p.count1);
        EXPECT_EQ(k.Res.fi1, p.fi1);
        // 10 mm less depth: no hf from half of it up to all of it, no lc and no class passes.
        const double hc = p.hc - SizingStep;
        ASSERT_GE(hc, r.Grid.HcFrom);
        for (std::int32_t beton = r.Grid.BetonFrom; beton <= r.Grid.BetonTo; ++beton)
            for (double hf : Steps(SizingHfFrom(hc), hc))
                for (double lc : Steps(r.Grid.LcFrom, r.Grid.LcTo)) {
                    TKonzola k2;
                    k2.Input = c.input;
                    ASSERT_NE(EvaluateCandidateInWiderColumn(k2, hc, hf, lc, beton, SizingStep, SizingHcolMax)
                                  .Verdict,
                              TCandidateVerdict::Passes)
                        << "hc " << hc << " hf " << hf << " lc " << lc << " class " << beton;
                }
        // The rest of the list: least depth first, then the least steel.
        for (std::size_t i = 1; i < r.Best.size(); ++i)
            EXPECT_TRUE(SizingBefore(TSizingOrder::LeastDepth, r.Best[i - 1], r.Best[i]));
    }
}

// No proposal carries a lower leg shorter than its anchorage: a column too narrow for it is
// widened to the least width in steps of the grid that holds the full leg (one step narrower does
// not), and a column wide enough stays as entered.
TEST(Sizing, AProposalNeverCarriesAShortenedLowerLeg) {
    const struct Case {
        const char* name;
        double hcol;
        TSizingOrder order;
        bool widened; // the best proposal asks for a wider column
    } cases[] = {
        {"default column", 400, TSizingOrder::LeastDepth, true},
        {"a column of 150 mm", 150, TSizingOrder::LeastDepth, true},
        {"a column of 150 mm, least cost", 150, TSizingOrder::LeastCost, true},
        {"a column wide enough", 700, TSizingOrder::LeastDepth, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUlaz input;
        input.hcol = c.hcol;
        TSizingOptions o;
        o.Order = c.order;
        const TSizingResult r = ProposeDimensions(input, o);
        ASSERT_EQ(r.Best.size(), 10u);
        EXPECT_EQ(r.Best.front().hcol > c.hcol, c.widened);
        for (const TCandidate& p : r.Best) {
            SCOPED_TRACE(p.hcol);
            EXPECT_GE(p.hcol, c.hcol);
            EXPECT_EQ(std::fmod(p.hcol - c.hcol, SizingStep), 0);
            const TKonzola k = Designed(input, p.hc, p.hf, p.lc, p.Beton, p.hcol);
            EXPECT_TRUE(PassesFully(k));
            EXPECT_GE(k.Res.lLowBuilt, k.Res.lbdLow);
            for (const std::string& w : p.Warnings) EXPECT_FALSE(w.starts_with("Donji krak poz. 1")) << w;
            if (p.hcol > c.hcol) {
                const TKonzola narrower = Designed(input, p.hc, p.hf, p.lc, p.Beton, p.hcol - SizingStep);
                EXPECT_LT(narrower.Res.lLowBuilt, narrower.Res.lbdLow);
                EXPECT_FALSE(PassesFully(narrower));
            }
        }
    }
}

// Both orders on small grids (shallow depths that fail included) against every candidate
// designed in full: the same best ten in the same order, so neither the pruning by the cost
// bound nor the skipping of hf after a failure at the column face loses a candidate.
TEST(Sizing, BothOrdersAgreeWithABruteCheckOfASmallGrid) {
    struct Case {
        const char* name;
        TUlaz input;
        TSizingOrder order;
        TUnitPrices prices;
        double hcFrom, hcTo;
        bool varyClass;
    } cases[] = {
        {"least depth", TUlaz{}, TSizingOrder::LeastDepth, {}, 300, 380, false},
        {"least cost", TUlaz{}, TSizingOrder::LeastCost, {}, 320, 580, false},
        {"dear steel", TUlaz{}, TSizingOrder::LeastCost, {130, 8, 35}, 320, 580, false},
        {"free concrete and formwork", TUlaz{}, TSizingOrder::LeastCost, {0, 1.5, 0}, 320, 580, false},
        {"nothing costs anything", TUlaz{}, TSizingOrder::LeastCost, {0, 0, 0}, 320, 400, false},
        {"vertical links", WithVerticalLinks(), TSizingOrder::LeastCost, {}, 360, 560, false},
        {"node inside the column", NodeInColumn(), TSizingOrder::LeastCost, {}, 320, 520, false},
        {"every class", TUlaz{}, TSizingOrder::LeastCost, {}, 320, 420, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSizingOptions o;
        o.Order = c.order;
        o.Prices = c.prices;
        o.VaryClass = c.varyClass;
        TSizingGrid g = DefaultSizingGrid(c.input, c.varyClass);
        g.HcFrom = c.hcFrom;
        g.HcTo = c.hcTo;
        // Long enough that the main tie's front bend finds room beyond the plate (from about
        // 480 mm for the default input).
        g.LcTo = g.LcFrom + 12 * SizingStep;
        const TSizingResult r = SearchSizingGrid(c.input, o, g);
        const std::vector<TCandidate> all = BruteForce(c.input, o, g);
        ASSERT_GE(all.size(), 10u);
        ASSERT_EQ(r.Best.size(), 10u);
        for (std::size_t i = 0; i < r.Best.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.Best[i].hc, all[i].hc);
            EXPECT_EQ(r.Best[i].hf, all[i].hf);
            EXPECT_EQ(r.Best[i].lc, all[i].lc);
            EXPECT_EQ(r.Best[i].Beton, all[i].Beton);
            EXPECT_DOUBLE_EQ(r.Best[i].Cost, all[i].Cost);
        }
        if (c.order == TSizingOrder::LeastCost) {
            for (const TCandidate& any : all) ASSERT_LE(r.Best.front().Cost, any.Cost);
        }
    }
}

// The bound that skips candidates in the order of cost: never above the cost of a passing design
// and growing with hf (the search stops a row of hf at the first bound above the tenth best).
TEST(Sizing, TheCostBoundNeverLiesAboveAPassingDesign) {
    struct Case {
        const char* name;
        TUlaz input;
    } cases[] = {
        {"default", TUlaz{}},
        {"node inside the column", NodeInColumn()},
        {"vertical links", WithVerticalLinks()},
        {"narrow, thin cover",
         [] {
             TUlaz u;
             u.b = 250;
             u.bp = 200;
             u.hcol = 300;
             u.cnom = 25;
             u.FEd = 250;
             return u;
         }()},
        {"small load, thick cover, no HEd",
         [] {
             TUlaz u;
             u.FEd = 100;
             u.HEd = 0;
             u.HMin = false;
             u.ac = 120;
             u.ap = 100;
             u.bp = 200;
             u.cnom = 50;
             u.BrKom = 3;
             return u;
         }()},
    };
    const TUnitPrices prices{90, 2.1, 28};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSizingGrid g = DefaultSizingGrid(c.input, false);
        TCostBound bound(c.input, prices, c.input.Beton);
        TKonzola k;
        k.Input = c.input;
        int passing = 0;
        // Every fourth depth and projection, every hf.
        for (double hc = g.HcFrom; hc <= 1200; hc += 4 * SizingStep)
            for (double lc = g.LcFrom; lc <= g.LcTo; lc += 4 * SizingStep) {
                double previous = 0;
                for (double hf : Steps(SizingHfFrom(hc), hc)) {
                    const double lower = bound.Lower(hc, hf, lc);
                    ASSERT_GE(lower, previous) << hc << " " << hf << " " << lc;
                    previous = lower;
                    k.Input.hcol = c.input.hcol;
                    if (EvaluateCandidateInWiderColumn(k, hc, hf, lc, c.input.Beton, SizingStep,
                                                       SizingHcolMax)
                            .Verdict != TCandidateVerdict::Passes)
                        continue;
                    ++passing;
                    ASSERT_LE(lower, CostOf(prices, k.SteelMass(), k.ConcreteVolume(), k.FormworkArea()))
                        << hc << " " << hf << " " << lc;
                }
            }
        EXPECT_GT(passing, 100);
    }
}

// What the search skips along hf rests on how the design depends on it: a failure at the column
// face or along lc fails every hf, a column too narrow for the lower leg stays so at every larger
// hf, bars that cannot be built at some hf cannot at any smaller one. Each kind occurs here.
TEST(Sizing, WhatIsSkippedAlongHfCannotPass) {
    struct Case {
        const char* name;
        TUlaz input;
    } cases[] = {
        {"default", TUlaz{}},
        {"column too narrow at a flat soffit",
         [] {
             // A column of 130 mm now designs, its lower leg a failed check; at 105 mm the
             // vertical leg finds no room once the soffit flattens (hc 500: refused from hf 300).
             TUlaz u;
             u.hcol = 105;
             return u;
         }()},
        {"narrow corbel",
         [] {
             TUlaz u;
             u.b = 120;
             u.bp = 100;
             return u;
         }()},
    };
    int everyHf = 0, column = 0, infeasible = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSizingGrid g = DefaultSizingGrid(c.input, false);
        TKonzola k;
        k.Input = c.input;
        for (double hc = g.HcFrom; hc <= 500; hc += SizingStep)
            for (double lc = g.LcFrom; lc <= g.LcTo; lc += 3 * SizingStep) {
                std::vector<TEvaluation> row;
                for (double hf : Steps(SizingHfFrom(hc), hc)) {
                    // As the search judges it: in the column as entered or in the least wider one.
                    k.Input.hcol = c.input.hcol;
                    row.push_back(EvaluateCandidateInWiderColumn(k, hc, hf, lc, c.input.Beton, SizingStep,
                                                                 SizingHcolMax));
                }
                for (std::size_t i = 0; i < row.size(); ++i) {
                    everyHf += row[i].FailsForEveryHf;
                    column += row[i].Refusal == TRefusal::ColumnTooNarrow;
                    infeasible += row[i].Refusal == TRefusal::Infeasible;
                    for (std::size_t j = 0; j < row.size(); ++j) {
                        if (row[j].Verdict != TCandidateVerdict::Passes) continue;
                        ASSERT_FALSE(row[i].FailsForEveryHf) << hc << " " << lc;
                        ASSERT_FALSE(row[i].Refusal == TRefusal::ColumnTooNarrow && j > i) << hc << " " << lc;
                        ASSERT_FALSE(row[i].Refusal == TRefusal::Infeasible && j < i) << hc << " " << lc;
                    }
                }
            }
    }
    EXPECT_GT(everyHf, 0);
    EXPECT_GT(column, 0);
    EXPECT_GT(infeasible, 0);
}

TEST(Sizing, AHopelessInputNamesWhatFails) {
    struct Case {
        const char* name;
        TUlaz input;
        const char* check;   // a failing check, or
        const char* refusal; // the start of the design's refusal
    } cases[] = {
        // The strut's angle stays at its limit however deep the corbel: a larger plate or class.
        {"strut",
         [] {
             TUlaz u;
             u.FEd = 600;
             u.HEd = 0;
             u.HMin = false;
             u.ac = 300;
             return u;
         }(),
         "Tlačna dijagonala", nullptr},
        // The bearing stress does not depend on the corbel at all.
        {"plate",
         [] {
             TUlaz u;
             u.ap = 60;
             u.bp = 120;
             return u;
         }(),
         "Čvor ispod ležaja (C-C-T)", nullptr},
        {"column",
         [] {
             TUlaz u;
             u.hcol = 90;
             return u;
         }(),
         nullptr, "GREŠKA: Stup je preuzak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSizingResult r = ProposeDimensions(c.input, TSizingOptions{});
        ASSERT_TRUE(r.Errors.empty());
        EXPECT_TRUE(r.Best.empty());
        EXPECT_TRUE(r.Passing.empty());
        ASSERT_TRUE(r.Deepest);
        EXPECT_EQ(r.Deepest->hc, 2000);
        if (c.check) {
            EXPECT_TRUE(std::any_of(r.Deepest->FailedChecks.begin(), r.Deepest->FailedChecks.end(),
                                    [&](const TCheck& k) { return k.Label == c.check && k.Ratio > 1; }));
        } else {
            ASSERT_FALSE(r.Deepest->Errors.empty());
            EXPECT_TRUE(r.Deepest->Errors.front().starts_with(c.refusal));
        }
    }
}

TEST(Sizing, RefusedInputIsNotSearched) {
    struct Case {
        const char* name;
        TUlaz input;
        TUnitPrices prices;
        const char* error;
    } cases[] = {
        {"FEd",
         [] {
             TUlaz u;
             u.FEd = 0;
             return u;
         }(),
         {},
         "GREŠKA: Vertikalna sila FEd mora biti veća od 0."},
        {"class",
         [] {
             TUlaz u;
             u.Beton = -1;
             return u;
         }(),
         {},
         "GREŠKA: Neispravan razred betona (Beton)."},
        {"price", TUlaz{}, {130, -1, 35}, "GREŠKA: Cijena armature (EUR/kg) mora biti broj od 0 do 1000000."},
        {"price not a number", TUlaz{}, {NAN, 1.5, 35}, "GREŠKA: Cijena betona"},
        {"plate too far out",
         [] {
             TUlaz u;
             u.ac = 9900;
             return u;
         }(),
         {},
         "GREŠKA: Ležajna ploča je predaleko od stupa: duljina konzole lc trebala bi biti barem 10040 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSizingOptions o;
        o.Prices = c.prices;
        const TSizingResult r = ProposeDimensions(c.input, o);
        ASSERT_EQ(r.Errors.size(), 1u);
        EXPECT_TRUE(r.Errors.front().starts_with(c.error)) << r.Errors.front();
        EXPECT_EQ(r.Designed, 0u);
        EXPECT_TRUE(r.Best.empty());
        EXPECT_FALSE(r.Deepest);
    }
}

TEST(Sizing, EveryCandidateLiesWithinTheBounds) {
    TUlaz input;
    input.ac = 262.5; // the plate's far edge off the 10 mm grid
    input.ap = 145;
    const TSizingGrid g = DefaultSizingGrid(input, false);
    EXPECT_EQ(g.HcFrom, 150); // 2·35 + 6·12 = 142 mm up to the step
    EXPECT_EQ(g.HcTo, 2000);
    EXPECT_EQ(g.LcFrom, 400); // the plate's far edge 335 mm, the cover and two bars of 12 mm: 394 mm
    EXPECT_EQ(g.LcTo, 262.5 + 72.5 + 300);
    EXPECT_EQ(g.BetonFrom, 2);
    EXPECT_EQ(g.BetonTo, 2);

    for (const TSizingOrder order : {TSizingOrder::LeastDepth, TSizingOrder::LeastCost}) {
        TSizingOptions o;
        o.Order = order;
        o.VaryClass = true;
        const TSizingResult r = ProposeDimensions(input, o);
        ASSERT_FALSE(r.Best.empty());
        ASSERT_FALSE(r.Passing.empty());
        std::vector<TSizingPoint> points = r.Passing;
        for (const TCandidate& c : r.Best) points.push_back({c.hc, c.hf, c.lc, c.Beton, c.SteelMass, c.Cost});
        for (const TSizingPoint& p : points) {
            ASSERT_GE(p.hc, r.Grid.HcFrom);
            ASSERT_LE(p.hc, r.Grid.HcTo);
            ASSERT_EQ(std::fmod(p.hc - r.Grid.HcFrom, SizingStep), 0);
            ASSERT_GE(p.hf, p.hc / 2);
            ASSERT_LE(p.hf, p.hc);
            ASSERT_EQ(std::fmod(p.hf, SizingStep), 0);
            ASSERT_GE(p.lc, r.Grid.LcFrom);
            ASSERT_LE(p.lc, r.Grid.LcTo);
            ASSERT_EQ(std::fmod(p.lc - r.Grid.LcFrom, SizingStep), 0);
            ASSERT_GE(p.Beton, 0);
            ASSERT_LT(p.Beton, ConcreteClassCount);
        }
    }
    // A grid narrowed by hand is kept too.
    TSizingGrid narrow = g;
    narrow.HcFrom = 600;
    narrow.HcTo = 640;
    // Lengths where the main tie's front bend finds room beyond the plate.
    narrow.LcFrom = g.LcFrom + 90;
    narrow.LcTo = narrow.LcFrom + 20;
    TSizingOptions o;
    o.Order = TSizingOrder::LeastCost;
    const TSizingResult r = SearchSizingGrid(input, o, narrow);
    ASSERT_FALSE(r.Best.empty());
    for (const TSizingPoint& p : r.Passing) {
        EXPECT_GE(p.hc, 600);
        EXPECT_LE(p.hc, 640);
        EXPECT_GE(p.lc, narrow.LcFrom);
        EXPECT_LE(p.lc, narrow.LcTo);
    }
}

TEST(Sizing, AStoppedSearchSaysSo) {
    std::atomic<bool> stop = true;
    TSizingOptions o;
    o.Cancel = &stop;
    const TSizingResult r = ProposeDimensions(TUlaz{}, o);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Designed, 0u);
    EXPECT_TRUE(r.Best.empty());
    EXPECT_FALSE(r.Deepest);
}

} // namespace
} // namespace tramvel
