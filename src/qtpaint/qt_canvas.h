// The canvas on a QPainter: the screen, PNG and SVG pictures of the drawings.
#pragma once

#include <QPainter>
#include <QPoint>

#include "drawing/canvas.h"

namespace tramvel {

class TQtCanvas final : public TCanvas {
public:
    explicit TQtCanvas(QPainter& painter);

    void FillRect(int x1, int y1, int x2, int y2, TRgb color) override;
    void SetPen(TRgb color, int width) override;
    void SetBrush(bool solid, TRgb color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Text(int x, int y, const std::string& utf8, int pixelHeight, int angleTenths, int align,
              TRgb color) override;

private:
    QPainter& p_;
    QPoint at_;
};

// The face that stands for "Arial": Liberation Sans has the same metrics.
inline constexpr const char* DrawingFontFamily = "Liberation Sans";

} // namespace tramvel
