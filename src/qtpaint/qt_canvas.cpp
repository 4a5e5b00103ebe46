/*
 * Passes the drawing's canvas calls on to a QPainter held by reference, which must outlive the
 * canvas. SetPen and SetBrush leave their settings on the painter for later lines and ellipses.
 * The current point is kept here: MoveTo sets it, LineTo draws from it and moves it on. Text
 * restores the painter, so its font, pen and rotation do not reach later calls.
 */
#include "qtpaint/qt_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace tramvel {

namespace {
QColor ToQColor(TRgb c) {
    return QColor(c.R, c.G, c.B);
}
} // namespace

TQtCanvas::TQtCanvas(QPainter& painter) : p_(painter) {}

void TQtCanvas::FillRect(int x1, int y1, int x2, int y2, TRgb color) {
    // A QRect made from two points includes both corners, hence the - 1: x1 = 0, x2 = 10 covers
    // pixels 0 to 9.
    p_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), ToQColor(color));
}

void TQtCanvas::SetPen(TRgb color, int width) {
    p_.setPen(QPen(ToQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void TQtCanvas::SetBrush(bool solid, TRgb color) {
    p_.setBrush(solid ? QBrush(ToQColor(color)) : QBrush(Qt::NoBrush));
}

void TQtCanvas::MoveTo(int x, int y) {
    at_ = QPoint(x, y);
}

void TQtCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    p_.drawLine(at_, to);
    at_ = to;
}

// The box follows the Windows convention (right and bottom edge excluded); the circle is
// centred in it: centre ((x1 + x2 - 1) / 2, (y1 + y2 - 1) / 2).
void TQtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const QPointF centre((x1 + x2 - 1) / 2.0, (y1 + y2 - 1) / 2.0);
    p_.drawEllipse(centre, (x2 - x1 - 1) / 2.0, (y2 - y1 - 1) / 2.0);
}

void TQtCanvas::Text(int x, int y, const std::string& utf8, int pixelHeight, int angleTenths, int align,
                     TRgb color) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QFont font(DrawingFontFamily);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    // 1 centres the text on x, 2 ends it there, other values start it there.
    const qreal shift = align == 1 ? -advance / 2 : align == 2 ? -advance : 0;
    p_.save();
    p_.setFont(font);
    p_.setPen(ToQColor(color));
    p_.translate(x, y);
    // QPainter turns clockwise for positive angles, so the minus makes 900 read upwards.
    p_.rotate(-angleTenths / 10.0);
    p_.drawText(QPointF(shift, 0), text);
    p_.restore();
}

} // namespace tramvel
