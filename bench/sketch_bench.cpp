// The input sketch on every keystroke: building it from the field texts, and painting it into a
// box of the input tab's size through the Qt canvas.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "base/number_text.h"
#include "drawing/render.h"
#include "input/fields.h"
#include "qtpaint/picture_files.h"
#include "qtpaint/qt_canvas.h"
#include "sketch/skica.h"

using namespace tramvel;

static void BM_BuildSketchFromFieldTexts(benchmark::State& state) {
    SetDecimalSeparator(',');
    TFieldTexts fields;
    const TUlaz fallback;
    TCrtez sketch;
    THotArr hots;
    for (auto _ : state) {
        BuildSketch(SketchInput(fields, fallback), sketch, hots);
        benchmark::DoNotOptimize(hots.data());
    }
}
BENCHMARK(BM_BuildSketchFromFieldTexts)->Unit(benchmark::kMicrosecond);

static void BM_PaintSketch640x560(benchmark::State& state) {
    SetDecimalSeparator(',');
    EnsureGuiApplication();
    TCrtez sketch;
    THotArr hots;
    BuildSketch(TUlaz{}, sketch, hots);
    QImage image(640, 560, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        TQtCanvas canvas(painter);
        Render(sketch, canvas, image.width(), image.height(), 1);
    }
}
BENCHMARK(BM_PaintSketch640x560)->Unit(benchmark::kMicrosecond);
