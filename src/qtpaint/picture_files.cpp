#include "qtpaint/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "drawing/render.h"
#include "qtpaint/qt_canvas.h"

namespace tramvel {

namespace {
// Qt's PNG writer maps quality q to zlib level (100 - q) * 9 / 91: 90 gives level 0, 80 level 1.
constexpr int PngFastQuality = 80;

// A palette for line art on white: each layer colour blended with white in even steps. The
// antialiased edges of lines and texts are such blends, so the picture loses almost nothing,
// while an 8-bit picture encodes several times faster than a 24-bit one.
constexpr int BlendSteps = 50;

QList<QRgb> LineArtPalette() {
    QList<QRgb> palette{qRgb(255, 255, 255)};
    QList<QRgb> seen;
    for (const TRgb c : LayerScreenColors) {
        const QRgb key = qRgb(c.R, c.G, c.B);
        if (seen.contains(key)) continue;
        seen.append(key);
        for (int k = 1; k <= BlendSteps; ++k) {
            auto mix = [&](int v) { return 255 + (v - 255) * k / BlendSteps; };
            palette.append(qRgb(mix(c.R), mix(c.G), mix(c.B)));
        }
    }
    return palette;
}

int NearestIndex(const QList<QRgb>& palette, QRgb colour) {
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < palette.size(); ++i) {
        const long dr = qRed(palette[i]) - qRed(colour), dg = qGreen(palette[i]) - qGreen(colour),
                   db = qBlue(palette[i]) - qBlue(colour);
        const long dist = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return best;
}

QImage ToLineArtIndexed(const QImage& image) {
    const QList<QRgb> palette = LineArtPalette();
    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    QHash<QRgb, uchar> cache;
    const int width = image.width(), height = image.height(); // out of line in Qt: read once
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const QRgb c = src[x] | 0xFF000000u;
            if (c == 0xFFFFFFFFu) {
                dst[x] = 0;
                continue;
            }
            auto it = cache.constFind(c);
            if (it == cache.constEnd()) it = cache.insert(c, static_cast<uchar>(NearestIndex(palette, c)));
            dst[x] = *it;
        }
    }
    return out;
}

// A length in mm with two decimals and a full stop.
std::string MmText(double mm) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", mm);
    return buf;
}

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
    // The fastest zlib level: a line drawing on white compresses well at any level, and the
    // default level takes several times as long.
    QImageWriter writer(&buffer, "png");
    writer.setQuality(PngFastQuality);
    QImage lineArt = ToLineArtIndexed(image);
    // A sheet states the resolution at which it prints at its scale: its pixels over its paper.
    if (const auto paper = SheetPaperSize(drawing, width, *height, RenderMargin); paper && paper->Width > 0) {
        const int dotsPerMetre = static_cast<int>(std::lround(width / (paper->Width / 1000.0)));
        lineArt.setDotsPerMeterX(dotsPerMetre);
        lineArt.setDotsPerMeterY(dotsPerMetre);
    }
    if (!writer.write(lineArt)) return std::nullopt;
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
    // The generator writes the title as it is: escaped here, so that "&" and "<" stay text.
    svg.setTitle(QString::fromStdString(title).toHtmlEscaped());
    svg.setResolution(96);
    {
        QPainter painter(&svg);
        TQtCanvas canvas(painter);
        Render(drawing, canvas, width, *height, 2);
    }
    std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A sheet states its paper size, so that it prints at its scale.
    if (const auto paper = SheetPaperSize(drawing, width, *height, RenderMargin)) {
        const std::regex size("<svg([^>]*?) width=\"[^\"]*\" height=\"[^\"]*\"");
        text = std::regex_replace(text, size,
                                  "<svg$1 width=\"" + MmText(paper->Width) + "mm\" height=\"" +
                                      MmText(paper->Height) + "mm\"",
                                  std::regex_constants::format_first_only);
    }
    return text;
}

TFileError SavePng(TCrtez& drawing, const std::string& fileName, int width) {
    if (!PictureHeight(drawing, width)) return PictureSizeError(width);
    const auto bytes = PngBytes(drawing, width);
    if (!bytes) return "Slika se ne može zapisati u PNG obliku: " + fileName;
    return WriteFileAtomically(fileName, *bytes);
}

TFileError SaveSvg(TCrtez& drawing, const std::string& fileName, int width, const std::string& title) {
    const auto bytes = SvgBytes(drawing, width, title);
    if (!bytes) return PictureSizeError(width);
    return WriteFileAtomically(fileName, *bytes);
}

} // namespace tramvel
