// The two reports of the default corbel built into memory: the whole Word export (both
// metafiles and the document) and the whole PDF report; and, apart, the final file write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "base/file_io.h"
#include "base/number_text.h"
#include "docx/word_export.h"
#include "engine/konzola.h"
#include "qtpaint/pdf_report.h"

using namespace tramvel;

namespace {

constexpr std::time_t FixedTime = 1767225600;

TKonzola Designed() {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    return k;
}

void BM_WordReportToMemory(benchmark::State& state) {
    const TKonzola k = Designed();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ReportDocxBytes(k, FixedTime, error));
}
BENCHMARK(BM_WordReportToMemory)->Unit(benchmark::kMillisecond);

void BM_PdfReportToMemory(benchmark::State& state) {
    const TKonzola k = Designed();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(PdfReportBytes(k, error));
}
BENCHMARK(BM_PdfReportToMemory)->Unit(benchmark::kMillisecond);

// The atomic write of the finished document (disk-bound: temporary file, flush, rename).
void BM_WordReportFileWrite(benchmark::State& state) {
    const TKonzola k = Designed();
    std::string error;
    const std::string bytes = *ReportDocxBytes(k, FixedTime, error);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tramvel-bench-" + std::to_string(::getpid()) + ".docx"))
            .string();
    for (auto _ : state) benchmark::DoNotOptimize(WriteFileAtomically(path, bytes));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WordReportFileWrite)->Unit(benchmark::kMillisecond);

} // namespace
