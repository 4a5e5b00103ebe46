/*
 * Fits a drawing's extents into a pixel box and paints its entities on a canvas. Render computes
 * the zoom and offsets and stores them in the drawing's view fields before it draws, because the
 * path, circle and text helpers all place their points through WorldToScreen, which reads those
 * fields. ScreenToWorld inverts the same stored transform, so it answers for the last successful
 * render. PictureHeight and SheetPaperSize work from the extents alone and leave the view fields
 * untouched.
 */
#include "drawing/render.h"

#include <algorithm>
#include <cmath>

#include "base/markup.h"

namespace tramvel {

namespace {

constexpr double PixelLimit = 1e7; // far outside any picture, well inside 32-bit coordinates
constexpr TRgb White{255, 255, 255};

int PenWidthOf(const TEnt& e, int penWidth) {
    return e.Layer == LayerKontura || e.Layer == LayerArmatura ? 2 * penWidth : penWidth;
}

void DrawPath(const TCrtez& d, TCanvas& c, const TEnt& e) {
    if (e.Pts.empty()) return;
    const TPixel first = WorldToScreen(d, e.Pts[0].X, e.Pts[0].Y);
    c.MoveTo(first.X, first.Y);
    for (std::size_t i = 1; i < e.Pts.size(); ++i) {
        const TPixel p = WorldToScreen(d, e.Pts[i].X, e.Pts[i].Y);
        c.LineTo(p.X, p.Y);
    }
    if (e.Kind == ekPolyline && e.Closed) c.LineTo(first.X, first.Y);
}

void DrawCircle(const TCrtez& d, TCanvas& c, const TEnt& e, int penWidth) {
    if (e.Pts.empty()) return;
    const TPixel ctr = WorldToScreen(d, e.Pts[0].X, e.Pts[0].Y);
    // The floor keeps tiny circles visible: with pen width 1, a radius of 0.3 pixels is drawn as
    // 2.
    const int r = std::max(RoundPixel(e.Radius * d.ViewZoom), 2 * penWidth);
    const TRgb color = LayerColor(e.Layer);
    c.SetPen(color, penWidth);
    c.SetBrush(e.Filled, color);
    // The box spans 2r + 1 pixels, e.g. 8 to 13 for centre 10 and r 2.
    c.Ellipse(ctr.X - r, ctr.Y - r, ctr.X + r + 1, ctr.Y + r + 1);
    // Puts back the brush Render set, so the fill does not carry over to later entities.
    c.SetBrush(true, White);
}

void DrawText(const TCrtez& d, TCanvas& c, const TEnt& e) {
    if (e.Pts.empty()) return;
    const TPixel p = WorldToScreen(d, e.Pts[0].X, e.Pts[0].Y);
    const int hp = std::max(RoundPixel(e.Height * d.ViewZoom), 6);
    // In tenths of a degree; whole turns are dropped first, so 450 degrees gives 900.
    const int angle = RoundPixel(std::fmod(e.Angle, 360.0) * 10);
    const int align = e.Align == AlignCenter || e.Align == AlignRight ? e.Align : AlignLeft;
    c.Text(p.X, p.Y, MarkupToUnicode(e.Text), hp, angle, align, LayerColor(e.Layer));
}

} // namespace

int RoundPixel(double v) {
    // Must come first: NaN passes through the clamp, and casting it to int is undefined.
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -PixelLimit, PixelLimit);
    return static_cast<int>(std::nearbyint(v)); // default rounding mode: halves to even
}

TPixel WorldToScreen(const TCrtez& d, double x, double y) {
    // Model y grows upward and pixel y downward, hence the subtraction from ViewBaseY, the row of
    // the lowest model point.
    return {RoundPixel((x - d.ViewMinX) * d.ViewZoom + d.ViewOffX),
            RoundPixel(d.ViewBaseY - (y - d.ViewMinY) * d.ViewZoom)};
}

TPt2 ScreenToWorld(const TCrtez& d, double px, double py) {
    if (!(d.ViewZoom > 0)) return {0, 0};
    return {(px - d.ViewOffX) / d.ViewZoom + d.ViewMinX, (d.ViewBaseY - py) / d.ViewZoom + d.ViewMinY};
}

void Render(TCrtez& d, TCanvas& c, int width, int height, int penWidth, int margin) {
    c.SetBrush(true, White);
    c.FillRect(0, 0, width, height, White);
    if (d.Ents.empty()) return;
    const TExtents ext = d.GetExtents();
    const double m = std::max(margin, 0);
    const double dx = ext.MaxX - ext.MinX, dy = ext.MaxY - ext.MinY;
    // The tighter direction decides: a 230 x 130 box with margin 15 and a 100 x 20 drawing gives
    // min(2, 5) = 2. The floor of 1 avoids dividing by a zero extent.
    const double zoom = std::min((width - 2 * m) / std::max(1.0, dx), (height - 2 * m) / std::max(1.0, dy));
    if (!(zoom > 0) || !std::isfinite(zoom)) return;
    d.ViewMinX = ext.MinX;
    d.ViewMinY = ext.MinY;
    d.ViewZoom = zoom;
    d.ViewOffX = (width - dx * zoom) / 2;
    // Continuing that example, 40 of 130 rows are used, so the base is 130 - 45 = 85.
    d.ViewBaseY = height - (height - dy * zoom) / 2;
    for (const TEnt& e : d.Ents) {
        const TRgb color = LayerColor(e.Layer);
        c.SetPen(color, PenWidthOf(e, penWidth));
        switch (e.Kind) {
        case ekLine:
        case ekPolyline:
            DrawPath(d, c, e);
            break;
        case ekCircle:
            DrawCircle(d, c, e, penWidth);
            break;
        case ekText:
            DrawText(d, c, e);
            break;
        default:
            break;
        }
    }
}

std::optional<int> PictureHeight(const TCrtez& d, int width, int margin) {
    if (width <= 2 * RenderMargin || width > MaxPictureSide) return std::nullopt;
    const TExtents ext = d.GetExtents();
    const double dx = std::max(1.0, ext.MaxX - ext.MinX), dy = ext.MaxY - ext.MinY;
    // A very tall drawing gets at most four times the width; the renderer then fits it by height.
    const double cap = std::min(4.0 * width, double(MaxPictureSide));
    const double ratio = dy / dx;
    const double m = std::max(margin, 0);
    const double h = std::isfinite(ratio) ? std::nearbyint(ratio * width) + 2 * m : cap;
    // The width check above makes the cap at least 124, so the clamp bounds stay ordered.
    return static_cast<int>(std::clamp(h, 31.0, cap));
}

std::optional<TPaperSize> SheetPaperSize(const TCrtez& d, int width, int height, int margin) {
    if (!d.IsSheet()) return std::nullopt;
    const TExtents ext = d.GetExtents();
    const double m = std::max(margin, 0);
    // Same fit as in Render; the two must change together.
    const double zoom = std::min((width - 2 * m) / std::max(1.0, ext.MaxX - ext.MinX),
                                 (height - 2 * m) / std::max(1.0, ext.MaxY - ext.MinY));
    if (!(zoom > 0) || !std::isfinite(zoom)) return std::nullopt;
    // A pixel covers 1 / zoom model mm, divided by the scale on paper: zoom 2 at scale 25 gives
    // 0.02 mm.
    const double mmPerPixel = 1 / (zoom * d.Scale);
    return TPaperSize{width * mmPerPixel, height * mmPerPixel};
}

std::string PictureSizeError(int width) {
    return "Slika se ne može izraditi: širina " + std::to_string(width) + " piksela nije između " +
           std::to_string(2 * RenderMargin + 1) + " i " + std::to_string(MaxPictureSide) + ".";
}

} // namespace tramvel
