#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QToolButton>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <ctime>
#include <exception>

#include "app/drawing_view.h"
#include "app/input_tab.h"
#include "app/result_views.h"
#include "app/sketch_view.h"
#include "app/ui_seam.h"
#include "base/markup.h"
#include "base/utf8.h"
#include "batch/file_names.h"
#include "docx/word_export.h"
#include "drawing/dxf_writer.h"
#include "ifc/ifc_model.h"
#include "input/kon_file.h"
#include "input/project_data.h"
#include "input/read_input.h"
#include "qtpaint/pdf_report.h"
#include "report/status_line.h"

namespace tramvel {

namespace {

// The hourglass for as long as it lives, whatever way the scope is left.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

constexpr const char* RecentFilesKey = "recentFiles";
constexpr const char* GeometryKey = "geometry";
constexpr const char* FolderKey = "lastFolder";
constexpr const char* LiveKey = "liveResults";
constexpr int FrameMs = 16; // a burst of changes designs at most once in this time

// One change of the input as the user made it, kept as the whole input before and after, so that
// an opened file is one step just as a typed field. Typing in one field during one visit is one
// step: such commands merge.
class TInputCommand final : public QUndoCommand {
public:
    TInputCommand(TFieldTexts before, TFieldTexts after, std::string key, int visit, const QString& text,
                  std::function<void(const TFieldTexts&)> apply)
        : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)), key_(std::move(key)),
          visit_(visit), apply_(std::move(apply)) {}
    void undo() override { apply_(before_); }
    void redo() override {
        if (done_) apply_(after_); // the first redo is the push of a change already on screen
        done_ = true;
    }
    int id() const override { return key_.empty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const TInputCommand*>(other);
        if (o->key_ != key_ || o->visit_ != visit_) return false;
        after_ = o->after_;
        return true;
    }

private:
    TFieldTexts before_, after_;
    std::string key_; // the one field changed, or empty
    int visit_;
    std::function<void(const TFieldTexts&)> apply_;
    bool done_ = false;
};

// The key of the one edit field (input or project) in which `b` differs from `a`, or empty when
// anything else or more than one changed.
std::string SingleChangedField(const TFieldTexts& a, const TFieldTexts& b) {
    std::string key;
    TFieldTexts probe = a;
    for (std::size_t i = 0; i < a.Texts.size(); ++i)
        if (a.Texts[i] != b.Texts[i]) {
            if (!key.empty()) return {};
            key = std::string(InputFields[i].Key);
            probe.Texts[i] = b.Texts[i];
        }
    for (const TProjectFieldDef& def : ProjectFields)
        if (a.Project.*def.Text != b.Project.*def.Text) {
            if (!key.empty()) return {};
            key = std::string(def.Key);
            probe.Project.*def.Text = b.Project.*def.Text;
        }
    return probe == b ? key : std::string();
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A file message that ends in the file's path, with the path on a line of its own: the message
// box wraps long lines, and a path broken in the middle is read wrong.
std::string PathOnItsOwnLine(const std::string& message, const QString& path) {
    const std::string p = ": " + path.toStdString();
    if (message.size() > p.size() && message.compare(message.size() - p.size(), p.size(), p) == 0)
        return message.substr(0, message.size() - p.size()) + ":\n" + path.toStdString();
    return message;
}

bool IsKonFile(const QString& path) {
    return QFileInfo(path).suffix().compare("kon", Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList WithRecentFile(QStringList list, const QString& path, int max) {
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > max) list.removeLast();
    return list;
}

TFormMain::TFormMain(TUiSeam& seam, QWidget* parent) : QMainWindow(parent), seam_(seam) {
    setWindowTitle(QString::fromUtf8(MainCaption) + "[*]");
    live_ = QSettings().value(LiveKey, true).toBool();
    liveTimer_.setSingleShot(true);
    connect(&liveTimer_, &QTimer::timeout, this, [this] { LiveCalculate(); });
    RestoreWindowGeometry();
    QWidget* panel = BuildToolBar();

    tabs_ = new QTabWidget;
    inputTab_ = new TInputTab(seam_, [this]() -> const TUlaz& { return design_.Input; });
    reportView_ = new TReportView;
    modelView_ = new TDrawingView(modelDrawing_);
    rebarView_ = new TDrawingView(rebarDrawing_);
    grid_ = new TScheduleGrid;
    // On a small screen the input tab scrolls rather than forcing the window past the screen.
    auto* inputScroll = new QScrollArea;
    inputScroll->setWidget(inputTab_);
    inputScroll->setWidgetResizable(true);
    inputScroll->setFrameShape(QFrame::NoFrame);
    // A click on the sketch must not move the focus here: an open inline edit is committed only
    // after the click was hit-tested.
    inputScroll->setFocusPolicy(Qt::NoFocus);
    tabs_->addTab(inputScroll, "Ulazni podaci");
    tabs_->addTab(reportView_, "Proračun");
    tabs_->addTab(modelView_, "Strut-tie model");
    tabs_->addTab(rebarView_, "Nacrt armature");
    tabs_->addTab(grid_, "Iskaz materijala");
    // "O programu" beside the tabs, where the tool bar keeps its room for the status line.
    auto* aboutButton = new QToolButton;
    aboutButton->setDefaultAction(Action("about"));
    aboutButton->setAutoRaise(true);
    tabs_->setCornerWidget(aboutButton, Qt::TopRightCorner);
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panel);
    column->addWidget(tabs_, 1);
    setCentralWidget(central);
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        CommitInlineEdit();
        RefreshVisibleView();
    });

    inputTab_->OnInputChanged([this] { InputChanged(); });
    setAcceptDrops(true);
    inputTab_->SetReady(true);
    savedTexts_ = undoTexts_ = inputTab_->Texts();
    // A new visit of a field starts a new undo step.
    connect(qApp, &QApplication::focusChanged, this, [this] { ++visit_; });
    if (live_) ScheduleLive(); // the default corbel's results from the start
}

TFormMain::~TFormMain() {
    // The children go after the members; nothing of theirs may reach the design object then.
    liveTimer_.stop();
    disconnect(qApp, nullptr, this, nullptr);
    inputTab_->Sketch()->EndInlineEdit(false);
    inputTab_->SetReady(false);
    inputTab_->OnInputChanged(nullptr);
    delete takeCentralWidget();
}

QAction* TFormMain::AddCommand(const char* name, const QString& caption, std::function<void()> command,
                               const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    QString plain = caption; // without the mnemonic's marker
    plain.remove('&');
    action->setToolTip(plain);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setToolTip(plain + " (" + shortcut.toString(QKeySequence::NativeText) + ")");
    }
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    return action;
}

QWidget* TFormMain::BuildToolBar() {
    auto* panel = new QWidget;
    toolGrid_ = new QGridLayout(panel);
    toolGrid_->setContentsMargins(8, 6, 8, 4);
    toolGrid_->setHorizontalSpacing(14);
    toolGrid_->setVerticalSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    toolGrid_->addLayout(row, 0, 0);

    // Every button has a mnemonic (Alt + the underlined letter); the commands have shortcuts
    // besides, shown in their tooltips.
    QAction* calc = AddCommand(
        "calculate", QString::fromUtf8("&Proračunaj"), [this] { Calculate(); }, QKeySequence(Qt::Key_F9));
    // Under the arrow of "Proračunaj" (F8 beside its F9): the tool bar keeps room for the status.
    QAction* propose = AddCommand(
        "propose", QString::fromUtf8("Predloži &dimenzije..."), [this] { OpenSizingDialog(); },
        QKeySequence(Qt::Key_F8));
    addAction(propose);
    auto* calcMenu = new QMenu(this);
    calcMenu->addAction(propose);
    QAction* word = AddCommand(
        "word", QString::fromUtf8("Izvještaj u &Word"), [this] { ExportReport(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    QAction* pdf = AddCommand(
        "pdf", QString::fromUtf8("Izvještaj u P&DF"), [this] { ExportPdf(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QAction* print = AddCommand(
        "print", QString::fromUtf8("&Ispis..."), [this] { Print(); }, QKeySequence::Print);
    QAction* dxf = AddCommand(
        "dxf", "Izvoz D&XF", [this] { ExportDxf(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    QAction* ifc = AddCommand(
        "ifc", "Izvoz I&FC", [this] { ExportIfc(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    QAction* save = AddCommand(
        "save", "&Spremi ulaz...", [this] { SaveInput(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* open = AddCommand(
        "open", "O&tvori ulaz...", [this] { OpenInput(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* about = AddCommand(
        "about", "O p&rogramu", [this] { ShowAbout(); }, QKeySequence(Qt::Key_F1));
    // The recent files from the keyboard: the menu of the arrow beside "Otvori ulaz...".
    QAction* recent = AddCommand(
        "recent", "Nedavne datoteke", [this] { ShowRecentMenu(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    addAction(recent);
    addAction(about);

    QAction* undo = AddCommand(
        "undo", "Poništi",
        [this] {
            CommitInlineEdit(); // an open inline edit is a change of its own, undone first
            undo_.undo();
        },
        QKeySequence::Undo);
    QAction* redo = AddCommand(
        "redo", "Ponovi",
        [this] {
            CommitInlineEdit();
            undo_.redo();
        },
        QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(&undo_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&undo_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    addAction(undo);
    addAction(redo);

    recentMenu_ = new QMenu(this);
    RebuildRecentMenu();
    for (QAction* a : {calc, word, pdf, print, dxf, ifc, save, open}) {
        addAction(a); // the shortcuts work wherever the focus is in the window
        auto* button = new QToolButton;
        button->setDefaultAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumHeight(28);
        if (a == calc) {
            QFont bold = button->font();
            bold.setBold(true);
            button->setFont(bold);
            button->setMenu(calcMenu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        if (a == open) {
            button->setMenu(recentMenu_);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            openButton_ = button;
        }
        if (a == save) row->addSpacing(14);
        row->addWidget(button);
        if (a == calc) {
            liveBox_ = new QCheckBox(QString::fromUtf8("Računaj &odmah"));
            liveBox_->setChecked(live_);
            liveBox_->setToolTip(QString::fromUtf8(
                "Svaka promjena ulaznih podataka odmah pokreće proračun; isključeno: samo Proračunaj (F9)."));
            connect(liveBox_, &QCheckBox::toggled, this, [this](bool on) { SetLiveResults(on); });
            row->addWidget(liveBox_);
        }
    }

    // The status line: the verdict, and under it the note that the fields have changed since.
    statusLabel_ = new QLabel;
    QFont bold = statusLabel_->font();
    bold.setBold(true);
    statusLabel_->setFont(bold);
    staleLabel_ = new QLabel(QString::fromUtf8(StaleResultsStatus));
    QPalette p = staleLabel_->palette();
    p.setColor(QPalette::WindowText, QColor(StaleColor));
    staleLabel_->setPalette(p);
    staleLabel_->setVisible(false);
    // Long texts wrap within the window rather than widening it or being cut.
    for (QLabel* label : {statusLabel_, staleLabel_}) {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        label->setSizePolicy(policy);
        label->setMinimumWidth(80);
        label->setWordWrap(true);
    }
    staleLabel_->setToolTip(staleLabel_->text());
    statusBox_ = new QVBoxLayout;
    statusBox_->setSpacing(0);
    statusBox_->addWidget(statusLabel_);
    statusBox_->addWidget(staleLabel_);
    toolGrid_->addLayout(statusBox_, 0, 1);
    toolGrid_->setColumnStretch(1, 1);
    return panel;
}

QAction* TFormMain::Action(const char* name) const {
    return findChild<QAction*>(name);
}

void TFormMain::CommitInlineEdit() {
    inputTab_->Sketch()->EndInlineEdit(true);
}

void TFormMain::InputChanged() {
    if (!loading_) {
        modified_ = inputTab_->Texts() != savedTexts_;
        setWindowModified(modified_);
        if (!recordPaused_) RecordInputChange({});
        if (live_) ScheduleLive();
    }
    UpdateStale();
}

void TFormMain::RecordInputChange(const QString& what) {
    TFieldTexts now = inputTab_->Texts();
    if (now == undoTexts_) return;
    const std::string key = what.isEmpty() ? SingleChangedField(undoTexts_, now) : std::string();
    const QString text = !what.isEmpty() ? what
                         : key.empty()   ? QString::fromUtf8("Promjena ulaznih podataka")
                                         : "Promjena polja " + Q(key);
    auto* command = new TInputCommand(undoTexts_, now, key, visit_, text,
                                      [this](const TFieldTexts& t) { ApplyTexts(t); });
    undoTexts_ = std::move(now);
    undo_.push(command);
}

void TFormMain::ApplyTexts(const TFieldTexts& texts) {
    inputTab_->Sketch()->EndInlineEdit(false); // committed before the step; nothing may record now
    recordPaused_ = true;
    inputTab_->SetTexts(texts);
    recordPaused_ = false;
    undoTexts_ = inputTab_->Texts();
    ++visit_; // typing after an undo is a step of its own
}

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
    std::optional<std::string> err = tramvel::ReadInput(texts, input);
    TProjekt project;
    if (!err) err = ReadProject(texts.Project, project, std::time(nullptr));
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
        // The first error is the one to mend first; "Proračunaj" lists them all.
        std::string why = InputErrorStatus;
        if (!trial.Warnings.empty()) {
            std::string first = MarkupToUnicode(trial.Warnings.front());
            if (first.rfind("GREŠKA: ", 0) == 0) first.erase(0, std::string("GREŠKA: ").size());
            why += ": " + first;
        }
        SetStatus(Q(why), FailColor);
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

void TFormMain::ShowResults(const TFieldTexts& texts, bool all) {
    const TStatusLine status = ResultStatusLine(design_);
    SetStatus(Q(status.Text), status.Passed ? PassColor : FailColor);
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

void TFormMain::SetStatus(const QString& text, QRgb color) {
    statusLabel_->setText(text);
    statusLabel_->setToolTip(text);
    QPalette p = statusLabel_->palette();
    p.setColor(QPalette::WindowText, QColor(color));
    statusLabel_->setPalette(p);
}

namespace {
// The lines of a message with the control characters of text from files escaped in each.
std::string EscapedLines(const std::string& message) {
    std::string text;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = message.find('\n', start);
        text += EscapeControls(std::string_view(message).substr(start, end - start));
        if (end == std::string::npos) return text;
        text += '\n';
        start = end + 1;
    }
}
} // namespace

void TFormMain::ShowError(const std::string& message, bool fullStop) {
    std::string text = EscapedLines(message);
    if (fullStop && (text.empty() || text.back() != '.')) text += '.';
    seam_.ShowMessage(this, TMessageKind::Error, Q(text));
}

void TFormMain::ShowInfo(const QString& text) {
    seam_.ShowMessage(this, TMessageKind::Information, text);
}

void TFormMain::ShowInputError(const std::string& message, const std::string& failedKey) {
    tabs_->setCurrentIndex(tabInput);
    if (QLineEdit* field = inputTab_->FindField(failedKey)) field->setFocus(Qt::OtherFocusReason);
    ShowError(message);
}

void TFormMain::Calculate() {
    CommitInlineEdit();
    // Into a copy: the design keeps its input (and its results stay consistent) unless every
    // field reads.
    const TFieldTexts texts = inputTab_->Texts();
    TUlaz input = design_.Input;
    std::string failedKey;
    if (auto err = tramvel::ReadInput(texts, input, &failedKey)) {
        ShowInputError(*err, failedKey);
        return;
    }
    TProjekt project;
    if (auto err = ReadProject(texts.Project, project, std::time(nullptr), &failedKey)) {
        ShowInputError(*err, failedKey);
        return;
    }
    design_.Input = input;
    design_.Project = project;
    try {
        TBusyCursor busy;
        runner_(design_);
        if (design_.Done) {
            design_.BuildReinforcementDrawing(rebarDrawing_);
            design_.BuildStrutTieDrawing(modelDrawing_);
            drawingsStale_ = false;
        }
    } catch (const std::exception& e) {
        design_.Done = false;
        SetStatus(QString::fromUtf8(RunFailedStatus), FailColor);
        ShowError(std::string("Proračun nije uspio: ") + e.what());
        return;
    }
    if (!design_.Done) {
        SetStatus(QString::fromUtf8(InputErrorStatus), FailColor);
        std::string text;
        for (const std::string& w : design_.Warnings) text += MarkupToPlain(w) + "\n";
        if (!text.empty()) text.pop_back();
        ShowError(text);
        return;
    }
    ShowResults(texts, true);
    modelView_->FitView();
    rebarView_->FitView();
    tabs_->setCurrentIndex(tabReport);
}

void TFormMain::ShowReport() {
    reportView_->ShowReport(design_.Report, modelDrawing_, rebarDrawing_);
    grid_->ShowRows(ScheduleGridRows(design_));
    reportDirty_ = gridDirty_ = false;
}

bool TFormMain::RequireResults() {
    if (!design_.Done) {
        seam_.ShowMessage(this, TMessageKind::Warning, QString::fromUtf8(NoResultsWarning));
        return false;
    }
    if (ResultsStale())
        return seam_.Ask(this, TQuestion::ExportStale,
                         "Rezultati ne odgovaraju promijenjenim ulaznim podacima.\n"
                         "Izvesti rezultate zadnjeg proračuna?") == TAnswer::Yes;
    return true;
}

QString TFormMain::DialogFolder() const {
    if (!currentFile_.isEmpty()) return QFileInfo(currentFile_).absolutePath();
    const QString folder = QSettings().value(FolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString TFormMain::AskSavePath(const TFileDialog& dialog) {
    TFileDialog d = dialog;
    for (;;) {
        QString path = seam_.SaveFileName(this, d);
        if (path.isEmpty()) return {};
        // Some desktops' dialogs check for an existing file before the extension is added.
        if (!d.DefaultSuffix.isEmpty() && !path.endsWith("." + d.DefaultSuffix, Qt::CaseInsensitive))
            path += "." + d.DefaultSuffix;
        if (!QFileInfo::exists(path) ||
            seam_.Ask(this, TQuestion::ReplaceFile, "Datoteka već postoji:\n" + path + "\nZamijeniti je?") ==
                TAnswer::Yes)
            return path;
        // "Ne": another name, in the dialog again where the user left it.
        d.PresetName = QFileInfo(path).fileName();
        d.Folder = QFileInfo(path).absolutePath();
    }
}

void TFormMain::RememberFolder(const QString& writtenPath) {
    QSettings().setValue(FolderKey, QFileInfo(writtenPath).absolutePath());
}

void TFormMain::Export(const QString& caption, const QString& filter, const QString& suffix,
                       const std::function<TFileError(const std::string&)>& write,
                       const std::function<QString(const QString&)>& message, bool openAfter) {
    CommitInlineEdit();
    if (!RequireResults() || !EnsureDrawings()) return;
    const TFileDialog dialog{caption, filter, suffix,
                             Q(PresetFileName(design_.Input.Naziv, "." + suffix.toStdString())),
                             DialogFolder()};
    const QString path = AskSavePath(dialog);
    if (path.isEmpty()) return;
    TFileError err;
    try {
        TBusyCursor busy;
        err = write(path.toStdString());
    } catch (const std::exception& e) {
        err = std::string("Neočekivana greška: ") + e.what();
    }
    if (err) {
        ShowError(PathOnItsOwnLine(*err, path), false);
        return;
    }
    RememberFolder(path);
    ShowInfo(message(path));
    if (openAfter) seam_.OpenDocument(path);
}

void TFormMain::ExportReport() {
    Export(
        "Izvještaj u Word", "Word dokument (*.docx)", "docx",
        [this](const std::string& path) {
            return ::tramvel::ExportReport(design_, path, std::time(nullptr));
        },
        [](const QString& path) { return "Izvještaj je spremljen: " + path; }, true);
}

void TFormMain::ExportPdf() {
    Export(
        "Izvještaj u PDF", "PDF dokument (*.pdf)", "pdf",
        [this](const std::string& path) { return SavePdfReport(design_, path); },
        [](const QString& path) { return "Izvještaj je spremljen: " + path; }, true);
}

namespace {
// Where a document of the program is: beside the installed program, else in the source tree it
// was built from; the name alone when neither has it.
QString DocumentPath(const QString& name) {
    const QStringList folders = {
        QDir(QCoreApplication::applicationDirPath() + "/../" + TRAMVEL_DOC_SUBDIR).absolutePath(),
        QStringLiteral(TRAMVEL_SOURCE_DIR), QStringLiteral(TRAMVEL_SOURCE_DIR "/docs")};
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + "/" + name)) return QDir::cleanPath(folder + "/" + name);
    return name;
}
} // namespace

void TFormMain::ShowAbout() {
    CommitInlineEdit();
    const QString text =
        QString::fromUtf8(ProgramAndVersion) + "\n" + QString::fromUtf8(MainCaption) +
        QString::fromUtf8(
            "\n\nProračun kratke armiranobetonske konzole prema HRN EN 1992-1-1:2013 (Eurokod 2), "
            "Dodatak J.3 i pogl. 6.5 (model tlačnih i vlačnih štapova).\n\nUpute (README):\n") +
        DocumentPath("README.md") + QString::fromUtf8("\nPriručnik za provjeru proračuna:\n") +
        DocumentPath("verification.md");
    seam_.ShowMessage(this, TMessageKind::Information, text);
}

void TFormMain::Print() {
    CommitInlineEdit();
    if (!RequireResults()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(Q(PresetFileName(design_.Input.Naziv, "")));
    if (!seam_.ChoosePrinter(this, printer)) return;
    // The report is laid out in points, as the PDF is: the same pages on the printer's paper.
    printer.setResolution(72);
    printer.setFullPage(true);
    TFileError err;
    try {
        TBusyCursor busy;
        err = PrintReport(design_, printer);
    } catch (const std::exception& e) {
        err = std::string("Neočekivana greška: ") + e.what();
    }
    if (err) ShowError(*err);
}

void TFormMain::ExportDxf() {
    Export(
        "Izvoz DXF", "AutoCAD DXF (*.dxf)", "dxf",
        [this](const std::string& path) { return SaveDxf(rebarDrawing_, path); },
        [this](const QString& path) {
            return "DXF je spremljen:\n" + path +
                   "\nJedinice: mm, mjerilo ispisa 1:" + QString::number(rebarDrawing_.Scale) + ", format " +
                   QString::fromStdString(rebarDrawing_.Sheet.Format);
        },
        false);
}

void TFormMain::ExportIfc() {
    Export(
        "Izvoz IFC", "IFC4 (*.ifc)", "ifc",
        [this](const std::string& path) { return WriteIfc(design_, path); },
        [](const QString& path) { return "IFC je spremljen:\n" + path; }, false);
}

bool TFormMain::SaveInput() {
    CommitInlineEdit();
    // A new input is proposed under its element label, as the exports are.
    const QString preset =
        currentFile_.isEmpty()
            ? Q(PresetFileName(inputTab_->FindField("Naziv")->text().toStdString(), ".kon"))
            : QFileInfo(currentFile_).fileName();
    const QString path = AskSavePath({"Spremi ulaz", "Ulaz konzole (*.kon)", "kon", preset, DialogFolder()});
    if (path.isEmpty()) return false;
    const TFieldTexts texts = inputTab_->Texts();
    if (auto err = SaveKonFile(path.toStdString(), texts)) {
        ShowError(PathOnItsOwnLine(*err, path), false);
        return false;
    }
    RememberFolder(path);
    savedTexts_ = texts;
    modified_ = false;
    setWindowModified(false);
    SetCurrentFile(path);
    return true;
}

bool TFormMain::MaybeSaveChanges() {
    if (!modified_) return true;
    switch (seam_.Ask(this, TQuestion::SaveChanges, QString::fromUtf8(SaveChangesQuestion))) {
    case TAnswer::Yes:
        return SaveInput();
    case TAnswer::No:
        return true;
    case TAnswer::Cancel:
        break;
    }
    return false;
}

void TFormMain::OpenInput() {
    CommitInlineEdit();
    if (!MaybeSaveChanges()) return;
    const QString path =
        seam_.OpenFileName(this, {"Otvori ulaz", "Ulaz konzole (*.kon)", "", "", DialogFolder()});
    if (!path.isEmpty()) OpenFile(path, false);
}

void TFormMain::OpenFile(const QString& path, bool ask) {
    CommitInlineEdit();
    if (ask && !MaybeSaveChanges()) return;
    TFieldTexts texts = inputTab_->Texts();
    TKonInfo info;
    if (auto err = LoadKonFile(path.toStdString(), texts, TMissingKon::IsError, &info)) {
        ShowError(*err);
        return;
    }
    loading_ = true;
    inputTab_->SetTexts(texts);
    loading_ = false;
    // One undo step, back to the fields as they were before the file; the file stays as it is.
    RecordInputChange("Otvaranje " + QFileInfo(path).fileName());
    ++visit_;
    savedTexts_ = inputTab_->Texts();
    modified_ = false;
    setWindowModified(false);
    SetCurrentFile(path);
    QString warning;
    if (!info.UnknownKeys.empty()) {
        warning =
            "Datoteka sadrži ključeve koje program ne poznaje (zanemareni su, a spremanje ih zadržava):";
        for (const std::string& key : info.UnknownKeys) warning += "\n" + Q(EscapeControls(key));
    }
    // The sections that are not read; saving keeps them too.
    for (const std::string& line : UnreadSectionWarnings(info))
        warning += (warning.isEmpty() ? "" : "\n") + Q(line);
    if (!warning.isEmpty()) seam_.ShowMessage(this, TMessageKind::Warning, warning);
    Calculate();
}

void TFormMain::SetCurrentFile(const QString& path) {
    currentFile_ = QFileInfo(path).absoluteFilePath();
    setWindowTitle(QString::fromUtf8(MainCaption) + " - " + QFileInfo(path).fileName() + "[*]");
    AddRecentFile(currentFile_);
}

QStringList TFormMain::RecentFiles() const {
    return QSettings().value(RecentFilesKey).toStringList();
}

void TFormMain::AddRecentFile(const QString& path) {
    QSettings().setValue(RecentFilesKey, WithRecentFile(RecentFiles(), path));
    RebuildRecentMenu();
}

void TFormMain::ShowRecentMenu() {
    CommitInlineEdit();
    const QPoint below =
        openButton_ ? openButton_->mapToGlobal(QPoint(0, openButton_->height())) : QCursor::pos();
    recentMenu_->popup(below);
    if (!recentMenu_->actions().isEmpty()) recentMenu_->setActiveAction(recentMenu_->actions().first());
}

void TFormMain::RebuildRecentMenu() {
    // The list changes from inside a triggered item: items go only once control is back.
    for (QAction* a : recentMenu_->actions()) {
        recentMenu_->removeAction(a);
        a->deleteLater();
    }
    const QStringList files = RecentFiles();
    if (files.isEmpty()) {
        recentMenu_->addAction("(nema nedavno otvorenih datoteka)")->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* a = recentMenu_->addAction(QString("&%1  %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setToolTip(path);
        a->setStatusTip(path);
        connect(a, &QAction::triggered, this, [this, path] {
            if (!QFileInfo::exists(path)) { // gone since: no longer offered
                QStringList left = RecentFiles();
                left.removeAll(path);
                QSettings().setValue(RecentFilesKey, left);
                RebuildRecentMenu();
            }
            OpenFile(path, true);
        });
    }
}

namespace {
// The frame a window manager puts around a window before it has been shown and measured: a title
// bar and thin borders, on the generous side.
QMargins AssumedFrame(const QWidget& w) {
    const int title = std::max(32, w.fontMetrics().height() * 2);
    return {6, title, 6, 6};
}
} // namespace

QMargins TFormMain::FrameMargins() const {
    const QRect frame = frameGeometry(), inner = geometry();
    if (isVisible() && frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    return AssumedFrame(*this);
}

void TFormMain::KeepFrameOnScreen(bool centre) {
    if (isMaximized() || isFullScreen()) return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The whole frame, title bar included, inside the screen's available area: the caption, the
    // close button and the move handle stay within reach.
    const QRect room = screen->availableGeometry().marginsRemoved(FrameMargins());
    QRect g = geometry();
    g.setWidth(std::max(std::min(g.width(), room.width()), minimumWidth()));
    g.setHeight(std::max(std::min(g.height(), room.height()), minimumHeight()));
    if (centre) g.moveCenter(room.center());
    if (g.right() > room.right()) g.moveRight(room.right());
    if (g.bottom() > room.bottom()) g.moveBottom(room.bottom());
    if (g.left() < room.left()) g.moveLeft(room.left());
    if (g.top() < room.top()) g.moveTop(room.top());
    if (g != geometry()) setGeometry(g);
}

void TFormMain::RestoreWindowGeometry() {
    resize(1320, 800);
    const QByteArray saved = QSettings().value(GeometryKey).toByteArray();
    const bool restored = !saved.isEmpty() && restoreGeometry(saved);
    KeepFrameOnScreen(!restored);
}

void TFormMain::PlaceStatusLine() {
    // Beside the buttons while there is room for it to be read on a line or two, otherwise on a
    // row of its own under them.
    const int buttons = toolGrid_->itemAtPosition(0, 0)->sizeHint().width();
    const bool below = width() - buttons < StatusRoom;
    if (below == statusBelow_) return;
    statusBelow_ = below;
    toolGrid_->removeItem(statusBox_);
    if (below) {
        toolGrid_->addLayout(statusBox_, 1, 0, 1, 2);
    } else {
        toolGrid_->addLayout(statusBox_, 0, 1);
    }
}

bool TFormMain::event(QEvent* e) {
    if (e->type() == QEvent::Resize && toolGrid_) PlaceStatusLine();
    const bool handled = QMainWindow::event(e);
    // The window manager's frame is known once it has framed and placed the window, which may
    // come some time after showing: the first move, resize or activation with a frame, or failing
    // that a look shortly after showing, puts the whole frame inside the screen.
    if (frameChecked_) return handled;
    if (e->type() == QEvent::Show) {
        for (int ms : {200, 800})
            QTimer::singleShot(ms, this, [this] {
                if (!frameChecked_ && isVisible() && frameGeometry() != geometry()) {
                    frameChecked_ = true;
                    KeepFrameOnScreen(false);
                }
            });
    }
    if (isVisible() &&
        (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::WindowActivate) &&
        frameGeometry() != geometry()) {
        frameChecked_ = true;
        KeepFrameOnScreen(false);
    }
    return handled;
}

void TFormMain::closeEvent(QCloseEvent* e) {
    CommitInlineEdit();
    if (!MaybeSaveChanges()) {
        e->ignore();
        return;
    }
    QSettings().setValue(GeometryKey, saveGeometry());
    inputTab_->SetReady(false);
    e->accept();
}

void TFormMain::dragEnterEvent(QDragEnterEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile() && IsKonFile(urls.first().toLocalFile()))
        e->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return;
    e->acceptProposedAction();
    OpenFile(urls.first().toLocalFile(), true);
}

} // namespace tramvel
