#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QToolButton>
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

QString Q(const std::string& s) {
    return QString::fromStdString(s);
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
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panel);
    column->addWidget(tabs_, 1);
    setCentralWidget(central);
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { CommitInlineEdit(); });

    inputTab_->OnInputChanged([this] { InputChanged(); });
    setAcceptDrops(true);
    inputTab_->SetReady(true);
}

TFormMain::~TFormMain() {
    // The children go after the members; nothing of theirs may reach the design object then.
    inputTab_->Sketch()->EndInlineEdit(false);
    inputTab_->SetReady(false);
    inputTab_->OnInputChanged(nullptr);
    delete takeCentralWidget();
}

QAction* TFormMain::AddCommand(const char* name, const QString& caption, std::function<void()> command,
                               const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setToolTip(caption + " (" + shortcut.toString(QKeySequence::NativeText) + ")");
    }
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    return action;
}

QWidget* TFormMain::BuildToolBar() {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 6, 8, 4);
    row->setSpacing(6);

    QAction* calc = AddCommand(
        "calculate", "Proračunaj", [this] { Calculate(); }, QKeySequence(Qt::Key_F9));
    // Under the arrow of "Proračunaj" (F8 beside its F9): the tool bar keeps room for the status.
    QAction* propose = AddCommand(
        "propose", "Predloži dimenzije...", [this] { OpenSizingDialog(); }, QKeySequence(Qt::Key_F8));
    addAction(propose);
    auto* calcMenu = new QMenu(this);
    calcMenu->addAction(propose);
    QAction* word = AddCommand(
        "word", "Izvještaj u Word", [this] { ExportReport(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    QAction* pdf = AddCommand("pdf", "Izvještaj u PDF", [this] { ExportPdf(); });
    QAction* dxf = AddCommand("dxf", "Izvoz DXF", [this] { ExportDxf(); });
    QAction* ifc = AddCommand("ifc", "Izvoz IFC", [this] { ExportIfc(); });
    QAction* save = AddCommand(
        "save", "Spremi ulaz...", [this] { SaveInput(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* open = AddCommand(
        "open", "Otvori ulaz...", [this] { OpenInput(); }, QKeySequence(Qt::CTRL | Qt::Key_O));

    recentMenu_ = new QMenu(this);
    RebuildRecentMenu();
    for (QAction* a : {calc, word, pdf, dxf, ifc, save, open}) {
        addAction(a); // the shortcuts work wherever the focus is in the window
        auto* button = new QToolButton;
        button->setDefaultAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumSize(110, 28);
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
        }
        if (a == save) row->addSpacing(14);
        row->addWidget(button);
    }
    row->addSpacing(14);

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
    // Long texts are cut at the window's edge rather than widening the window; the tooltip keeps them.
    for (QLabel* label : {statusLabel_, staleLabel_}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(80);
    }
    staleLabel_->setToolTip(staleLabel_->text());
    auto* status = new QVBoxLayout;
    status->setSpacing(0);
    status->addWidget(statusLabel_);
    status->addWidget(staleLabel_);
    row->addLayout(status, 1);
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
        modified_ = true;
        setWindowModified(true);
    }
    UpdateStale();
}

bool TFormMain::ResultsStale() const {
    return lastRunTexts_ && *lastRunTexts_ != inputTab_->Texts();
}

bool TFormMain::StaleShown() const {
    return !staleLabel_->isHidden();
}

void TFormMain::UpdateStale() {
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

void TFormMain::ShowError(const std::string& message) {
    std::string text = EscapedLines(message);
    if (text.empty() || text.back() != '.') text += '.';
    seam_.ShowMessage(this, TMessageKind::Error, Q(text));
}

void TFormMain::ShowInfo(const QString& text) {
    seam_.ShowMessage(this, TMessageKind::Information, text);
}

void TFormMain::Calculate() {
    CommitInlineEdit();
    // Into a copy: the design keeps its input (and its results stay consistent) unless every
    // field reads.
    const TFieldTexts texts = inputTab_->Texts();
    TUlaz input = design_.Input;
    std::string failedKey;
    if (auto err = tramvel::ReadInput(texts, input, &failedKey)) {
        tabs_->setCurrentIndex(tabInput);
        if (QLineEdit* field = inputTab_->FindField(failedKey)) field->setFocus(Qt::OtherFocusReason);
        ShowError(*err);
        return;
    }
    TProjekt project;
    if (auto err = ReadProject(texts.Project, project, std::time(nullptr), &failedKey)) {
        tabs_->setCurrentIndex(tabInput);
        if (QLineEdit* field = inputTab_->FindField(failedKey)) field->setFocus(Qt::OtherFocusReason);
        ShowError(*err);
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
    ShowReport();
    const TStatusLine status = ResultStatusLine(design_);
    SetStatus(Q(status.Text), status.Passed ? PassColor : FailColor);
    lastRunTexts_ = texts;
    UpdateStale();
    modelView_->FitView();
    rebarView_->FitView();
    tabs_->setCurrentIndex(tabReport);
}

void TFormMain::ShowReport() {
    reportView_->ShowReport(design_.Report);
    grid_->ShowRows(ScheduleGridRows(design_));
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
    QString path = seam_.SaveFileName(this, dialog);
    if (path.isEmpty()) return {};
    // Some desktops' dialogs check for an existing file before the extension is added.
    if (!dialog.DefaultSuffix.isEmpty() && !path.endsWith("." + dialog.DefaultSuffix, Qt::CaseInsensitive))
        path += "." + dialog.DefaultSuffix;
    if (QFileInfo::exists(path) &&
        seam_.Ask(this, TQuestion::ReplaceFile, "Datoteka već postoji:\n" + path + "\nZamijeniti je?") !=
            TAnswer::Yes)
        return {};
    QSettings().setValue(FolderKey, QFileInfo(path).absolutePath());
    return path;
}

void TFormMain::Export(const QString& caption, const QString& filter, const QString& suffix,
                       const std::function<TFileError(const std::string&)>& write,
                       const std::function<QString(const QString&)>& message, bool openAfter) {
    CommitInlineEdit();
    if (!RequireResults()) return;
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
        ShowError(*err);
        return;
    }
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
    const QString preset = currentFile_.isEmpty() ? QString() : QFileInfo(currentFile_).fileName();
    const QString path = AskSavePath({"Spremi ulaz", "Ulaz konzole (*.kon)", "kon", preset, DialogFolder()});
    if (path.isEmpty()) return false;
    if (auto err = SaveKonFile(path.toStdString(), inputTab_->Texts())) {
        ShowError(*err);
        return false;
    }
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

void TFormMain::RestoreWindowGeometry() {
    resize(1320, 800);
    const QByteArray saved = QSettings().value(GeometryKey).toByteArray();
    const bool restored = !saved.isEmpty() && restoreGeometry(saved);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    QRect g = geometry();
    g.setWidth(std::min(g.width(), avail.width()));
    g.setHeight(std::min(g.height(), avail.height()));
    if (!restored || !avail.contains(g)) g.moveCenter(avail.center());
    setGeometry(g);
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
