// The two drawings of the default corbel: building them, rendering the reinforcement sheet at
// 2400 pixels, and writing the metafiles, the DXF and the PNG to memory.
#include <benchmark/benchmark.h>

#include "drawing/canvas.h"
#include "drawing/crtez.h"
#include "drawing/dxf_writer.h"
#include "drawing/emf_canvas.h"
#include "drawing/render.h"
#include "engine/konzola.h"
#include "qtpaint/picture_files.h"

using namespace tramvel;

namespace {

// Runs the default corbel once, ahead of the timed loops. The decimal separator lives outside
// TKonzola, so it is set before Run instead of relying on an earlier benchmark to have set it.
TKonzola Designed() {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    return k;
}

// A canvas that only counts what it is asked to do: the renderer's own cost.
class TCountingCanvas final : public TCanvas {
public:
    long Calls = 0;
    void FillRect(int, int, int, int, TRgb) override { ++Calls; }
    void SetPen(TRgb, int) override { ++Calls; }
    void SetBrush(bool, TRgb) override { ++Calls; }
    void MoveTo(int, int) override { ++Calls; }
    void LineTo(int, int) override { ++Calls; }
    void Ellipse(int, int, int, int) override { ++Calls; }
    void Text(int, int, const std::string&, int, int, int, TRgb) override { ++Calls; }
};

} // namespace

static void BM_BuildBothDrawings(benchmark::State& state) {
    const TKonzola k = Designed();
    // Both drawings outlive the passes, so from the second pass on the builders get drawings that
    // the pass before has filled; k is const, so the design itself stays as it was.
    TCrtez model, sheet;
    for (auto _ : state) {
        k.BuildStrutTieDrawing(model);
        k.BuildReinforcementDrawing(sheet);
        benchmark::DoNotOptimize(sheet.Ents.data());
    }
}
BENCHMARK(BM_BuildBothDrawings)->Unit(benchmark::kMicrosecond);

static void BM_RenderSheet2400(benchmark::State& state) {
    const TKonzola k = Designed();
    TCrtez sheet;
    k.BuildReinforcementDrawing(sheet);
    // The height comes from the built sheet and the pixel width, so this must follow the build;
    // worked out once, it stays out of the timing.
    const int height = *PictureHeight(sheet, 2400);
    for (auto _ : state) {
        // A new canvas per pass starts at 0, so Calls holds the count of a single rendering.
        TCountingCanvas c;
        Render(sheet, c, 2400, height, 2);
        benchmark::DoNotOptimize(c.Calls);
    }
}
BENCHMARK(BM_RenderSheet2400)->Unit(benchmark::kMicrosecond);

static void BM_EmfModel1600(benchmark::State& state) {
    const TKonzola k = Designed();
    TCrtez model;
    k.BuildStrutTieDrawing(model);
    for (auto _ : state) benchmark::DoNotOptimize(EmfBytes(model, 1600));
}
BENCHMARK(BM_EmfModel1600)->Unit(benchmark::kMicrosecond);

static void BM_EmfSheet2400(benchmark::State& state) {
    const TKonzola k = Designed();
    TCrtez sheet;
    k.BuildReinforcementDrawing(sheet);
    // Same sheet and width as in BM_RenderSheet2400 and BM_PngSheet2400, so the three times can be
    // set side by side.
    for (auto _ : state) benchmark::DoNotOptimize(EmfBytes(sheet, 2400));
}
BENCHMARK(BM_EmfSheet2400)->Unit(benchmark::kMicrosecond);

static void BM_DxfSheet(benchmark::State& state) {
    const TKonzola k = Designed();
    TCrtez sheet;
    k.BuildReinforcementDrawing(sheet);
    for (auto _ : state) benchmark::DoNotOptimize(DxfText(sheet));
}
BENCHMARK(BM_DxfSheet)->Unit(benchmark::kMicrosecond);

static void BM_PngSheet2400(benchmark::State& state) {
    const TKonzola k = Designed();
    TCrtez sheet;
    k.BuildReinforcementDrawing(sheet);
    for (auto _ : state) benchmark::DoNotOptimize(PngBytes(sheet, 2400));
}
// Shown in milliseconds, the other benchmarks here in microseconds: 1 here equals 1000 of theirs.
BENCHMARK(BM_PngSheet2400)->Unit(benchmark::kMillisecond);
