/*
 * Shows a drawing through two values, a zoom factor and an offset in widget pixels: a point p of
 * the fitted picture lands at p * zoom_ + offset_. The key, wheel and mouse handlers change these
 * values and ask for a repaint, and paintEvent renders the drawing afresh from them. The drawing
 * is held by reference, so it must outlive the widget.
 */
#include "app/drawing_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "drawing/render.h"
#include "qtpaint/qt_canvas.h"

namespace tramvel {

TDrawingView::TDrawingView(TCrtez& drawing, QWidget* parent) : QWidget(parent), drawing_(drawing) {
    // Qt then skips erasing the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus); // the keys zoom and pan
    setToolTip(QString::fromUtf8("Kotačić ili + i −: povećanje; povlačenje ili strelice: pomak; "
                                 "dvoklik ili 0: cijeli crtež"));
}

void TDrawingView::keyPressEvent(QKeyEvent* e) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    // A tenth of the shorter side, at least 20 pixels: 800 x 600 gives 60, 150 x 100 gives 20.
    const double step = std::max(20.0, std::min(width(), height()) / 10.0);
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on many keyboards
        ZoomAt(centre, 1.25);
        break;
    case Qt::Key_Minus:
        ZoomAt(centre, 1 / 1.25);
        break;
    case Qt::Key_0:
        FitView();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The arrows move the view over the drawing, as a scroll bar would.
        offset_ += QPointF(e->key() == Qt::Key_Left    ? step
                           : e->key() == Qt::Key_Right ? -step
                                                       : 0,
                           e->key() == Qt::Key_Up     ? step
                           : e->key() == Qt::Key_Down ? -step
                                                      : 0);
        update();
        break;
    default:
        // The base class ignores the key, which lets it travel on to the parent; accept() below
        // would stop it here.
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void TDrawingView::FitView() {
    zoom_ = 1;
    offset_ = {};
    dragging_ = false;
    unsetCursor();
    update();
}

void TDrawingView::ZoomAt(QPointF at, double factor) {
    // A NaN would pass through the clamp and stay in zoom_ for good.
    if (!std::isfinite(factor) || factor <= 0) return;
    const double zoom = std::clamp(zoom_ * factor, 1.0, MaxZoom);
    // Back at the lower limit the offset is dropped too, so zooming out ends in the fitted view
    // even after panning.
    if (zoom == 1) {
        FitView();
        return;
    }
    // Uses the old zoom_, so it comes before the assignment. From zoom 1 and offset 0, a factor of
    // 1.25 at x = 100 gives 100 - 100 * 1.25 = -25, and (100 + 25) / 1.25 is 100 again. At MaxZoom
    // the ratio is 1 and nothing shifts.
    offset_ = at - (at - offset_) * (zoom / zoom_);
    zoom_ = zoom;
    update();
}

void TDrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The renderer stores its transform in the drawing; this view keeps the drawing's own.
    const double minX = drawing_.ViewMinX, minY = drawing_.ViewMinY, zoom = drawing_.ViewZoom,
                 offX = drawing_.ViewOffX, baseY = drawing_.ViewBaseY;
    painter.translate(offset_);
    TQtCanvas canvas(painter);
    Render(drawing_, canvas, static_cast<int>(std::lround(width() * zoom_)),
           static_cast<int>(std::lround(height() * zoom_)), 1);
    drawing_.ViewMinX = minX;
    drawing_.ViewMinY = minY;
    drawing_.ViewZoom = zoom;
    drawing_.ViewOffX = offX;
    drawing_.ViewBaseY = baseY;
}

void TDrawingView::wheelEvent(QWheelEvent* e) {
    const int steps = e->angleDelta().y(); // 120 per notch
    // One notch gives 1.2, half a notch (60) about 1.095, and one notch back 1 / 1.2.
    if (steps != 0) ZoomAt(e->position(), std::pow(1.2, steps / 120.0));
    e->accept();
}

void TDrawingView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragFrom_ = e->position();
    setCursor(Qt::ClosedHandCursor);
}

void TDrawingView::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    offset_ += e->position() - dragFrom_;
    dragFrom_ = e->position();
    update();
}

void TDrawingView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = false;
    unsetCursor();
}

// The base handler would call mousePressEvent and start a drag, so it is not called.
void TDrawingView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) FitView();
}

} // namespace tramvel
