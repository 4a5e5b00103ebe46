// Speed of the design run without the report (the report writer is measured separately).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/konzola.h"

namespace {

using tramvel::TKonzola;

void BM_DesignDefault(benchmark::State& state) {
    TKonzola k;
    for (auto _ : state) {
        k.RunDesign();
        benchmark::DoNotOptimize(k.Res.MaxUtil);
    }
}
BENCHMARK(BM_DesignDefault);

void BM_DesignWithVerticalLinks(benchmark::State& state) {
    TKonzola k;
    k.Input.ac = 300;
    k.Input.lc = 500;
    for (auto _ : state) {
        k.RunDesign();
        benchmark::DoNotOptimize(k.Res.MaxUtil);
    }
}
BENCHMARK(BM_DesignWithVerticalLinks);

} // namespace

namespace {

// Twenty load cases (the most a corbel takes) designed, each checked with the common layout,
// and the report written: the whole run behind one keystroke of the window.
void BM_TwentyLoadCasesWithReport(benchmark::State& state) {
    TKonzola k;
    for (int i = 2; i <= tramvel::MaxLoadCases; ++i)
        k.Input.Slucajevi.push_back({"S" + std::to_string(i), 250.0 + 15 * i, 20.0 + 9 * i});
    for (auto _ : state) {
        k.Run();
        benchmark::DoNotOptimize(k.Report.data());
    }
    state.counters["cases"] = static_cast<double>(k.CaseCount());
    state.counters["done"] = k.Done ? 1 : 0;
}
BENCHMARK(BM_TwentyLoadCasesWithReport);

} // namespace
