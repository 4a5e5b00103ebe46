// Speed of the search for proposed dimensions: the whole search for the default corbel, with the
// design and its checks (no report) per candidate. Quote the CPU time: it is what one core spends.
#include <benchmark/benchmark.h>

#include "sizing/sizing.h"

namespace {

using namespace tramvel;

void Propose(benchmark::State& state, TSizingOrder order, bool varyClass, const TUlaz& input) {
    TSizingOptions o;
    o.Order = order;
    o.VaryClass = varyClass;
    std::size_t designed = 0;
    for (auto _ : state) {
        const TSizingResult r = ProposeDimensions(input, o);
        designed = r.Designed;
        benchmark::DoNotOptimize(r.Best.data());
    }
    state.counters["designed"] = static_cast<double>(designed);
}

void BM_ProposeLeastDepth(benchmark::State& state) {
    Propose(state, TSizingOrder::LeastDepth, false, TUlaz{});
}
BENCHMARK(BM_ProposeLeastDepth)->Unit(benchmark::kMillisecond);

void BM_ProposeLeastCost(benchmark::State& state) {
    Propose(state, TSizingOrder::LeastCost, false, TUlaz{});
}
BENCHMARK(BM_ProposeLeastCost)->Unit(benchmark::kMillisecond);

void BM_ProposeLeastDepthEveryClass(benchmark::State& state) {
    Propose(state, TSizingOrder::LeastDepth, true, TUlaz{});
}
BENCHMARK(BM_ProposeLeastDepthEveryClass)->Unit(benchmark::kMillisecond);

void BM_ProposeLeastCostEveryClass(benchmark::State& state) {
    Propose(state, TSizingOrder::LeastCost, true, TUlaz{});
}
BENCHMARK(BM_ProposeLeastCostEveryClass)->Unit(benchmark::kMillisecond);

// Nothing passes: the strut at its steepest angle carries too little however deep the corbel is.
void BM_ProposeHopeless(benchmark::State& state) {
    TUlaz u;
    u.FEd = 600;
    u.HEd = 0;
    u.HMin = false;
    u.ac = 300;
    Propose(state, TSizingOrder::LeastDepth, true, u);
}
BENCHMARK(BM_ProposeHopeless)->Unit(benchmark::kMillisecond);

} // namespace
