// The renderer: a drawing fitted and centred onto a canvas of a given pixel size, and the
// conversions between pixels and model millimetres under the last render.
#pragma once

#include <optional>
#include <string>

#include "base/file_io.h"
#include "drawing/canvas.h"
#include "drawing/crtez.h"

namespace tramvel {

// Margin around the drawing, pixels.
inline constexpr int RenderMargin = 15;

// Rounds to the nearest integer, halves to even, clamped to a range that every canvas can hold
// (NaN becomes 0).
int RoundPixel(double v);

// Paints the box (0, 0)-(width, height) white and the drawing into it, fitted and centred with
// the margin (pixels); stores the transform in the drawing's view fields. Boxes of 30 pixels or less and
// drawings without entities paint white only and keep the old transform.
void Render(TCrtez& drawing, TCanvas& canvas, int width, int height, int penWidth, int margin = RenderMargin);

struct TPixel {
    int X = 0, Y = 0;
    bool operator==(const TPixel&) const = default;
};

TPixel WorldToScreen(const TCrtez& drawing, double x, double y);
// (0, 0) when the drawing was never rendered.
TPt2 ScreenToWorld(const TCrtez& drawing, double px, double py);

// Largest picture side that the picture writers accept, pixels.
inline constexpr int MaxPictureSide = 16384;

// Height of a picture `width` pixels wide that keeps the drawing's proportions plus 30 pixels
// for the margins, at most four times the width; nothing when the width is outside
// 31..MaxPictureSide.
std::optional<int> PictureHeight(const TCrtez& drawing, int width, int margin = RenderMargin);

// The paper size in mm of a picture of a sheet rendered `width` x `height` pixels with the
// margin: the size at which the sheet shows at its scale. Nothing for a drawing that is no sheet.
struct TPaperSize {
    double Width = 0, Height = 0; // mm
};
std::optional<TPaperSize> SheetPaperSize(const TCrtez& drawing, int width, int height, int margin);

// Message for a picture size that cannot be made.
std::string PictureSizeError(int width);

} // namespace tramvel
