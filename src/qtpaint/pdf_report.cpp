#include "qtpaint/pdf_report.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "base/markup.h"
#include "drawing/crtez.h"
#include "drawing/render.h"
#include "engine/konzola.h"
#include "qtpaint/pdf_outline.h"
#include "qtpaint/picture_files.h"
#include "qtpaint/qt_canvas.h"
#include "report/report_lines.h"

namespace tramvel {

namespace {

// Units are points: the writer's resolution is 72 dots per inch.
constexpr int Resolution = 72;
constexpr double MarginMm = 25;
constexpr double TextSize = 10, TableSize = 9, Heading1Size = 16, Heading2Size = 13, FooterSize = 8;
constexpr double CellPadX = 3.5, CellPadY = 1.5;
constexpr double ModelMaxWidth = 430, ModelMaxHeight = 600, SheetMaxWidth = 700, SheetMaxHeight = 400;
constexpr int ModelPixels = 1600, SheetPixels = 2400;
const char* const SheetTitle = "12. Nacrt armature";

QString Q(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
QString Symbols(std::string_view text) {
    return Q(MarkupToUnicode(text));
}

QFont Font(double size, bool bold) {
    QFont f(DrawingFontFamily);
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

using TOp = std::function<void(QPainter&)>;

struct TPage {
    bool Landscape = false;
    std::vector<TOp> Ops;
};

// Lines of a text wrapped at spaces within `width`; a word wider than the width is broken
// between characters. An empty text is one empty line.
std::vector<QString> Wrap(const QString& text, const QFontMetricsF& fm, double width) {
    std::vector<QString> lines;
    const double space = fm.horizontalAdvance(QLatin1Char(' '));
    QString line;
    double lineWidth = 0;
    bool started = false;
    // Each word is measured once; a line's width is the sum of its words and spaces.
    for (QString word : text.split(QLatin1Char(' '))) {
        const double w = word.isEmpty() ? 0 : fm.horizontalAdvance(word);
        if (started && lineWidth + space + w <= width) {
            line += QLatin1Char(' ') + word;
            lineWidth += space + w;
            continue;
        }
        if (started) lines.push_back(line);
        if (w > width) {
            while (word.size() > 1 && fm.horizontalAdvance(word) > width) {
                qsizetype n = 1;
                while (n < word.size() && fm.horizontalAdvance(word.left(n + 1)) <= width) ++n;
                lines.push_back(word.left(n));
                word = word.mid(n);
            }
        }
        line = word;
        lineWidth = word.isEmpty() ? 0 : fm.horizontalAdvance(word);
        started = true;
    }
    lines.push_back(line);
    return lines;
}

class TLayout {
public:
    explicit TLayout(QPaintDevice* device) : device_(device) {}

    std::vector<TPage> Pages;
    std::vector<TOutlineEntry> Outline;

    void Heading(const QString& text, int level) {
        const QFont font = Font(level == 1 ? Heading1Size : Heading2Size, true);
        const QFontMetricsF fm(font, device_);
        const std::vector<QString> lines = Wrap(text, fm, Width());
        const double before = level == 1 ? 0 : 10, after = 6;
        // A heading keeps at least three lines of text with it.
        const double need = before + lines.size() * fm.lineSpacing() + after + 3 * TextLine();
        if (y_ > 0 && y_ + need > Height()) NewPage(landscape_);
        if (y_ > 0) y_ += before;
        Outline.push_back({text.toStdString(), level, static_cast<int>(Pages.size()) - 1, y_});
        for (const QString& l : lines) PlaceLine(l, font, fm, 0);
        y_ += after;
    }

    void Paragraph(const QString& text) {
        const QFont font = Font(TextSize, false);
        const QFontMetricsF fm(font, device_);
        for (const QString& l : Wrap(text, fm, Width())) PlaceLine(l, font, fm, 0);
        y_ += 2;
    }

    void Blank() {
        if (y_ > 0) y_ += TextLine() * 0.6;
    }

    void Table(const std::vector<std::vector<QString>>& rows, std::size_t columns);
    void Picture(std::shared_ptr<TCrtez> drawing, int pixels, double maxWidth, double maxHeight);

    void LandscapePage() { NewPage(true); }

    double Width() const { return landscape_ ? pageLong_ : pageShort_; }
    double Height() const { return landscape_ ? pageShort_ : pageLong_; }

    void SetPageSize(double shortSide, double longSide) {
        pageShort_ = shortSide;
        pageLong_ = longSide;
    }

    void NewPage(bool landscape) {
        landscape_ = landscape;
        Pages.push_back({landscape, {}});
        y_ = 0;
    }

private:
    double TextLine() const { return QFontMetricsF(Font(TextSize, false), device_).lineSpacing(); }

    void Add(TOp op) { Pages.back().Ops.push_back(std::move(op)); }

    void PlaceLine(const QString& text, const QFont& font, const QFontMetricsF& fm, double x) {
        if (y_ > 0 && y_ + fm.lineSpacing() > Height()) NewPage(landscape_);
        const double baseline = y_ + fm.ascent();
        Add([=](QPainter& p) {
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPointF(x, baseline), text);
        });
        y_ += fm.lineSpacing();
    }

    QPaintDevice* device_;
    double pageShort_ = 0, pageLong_ = 0;
    bool landscape_ = false;
    double y_ = 0;
};

struct TCellLines {
    std::vector<QString> Lines;
};

void TLayout::Table(const std::vector<std::vector<QString>>& rows, std::size_t columns) {
    if (rows.empty() || columns == 0) return;
    const QFont normal = Font(TableSize, false), bold = Font(TableSize, true);
    const QFontMetricsF fmN(normal, device_), fmB(bold, device_);
    const double lh = std::max(fmN.lineSpacing(), fmB.lineSpacing());

    // Natural column widths, brought within the page width.
    std::vector<double> widths(columns, 2 * CellPadX + fmN.horizontalAdvance(QStringLiteral("000")));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns && c < rows[r].size(); ++c)
            widths[c] =
                std::max(widths[c], 2 * CellPadX + (r == 0 ? fmB : fmN).horizontalAdvance(rows[r][c]) + 1);
    double total = 0;
    for (double w : widths) total += w;
    if (total > Width())
        for (double& w : widths) w *= Width() / total;

    // Every cell wrapped within its column.
    std::vector<std::vector<TCellLines>> cells(rows.size(), std::vector<TCellLines>(columns));
    std::vector<std::size_t> lineCount(rows.size(), 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            const QString text = c < rows[r].size() ? rows[r][c] : QString();
            cells[r][c].Lines = Wrap(text, r == 0 ? fmB : fmN, std::max(1.0, widths[c] - 2 * CellPadX));
            lineCount[r] = std::max(lineCount[r], cells[r][c].Lines.size());
        }

    // Draws lines [from, to) of row r as one band at the current position.
    auto band = [&](std::size_t r, std::size_t from, std::size_t to) {
        const double top = y_, h = (to - from) * lh + 2 * CellPadY;
        double x = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            std::vector<QString> part;
            for (std::size_t k = from; k < to && k < cells[r][c].Lines.size(); ++k)
                part.push_back(cells[r][c].Lines[k]);
            const QRectF box(x, top, widths[c], h);
            const bool header = r == 0;
            const QFont font = header ? bold : normal;
            const double ascent = (header ? fmB : fmN).ascent();
            Add([=](QPainter& p) {
                if (header) p.fillRect(box, QColor(0xE6, 0xE6, 0xE6));
                p.setPen(QPen(Qt::black, 0.5));
                p.setBrush(Qt::NoBrush);
                p.drawRect(box);
                p.setFont(font);
                for (std::size_t k = 0; k < part.size(); ++k)
                    p.drawText(QPointF(box.left() + CellPadX, box.top() + CellPadY + ascent + k * lh),
                               part[k]);
            });
            x += widths[c];
        }
        y_ += h;
    };

    const double headerHeight = lineCount[0] * lh + 2 * CellPadY;
    // The header row is repeated on every page the table continues on, unless it would fill too
    // much of a page by itself.
    const bool repeatHeader = rows.size() > 1 && headerHeight <= Height() / 4;
    auto continueOnNewPage = [&] {
        NewPage(landscape_);
        if (repeatHeader) band(0, 0, lineCount[0]);
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double rowHeight = lineCount[r] * lh + 2 * CellPadY;
        // A table starts on a new page when not even its header and first row fit.
        const double needed =
            r == 0 && rows.size() > 1 ? rowHeight + lineCount[1] * lh + 2 * CellPadY : rowHeight;
        const double fresh = Height() - (r > 0 && repeatHeader ? headerHeight : 0);
        if (y_ > 0 && y_ + std::min(needed, fresh) > Height()) {
            if (r == 0)
                NewPage(landscape_);
            else
                continueOnNewPage();
        }
        // A row taller than what is left is split between its lines; each page takes at least
        // one line, so the table always ends.
        std::size_t from = 0;
        while (from < lineCount[r]) {
            const double room = Height() - y_ - 2 * CellPadY;
            std::size_t fit = room > 0 ? static_cast<std::size_t>(room / lh) : 0;
            if (fit == 0 && y_ > 0) {
                continueOnNewPage();
                continue;
            }
            fit = std::clamp<std::size_t>(fit, 1, lineCount[r] - from);
            band(r, from, from + fit);
            from += fit;
            if (from < lineCount[r]) continueOnNewPage();
        }
    }
    y_ += 6;
}

void TLayout::Picture(std::shared_ptr<TCrtez> drawing, int pixels, double maxWidth, double maxHeight) {
    const std::optional<int> pxHeight = PictureHeight(*drawing, pixels);
    if (!pxHeight) return;
    // Proportions locked: the width within its limit, then the height within its limit, then
    // the whole within an empty page.
    double w = pixels * 0.75, h = *pxHeight * 0.75;
    auto limit = [&](double maxW, double maxH) {
        if (w > maxW) {
            h *= maxW / w;
            w = maxW;
        }
        if (h > maxH) {
            w *= maxH / h;
            h = maxH;
        }
    };
    limit(maxWidth, maxHeight);
    limit(Width(), Height());
    if (y_ > 0 && y_ + h > Height()) NewPage(landscape_);
    const QRectF box((Width() - w) / 2, y_, w, h);
    const int px = pixels, py = *pxHeight;
    Add([=](QPainter& p) {
        p.save();
        p.translate(box.topLeft());
        p.scale(box.width() / px, box.height() / py);
        p.setClipRect(QRect(0, 0, px, py));
        TQtCanvas canvas(p);
        Render(*drawing, canvas, px, py, 2);
        p.restore();
    });
    y_ += h + 6;
}

std::shared_ptr<TCrtez> Drawing(const TKonzola& k, bool sheet) {
    auto d = std::make_shared<TCrtez>();
    if (sheet)
        k.BuildReinforcementDrawing(*d);
    else
        k.BuildStrutTieDrawing(*d);
    return d;
}

} // namespace

std::optional<std::string> PdfReportBytes(const TKonzola& konzola, std::string& error) {
    if (!konzola.Done) {
        error = "Najprije pokrenite proračun (bez grešaka u ulaznim podacima).";
        return std::nullopt;
    }
    EnsureGuiApplication();
    const std::shared_ptr<TCrtez> model = Drawing(konzola, false), sheet = Drawing(konzola, true);
    if (!PictureHeight(*model, ModelPixels) || !PictureHeight(*sheet, SheetPixels)) {
        error = "Crteži se ne mogu izraditi; izvještaj nije zapisan.";
        return std::nullopt;
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(Resolution);
    writer.setCreator(QStringLiteral("Tramvel"));
    const QMarginsF margins(MarginMm, MarginMm, MarginMm, MarginMm);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter));

    TLayout layout(&writer);
    const QRectF paint = writer.pageLayout().paintRect(QPageLayout::Point);
    layout.SetPageSize(paint.width(), paint.height());
    layout.NewPage(false);

    QString title;
    const std::vector<std::string>& lines = konzola.Report;
    for (std::size_t i = 0; i < lines.size();) {
        const TReportLine line = ParseReportLine(lines[i]);
        switch (line.Kind) {
        case TReportLineKind::Heading1:
            if (title.isEmpty()) title = Symbols(line.Text);
            layout.Heading(Symbols(line.Text), 1);
            ++i;
            break;
        case TReportLineKind::Heading2:
            layout.Heading(Symbols(line.Text), 2);
            ++i;
            break;
        case TReportLineKind::TableRow: {
            std::vector<std::vector<QString>> rows;
            for (; i < lines.size(); ++i) {
                const TReportLine row = ParseReportLine(lines[i]);
                if (row.Kind != TReportLineKind::TableRow) break;
                std::vector<QString> cells;
                for (const std::string_view cell : row.Cells) cells.push_back(Symbols(cell));
                rows.push_back(std::move(cells));
            }
            layout.Table(rows, rows.front().size());
            break;
        }
        case TReportLineKind::ModelPicture:
            layout.Picture(model, ModelPixels, ModelMaxWidth, ModelMaxHeight);
            ++i;
            break;
        case TReportLineKind::DrawingPicture:
            layout.LandscapePage();
            layout.Heading(Symbols(SheetTitle), 2);
            layout.Picture(sheet, SheetPixels, SheetMaxWidth, SheetMaxHeight);
            ++i;
            break;
        case TReportLineKind::Blank:
            layout.Blank();
            ++i;
            break;
        case TReportLineKind::Text:
            layout.Paragraph(Symbols(line.Text));
            ++i;
            break;
        }
    }
    writer.setTitle(title);

    const std::size_t pageCount = layout.Pages.size();
    QPainter painter;
    for (std::size_t n = 0; n < pageCount; ++n) {
        const TPage& page = layout.Pages[n];
        const QPageLayout::Orientation orientation =
            page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        if (n == 0) {
            writer.setPageOrientation(orientation);
            if (!painter.begin(&writer)) {
                error = "PDF se ne može izraditi.";
                return std::nullopt;
            }
        } else {
            writer.setPageOrientation(orientation);
            writer.newPage();
        }
        for (const TOp& op : page.Ops) op(painter);
        // The page number, centred in the bottom margin.
        const QRectF rect = writer.pageLayout().paintRect(QPageLayout::Point);
        painter.setFont(Font(FooterSize, false));
        painter.setPen(Qt::black);
        const QString footer = QStringLiteral("Stranica %1 od %2").arg(n + 1).arg(pageCount);
        painter.drawText(QRectF(0, rect.height() + 12, rect.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                         footer);
    }
    painter.end();
    buffer.close();
    std::string pdf(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Outline targets in PDF user space: from the bottom edge of the whole page.
    std::vector<TOutlineEntry> outline = layout.Outline;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const double marginPt = MarginMm * 72 / 25.4;
    for (TOutlineEntry& e : outline) {
        const bool landscape = layout.Pages[static_cast<std::size_t>(e.Page)].Landscape;
        e.Top = (landscape ? a4.width() : a4.height()) - marginPt - e.Top;
    }
    AddPdfOutline(pdf, outline);
    return pdf;
}

TFileError SavePdfReport(const TKonzola& konzola, const std::string& fileName) {
    std::string error;
    const std::optional<std::string> pdf = PdfReportBytes(konzola, error);
    if (!pdf) return error;
    return WriteFileAtomically(fileName, *pdf);
}

} // namespace tramvel
