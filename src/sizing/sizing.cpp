#include "sizing/sizing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "sizing/candidate.h"
#include "sizing/cost_bound.h"

namespace tramvel {

namespace {

// The smallest main bar and U-bar the design chooses, mm.
constexpr double SmallestBar = 12;
// The least depth any input takes, and the largest length.
constexpr double LeastInputLength = 50, LargestInputLength = 10000;

double RoundUpStep(double x) {
    return std::ceil(x / SizingStep - 1e-9) * SizingStep;
}

// The values from `from` in steps up to `to` (none when from > to or either is not a number).
std::size_t StepCount(double from, double to) {
    if (!(from <= to)) return 0;
    return static_cast<std::size_t>(std::floor((to - from) / SizingStep + 1e-9)) + 1;
}

TCandidate CandidateOf(const TKonzola& k, const TUnitPrices& prices) {
    const TUlaz& u = k.Input;
    const TRezultat& r = k.Res;
    TCandidate c;
    c.hc = u.hc;
    c.hcol = u.hcol;
    c.hf = u.hf;
    c.lc = u.lc;
    c.Beton = u.Beton;
    c.fi1 = r.fi1;
    c.count1 = r.count1;
    c.fi2 = r.fi2;
    c.count2 = r.count2;
    c.fi3 = r.fi3;
    c.count3 = r.count3;
    c.fi4 = r.VertLinksNeeded ? r.fi4 : 0;
    c.count4 = r.VertLinksNeeded ? r.count4 : 0;
    c.SteelMass = k.SteelMass();
    c.ConcreteVolume = k.ConcreteVolume();
    c.FormworkArea = k.FormworkArea();
    c.Cost = CostOf(prices, c.SteelMass, c.ConcreteVolume, c.FormworkArea);
    c.MaxUtil = r.MaxUtil;
    c.Warnings = k.Warnings;
    return c;
}

// The best candidates so far, in order, at most `size` of them.
class TBestList {
public:
    TBestList(TSizingOrder order, std::size_t size) : order_(order), size_(size) {}

    bool Full() const { return list_.size() >= size_; }
    // The cost of the last of a full list (what a candidate must beat to enter).
    double WorstCost() const { return list_.back().Cost; }
    // Whether a candidate of these keys would enter (before it is copied in full).
    bool WouldEnter(const TCandidate& c) const {
        return size_ > 0 && (!Full() || SizingBefore(order_, c, list_.back()));
    }
    void Offer(TCandidate c) {
        if (!WouldEnter(c)) return;
        auto at =
            std::upper_bound(list_.begin(), list_.end(), c, [this](const TCandidate& a, const TCandidate& b) {
                return SizingBefore(order_, a, b);
            });
        list_.insert(at, std::move(c));
        if (list_.size() > size_) list_.pop_back();
    }
    std::vector<TCandidate> Take() { return std::move(list_); }

private:
    TSizingOrder order_;
    std::size_t size_;
    std::vector<TCandidate> list_;
};

// What the deepest candidate of the grid fails on.
TSizingFailure DeepestFailure(TKonzola& k, const TSizingGrid& grid) {
    TSizingFailure f;
    f.hc = grid.HcFrom + (StepCount(grid.HcFrom, grid.HcTo) - 1) * SizingStep;
    f.hf = f.hc;
    f.lc = grid.LcFrom + (StepCount(grid.LcFrom, grid.LcTo) - 1) * SizingStep;
    f.Beton = grid.BetonTo;
    const TEvaluation e = EvaluateCandidate(k, f.hc, f.hf, f.lc, f.Beton);
    if (e.Verdict == TCandidateVerdict::Refused) {
        f.Errors = k.Warnings;
        return f;
    }
    for (const TCheck& c : DesignChecks(k.Input, k.Res))
        if (!c.Passes()) f.FailedChecks.push_back(c);
    for (const std::string& w : k.Warnings)
        if (WarningKind(w) != TWarningKind::Allowed) f.ForbiddenWarnings.push_back(w);
    return f;
}

} // namespace

double SizingHfFrom(double hc) {
    return std::max(RoundUpStep(hc / 2), LeastInputLength);
}

TSizingGrid DefaultSizingGrid(const TUlaz& input, bool varyClass) {
    TSizingGrid g;
    // The free end holds the smallest main bar at the top and its lower leg at the bottom, each
    // under its cover, with the bend of four diameters between.
    g.HcFrom = std::max(RoundUpStep(2 * input.cnom + 6 * SmallestBar), LeastInputLength);
    g.HcTo = SizingHcMax;
    // The main bar's bend and the U-bars stand between the plate's far edge and the free end.
    const double plateEdge = input.ac + input.ap / 2;
    g.LcFrom = std::max(RoundUpStep(plateEdge + input.cnom + 2 * SmallestBar), LeastInputLength);
    g.LcTo = std::min(plateEdge + SizingLcBeyondPlate, LargestInputLength);
    g.BetonFrom = varyClass ? 0 : input.Beton;
    g.BetonTo = varyClass ? ConcreteClassCount - 1 : input.Beton;
    return g;
}

bool SizingBefore(TSizingOrder order, const TCandidate& a, const TCandidate& b) {
    auto geometry = [](const TCandidate& c) { return std::tie(c.hf, c.lc, c.Beton, c.hcol); };
    if (order == TSizingOrder::LeastDepth) {
        if (a.hc != b.hc) return a.hc < b.hc;
        if (a.SteelMass != b.SteelMass) return a.SteelMass < b.SteelMass;
        if (a.Cost != b.Cost) return a.Cost < b.Cost;
    } else {
        if (a.Cost != b.Cost) return a.Cost < b.Cost;
        if (a.hc != b.hc) return a.hc < b.hc;
        if (a.SteelMass != b.SteelMass) return a.SteelMass < b.SteelMass;
    }
    return geometry(a) < geometry(b);
}

double CostOf(const TUnitPrices& prices, double steelMass, double concreteVolume, double formworkArea) {
    return prices.Steel * steelMass + prices.Concrete * concreteVolume + prices.Formwork * formworkArea;
}

bool ValidUnitPrice(double price) {
    return std::isfinite(price) && price >= 0 && price <= MaxUnitPrice;
}

TSizingResult ProposeDimensions(const TUlaz& input, const TSizingOptions& options) {
    return SearchSizingGrid(input, options, DefaultSizingGrid(input, options.VaryClass));
}

TSizingResult SearchSizingGrid(const TUlaz& input, const TSizingOptions& options, const TSizingGrid& grid) {
    TSizingResult result;
    result.Options = options;
    result.Options.Cancel = nullptr;
    result.Options.BestCount = std::max<std::size_t>(options.BestCount, 1);
    result.Grid = grid;

    // A large object: on the heap, one for the whole search.
    auto k = std::make_unique<TKonzola>();
    k->Input = input;
    const std::size_t hcCount = StepCount(grid.HcFrom, grid.HcTo);
    const std::size_t lcCount = StepCount(grid.LcFrom, grid.LcTo);
    const bool classesValid =
        grid.BetonFrom >= 0 && grid.BetonFrom <= grid.BetonTo && grid.BetonTo < ConcreteClassCount;

    // The rest of the input first, on the deepest geometry of the grid (or the least lc when
    // the grid has none): what is wrong there is wrong for every candidate.
    k->Input.hc = k->Input.hf = hcCount > 0 ? grid.HcFrom + (hcCount - 1) * SizingStep : grid.HcTo;
    k->Input.lc = lcCount > 0 ? grid.LcFrom + (lcCount - 1) * SizingStep : std::min(grid.LcFrom, grid.LcTo);
    if (classesValid) k->Input.Beton = grid.BetonTo;
    if (!k->Validate()) {
        for (const std::string& w : k->Warnings)
            if (w.starts_with("GREŠKA")) result.Errors.push_back(w);
        return result;
    }
    const std::pair<double, const char*> prices[] = {{options.Prices.Concrete, "betona (EUR/m{3})"},
                                                     {options.Prices.Steel, "armature (EUR/kg)"},
                                                     {options.Prices.Formwork, "oplate (EUR/m{2})"}};
    for (const auto& [price, name] : prices)
        if (!ValidUnitPrice(price))
            result.Errors.push_back(std::string("GREŠKA: Cijena ") + name +
                                    " mora biti broj od 0 do 1000000.");
    if (!result.Errors.empty() || hcCount == 0 || !classesValid) return result;
    if (lcCount == 0) {
        result.Errors.push_back("GREŠKA: Ležajna ploča je predaleko od stupa: duljina konzole lc trebala bi "
                                "biti barem " +
                                FmtFixed(0, grid.LcFrom) + " mm, a najviše je " + FmtFixed(0, grid.LcTo) +
                                " mm.");
        return result;
    }
    for (std::size_t ih = 0; ih < hcCount; ++ih)
        result.GridSize +=
            StepCount(SizingHfFrom(grid.HcFrom + ih * SizingStep), grid.HcFrom + ih * SizingStep);
    result.GridSize *= lcCount * static_cast<std::size_t>(grid.BetonTo - grid.BetonFrom + 1);

    const bool byCost = options.Order == TSizingOrder::LeastCost;
    std::vector<TCostBound> bounds;
    if (byCost)
        for (std::int32_t beton = grid.BetonFrom; beton <= grid.BetonTo; ++beton)
            bounds.emplace_back(input, options.Prices, beton);

    TBestList best(options.Order, result.Options.BestCount);
    // One depth in one class: every lc, and hf upward (the cost and its bound grow with hf).
    auto designLevel = [&](double hc, std::int32_t beton) {
        TCostBound* bound = byCost ? &bounds[static_cast<std::size_t>(beton - grid.BetonFrom)] : nullptr;
        const double hfFrom = SizingHfFrom(hc);
        const std::size_t hfCount = StepCount(hfFrom, hc);
        for (std::size_t il = 0; il < lcCount; ++il) {
            const double lc = grid.LcFrom + il * SizingStep;
            for (std::size_t iff = 0; iff < hfCount; ++iff) {
                const double hf = hfFrom + iff * SizingStep;
                if (bound && best.Full() && bound->Lower(hc, hf, lc) > best.WorstCost()) break;
                k->Input.hcol = input.hcol;
                const TEvaluation e =
                    EvaluateCandidateInWiderColumn(*k, hc, hf, lc, beton, SizingStep, SizingHcolMax);
                ++result.Designed;
                if (e.Verdict != TCandidateVerdict::Passes) {
                    if (e.FailsForEveryHf || e.Refusal == TRefusal::ColumnTooNarrow) break;
                    // Bars that cannot be built at the least hf: when they cannot at hf = hc
                    // either, they cannot at any hf between; and what fails for every hf there
                    // fails here too.
                    if (iff == 0 && hfCount > 1 && e.Refusal == TRefusal::Infeasible) {
                        ++result.Designed;
                        k->Input.hcol = input.hcol;
                        const TEvaluation top = EvaluateCandidate(*k, hc, hc, lc, beton);
                        if (top.Refusal == TRefusal::Infeasible || top.FailsForEveryHf) break;
                    }
                    continue;
                }
                const double steel = k->SteelMass();
                const double cost = CostOf(options.Prices, steel, k->ConcreteVolume(), k->FormworkArea());
                result.Passing.push_back({hc, hf, lc, beton, steel, cost});
                TCandidate keys;
                keys.hc = hc;
                keys.hcol = k->Input.hcol;
                keys.hf = hf;
                keys.lc = lc;
                keys.Beton = beton;
                keys.SteelMass = steel;
                keys.Cost = cost;
                if (best.WouldEnter(keys)) best.Offer(CandidateOf(*k, options.Prices));
            }
        }
    };

    // The depths in each class: upward for the order of depth; for the order of cost the most
    // promising first (by the bound of their least geometry), so that the tenth best is cheap
    // early and the bound skips more. The order of work does not change the list of the best.
    struct TLevel {
        double hc;
        std::int32_t beton;
        double key;
    };
    std::vector<TLevel> levels;
    for (std::size_t ih = 0; ih < hcCount; ++ih)
        for (std::int32_t beton = grid.BetonFrom; beton <= grid.BetonTo; ++beton) {
            const double hc = grid.HcFrom + ih * SizingStep;
            const double key = byCost ? bounds[static_cast<std::size_t>(beton - grid.BetonFrom)].Lower(
                                            hc, SizingHfFrom(hc), grid.LcFrom)
                                      : 0;
            levels.push_back({hc, beton, key});
        }
    if (byCost)
        std::stable_sort(levels.begin(), levels.end(),
                         [](const TLevel& a, const TLevel& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (options.Cancel && options.Cancel->load()) {
            result.Cancelled = true;
            break;
        }
        designLevel(levels[i].hc, levels[i].beton);
        // In the order of depth every deeper candidate comes after a full list.
        const bool depthDone = i + 1 == levels.size() || levels[i + 1].hc != levels[i].hc;
        if (!byCost && depthDone && best.Full()) break;
    }
    result.Best = best.Take();
    k->Input.hcol = input.hcol;
    if (result.Best.empty() && !result.Cancelled) result.Deepest = DeepestFailure(*k, grid);
    return result;
}

} // namespace tramvel
