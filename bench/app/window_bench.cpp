// The window's speed, offscreen and in process: from "Proračunaj" to the repainted result tabs,
// from a changed field text to the repainted sketch, and a new window up to its first paint.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/input_tab.h"
#include "app/main_window.h"
#include "app/result_views.h"
#include "app/sketch_view.h"
#include "app/ui_seam.h"
#include "base/number_text.h"

namespace tramvel {
namespace {

// No dialog is ever shown by the measured paths; this answers nothing.
class TSilentSeam final : public TUiSeam {
public:
    void ShowMessage(QWidget*, TMessageKind, const QString&) override {}
    TAnswer Ask(QWidget*, TQuestion, const QString&) override { return TAnswer::No; }
    QString SaveFileName(QWidget*, const TFileDialog&) override { return {}; }
    QString OpenFileName(QWidget*, const TFileDialog&) override { return {}; }
    void Beep() override {}
    void OpenDocument(const QString&) override {}
    bool ChoosePrinter(QWidget*, QPrinter&, const QString&) override { return false; }
};

std::unique_ptr<TFormMain> ShownWindow(TUiSeam& seam) {
    auto w = std::make_unique<TFormMain>(seam);
    w->resize(1320, 800);
    w->show();
    QApplication::processEvents();
    return w;
}

void BM_CalculateToRepaintedTabs(benchmark::State& state) {
    TSilentSeam seam;
    auto w = ShownWindow(seam);
    QWidget* tabs[] = {w->Tabs()->widget(tabModel), w->Tabs()->widget(tabRebar),
                       w->Tabs()->widget(tabSchedule), w->Tabs()->widget(tabReport)};
    for (auto _ : state) {
        w->Calculate();
        for (QWidget* tab : tabs) { // each result tab brought to the front and painted at once
            w->Tabs()->setCurrentWidget(tab);
            tab->repaint();
        }
    }
    if (!w->Design().Done) state.SkipWithError("the default design did not go through");
}
BENCHMARK(BM_CalculateToRepaintedTabs)->Unit(benchmark::kMillisecond);

void BM_FieldChangeToRepaintedSketch(benchmark::State& state) {
    TSilentSeam seam;
    auto w = ShownWindow(seam);
    w->Tabs()->setCurrentIndex(tabInput);
    QLineEdit* lc = w->InputTab()->FindField("lc");
    TSketchView* sketch = w->InputTab()->Sketch();
    bool flip = false;
    for (auto _ : state) {
        lc->setText((flip = !flip) ? "410" : "400");
        sketch->repaint();
    }
}
BENCHMARK(BM_FieldChangeToRepaintedSketch)->Unit(benchmark::kMillisecond);

// "Računaj odmah": one keystroke in a field (FEd, alternately 400 -> 40 and back) to the
// repainted status line and the visible tab, the tab given by the argument. Each keystroke comes
// after a pause longer than a frame, as typing does, so that it is designed at once.
void BM_KeystrokeToRepaintedStatusAndTab(benchmark::State& state) {
    TSilentSeam seam;
    auto w = ShownWindow(seam);
    w->SetLiveResults(true);
    w->FlushLiveResults();
    const int tab = static_cast<int>(state.range(0));
    w->Tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
    QLineEdit* fed = w->InputTab()->FindField("FEd");
    fed->setFocus();
    fed->setCursorPosition(fed->text().size());
    bool shorter = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Between keystrokes the window finishes what follows a frame later (the report's
        // pictures are painted once its text shows).
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, shorter ? Qt::Key_Backspace : Qt::Key_0, Qt::NoModifier,
                        shorter ? QString() : QStringLiteral("0"));
        QApplication::sendEvent(fed, &press);
        shorter = !shorter;
        while (w->LivePending()) QApplication::processEvents(QEventLoop::AllEvents);
        w->StatusLabel()->repaint();
        w->Tabs()->currentWidget()->repaint();
    }
    if (!w->Design().Done || w->ResultsStale()) state.SkipWithError("the keystroke was not designed");
}
BENCHMARK(BM_KeystrokeToRepaintedStatusAndTab)
    ->ArgName("tab")
    ->Arg(tabInput)
    ->Arg(tabReport)
    ->Arg(tabModel)
    ->Arg(tabRebar)
    ->Arg(tabSchedule)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The report tab's share of it: the rich text of the report laid out and painted, and then
// (argument 1) its two pictures painted too.
void BM_ReportViewShowAndPaint(benchmark::State& state) {
    TSilentSeam seam;
    auto w = ShownWindow(seam);
    w->Calculate();
    const bool pictures = state.range(0) != 0;
    for (auto _ : state) {
        w->ReportView()->ShowReport(w->Design().Report, w->ModelDrawing(), w->RebarDrawing());
        w->ReportView()->repaint();
        if (pictures) {
            w->ReportView()->PaintPictures();
            w->ReportView()->repaint();
        }
    }
}
BENCHMARK(BM_ReportViewShowAndPaint)->ArgName("pictures")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WindowConstructShowFirstPaint(benchmark::State& state) {
    TSilentSeam seam;
    for (auto _ : state) {
        TFormMain w(seam);
        w.resize(1320, 800);
        w.show();
        w.repaint();
    }
}
BENCHMARK(BM_WindowConstructShowFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tramvel

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tramvel");
    QApplication::setOrganizationName("Tramvel");
    QStandardPaths::setTestModeEnabled(true); // the user's settings stay untouched
    tramvel::SetDecimalSeparator(',');
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
