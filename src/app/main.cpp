// tramvel: the window. `tramvel FILE.kon` opens the file and calculates it.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "app/ui_seam.h"
#include "base/number_text.h"

int main(int argc, char** argv) {
    constexpr const char* Usage = "Upotreba: tramvel [ULAZ.kon]\n";
    // Answered before Qt starts, so that they work without a display too.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("tramvel " TRAMVEL_VERSION "\n", stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Usage, stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(tramvel::AppTitle);
    QApplication::setOrganizationName(tramvel::AppTitle);
    QApplication::setApplicationVersion(TRAMVEL_VERSION);
    // Numbers for people follow the user's locale; only a comma or a point is used.
    tramvel::SetDecimalSeparator(QLocale::system().decimalPoint() == "." ? '.' : ',');

    // Qt's own texts (file dialogs, the edit boxes' context menus) in Croatian like the rest.
    QTranslator qtTexts;
    if (qtTexts.load("qtbase_hr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    tramvel::TDesktopSeam seam;
    tramvel::TFormMain window(seam);
    window.show();
    const QStringList args = QApplication::arguments(); // Qt's own options are taken out already
    if (args.size() > 2 || (args.size() == 2 && args.at(1).startsWith('-'))) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (args.size() == 2) {
        const QString path = args.at(1);
        QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path, false); });
    }
    return QApplication::exec();
}
