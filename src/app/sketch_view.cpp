/*
 * Shows the sketch of the input and lets the user edit a number by clicking it. RebuildSketch()
 * turns the field texts into sketch_ and its hot spots, and Fit() sets the transform that hit
 * tests, frames and the editor's position all rely on. A click leads from mousePressEvent() to
 * BeginInlineEdit(), and EndInlineEdit() writes the number back into the input field. Since a
 * rebuild replaces hots_, an index is good only until the next one; a spot is carried across by
 * its key.
 */
#include "app/sketch_view.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "app/ui_seam.h"
#include "drawing/render.h"
#include "input/number_syntax.h"
#include "qtpaint/qt_canvas.h"

namespace tramvel {

namespace {

// A canvas that paints nothing: the renderer's transform without the pixels.
class TNullCanvas final : public TCanvas {
public:
    void FillRect(int, int, int, int, TRgb) override {}
    void SetPen(TRgb, int) override {}
    void SetBrush(bool, TRgb) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Text(int, int, const std::string&, int, int, int, TRgb) override {}
};

constexpr int EditorWidth = 90, EditorHeight = 22;
constexpr int HintMilliseconds = 2500;

} // namespace

TSketchView::TSketchView(TSketchFields fields, TUiSeam& seam, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), seam_(seam), editor_(new QLineEdit(this)),
      hint_(new QLabel("Neispravan broj", this)) {
    setMouseTracking(true);
    // A click must reach mousePressEvent while an open editor still has the focus: the spot is
    // hit-tested on the picture the user saw before the edit is committed.
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background before a paint, so paintEvent() has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 200);

    editor_->hide();
    QFont bold = editor_->font();
    bold.setBold(true);
    editor_->setFont(bold);
    editor_->setStyleSheet("QLineEdit { background-color: rgb(255, 255, 192); }");
    editor_->installEventFilter(this);

    hint_->hide();
    hint_->setStyleSheet("QLabel { background-color: rgb(255, 230, 230); color: rgb(192, 0, 0); "
                         "border: 1px solid rgb(192, 0, 0); padding: 1px 4px; }");
}

void TSketchView::RebuildSketch() {
    if (!ready_) return;
    // Its texts as large as the window's own, whatever the size of the pane.
    BuildSketchForView(SketchInput(fields_.Texts(), fields_.Fallback()), width(), height(),
                       QFontInfo(font()).pixelSize(), sketch_, hots_);
    // The new sketch may have fewer hot spots, and an index past the end would point at nothing.
    if (hoverIndex_ >= static_cast<int>(hots_.size())) hoverIndex_ = -1;
    Fit();
    update();
}

void TSketchView::SetFocusKey(const std::string& key) {
    if (key == focusKey_) return;
    focusKey_ = key;
    if (ready_) update();
}

// Render() leaves its transform in the sketch as a side effect. The size and the last argument
// must equal those in paintEvent(), or clicks would be tested against a different picture than the
// one shown.
void TSketchView::Fit() {
    TNullCanvas canvas;
    Render(sketch_, canvas, width(), height(), 1);
}

QPoint TSketchView::HotCentre(int hotIndex) const {
    const THot& h = hots_.at(static_cast<std::size_t>(hotIndex));
    const TPixel p = WorldToScreen(sketch_, (h.X1 + h.X2) / 2, (h.Y1 + h.Y2) / 2);
    return {p.X, p.Y};
}

void TSketchView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TQtCanvas canvas(painter);
    Render(sketch_, canvas, width(), height(), 1);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < static_cast<int>(hots_.size()); ++i) {
        const THot& h = hots_[static_cast<std::size_t>(i)];
        if (i != hoverIndex_ && h.Key != focusKey_) continue;
        // Screen Y grows downwards, so Y2 gives the top edge and Y1 the bottom one. The frame is
        // drawn 2 pixels outside the spot.
        const TPixel p1 = WorldToScreen(sketch_, h.X1, h.Y2);
        const TPixel p2 = WorldToScreen(sketch_, h.X2, h.Y1);
        // A spot that is both hovered and focused gets the hover colour. The constants carry no
        // alpha, which this QColor constructor ignores, so the frames are opaque.
        painter.setPen(QPen(QColor(i == hoverIndex_ ? HoverColor : FocusColor), 2));
        painter.drawRect(QRect(QPoint(p1.X - 2, p1.Y - 2), QPoint(p2.X + 2, p2.Y + 2)));
    }
}

void TSketchView::resizeEvent(QResizeEvent*) {
    RebuildSketch(); // the texts keep their size on the screen
    // RebuildSketch() returns early until the view is ready, so the transform is refreshed here in
    // that case too.
    Fit();
    if (editing_) EndInlineEdit(true); // its hot spot moved away from under it
}

void TSketchView::SetHover(int index) {
    if (index >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (index != hoverIndex_) {
        hoverIndex_ = index;
        update();
    }
}

void TSketchView::mouseMoveEvent(QMouseEvent* e) {
    SetHover(HitTest(sketch_, hots_, e->position().x(), e->position().y()));
}

void TSketchView::leaveEvent(QEvent*) {
    SetHover(-1);
}

void TSketchView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // The spot the user clicked, under the picture the user saw; committing an open edit
    // rebuilds the sketch, and the spot is then found again by its key.
    const int hit = HitTest(sketch_, hots_, e->position().x(), e->position().y());
    // Kept as a copy of the key, because the commit below may replace hots_. An empty key means
    // that the click hit no spot; it then only commits the open edit.
    const std::string key = hit >= 0 ? hots_[static_cast<std::size_t>(hit)].Key : std::string();
    if (editing_) EndInlineEdit(true);
    if (key.empty()) return;
    const auto it = std::find_if(hots_.begin(), hots_.end(), [&](const THot& h) { return h.Key == key; });
    if (it == hots_.end() || !fields_.FindField(key)) return;
    BeginInlineEdit(static_cast<int>(it - hots_.begin()));
}

void TSketchView::BeginInlineEdit(int hotIndex) {
    if (hotIndex < 0 || hotIndex >= static_cast<int>(hots_.size())) return;
    QLineEdit* target = fields_.FindField(hots_[static_cast<std::size_t>(hotIndex)].Key);
    if (!target) return;
    hint_->hide();
    editTarget_ = target;
    const QPoint c = HotCentre(hotIndex);
    // Centred on the hot spot, but always inside the sketch.
    const int left = std::clamp(c.x() - EditorWidth / 2, 0, std::max(0, width() - EditorWidth));
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // In a view 200 high, a spot centred at y = 195 gives 195 - 11 = 184, limited to 200 - 22 =
    // 178.
    const int top = std::clamp(c.y() - EditorHeight / 2, 0, std::max(0, height() - EditorHeight));
    editor_->setGeometry(left, top, EditorWidth, EditorHeight);
    editor_->setText(target->text());
    editor_->setToolTip(target->toolTip());
    editing_ = true;
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::MouseFocusReason);
    editor_->selectAll();
}

void TSketchView::EndInlineEdit(bool commit) {
    if (!editing_) return;
    // Cleared before anything else, because moving the focus away below sends the editor a
    // FocusOut, and eventFilter() answers that with EndInlineEdit(true). Without this order,
    // Escape would commit the text it is meant to discard.
    editing_ = false;
    QLineEdit* target = editTarget_;
    editTarget_ = nullptr;
    if (commit && target) {
        const QString typed = editor_->text();
        // Text that does not read as a number leaves the input field as it was; the user gets a
        // beep and a hint that tells an ambiguous number from an invalid one.
        if (ParseFieldNumber(typed.toStdString())) {
            target->setText(QString::fromStdString(LocaleDecimalText(typed.toStdString())));
        } else {
            seam_.Beep();
            hint_->setText(IsAmbiguousNumber(typed.toStdString())
                               ? QString::fromUtf8("Neodređen broj: tisuće bez točke, decimale zarezom")
                               : QString::fromUtf8("Neispravan broj"));
            // Sized to its new text first, since the position below is limited by the hint's own
            // width and height.
            hint_->adjustSize();
            hint_->move(
                std::clamp(editor_->x(), 0, std::max(0, width() - hint_->width())),
                std::clamp(editor_->y() + EditorHeight + 2, 0, std::max(0, height() - hint_->height())));
            hint_->show();
            hint_->raise();
            QTimer::singleShot(HintMilliseconds, hint_, &QWidget::hide);
        }
    }
    // Hiding a focused editor would hand the focus to some input field and move the blue frame.
    if (editor_->hasFocus()) setFocus(Qt::OtherFocusReason);
    editor_->hide();
}

// Enter and Escape are consumed, so they do not travel on to the window around the sketch. Losing
// the focus commits as Enter does, but the event is passed on, because the editor needs it as
// well.
bool TSketchView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EndInlineEdit(true);
                return true;
            }
            if (key == Qt::Key_Escape) {
                EndInlineEdit(false);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            EndInlineEdit(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tramvel
