#include "drawing/svg_canvas.h"

#include <cstdio>

#include "base/number_text.h"
#include "base/utf8.h"
#include "drawing/render.h"

namespace tramvel {

namespace {

std::string Colour(TRgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.R, c.G, c.B);
    return buf;
}

// Text as XML character data: markup characters escaped, and the characters that XML 1.0 does
// not allow (the C0 controls but tab, line feed and carriage return) left out.
std::string XmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n' && c != '\r') break;
            out += c;
        }
    }
    return out;
}

std::string Int(int v) {
    return std::to_string(v);
}

// Millimetres with at most three decimals and a full stop.
std::string Millimetres(double mm) {
    std::string s = FmtFixed(3, mm);
    for (char& c : s)
        if (c == ',') c = '.';
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool dot = s.back() == '.';
        s.pop_back();
        if (dot) break;
    }
    return s;
}

} // namespace

TSvgCanvas::TSvgCanvas(int width, int height) : width_(width), height_(height) {}

void TSvgCanvas::FlushPath() {
    if (pathHasLine_)
        body_ += "<path d=\"" + path_ + "\" fill=\"none\" stroke=\"" + Colour(pen_) + "\" stroke-width=\"" +
                 Int(penWidth_) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    path_ = "M" + Int(curX_) + " " + Int(curY_);
    pathHasLine_ = false;
}

void TSvgCanvas::FillRect(int x1, int y1, int x2, int y2, TRgb color) {
    FlushPath();
    if (x2 <= x1 || y2 <= y1) return;
    body_ += "<rect x=\"" + Int(x1) + "\" y=\"" + Int(y1) + "\" width=\"" + Int(x2 - x1) + "\" height=\"" +
             Int(y2 - y1) + "\" fill=\"" + Colour(color) + "\"/>\n";
}

void TSvgCanvas::SetPen(TRgb color, int width) {
    if (color == pen_ && width == penWidth_) return;
    FlushPath();
    pen_ = color;
    penWidth_ = width < 1 ? 1 : width;
}

void TSvgCanvas::SetBrush(bool solid, TRgb color) {
    brushSolid_ = solid;
    brush_ = color;
}

void TSvgCanvas::MoveTo(int x, int y) {
    curX_ = x;
    curY_ = y;
    if (pathHasLine_) {
        path_ += "M" + Int(x) + " " + Int(y);
    } else {
        path_ = "M" + Int(x) + " " + Int(y);
    }
}

void TSvgCanvas::LineTo(int x, int y) {
    if (path_.empty()) path_ = "M" + Int(curX_) + " " + Int(curY_);
    path_ += "L" + Int(x) + " " + Int(y);
    pathHasLine_ = true;
    curX_ = x;
    curY_ = y;
}

void TSvgCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    FlushPath();
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    body_ += "<ellipse cx=\"" + Millimetres(x1 + rx) + "\" cy=\"" + Millimetres(y1 + ry) + "\" rx=\"" +
             Millimetres(rx) + "\" ry=\"" + Millimetres(ry) + "\" fill=\"" +
             (brushSolid_ ? Colour(brush_) : std::string("none")) + "\" stroke=\"" + Colour(pen_) +
             "\" stroke-width=\"" + Int(penWidth_) + "\"/>\n";
}

void TSvgCanvas::Text(int x, int y, const std::string& utf8, int pixelHeight, int angleTenths, int align,
                      TRgb color) {
    FlushPath();
    const std::string text = XmlText(utf8);
    if (text.empty()) return;
    const char* anchor = align == 1 ? "middle" : align == 2 ? "end" : "start";
    body_ += "<text x=\"" + Int(x) + "\" y=\"" + Int(y) + "\" font-size=\"" + Int(pixelHeight) +
             "\" text-anchor=\"" + anchor + "\" fill=\"" + Colour(color) + "\"";
    // The canvas turns counter-clockwise with y downward, SVG clockwise.
    if (angleTenths != 0)
        body_ +=
            " transform=\"rotate(" + Millimetres(-angleTenths / 10.0) + " " + Int(x) + " " + Int(y) + ")\"";
    body_ += ">" + text + "</text>\n";
}

void TSvgCanvas::SetPaperSize(double widthMm, double heightMm) {
    paperWidth_ = widthMm;
    paperHeight_ = heightMm;
}

std::string TSvgCanvas::Finish() {
    FlushPath();
    std::string size =
        paperWidth_ > 0 && paperHeight_ > 0
            ? "width=\"" + Millimetres(paperWidth_) + "mm\" height=\"" + Millimetres(paperHeight_) + "mm\""
            : "width=\"" + Int(width_) + "\" height=\"" + Int(height_) + "\"";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" " +
                      size + " viewBox=\"0 0 " + Int(width_) + " " + Int(height_) +
                      "\" font-family=\"Arial, 'Liberation Sans', Helvetica, sans-serif\">\n";
    if (!title_.empty()) out += "<title>" + XmlText(title_) + "</title>\n";
    out += body_;
    out += "</svg>\n";
    return out;
}

std::optional<std::string> SvgDocument(TCrtez& drawing, int width, const std::string& title) {
    const int margin = drawing.IsSheet() ? 0 : RenderMargin;
    const std::optional<int> height = PictureHeight(drawing, width, margin);
    if (!height) return std::nullopt;
    TSvgCanvas canvas(width, *height);
    canvas.SetTitle(title);
    if (const auto paper = SheetPaperSize(drawing, width, *height, margin))
        canvas.SetPaperSize(paper->Width, paper->Height);
    Render(drawing, canvas, width, *height, 2, margin);
    return canvas.Finish();
}

} // namespace tramvel
