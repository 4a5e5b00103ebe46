/*
 * Puts the program's questions, messages, file dialogs and printer choice on the screen with Qt's
 * widgets and Croatian captions. Each dialog is built on the stack, run modally and reduced to a
 * plain answer: a TAnswer, a path or a bool. Message and question texts go through BoxText(),
 * which makes HTML of them, so both boxes must be set to rich text.
 */
#include "app/ui_seam.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace tramvel {

namespace {
// The message as the box shows it: wrapped at blanks, except a line that is a path, which the box
// never breaks.
QString BoxText(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split('\n')) {
        // A path starts with a slash, with two backslashes, or with a drive such as "C:\"; a line
        // like "12:30" fails because its second character is no colon. Both kinds of line are
        // escaped, so a "<" or "&" in a file name shows as typed instead of being read as markup.
        const bool isPath = line.startsWith('/') || line.startsWith("\\\\") ||
                            (line.size() > 2 && line[1] == ':' && (line[2] == '\\' || line[2] == '/'));
        lines << (isPath ? "<span style=\"white-space:pre\">" + line.toHtmlEscaped() + "</span>"
                         : line.toHtmlEscaped());
    }
    return "<p>" + lines.join("<br>") + "</p>";
}
} // namespace

void TDesktopSeam::ShowMessage(QWidget* parent, TMessageKind kind, const QString& text) {
    const QMessageBox::Icon icon = kind == TMessageKind::Error     ? QMessageBox::Critical
                                   : kind == TMessageKind::Warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
    QMessageBox box(icon, AppTitle, BoxText(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::RichText);
    box.addButton("&U redu", QMessageBox::AcceptRole);
    box.exec();
}

// Saving changes offers yes, no and cancel, with yes as the default. Other questions offer only
// yes and no, where both Enter on the default and Escape mean no.
TAnswer TDesktopSeam::Ask(QWidget* parent, TQuestion question, const QString& text) {
    QMessageBox box(QMessageBox::Question, AppTitle, BoxText(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::RichText);
    QPushButton* yes = box.addButton("&Da", QMessageBox::YesRole);
    QPushButton* no = box.addButton("&Ne", QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (question == TQuestion::SaveChanges) {
        cancel = box.addButton("&Odustani", QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel);
    } else {
        // Replacing a file or exporting an old design must be chosen deliberately.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
    }
    box.exec();
    if (box.clickedButton() == yes) return TAnswer::Yes;
    if (box.clickedButton() == no) return TAnswer::No;
    // Reached when neither button was the one clicked. `cancel` is null for the questions with two
    // buttons, and those fall back to No, the answer that changes nothing.
    return cancel ? TAnswer::Cancel : TAnswer::No;
}

namespace {

// Shared by opening and saving. An empty string means that the user gave up, so callers must test
// for it before using the path.
QString RunFileDialog(QWidget* parent, const TFileDialog& d, bool save) {
    QFileDialog dialog(parent, d.Caption, d.Folder, d.Filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog accepts the name of an existing file without a word, so asking before it is
    // replaced is left to the caller.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog speaks English unless told otherwise.
    dialog.setLabelText(QFileDialog::LookIn, "Mapa:");
    dialog.setLabelText(QFileDialog::FileName, "Naziv datoteke:");
    dialog.setLabelText(QFileDialog::FileType, "Vrsta datoteke:");
    dialog.setLabelText(QFileDialog::Accept, save ? "Spremi" : "Otvori");
    dialog.setLabelText(QFileDialog::Reject, "Odustani");
    // Added to a name typed without an extension.
    if (!d.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(d.DefaultSuffix);
    if (!d.PresetName.isEmpty()) dialog.selectFile(d.PresetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString TDesktopSeam::SaveFileName(QWidget* parent, const TFileDialog& dialog) {
    return RunFileDialog(parent, dialog, true);
}

QString TDesktopSeam::OpenFileName(QWidget* parent, const TFileDialog& dialog) {
    return RunFileDialog(parent, dialog, false);
}

void TDesktopSeam::Beep() {
    QApplication::beep();
}

void TDesktopSeam::OpenDocument(const QString& path) {
    // Built with fromLocalFile, since a bare path with a drive letter, a blank or a "#" would be
    // misread as a URL.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The dialog works on the caller's printer, so the choices are in it on return; false means that
// the user cancelled. The proposed file takes the document's name: without one, and with the
// folder /home/a, the field shows /home/a/ispis.pdf. Where the dialog has no field called
// "filename", or the folder is empty, the proposal is left alone.
bool TDesktopSeam::ChoosePrinter(QWidget* parent, QPrinter& printer, const QString& folder) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle("Ispis");
    // Qt's own dialog proposes a PDF file in the working folder; the file's folder is where the
    // user keeps this project. (A desktop's native dialog has no such field and keeps its own.)
    if (auto* file = dialog.findChild<QLineEdit*>("filename"); file && !folder.isEmpty())
        file->setText(QDir(folder).filePath(
            (printer.docName().isEmpty() ? QString("ispis") : printer.docName()) + ".pdf"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tramvel
