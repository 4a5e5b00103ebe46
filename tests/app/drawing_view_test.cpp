// The drawing tabs: zoom around the pointer, pan, fit; the drawing itself is never changed.
#include <QWheelEvent>

#include "app/drawing_view.h"
#include "app_fixture.h"

namespace tramvel {
namespace {

// Sends wheel and mouse input to a drawing tab's view and checks its zoom and offset, with
// PicturePointAt telling which point of the picture lies under a given pixel. The helper builds
// the wheel event itself, so position and delta are exact.
void Wheel(QWidget* w, QPointF at, int delta) {
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

TEST_F(WindowTest, DrawingTabsZoomAroundThePointerPanAndFit) {
    window->show();
    window->Calculate();
    window->Tabs()->setCurrentIndex(tabRebar);
    TDrawingView* view = window->RebarView();
    const TCrtez& drawing = window->RebarDrawing();
    const double viewZoom = drawing.ViewZoom, viewMinX = drawing.ViewMinX;

    const QPointF at(200, 150);
    const QPointF under = view->PicturePointAt(at);
    // 240 is two wheel steps of 120; each multiplies the zoom by 1.2, so 1.2 * 1.2 = 1.44.
    Wheel(view, at, 240);
    EXPECT_NEAR(view->Zoom(), 1.44, 1e-9);
    EXPECT_NEAR(view->PicturePointAt(at).x(), under.x(), 1e-9);
    EXPECT_NEAR(view->PicturePointAt(at).y(), under.y(), 1e-9);
    view->repaint();

    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(130, 90));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(130, 90));
    // The drag moved by (30, -10), so the point once under (200, 150) is now under (230, 140).
    EXPECT_NEAR(view->PicturePointAt(QPointF(230, 140)).x(), under.x(), 1e-9)
        << "the picture moved with the mouse";

    for (int i = 0; i < 100; ++i) Wheel(view, at, 120);
    EXPECT_EQ(view->Zoom(), TDrawingView::MaxZoom);
    view->repaint();
    // 200 steps back overshoot the lower limit: the zoom stops at 1 and the offset returns to
    // zero.
    Wheel(view, at, -120 * 200);
    EXPECT_EQ(view->Zoom(), 1);
    EXPECT_EQ(view->Offset(), QPointF());

    Wheel(view, at, 360);
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(view->Zoom(), 1);
    EXPECT_EQ(view->Offset(), QPointF());

    // Painting at any zoom leaves the drawing's own transform as it was.
    EXPECT_EQ(drawing.ViewZoom, viewZoom);
    EXPECT_EQ(drawing.ViewMinX, viewMinX);
}

} // namespace
} // namespace tramvel
