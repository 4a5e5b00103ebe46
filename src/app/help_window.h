// The help window (F1): what the inputs mean, the model, the checks and the outputs, in Croatian,
// with the verification manual opened by a click on its link.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QTextBrowser;

namespace tramvel {

// The help page as HTML; `manualUrl` is the address of the verification manual.
QString HelpHtml(const QString& manualUrl);

class THelpWindow final : public QDialog {
public:
    // `openDocument` opens a link's file with the desktop's program.
    THelpWindow(const QString& manualPath, std::function<void(const QString&)> openDocument,
                QWidget* parent = nullptr);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace tramvel
