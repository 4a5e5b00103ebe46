// "Pomoć" (F1) and "O programu": the help window, and the program, its version and where its
// manuals are.
#include "app/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/help_window.h"
#include "app/main_window_shared.h"
#include "app/ui_seam.h"

namespace tramvel {

using namespace window;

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

void TFormMain::ShowHelp() {
    CommitInlineEdit();
    // One help window, kept beside the main window while the user works.
    auto* help = findChild<THelpWindow*>();
    if (!help) {
        help = new THelpWindow(
            DocumentPath("verification.md"), [this](const QString& path) { seam_.OpenDocument(path); }, this);
        help->setModal(false);
    }
    help->show();
    help->raise();
    help->activateWindow();
}

} // namespace tramvel
