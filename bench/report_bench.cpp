// The design run with its report, and the report text view, on the default corbel.
#include <benchmark/benchmark.h>

#include "engine/konzola.h"
#include "report/report_view.h"

using namespace tramvel;

static void BM_RunWithReport(benchmark::State& state) {
    SetDecimalSeparator(',');
    TKonzola k;
    for (auto _ : state) {
        k.Run();
        benchmark::DoNotOptimize(k.Report.data());
    }
    // Done is what the last pass left, so it is read after the loop and adds nothing to the
    // timing.
    if (!k.Done) state.SkipWithError("design run failed");
}
BENCHMARK(BM_RunWithReport);

static void BM_WriteReport(benchmark::State& state) {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    for (auto _ : state) {
        // Run above has already filled the report, so it is emptied before each writing; the
        // clearing is timed too.
        k.Report.clear();
        k.WriteReport();
        benchmark::DoNotOptimize(k.Report.data());
    }
}
BENCHMARK(BM_WriteReport);

static void BM_ReportTextView(benchmark::State& state) {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    for (auto _ : state) {
        // The lines are released at the end of each pass, so the time covers that as well.
        auto lines = ReportTextLines(k.Report);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ReportTextView);
