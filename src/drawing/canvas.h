// The abstract canvas that drawings are painted onto: exactly the operations painting needs.
// Coordinates are integer pixels, x to the right and y downward.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/crtez.h"

namespace tramvel {

class TCanvas {
public:
    virtual ~TCanvas() = default;
    // Fills the box (x1, y1)-(x2, y2), right and bottom edges excluded, in a solid colour.
    virtual void FillRect(int x1, int y1, int x2, int y2, TRgb color) = 0;
    virtual void SetPen(TRgb color, int width) = 0;
    // Solid in the colour, or clear (no fill) when solid is false.
    virtual void SetBrush(bool solid, TRgb color) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // The ellipse inscribed in (x1, y1)-(x2, y2), right and bottom edges excluded, outlined with
    // the pen and filled with the brush.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // UTF-16-capable text (given in UTF-8) with its reference point on the baseline at (x, y):
    // pixelHeight the height of the characters, angleTenths the counter-clockwise rotation in
    // tenths of a degree, align 0 left, 1 centre, 2 right along the baseline.
    virtual void Text(int x, int y, const std::string& utf8, int pixelHeight, int angleTenths, int align,
                      TRgb color) = 0;
};

} // namespace tramvel
