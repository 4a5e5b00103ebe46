// The IFC export of the default design, built in memory.
#include <benchmark/benchmark.h>

#include "engine/konzola.h"
#include "ifc/ifc_model.h"

namespace {

void BM_IfcTextDefaultDesign(benchmark::State& state) {
    tramvel::TKonzola k;
    k.Run();
    // Without a finished design the benchmark ends here, before the loop, so no time is reported
    // for it.
    if (!k.Done) {
        state.SkipWithError("the default design did not run");
        return;
    }
    tramvel::TIfcOptions options = tramvel::CurrentIfcOptions();
    // Declared outside the loop so that the text size of the last pass is still there for the
    // counter.
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = tramvel::IfcText(k, "konzola.ifc", options);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bars"] = static_cast<double>(k.Bars.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_IfcTextDefaultDesign)->Unit(benchmark::kMicrosecond);

} // namespace
