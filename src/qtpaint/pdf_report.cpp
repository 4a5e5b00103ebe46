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
#include "sketch/skica.h"

namespace tramvel {

namespace {

// Units are points: the writer's resolution is 72 dots per inch.
constexpr int Resolution = 72;
constexpr double MarginMm = 25;
constexpr double TextSize = 10, TableSize = 9, Heading1Size = 16, Heading2Size = 13, FooterSize = 8;
constexpr double CellPadX = 3.5, CellPadY = 1.5;
constexpr double ModelMaxWidth = 430, ModelMaxHeight = 600;
constexpr double SketchMaxHeight = 300; // points: the input sketch, a smaller figure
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

// A page of the report: A4 portrait with the report's margins, or the reinforcement sheet on
// paper of its own format. Ops paint in points from the top-left corner of the text area (of
// the whole page for a sheet).
struct TPage {
    bool Landscape = false;
    bool Sheet = false;
    QPageSize Size = QPageSize(QPageSize::A4);
    std::vector<TOp> Ops;
};

// The sheet's page: the frame 20 mm from the left edge and 10 mm + the heading's strip from the
// top, as the drawing's frame was made for.
constexpr double SheetLeftMm = 20, SheetTopMm = 10, SheetHeadingMm = 12;
constexpr double PointsPerMm = 72 / 25.4;
constexpr double SheetPixelsPerMm = 10;

// Breaks a word wider than `width` between characters (never inside a surrogate pair) into
// full lines, leaving the last piece in `word`. Each character is measured once, so a long
// word costs time in proportion to its length.
void BreakLongWord(QString& word, const QFontMetricsF& fm, double width, std::vector<QString>& lines) {
    qsizetype start = 0;
    double lineWidth = 0;
    for (qsizetype i = 0; i < word.size();) {
        const qsizetype length =
            word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate() ? 2 : 1;
        const double w = fm.horizontalAdvance(word.mid(i, length));
        if (i > start && lineWidth + w > width) {
            lines.push_back(word.mid(start, i - start));
            start = i;
            lineWidth = 0;
        }
        lineWidth += w;
        i += length;
    }
    word = word.mid(start);
}

// Lines of a text wrapped at spaces within `width`; a word wider than the width is broken
// between characters. An empty text is one empty line. Linear in the text's length.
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
        if (w > width) BreakLongWord(word, fm, width, lines);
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

    // A heading keeps with it at least three lines of text, or `keepNext` points of what follows
    // (a picture) when that is more.
    void Heading(const QString& text, int level, double keepNext = 0) {
        const QFont font = Font(level == 1 ? Heading1Size : Heading2Size, true);
        const QFontMetricsF fm(font, device_);
        const std::vector<QString> lines = Wrap(text, fm, Width());
        const double before = level == 1 ? 0 : 10, after = 6;
        const double need =
            before + lines.size() * fm.lineSpacing() + after + std::max(3 * TextLine(), keepNext);
        if (y_ > 0 && y_ + need > Height()) NewPage(landscape_);
        if (y_ > 0) y_ += before;
        Outline.push_back({text.toStdString(), level, static_cast<int>(Pages.size()) - 1, y_});
        for (const QString& l : lines) PlaceLine(l, font, fm, 0);
        y_ += after;
    }

    // A paragraph stays whole on its page (a check's line with its verdict, the conclusion)
    // unless it is longer than a page.
    void Paragraph(const QString& text) {
        const QFont font = Font(TextSize, false);
        const QFontMetricsF fm(font, device_);
        const std::vector<QString> lines = Wrap(text, fm, Width());
        const double need = lines.size() * fm.lineSpacing();
        if (y_ > 0 && y_ + need > Height() && need <= Height()) NewPage(landscape_);
        for (const QString& l : lines) PlaceLine(l, font, fm, 0);
        y_ += 2;
    }

    void Blank() {
        if (y_ > 0) y_ += TextLine() * 0.6;
    }

    void Table(const std::vector<std::vector<QString>>& rows, std::size_t columns);
    void Picture(std::shared_ptr<TCrtez> drawing, int pixels, double maxWidth, double maxHeight);
    // The size of the picture on the page: its proportions, within the limits and the page.
    std::optional<QSizeF> PictureSize(const TCrtez& drawing, int pixels, double maxWidth,
                                      double maxHeight) const;

    // A page of its own for the sheet, on its paper, with its heading above the frame; the sheet
    // at its scale.
    void SheetPage(std::shared_ptr<TCrtez> sheet, const QString& heading);

    double Width() const { return landscape_ ? pageLong_ : pageShort_; }
    double Height() const { return landscape_ ? pageShort_ : pageLong_; }

    void SetPageSize(double shortSide, double longSide) {
        pageShort_ = shortSide;
        pageLong_ = longSide;
    }

    void NewPage(bool landscape) {
        landscape_ = landscape;
        Pages.push_back({landscape, false, paper_, {}});
        y_ = 0;
    }

    // The paper of the report's pages; the sheet keeps its own format unless `sheetToo`.
    void SetPaper(const QPageSize& paper, bool sheetToo) {
        paper_ = paper;
        sheetOnPaper_ = sheetToo;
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
    QPageSize paper_ = QPageSize(QPageSize::A4);
    bool sheetOnPaper_ = false;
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

    // Natural column widths (each cell on one line) and the least ones (the longest word of the
    // column), brought within the page width: a column gives up what it has above its longest
    // word, in proportion, so that no word breaks while the page can hold every column's.
    std::vector<double> widths(columns, 2 * CellPadX + fmN.horizontalAdvance(QStringLiteral("000")));
    std::vector<double> least = widths;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns && c < rows[r].size(); ++c) {
            const QFontMetricsF& fm = r == 0 ? fmB : fmN;
            widths[c] = std::max(widths[c], 2 * CellPadX + fm.horizontalAdvance(rows[r][c]) + 1);
            for (const QString& word : rows[r][c].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                least[c] = std::max(least[c], 2 * CellPadX + fm.horizontalAdvance(word) + 1);
        }
    double total = 0, totalLeast = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        total += widths[c];
        totalLeast += least[c];
    }
    if (total > Width()) {
        if (totalLeast >= Width()) {
            // Some word is wider than the page can give: words break anyway, so every column
            // keeps its share of the natural width.
            for (double& w : widths) w *= Width() / total;
        } else {
            const double share = (Width() - totalLeast) / (total - totalLeast);
            for (std::size_t c = 0; c < columns; ++c) widths[c] = least[c] + (widths[c] - least[c]) * share;
        }
    }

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

std::optional<QSizeF> TLayout::PictureSize(const TCrtez& drawing, int pixels, double maxWidth,
                                           double maxHeight) const {
    const std::optional<int> pxHeight = PictureHeight(drawing, pixels);
    if (!pxHeight) return std::nullopt;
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
    return QSizeF(w, h);
}

void TLayout::Picture(std::shared_ptr<TCrtez> drawing, int pixels, double maxWidth, double maxHeight) {
    const std::optional<int> pxHeight = PictureHeight(*drawing, pixels);
    const std::optional<QSizeF> size = PictureSize(*drawing, pixels, maxWidth, maxHeight);
    if (!pxHeight || !size) return;
    const double w = size->width(), h = size->height();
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

void TLayout::SheetPage(std::shared_ptr<TCrtez> sheet, const QString& heading) {
    const TExtents box = sheet->GetExtents();
    const double widthMm = (box.MaxX - box.MinX) / sheet->Scale,
                 heightMm = (box.MaxY - box.MinY) / sheet->Scale;
    const QPageSize format(sheet->Sheet.Format == "A2"   ? QPageSize::A2
                           : sheet->Sheet.Format == "A3" ? QPageSize::A3
                                                         : QPageSize::A4);
    // On a printer's paper the page made for the sheet's format is scaled down to fit it.
    const QPageSize size = sheetOnPaper_ ? paper_ : format;
    const QSizeF want = format.size(QPageSize::Point), have = size.size(QPageSize::Point);
    const double fit = std::min({1.0, have.width() / want.width(), have.height() / want.height()});
    Pages.push_back({true, true, size, {}});
    if (fit < 1) Add([fit](QPainter& p) { p.scale(fit, fit); });
    landscape_ = true;
    y_ = 0;
    const QFont font = Font(Heading2Size, true);
    const QFontMetricsF fm(font, device_);
    const double x = SheetLeftMm * PointsPerMm, top = SheetTopMm * PointsPerMm;
    Outline.push_back({heading.toStdString(), 2, static_cast<int>(Pages.size()) - 1, top});
    Add([=](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(x, top + fm.ascent()), heading);
    });
    // The picture: the frame with its paper margin, at the sheet's scale.
    const int px = static_cast<int>(std::lround(widthMm * SheetPixelsPerMm));
    const int py = static_cast<int>(std::lround(heightMm * SheetPixelsPerMm));
    const QRectF target((SheetLeftMm - SheetPaperMargin) * PointsPerMm,
                        (SheetTopMm + SheetHeadingMm - SheetPaperMargin) * PointsPerMm, widthMm * PointsPerMm,
                        heightMm * PointsPerMm);
    Add([=](QPainter& p) {
        p.save();
        p.translate(target.topLeft());
        p.scale(target.width() / px, target.height() / py);
        p.setClipRect(QRect(0, 0, px, py));
        TQtCanvas canvas(p);
        Render(*sheet, canvas, px, py, 2, 0);
        p.restore();
    });
}

// The running header and footer: the project and the element on top, the author, the date and
// the page below; texts the project leaves empty are left out.
struct TPageTexts {
    QString Project, Element, Author, Date;
};

TPageTexts RunningTexts(const TKonzola& k) {
    const TProjekt& p = k.Project;
    return {Q(p.Projekt), Q(k.Input.Naziv), p.Izradio.empty() ? QString() : Q("Izradio: " + p.Izradio),
            Q(p.Datum)};
}

void PaintRunning(QPainter& p, double left, double right, double headerBase, double footerTop,
                  const TPageTexts& t, const QString& pageText) {
    const QFont font = Font(FooterSize, false);
    const QFontMetricsF fm(font, p.device());
    p.setFont(font);
    p.setPen(Qt::black);
    const double width = right - left;
    // Each text keeps to its share of the line, elided when longer.
    auto place = [&](const QString& text, double from, double share, Qt::Alignment align, double base) {
        if (text.isEmpty()) return;
        const QString shown = fm.elidedText(text, Qt::ElideRight, share * width - 6);
        const QRectF box(from, base - fm.ascent(), share * width, fm.height());
        p.drawText(box, align | Qt::AlignTop, shown);
    };
    place(t.Project, left, 0.6, Qt::AlignLeft, headerBase);
    place(t.Element, left + 0.6 * width, 0.4, Qt::AlignRight, headerBase);
    const double footerBase = footerTop + fm.ascent();
    place(t.Author, left, 0.4, Qt::AlignLeft, footerBase);
    place(t.Date, left + 0.4 * width, 0.2, Qt::AlignHCenter, footerBase);
    place(pageText, left + 0.6 * width, 0.4, Qt::AlignRight, footerBase);
    p.setPen(QPen(Qt::black, 0.4));
    if (!t.Project.isEmpty() || !t.Element.isEmpty())
        p.drawLine(QPointF(left, headerBase + fm.descent() + 1.5),
                   QPointF(right, headerBase + fm.descent() + 1.5));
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

namespace {

// Lays the report out and paints it page by page onto `device` (72 units per inch). With
// `paper`, every page is on that paper (a printer's); otherwise on A4 and the sheet's format.
// Returns the outline in PDF user space, or nothing with the message in `error`.
std::optional<std::vector<TOutlineEntry>> PaintReport(const TKonzola& konzola, QPagedPaintDevice& device,
                                                      const std::optional<QPageSize>& paper, QString& title,
                                                      std::string& error) {
    if (!konzola.Done) {
        error = "Najprije pokrenite proračun (bez grešaka u ulaznim podacima).";
        return std::nullopt;
    }
    const std::shared_ptr<TCrtez> model = Drawing(konzola, false), sheet = Drawing(konzola, true);
    auto sketch = std::make_shared<TCrtez>();
    BuildSketchFigure(konzola.Input, *sketch);
    if (!PictureHeight(*model, ModelPixels) || !sheet->IsSheet() || !PictureHeight(*sheet, SheetPixels) ||
        !PictureHeight(*sketch, ModelPixels)) {
        error = "Crteži se ne mogu izraditi; izvještaj nije zapisan.";
        return std::nullopt;
    }
    // The pages have no margins of their own: each page places its text area itself, since the
    // sheet's page has margins and a paper of its own.
    auto pageLayout = [](const TPage& page) {
        return QPageLayout(page.Size, page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    TLayout layout(&device);
    const QPageSize reportPaper = paper.value_or(QPageSize(QPageSize::A4));
    layout.SetPaper(reportPaper, paper.has_value());
    device.setPageLayout(pageLayout(TPage{false, false, reportPaper, {}}));
    const QSizeF a4 = reportPaper.size(QPageSize::Point);
    const double marginPt = MarginMm * PointsPerMm;
    layout.SetPageSize(a4.width() - 2 * marginPt, a4.height() - 2 * marginPt);
    layout.NewPage(false);

    const std::vector<std::string>& lines = konzola.Report;
    for (std::size_t i = 0; i < lines.size();) {
        const TReportLine line = ParseReportLine(lines[i]);
        switch (line.Kind) {
        case TReportLineKind::Heading1:
            if (title.isEmpty()) title = Symbols(line.Text);
            layout.Heading(Symbols(line.Text), 1);
            ++i;
            break;
        case TReportLineKind::Heading2: {
            // A heading over a picture keeps the picture with it.
            double keep = 0;
            const TReportLineKind next =
                i + 1 < lines.size() ? ParseReportLine(lines[i + 1]).Kind : TReportLineKind::Blank;
            if (next == TReportLineKind::ModelPicture || next == TReportLineKind::SketchPicture)
                if (const auto size = layout.PictureSize(
                        next == TReportLineKind::ModelPicture ? *model : *sketch, ModelPixels, ModelMaxWidth,
                        next == TReportLineKind::ModelPicture ? ModelMaxHeight : SketchMaxHeight))
                    keep = size->height();
            layout.Heading(Symbols(line.Text), 2, keep);
            ++i;
            break;
        }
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
            layout.SheetPage(sheet, Symbols(SheetTitle));
            ++i;
            break;
        case TReportLineKind::SketchPicture:
            layout.Picture(sketch, ModelPixels, ModelMaxWidth, SketchMaxHeight);
            ++i;
            break;
        case TReportLineKind::Caption:
            layout.Paragraph(Symbols(line.Text));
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
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&device)) pdf->setTitle(title);

    const TPageTexts running = RunningTexts(konzola);
    const std::size_t pageCount = layout.Pages.size();
    QPainter painter;
    for (std::size_t n = 0; n < pageCount; ++n) {
        const TPage& page = layout.Pages[n];
        device.setPageLayout(pageLayout(page));
        if (n == 0) {
            if (!painter.begin(&device)) {
                error = paper ? "Ispis se ne može pokrenuti." : "PDF se ne može izraditi.";
                return std::nullopt;
            }
        } else {
            device.newPage();
        }
        const QSizeF paperSize = page.Size.size(QPageSize::Point);
        const double pageWidth = page.Landscape ? paperSize.height() : paperSize.width();
        const double pageHeight = page.Landscape ? paperSize.width() : paperSize.height();
        painter.save();
        if (!page.Sheet) painter.translate(marginPt, marginPt);
        for (const TOp& op : page.Ops) op(painter);
        painter.restore();
        // The running header and footer in the top and bottom margins: on the report's pages
        // over the text's width, on the sheet's page over the frame's.
        const double left = page.Sheet ? SheetLeftMm * PointsPerMm : marginPt;
        const double right = pageWidth - (page.Sheet ? 10 * PointsPerMm : marginPt);
        const double headerBase = page.Sheet ? 6 * PointsPerMm : marginPt - 14;
        const double footerTop = pageHeight - (page.Sheet ? 8 * PointsPerMm : marginPt - 10);
        const QString pageText = QStringLiteral("Stranica %1 od %2").arg(n + 1).arg(pageCount);
        PaintRunning(painter, left, right, headerBase, footerTop, running, pageText);
    }
    if (!painter.end()) {
        error = paper ? "Ispis nije uspio." : "PDF se ne može izraditi.";
        return std::nullopt;
    }
    // Outline targets in PDF user space: from the bottom edge of the whole page.
    std::vector<TOutlineEntry> outline = layout.Outline;
    for (TOutlineEntry& e : outline) {
        const TPage& page = layout.Pages[static_cast<std::size_t>(e.Page)];
        const QSizeF paperSize = page.Size.size(QPageSize::Point);
        const double pageHeight = page.Landscape ? paperSize.width() : paperSize.height();
        e.Top = pageHeight - (page.Sheet ? 0 : marginPt) - e.Top;
    }
    return outline;
}

} // namespace

std::optional<std::string> PdfReportBytes(const TKonzola& konzola, std::string& error) {
    EnsureGuiApplication();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(Resolution);
    writer.setCreator(QStringLiteral("Tramvel"));
    QString title;
    const std::optional<std::vector<TOutlineEntry>> outline =
        PaintReport(konzola, writer, std::nullopt, title, error);
    if (!outline) return std::nullopt;
    buffer.close();
    std::string pdf(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Title: the report's; author: who made it; subject: the project (the element when none is named).
    const TProjekt& p = konzola.Project;
    const TPdfInfo info{title.toStdString(), p.Izradio, p.Projekt.empty() ? konzola.Input.Naziv : p.Projekt};
    AddPdfOutline(pdf, *outline, &info);
    return pdf;
}

TFileError PrintReport(const TKonzola& konzola, QPagedPaintDevice& device) {
    if (device.logicalDpiX() != Resolution || device.logicalDpiY() != Resolution)
        return "Ispis traži uređaj od 72 točke po inču.";
    QString title;
    std::string error;
    const QPageSize paper = device.pageLayout().pageSize();
    if (!PaintReport(konzola, device, paper, title, error)) return error;
    return std::nullopt;
}

TFileError SavePdfReport(const TKonzola& konzola, const std::string& fileName) {
    std::string error;
    const std::optional<std::string> pdf = PdfReportBytes(konzola, error);
    if (!pdf) return error;
    return WriteFileAtomically(fileName, *pdf);
}

} // namespace tramvel
