// The input file: save, open (also by drag and drop), the question about unsaved changes, the
// recent files, and the folder the file dialogs propose.
#include "app/main_window.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>

#include "app/input_tab.h"
#include "app/main_window_shared.h"
#include "app/sketch_view.h"
#include "app/ui_seam.h"
#include "base/utf8.h"
#include "batch/file_names.h"
#include "input/kon_file.h"
#include "input/kon_open.h"

namespace tramvel {

using namespace window;

namespace {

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

bool TFormMain::SaveInput() {
    CommitInlineEdit();
    return currentFile_.isEmpty() ? SaveInputAs() : SaveTo(currentFile_);
}

bool TFormMain::SaveInputAs() {
    CommitInlineEdit();
    // A new input is proposed under its element label, as the exports are.
    const QString preset =
        currentFile_.isEmpty()
            ? Q(PresetFileName(inputTab_->FindField("Naziv")->text().toStdString(), ".kon"))
            : QFileInfo(currentFile_).fileName();
    const QString path =
        AskSavePath({QString::fromUtf8("Spremi kao"), "Ulaz konzole (*.kon)", "kon", preset, DialogFolder()});
    return !path.isEmpty() && SaveTo(path);
}

bool TFormMain::SaveTo(const QString& path) {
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

void TFormMain::NewInput() {
    CommitInlineEdit();
    if (!MaybeSaveChanges()) return;
    loading_ = true;
    inputTab_->SetTexts(TFieldTexts{});
    loading_ = false;
    RecordInputChange("Novi");
    ++visit_;
    savedTexts_ = inputTab_->Texts();
    modified_ = false;
    setWindowModified(false);
    currentFile_.clear();
    UpdateTitle();
    tabs_->setCurrentIndex(tabInput);
    if (live_) ScheduleLive();
    UpdateStale();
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
    // The file as the command line reads it: a key the file lacks is at its default, never
    // at what the fields held before.
    TFieldTexts texts;
    TKonInfo info;
    if (auto err = OpenKonFile(path.toStdString(), texts, &info)) {
        // The file shown before stays open, and the status bar says why the new one is not.
        ShowNote(QString::fromUtf8("Datoteka nije otvorena: ") + Q(EscapeControls(*err)) +
                 (err->empty() || err->back() == '.' ? "" : "."));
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
    // What the command line prints for the same file: unknown keys, keys in a section they do
    // not belong to, repeated keys and sections that are not read. Saving keeps those lines.
    const std::vector<std::string> lines = KonWarnings(info);
    if (!lines.empty()) {
        QString warning = "Datoteka je otvorena; ono što se ne čita, spremanje zadržava:";
        for (const std::string& line : lines) warning += "\n" + Q(EscapeControls(line));
        seam_.ShowMessage(this, TMessageKind::Warning, warning);
    }
    Calculate();
}

void TFormMain::UpdateTitle() {
    const QString name = currentFile_.isEmpty() ? "bez naziva" : QFileInfo(currentFile_).fileName();
    setWindowTitle(name + "[*] " + QChar(0x2013) + " Tramvel");
}

void TFormMain::SetCurrentFile(const QString& path) {
    currentFile_ = QFileInfo(path).absoluteFilePath();
    UpdateTitle();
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
        // The name, then its folder: two files of one name in two folders are told apart.
        const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
        QAction* a = recentMenu_->addAction(
            QString("&%1  %2  (%3)").arg(i + 1).arg(QFileInfo(path).fileName(), folder));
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
