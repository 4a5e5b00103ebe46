// The main window: its construction, the tool bar and status line, and "Proračunaj". The
// other commands are in main_window_*.cpp by what they do: files, exports, live results, undo,
// the frame on the screen, help and the sizing dialog.
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <ctime>
#include <exception>

#include "app/drawing_view.h"
#include "app/fields_splitter.h"
#include "app/input_tab.h"
#include "app/main_window_shared.h"
#include "app/result_views.h"
#include "app/sketch_view.h"
#include "app/ui_seam.h"
#include "base/markup.h"
#include "base/utf8.h"
#include "input/project_data.h"
#include "input/read_input.h"
#include "report/status_line.h"

namespace tramvel {

using namespace window;

TFormMain::TFormMain(TUiSeam& seam, QWidget* parent) : QMainWindow(parent), seam_(seam) {
    UpdateTitle();
    live_ = QSettings().value(LiveKey, true).toBool();
    liveTimer_.setSingleShot(true);
    connect(&liveTimer_, &QTimer::timeout, this, [this] { LiveCalculate(); });
    RestoreWindowGeometry();
    BuildCommands();
    QWidget* panel = BuildToolBar();
    BuildMenuBar();
    BuildStatusBar();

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
    // The fields scroll beside the sketch, which keeps its width and the whole height.
    inputTab_->SketchPane()->setMinimumWidth(300);
    auto* inputSplit = new TFieldsSplitter(inputScroll, inputTab_->SketchPane());
    inputSplit->setFocusPolicy(Qt::NoFocus);
    tabs_->addTab(inputSplit, "Ulazni podaci");
    tabs_->addTab(reportView_, "Proračun");
    tabs_->addTab(modelView_, "Strut-tie model");
    tabs_->addTab(rebarView_, "Nacrt armature");
    tabs_->addTab(grid_, "Iskaz materijala");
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

void TFormMain::BuildCommands() {
    // Every command has a shortcut (shown in its tooltip and its menu); the buttons and menus
    // have mnemonics besides. The shortcuts work wherever the focus is in the window.
    const auto add = [this](const char* name, const QString& caption, std::function<void()> command,
                            const QKeySequence& shortcut = {}) {
        addAction(AddCommand(name, caption, std::move(command), shortcut));
    };
    add(
        "new", "&Novi", [this] { NewInput(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    add(
        "open", "O&tvori ulaz...", [this] { OpenInput(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    // The recent files from the keyboard: the menu of the arrow beside "Otvori ulaz...".
    add(
        "recent", "Nedavne datoteke", [this] { ShowRecentMenu(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    add(
        "save", "&Spremi ulaz", [this] { SaveInput(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    add(
        "saveas", QString::fromUtf8("Spremi &kao..."), [this] { SaveInputAs(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    add(
        "quit", "&Izlaz", [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));
    add(
        "calculate", QString::fromUtf8("&Proračunaj"), [this] { Calculate(); }, QKeySequence(Qt::Key_F9));
    add(
        "propose", QString::fromUtf8("Predloži &dimenzije..."), [this] { OpenSizingDialog(); },
        QKeySequence(Qt::Key_F8));
    add(
        "warnings", "&Upozorenja...", [this] { ShowWarnings(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    add(
        "word", QString::fromUtf8("Izvještaj u &Word"), [this] { ExportReport(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    add(
        "pdf", QString::fromUtf8("Izvještaj u P&DF"), [this] { ExportPdf(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    add(
        "print", QString::fromUtf8("&Ispis..."), [this] { Print(); }, QKeySequence::Print);
    add(
        "dxf", "Izvoz D&XF", [this] { ExportDxf(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    add(
        "ifc", "Izvoz I&FC", [this] { ExportIfc(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    add(
        "help", QString::fromUtf8("&Pomoć"), [this] { ShowHelp(); }, QKeySequence(Qt::Key_F1));
    add("about", "O p&rogramu", [this] { ShowAbout(); });
    add(
        "undo", QString::fromUtf8("&Poništi"),
        [this] {
            CommitInlineEdit(); // an open inline edit is a change of its own, undone first
            undo_.undo();
        },
        QKeySequence::Undo);
    add(
        "redo", "P&onovi",
        [this] {
            CommitInlineEdit();
            undo_.redo();
        },
        QKeySequence(Qt::CTRL | Qt::Key_Y));
    QAction* undo = Action("undo");
    QAction* redo = Action("redo");
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(&undo_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&undo_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    recentMenu_ = new QMenu(this);
    RebuildRecentMenu();
}

void TFormMain::BuildMenuBar() {
    // The menus' letters differ from the buttons' (Alt+P is "Proračunaj", Alt+D the PDF).
    QMenu* file = menuBar()->addMenu("D&atoteka");
    file->addAction(Action("new"));
    file->addAction(Action("open"));
    QMenu* recent = file->addMenu("&Nedavne datoteke");
    // The recent files with their folders: the same list as the arrow beside "Otvori ulaz...".
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        recent->addActions(recentMenu_->actions());
    });
    file->addSeparator();
    file->addAction(Action("save"));
    file->addAction(Action("saveas"));
    file->addSeparator();
    file->addAction(Action("quit"));
    QMenu* edit = menuBar()->addMenu("&Uredi");
    edit->addAction(Action("undo"));
    edit->addAction(Action("redo"));
    QMenu* calc = menuBar()->addMenu(QString::fromUtf8("P&roračun"));
    calc->addAction(Action("calculate"));
    calc->addAction(Action("propose"));
    QAction* live = calc->addAction(QString::fromUtf8("Računaj &odmah"));
    live->setCheckable(true);
    live->setChecked(live_);
    connect(live, &QAction::toggled, this, [this](bool on) { SetLiveResults(on); });
    connect(liveBox_, &QCheckBox::toggled, live, &QAction::setChecked);
    calc->addAction(Action("warnings"));
    QMenu* exports = menuBar()->addMenu("I&zvoz");
    for (const char* name : {"word", "pdf", "print", "dxf", "ifc"}) exports->addAction(Action(name));
    QMenu* help = menuBar()->addMenu(QString::fromUtf8("Po&moć"));
    help->addAction(Action("help"));
    help->addAction(Action("about"));
}

QWidget* TFormMain::BuildToolBar() {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 6, 8, 4);
    row->setSpacing(6);
    auto* calcMenu = new QMenu(this);
    calcMenu->addAction(Action("propose"));
    for (const char* name : {"calculate", "word", "pdf", "print", "dxf", "ifc", "save", "open"}) {
        QAction* a = Action(name);
        auto* button = new QToolButton;
        button->setDefaultAction(a);
        // A tool button shows an action's text without its mnemonic: the caption as it is.
        button->setText(a->text());
        connect(a, &QAction::changed, button, [button, a] { button->setText(a->text()); });
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumHeight(28);
        if (a == Action("calculate")) {
            QFont bold = button->font();
            bold.setBold(true);
            button->setFont(bold);
            button->setMenu(calcMenu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        if (a == Action("open")) {
            button->setMenu(recentMenu_);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            openButton_ = button;
        }
        if (a == Action("save")) row->addSpacing(14);
        row->addWidget(button);
        if (a == Action("calculate")) {
            liveBox_ = new QCheckBox(QString::fromUtf8("Računaj &odmah"));
            liveBox_->setChecked(live_);
            liveBox_->setToolTip(QString::fromUtf8(
                "Svaka promjena ulaznih podataka odmah pokreće proračun; isključeno: samo Proračunaj (F9)."));
            connect(liveBox_, &QCheckBox::toggled, this, [this](bool on) { SetLiveResults(on); });
            row->addWidget(liveBox_);
        }
    }
    row->addStretch(1);
    return panel;
}

void TFormMain::BuildStatusBar() {
    // The verdict, the note that the fields have changed since, and the warnings' count. Each
    // keeps one line, so that nothing above moves when a text grows; the whole text is in its
    // tooltip.
    statusLabel_ = new QLabel;
    QFont bold = statusLabel_->font();
    bold.setBold(true);
    statusLabel_->setFont(bold);
    staleLabel_ = new QLabel(QString::fromUtf8(StaleResultsStatus));
    QPalette p = staleLabel_->palette();
    p.setColor(QPalette::WindowText, QColor(StaleColor));
    staleLabel_->setPalette(p);
    staleLabel_->setToolTip(staleLabel_->text());
    noteLabel_ = new QLabel;
    for (QLabel* label : {statusLabel_, staleLabel_, noteLabel_}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        label->setMinimumWidth(80);
        label->setWordWrap(false);
        label->setTextFormat(Qt::PlainText);
    }
    QSizePolicy keep = staleLabel_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    staleLabel_->setSizePolicy(keep);
    staleLabel_->setVisible(false);
    p.setColor(QPalette::WindowText, QColor(FailColor));
    noteLabel_->setPalette(p);
    noteLabel_->setVisible(false);
    warningsButton_ = new QToolButton;
    warningsButton_->setAutoRaise(true);
    warningsButton_->setToolTip(QString::fromUtf8("Popis upozorenja zadnjeg proračuna (Ctrl+Shift+U)"));
    warningsButton_->setVisible(false);
    connect(warningsButton_, &QToolButton::clicked, this, [this] { ShowWarnings(); });
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(0);
    column->addWidget(statusLabel_);
    column->addWidget(staleLabel_);
    column->addWidget(noteLabel_);
    statusBar()->setSizeGripEnabled(true);
    statusBar()->addWidget(lines, 1);
    statusBar()->addPermanentWidget(warningsButton_);
}

QAction* TFormMain::Action(const char* name) const {
    return findChild<QAction*>(name);
}

void TFormMain::CommitInlineEdit() {
    inputTab_->Sketch()->EndInlineEdit(true);
}

void TFormMain::SetStatus(const QString& text, QRgb color) {
    // One line that never wraps (nothing below moves, no value is broken from its unit); the
    // whole text is in the tooltip.
    statusLabel_->setText(text);
    statusLabel_->setToolTip(text);
    noteLabel_->setVisible(false);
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

void TFormMain::ShowNote(const QString& text) {
    noteLabel_->setText(text);
    noteLabel_->setToolTip(text);
    noteLabel_->setVisible(true);
}

void TFormMain::ShowWarnings() {
    CommitInlineEdit();
    if (!design_.Done || design_.Warnings.empty()) {
        ShowInfo(QString::fromUtf8("Zadnji proračun nema upozorenja."));
        return;
    }
    QString text = QString::fromUtf8("Upozorenja zadnjeg proračuna:");
    for (const std::string& w : design_.Warnings) text += "\n" + Q(MarkupToPlain(w));
    seam_.ShowMessage(this, TMessageKind::Warning, text);
}

void TFormMain::ShowInfo(const QString& text) {
    seam_.ShowMessage(this, TMessageKind::Information, text);
}

void TFormMain::MarkBadField(const std::string& key) {
    QLineEdit* field = key.empty() ? nullptr : inputTab_->FindField(key);
    if (field == badField_) return;
    if (badField_) badField_->setStyleSheet({});
    badField_ = field;
    // Framed red as well as named in the status line, until it reads.
    if (badField_) badField_->setStyleSheet("QLineEdit { border: 2px solid #c00000; }");
}

void TFormMain::ShowInputError(const std::string& message, const std::string& failedKey) {
    MarkBadField(failedKey);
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
    MarkBadField({});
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
        SetStatus(RefusedStatus(design_), FailColor);
        warningsButton_->setVisible(false);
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

} // namespace tramvel
