#include "qtpaint/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

#include "drawing/render.h"
#include "qtpaint/qt_canvas.h"

namespace tramvel {

namespace {
// Headless runs have no session folder; Qt's note about it is not the user's business.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths:"))) return;
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}
} // namespace

void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietMessages);
    static int argc = 1;
    static char name[] = "tramvel";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends; reachable through Qt's instance pointer.
    new QGuiApplication(argc, argv);
}

std::optional<std::string> PngBytes(TCrtez& drawing, int width) {
    const std::optional<int> height = PictureHeight(drawing, width);
    if (!height) return std::nullopt;
    EnsureGuiApplication();
    QImage image(width, *height, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        TQtCanvas canvas(painter);
        Render(drawing, canvas, width, *height, 2);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<std::string> SvgBytes(TCrtez& drawing, int width, const std::string& title) {
    const std::optional<int> height = PictureHeight(drawing, width);
    if (!height) return std::nullopt;
    EnsureGuiApplication();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, *height));
    svg.setViewBox(QRect(0, 0, width, *height));
    svg.setTitle(QString::fromStdString(title));
    svg.setResolution(96);
    {
        QPainter painter(&svg);
        TQtCanvas canvas(painter);
        Render(drawing, canvas, width, *height, 2);
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

TFileError SavePng(TCrtez& drawing, const std::string& fileName, int width) {
    const auto bytes = PngBytes(drawing, width);
    if (!bytes) return PictureSizeError(width);
    return WriteFileAtomically(fileName, *bytes);
}

TFileError SaveSvg(TCrtez& drawing, const std::string& fileName, int width, const std::string& title) {
    const auto bytes = SvgBytes(drawing, width, title);
    if (!bytes) return PictureSizeError(width);
    return WriteFileAtomically(fileName, *bytes);
}

} // namespace tramvel
