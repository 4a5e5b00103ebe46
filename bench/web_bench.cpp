// The native side of the browser build's speed ratio: the whole run of the default corbel,
// its report included (the page's module measures the same in tramvel_bench_run).
#include <benchmark/benchmark.h>

#include "engine/konzola.h"

namespace {

void BM_RunDefault(benchmark::State& state) {
    tramvel::TKonzola k;
    for (auto _ : state) {
        k.Run();
        benchmark::DoNotOptimize(k.Res.MaxUtil);
    }
}
BENCHMARK(BM_RunDefault)->Unit(benchmark::kMillisecond);

} // namespace
