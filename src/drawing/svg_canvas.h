// The SVG canvas: a drawing painted as a Scalable Vector Graphics document without Qt (the
// browser shows and downloads it; the command line can write it too). Deterministic: the same
// painting always gives the same text.
#pragma once

#include <optional>
#include <string>

#include "drawing/canvas.h"
#include "drawing/crtez.h"

namespace tramvel {

// Records the painting of one picture of width x height pixels; Finish returns the document.
class TSvgCanvas final : public TCanvas {
public:
    TSvgCanvas(int width, int height);

    void FillRect(int x1, int y1, int x2, int y2, TRgb color) override;
    void SetPen(TRgb color, int width) override;
    void SetBrush(bool solid, TRgb color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Text(int x, int y, const std::string& utf8, int pixelHeight, int angleTenths, int align,
              TRgb color) override;

    // The picture's size on paper (mm) written as its width and height, so that a sheet prints
    // at its scale; by default the picture is sized in pixels.
    void SetPaperSize(double widthMm, double heightMm);
    // The document's <title>.
    void SetTitle(const std::string& title) { title_ = title; }

    // The complete document.
    std::string Finish();

private:
    void FlushPath();

    int width_, height_;
    double paperWidth_ = 0, paperHeight_ = 0;
    std::string title_;
    std::string body_;
    std::string path_; // the open polyline's "M x y L x y ..."
    int penWidth_ = 1;
    TRgb pen_, brush_;
    bool brushSolid_ = false;
    int curX_ = 0, curY_ = 0;
    bool pathHasLine_ = false;
};

// The document of the drawing `width` pixels wide (height by PictureHeight), rendered with pen
// width 2; nothing for a width outside 31..MaxPictureSide. A sheet is drawn without a margin
// and sized on paper at its scale, like the metafile.
std::optional<std::string> SvgDocument(TCrtez& drawing, int width, const std::string& title);

} // namespace tramvel
