// The batch: a sheet of many corbels read, designed and summarised, with and without the
// per-corbel outputs, beside one output written for one corbel.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "batch/batch_run.h"
#include "batch/file_names.h"
#include "batch/sheet_reader.h"
#include "cli/cli_batch.h"
#include "cli/cli_outputs.h"
#include "engine/konzola.h"

namespace {

using namespace tramvel;
namespace fs = std::filesystem;

// A sheet as a Croatian spreadsheet saves it: UTF-8 with the mark, ";" and decimal commas.
std::string SheetOf(int corbels) {
    std::string s = "\xEF\xBB\xBFNaziv;BrKom;FEd;HEd;ac;lc;gc\r\n";
    for (int i = 0; i < corbels; ++i)
        s += "Konzola K" + std::to_string(i + 1) + ";" + std::to_string(1 + i % 8) + ";" +
             std::to_string(250 + (i % 40) * 5) + ",5;" + std::to_string(40 + i % 30) + ";" +
             std::to_string(180 + (i % 8) * 10) + ";400;1,5\r\n";
    return s;
}

// A private folder for the files of one benchmark, removed at its end.
struct TScratch {
    TScratch() {
        std::string pattern = (fs::temp_directory_path() / "tramvel-batch-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) Path = pattern;
    }
    ~TScratch() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    std::string Path;
};

// Every per-corbel output that is built: JSON, the report text and the file outputs.
std::vector<TBatchWriter> EveryWriter() {
    std::vector<std::string> names = {"json", "report"};
    for (const TCliOutput& o : CliOutputs())
        if (o.Write && IsBatchFileOutput(o.Option)) names.emplace_back(o.Option);
    std::string error;
    return BatchWriters(names, error).value_or(std::vector<TBatchWriter>{});
}

void RunSheet(benchmark::State& state, int corbels, const std::vector<TBatchWriter>& writers) {
    SetDecimalSeparator(',');
    const std::string bytes = SheetOf(corbels);
    TScratch scratch;
    TBatchOptions options;
    options.OutFolder = scratch.Path + "/rezultati";
    options.Writers = writers;
    std::size_t designed = 0;
    for (auto _ : state) {
        TSheet sheet;
        if (ParseSheet(bytes, sheet)) {
            state.SkipWithError("the sheet did not parse");
            return;
        }
        const TBatchResult result = RunBatch(sheet, options);
        if (result.Status == TBatchStatus::Failed) {
            state.SkipWithError(result.Error.c_str());
            return;
        }
        designed = 0;
        for (const TBatchRowResult& r : result.Rows) designed += r.Verdict != TBatchVerdict::Error;
    }
    state.counters["designed"] = static_cast<double>(designed);
    state.counters["outputs"] = static_cast<double>(writers.size());
}

void BM_Batch1000SummaryOnly(benchmark::State& state) {
    RunSheet(state, 1000, {});
}
BENCHMARK(BM_Batch1000SummaryOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// File names for a sheet whose labels are all equal (a parametric study without a Naziv column):
// every stem after the first takes the next free number of its label.
void BM_UniqueStemsOfEqualLabels(benchmark::State& state) {
    for (auto _ : state) {
        TUniqueStems stems;
        std::string last;
        for (int i = 0; i < state.range(0); ++i) last = stems.Take("Konzola K1");
        benchmark::DoNotOptimize(last);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UniqueStemsOfEqualLabels)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_Batch100EveryOutput(benchmark::State& state) {
    RunSheet(state, 100, EveryWriter());
}
BENCHMARK(BM_Batch100EveryOutput)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The single-output reference: one corbel designed and one output written, per output; 100 times
// the sum over the outputs is what the batch above should stay within 20 % of.
void BM_DesignAndOneOutput(benchmark::State& state) {
    SetDecimalSeparator(',');
    const std::vector<TBatchWriter> writers = EveryWriter();
    const TBatchWriter& w = writers.at(static_cast<std::size_t>(state.range(0)));
    TScratch scratch;
    const std::string path = scratch.Path + "/konzola." + w.Extension;
    for (auto _ : state) {
        TKonzola k;
        k.Run();
        if (auto error = w.Write(k, path)) {
            state.SkipWithError(error->c_str());
            return;
        }
    }
    state.SetLabel(w.Extension);
}
BENCHMARK(BM_DesignAndOneOutput)
    ->DenseRange(0, static_cast<int>(EveryWriter().size()) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
