// "Računaj odmah": the input designed as it changes, quietly, at most once a frame; the views
// brought up to date when they are shown; the note that the results are of an earlier input.
#include "app/main_window.h"

#include <QSettings>
#include <QToolButton>

#include <ctime>
#include <exception>

#include "app/drawing_view.h"
#include "app/input_tab.h"
#include "app/main_window_shared.h"
#include "app/result_views.h"
#include "base/markup.h"
#include "base/utf8.h"
#include "input/project_data.h"
#include "input/read_input.h"
#include "report/status_line.h"

namespace tramvel {

using namespace window;

namespace {
constexpr int FrameMs = 16; // a burst of changes designs at most once in this time
} // namespace

void TFormMain::SetLiveResults(bool on) {
    live_ = on;
    QSettings().setValue(LiveKey, on);
    if (liveBox_->isChecked() != on) liveBox_->setChecked(on);
    if (on)
        ScheduleLive();
    else
        liveTimer_.stop();
    UpdateStale();
}

void TFormMain::ScheduleLive() {
    if (liveTimer_.isActive()) return;
    const qint64 since = sinceLiveRun_.isValid() ? sinceLiveRun_.elapsed() : FrameMs;
    liveTimer_.start(static_cast<int>(std::max<qint64>(0, FrameMs - since)));
}

void TFormMain::FlushLiveResults() {
    if (!liveTimer_.isActive()) return;
    liveTimer_.stop();
    LiveCalculate();
}

void TFormMain::LiveCalculate() {
    sinceLiveRun_.start();
    // Quietly: no dialog, no focus taken, the last good results stay on screen and the status
    // line says why they are not replaced.
    const TFieldTexts texts = inputTab_->Texts();
    TUlaz input = design_.Input;
    std::string failedKey;
    std::optional<std::string> err = tramvel::ReadInput(texts, input, &failedKey);
    TProjekt project;
    if (!err) err = ReadProject(texts.Project, project, std::time(nullptr), &failedKey);
    MarkBadField(err ? failedKey : std::string());
    if (err) {
        SetStatus(Q(EscapeControls(*err)), FailColor);
        UpdateStale();
        return;
    }
    TKonzola trial = design_;
    trial.Input = input;
    trial.Project = project;
    try {
        runner_(trial);
    } catch (const std::exception&) {
        SetStatus(QString::fromUtf8(RunFailedStatus), FailColor);
        UpdateStale();
        return;
    }
    if (!trial.Done) {
        SetStatus(RefusedStatus(trial), FailColor);
        UpdateStale();
        return;
    }
    design_ = std::move(trial);
    // The drawings are built when something shows or writes them: typing on the input tab
    // designs, and builds no drawing nobody sees.
    drawingsStale_ = true;
    ShowResults(texts, false);
}

bool TFormMain::EnsureDrawings() {
    if (!drawingsStale_) return true;
    drawingsStale_ = false;
    TCrtez rebar, model;
    try {
        design_.BuildReinforcementDrawing(rebar);
        design_.BuildStrutTieDrawing(model);
    } catch (const std::exception&) {
        // The design is then not one to export: the views keep the drawings they had.
        design_.Done = false;
        SetStatus(QString::fromUtf8(RunFailedStatus), FailColor);
        return false;
    }
    rebarDrawing_ = std::move(rebar);
    modelDrawing_ = std::move(model);
    modelView_->update();
    rebarView_->update();
    return true;
}

QString TFormMain::RefusedStatus(const TKonzola& refused) {
    // The first error is the one to mend first; "Proračunaj" lists them all.
    std::string why = InputErrorStatus;
    if (!refused.Warnings.empty()) {
        std::string first = MarkupToUnicode(refused.Warnings.front());
        if (first.rfind("GREŠKA: ", 0) == 0) first.erase(0, std::string("GREŠKA: ").size());
        why += ": " + first;
    }
    return Q(why);
}

void TFormMain::ShowResults(const TFieldTexts& texts, bool all) {
    const TStatusLine status = ResultStatusLine(design_);
    SetStatus(Q(status.Text), status.Passed ? PassColor : FailColor);
    const std::size_t warnings = design_.Warnings.size();
    warningsButton_->setText(QString::fromUtf8("Upozorenja: %1").arg(warnings));
    warningsButton_->setVisible(warnings > 0);
    lastRunTexts_ = texts;
    UpdateStale();
    reportDirty_ = gridDirty_ = true;
    if (all)
        ShowReport();
    else
        RefreshVisibleView();
    modelView_->update();
    rebarView_->update();
}

void TFormMain::RefreshVisibleView() {
    const int tab = tabs_->currentIndex();
    if ((tab == tabReport && reportDirty_) || tab == tabModel || tab == tabRebar) EnsureDrawings();
    if (tab == tabReport && reportDirty_) {
        reportView_->ShowReport(design_.Report, modelDrawing_, rebarDrawing_);
        reportDirty_ = false;
    }
    if (tab == tabSchedule && gridDirty_) {
        grid_->ShowRows(ScheduleGridRows(design_));
        gridDirty_ = false;
    }
}

bool TFormMain::ResultsStale() const {
    return lastRunTexts_ && *lastRunTexts_ != inputTab_->Texts();
}

bool TFormMain::StaleShown() const {
    return !staleLabel_->isHidden();
}

void TFormMain::UpdateStale() {
    const QString note = QString::fromUtf8(live_ ? LiveStaleStatus : StaleResultsStatus);
    if (staleLabel_->text() != note) {
        staleLabel_->setText(note);
        staleLabel_->setToolTip(note);
    }
    staleLabel_->setVisible(ResultsStale());
}

} // namespace tramvel
