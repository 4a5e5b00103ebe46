// Speed of the design run without the report (the report writer is measured separately).
#include <benchmark/benchmark.h>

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
