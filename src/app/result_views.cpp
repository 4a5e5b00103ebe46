#include "app/result_views.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <set>

#include "drawing/render.h"
#include "qtpaint/qt_canvas.h"
#include "report/report_html.h"

namespace tramvel {

namespace {
constexpr int ModelPictureWidth = 560, DrawingPictureWidth = 860;
} // namespace

TReportView::TReportView(QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // A scroll bar that comes and goes changes the width, and the whole report would be laid out
    // a second time.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picturesTimer_.setSingleShot(true);
    connect(&picturesTimer_, &QTimer::timeout, this, [this] { PaintPictures(); });
    // The lines of a derivation closer together than Qt's paragraphs, the headings well apart.
    document()->setDefaultStyleSheet("p { margin-top: 2px; margin-bottom: 4px; } "
                                     "h2, h3 { margin-top: 14px; margin-bottom: 6px; }");
    // Selectable with the mouse (Ctrl+A and Ctrl+C still work), but no text caret: nothing here is
    // typed, and the arrow keys scroll the page.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

int TReportView::ReadableWidth() const {
    // About a hundred characters, and never narrower than the reinforcement drawing.
    return std::max(DrawingPictureWidth + 40, 100 * fontMetrics().averageCharWidth());
}

void TReportView::KeepReadableWidth() {
    // On a wide screen the text stays in a column of ReadableWidth in the middle of the page.
    const int side = std::max(4, (viewport()->width() - ReadableWidth()) / 2);
    QTextFrame* root = document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    if (format.leftMargin() == side && format.rightMargin() == side) return;
    format.setLeftMargin(side);
    format.setRightMargin(side);
    root->setFrameFormat(format);
}

void TReportView::resizeEvent(QResizeEvent* e) {
    QTextBrowser::resizeEvent(e);
    KeepReadableWidth();
}

QMimeData* TReportView::createMimeDataFromSelection() const {
    // The rich text as Qt gives it (tables stay tables in a word processor); but Qt's plain text
    // puts every table cell on a line of its own, and a spreadsheet wants a row's cells joined by tabs.
    auto* data = new QMimeData;
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) return data;
    data->setHtml(QTextDocumentFragment(selection).toHtml());
    data->setText(TabbedPlainText(selection));
    return data;
}

QString TabbedPlainText(const QTextCursor& selection) {
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    const QTextDocument* document = selection.document();
    QString text;
    const QTextTable* lastTable = nullptr;
    int lastRow = -1;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        const QString part = block.text().mid(from, std::max(0, to - from));
        QTextCursor at(block);
        const QTextTable* table = at.currentTable();
        const int row = table ? table->cellAt(block.position()).row() : -1;
        const bool sameRow = table && table == lastTable && row == lastRow;
        if (block.position() > document->findBlock(start).position()) text += sameRow ? "\t" : "\n";
        text += part;
        lastTable = table;
        lastRow = row;
    }
    return text;
}

namespace {

// The drawing painted `width` pixels wide as the report shows it; a null image when it has no
// size (the view then shows nothing there).
QImage PictureOf(const TCrtez& drawing, int width) {
    const std::optional<int> height = PictureHeight(drawing, width);
    if (!height) return {};
    QImage image(width, *height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TCrtez copy = drawing; // the renderer keeps its transform in the drawing
    TQtCanvas canvas(painter);
    Render(copy, canvas, width, *height, 1);
    return image;
}
} // namespace

QVariant TReportView::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource) {
        if (name.toString().toStdString() == ModelPictureName) return modelPicture_;
        if (name.toString().toStdString() == DrawingPictureName) return drawingPicture_;
    }
    return {}; // the report names nothing else; nothing is read from disk or the network
}

void TReportView::ShowReport(const std::vector<std::string>& reportLines, const TCrtez& model,
                             const TCrtez& drawing) {
    const int scroll = verticalScrollBar()->value(); // the reader keeps the place
    setUpdatesEnabled(false);
    // The text first; the pictures are painted once it shows, into places of their final size,
    // so that painting them lays nothing out again.
    pendingModel_ = model;
    pendingDrawing_ = drawing;
    const int modelHeight = PictureHeight(model, ModelPictureWidth).value_or(0);
    const int drawingHeight = PictureHeight(drawing, DrawingPictureWidth).value_or(0);
    const auto blank = [](QImage& image, int width, int height) {
        if (height <= 0) {
            image = QImage();
        } else if (image.size() != QSize(width, height)) {
            image = QImage(width, height, QImage::Format_RGB32);
            image.fill(Qt::white);
        }
    };
    blank(modelPicture_, ModelPictureWidth, modelHeight);
    blank(drawingPicture_, DrawingPictureWidth, drawingHeight);
    setHtml(QString::fromStdString(
        ReportHtml(reportLines, ModelPictureWidth, DrawingPictureWidth, modelHeight, drawingHeight)));
    KeepReadableWidth(); // a new document starts without the margins
    verticalScrollBar()->setValue(scroll);
    setUpdatesEnabled(true);
    picturesTimer_.start(0);
}

void TReportView::PaintPictures() {
    modelPicture_ = PictureOf(pendingModel_, ModelPictureWidth);
    drawingPicture_ = PictureOf(pendingDrawing_, DrawingPictureWidth);
    document()->addResource(QTextDocument::ImageResource, QUrl(QString::fromUtf8(ModelPictureName.data())),
                            modelPicture_);
    document()->addResource(QTextDocument::ImageResource, QUrl(QString::fromUtf8(DrawingPictureName.data())),
                            drawingPicture_);
    viewport()->update();
}

TScheduleGrid::TScheduleGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(8);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int widths[8] = {50, 280, 90, 90, 90, 90, 90, 90};
    for (int c = 0; c < 8; ++c) setColumnWidth(c, widths[c]);
    QStringList header;
    for (const std::string& h : ScheduleGridHeader()) header << QString::fromStdString(h);
    setHorizontalHeaderLabels(header);
    ShowRows(EmptyScheduleGridRows());
}

void TScheduleGrid::ShowRows(const std::vector<TGridRow>& rows) {
    setUpdatesEnabled(false);
    const int body = rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
    clearContents();
    setRowCount(body);
    for (int r = 0; r < body; ++r) {
        // The row after the empty one heads the recapitulation: set off as a header.
        const bool heading = r > 0 && rows[static_cast<std::size_t>(r)] == TGridRow{};
        for (int c = 0; c < 8; ++c) {
            const std::string& cell = rows[static_cast<std::size_t>(r) + 1][static_cast<std::size_t>(c)];
            auto* item = new QTableWidgetItem(QString::fromStdString(cell));
            // Numbers read best right-aligned; the label columns stay left.
            if (c != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (heading) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(palette().button());
            }
            setItem(r, c, item);
        }
    }
    setUpdatesEnabled(true);
}

std::vector<std::vector<std::string>> TScheduleGrid::SelectionRows() const {
    std::set<int> rows, columns;
    for (const QModelIndex& index : selectedIndexes()) {
        rows.insert(index.row());
        columns.insert(index.column());
    }
    std::vector<std::vector<std::string>> table;
    if (rows.empty()) return table;
    std::vector<std::string> header;
    for (int c : columns) {
        const QTableWidgetItem* h = horizontalHeaderItem(c);
        header.push_back(h ? h->text().toStdString() : std::string());
    }
    table.push_back(std::move(header));
    for (int r : rows) {
        std::vector<std::string> cells;
        for (int c : columns) {
            const QTableWidgetItem* cell = item(r, c);
            cells.push_back(cell && cell->isSelected() ? cell->text().toStdString() : std::string());
        }
        table.push_back(std::move(cells));
    }
    return table;
}

QString TScheduleGrid::SelectionText() const {
    const std::vector<std::vector<std::string>> rows = SelectionRows();
    return rows.empty() ? QString() : QString::fromStdString(TabSeparated(rows));
}

QMimeData* TScheduleGrid::SelectionMimeData() const {
    const std::vector<std::vector<std::string>> rows = SelectionRows();
    auto* data = new QMimeData;
    if (rows.empty()) return data;
    data->setText(QString::fromStdString(TabSeparated(rows)));
    data->setHtml(QString::fromStdString(HtmlTable(rows)));
    return data;
}

void TScheduleGrid::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setMimeData(SelectionMimeData());
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

} // namespace tramvel
