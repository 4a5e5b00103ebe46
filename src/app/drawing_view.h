// A drawing tab: the drawing fitted to the widget, zoomed with the mouse wheel around the
// pointer or with + and − around the centre, panned by dragging or with the arrow keys, back to
// the fitted view on a double click or 0. The zoom lives here;
// painting leaves the drawing's own view fields as they were.
#pragma once

#include <QPointF>
#include <QWidget>

#include "drawing/crtez.h"

namespace tramvel {

class TDrawingView final : public QWidget {
public:
    TDrawingView(TCrtez& drawing, QWidget* parent = nullptr);

    void FitView(); // zoom 1, no offset
    double Zoom() const { return zoom_; }
    QPointF Offset() const { return offset_; }
    // The point of the fitted picture under a widget point (what stays under the pointer while
    // zooming).
    QPointF PicturePointAt(QPointF widgetPoint) const { return (widgetPoint - offset_) / zoom_; }
    // Zooms by `factor` keeping the picture point under `at` in place; within 1..MaxZoom.
    void ZoomAt(QPointF at, double factor);

    static constexpr double MaxZoom = 40;

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override; // + and − zoom, 0 fits, the arrows pan
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    TCrtez& drawing_;
    double zoom_ = 1;
    QPointF offset_;
    bool dragging_ = false;
    QPointF dragFrom_;
};

} // namespace tramvel
