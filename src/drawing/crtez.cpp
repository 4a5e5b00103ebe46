/*
 * Builds a drawing as a flat list of entities, measures and wraps its texts, and finds its
 * bounding box. The builders append to Ents in call order; arrows, dimensions and break lines are
 * put together from plain lines, polylines and texts. Their sizes are multiples of TextHeight, so
 * that must be set, and LetterHeight if used, before they are called. TextWidth decides where a
 * dimension's figure stands and where WrapText breaks a line, while the extents use the coarser
 * TextWidthEstimate.
 */
#include "drawing/crtez.h"

#include <algorithm>
#include <cmath>

#include "base/markup.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "drawing/emf_canvas.h"

namespace tramvel {

TRgb LayerColor(std::int32_t layer) {
    // The builders store a layer number unchecked, so this range test is what keeps the table
    // index in bounds.
    return layer >= 0 && layer < LayerCount ? LayerScreenColors[layer] : TRgb{};
}

void TCrtez::AddLine(std::int32_t layer, double x1, double y1, double x2, double y2) {
    TEnt e;
    e.Kind = ekLine;
    e.Layer = layer;
    e.Pts = {{x1, y1}, {x2, y2}};
    Ents.push_back(std::move(e));
}

void TCrtez::AddPolyline(const TPt2* points, int high, bool closed, std::int32_t layer) {
    // `high` is the last index, not the count. The vector overload passes -1 for an empty vector,
    // which stops at this test before any pointer arithmetic.
    if (points == nullptr || high + 1 < 2) return;
    TEnt e;
    e.Kind = ekPolyline;
    e.Layer = layer;
    e.Pts.assign(points, points + high + 1);
    e.Closed = closed;
    Ents.push_back(std::move(e));
}

void TCrtez::AddPolyline(const TPt2Arr& points, bool closed, std::int32_t layer) {
    AddPolyline(points.data(), static_cast<int>(points.size()) - 1, closed, layer);
}

void TCrtez::AddRect(std::int32_t layer, double x1, double y1, double x2, double y2) {
    // The corners go round the box in order, and the closed flag supplies the fourth side.
    const TPt2 pts[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    AddPolyline(pts, 3, true, layer);
}

void TCrtez::AddCircle(bool filled, std::int32_t layer, double x, double y, double r) {
    TEnt e;
    e.Kind = ekCircle;
    e.Layer = layer;
    e.Pts = {{x, y}};
    e.Radius = r;
    e.Filled = filled;
    Ents.push_back(std::move(e));
}

void TCrtez::AddText(const std::string& text, std::int32_t align, double x, double y, double height,
                     std::int32_t layer, double angle) {
    // The markup is kept as given; it is resolved only when the text is measured or written.
    TEnt e;
    e.Kind = ekText;
    e.Layer = layer;
    e.Pts = {{x, y}};
    e.Text = text;
    e.Height = height;
    e.Align = align;
    e.Angle = angle;
    Ents.push_back(std::move(e));
}

void TCrtez::AddArrow(std::int32_t layer, double x1, double y1, double x2, double y2) {
    AddLine(layer, x1, y1, x2, y2);
    const double dx = x1 - x2, dy = y1 - y2;
    const double L = std::hypot(dx, dy);
    // A shaft too short to have a direction gets no head, which avoids a division by zero. The
    // negated comparison also stops NaN.
    if (!(L >= 0.000001)) return;
    const double ux = dx / L, uy = dy / L;
    const double a = 0.3490658503988659; // 20 degrees
    const double c = std::cos(a), s = std::sin(a);
    const double b = 0.9 * TextHeight;
    // The head's two strokes are the unit vector from the tip back to the tail, turned by 20
    // degrees either way and scaled to b. For (0, 0) to (10, 0) with TextHeight 2.5, u is (-1, 0)
    // and b is 2.25, so the strokes end near (7.89, -0.77) and (7.89, 0.77).
    AddLine(layer, x2, y2, x2 + b * (ux * c - uy * s), y2 + b * (ux * s + uy * c));
    AddLine(layer, x2, y2, x2 + b * (ux * c + uy * s), y2 + b * (uy * c - ux * s));
}

void TCrtez::AddDimX(const std::string& text, double xA, double xB, double yRef, double yDim) {
    if (!(std::fabs(xB - xA) >= 0.5)) return;
    const double T = TextHeight;
    // The sign points from the object to the dimension line, so the extension lines leave a gap at
    // the edge and overshoot the dimension line on either side. With T = 25, yRef = 0 and yDim =
    // -100 they run from -7.5 to -110.
    const double s = yDim >= yRef ? 1 : -1;
    const double g = 0.35 * T;
    AddLine(LayerKote, xA, yRef + 0.3 * s * T, xA, yDim + 0.4 * s * T);
    AddLine(LayerKote, xB, yRef + 0.3 * s * T, xB, yDim + 0.4 * s * T);
    AddLine(LayerKote, std::min(xA, xB) - 0.5 * T, yDim, std::max(xA, xB) + 0.5 * T, yDim);
    // Ticks at 45 degrees mark both ends in place of arrowheads.
    AddLine(LayerKote, xA - g, yDim - g, xA + g, yDim + g);
    AddLine(LayerKote, xB - g, yDim - g, xB + g, yDim + g);
    // A figure wider than its dimension stands beside it, past the larger end.
    const std::string figure = text.empty() ? FormatCm(xB - xA) : text;
    // The figure needs its own width plus 0.6 T to stand between the ends. With T = 25 a 30 mm
    // dimension leaves 15 mm for the letters. Beside the dimension the baseline drops by half a
    // capital's height, so that the capitals are centred on the line.
    const double h = DimLetters();
    if (TextWidth(figure, h) + 0.6 * T <= std::fabs(xB - xA))
        AddText(figure, AlignCenter, (xA + xB) / 2, yDim + 0.3 * T, h, LayerKote, 0);
    else
        AddText(figure, AlignLeft, std::max(xA, xB) + 0.8 * T, yDim - 0.5 * CapHeightPerEm * h, h, LayerKote,
                0);
}

// Mirrors AddDimX with the axes swapped. The figure is turned by 90 degrees, so its letters rise
// towards smaller x: the centred one stands left of the line, and the one past the upper end has
// its baseline moved right by half a capital's height to straddle the line.
void TCrtez::AddDimY(const std::string& text, double yA, double yB, double xRef, double xDim) {
    if (!(std::fabs(yB - yA) >= 0.5)) return;
    const double T = TextHeight;
    const double s = xDim >= xRef ? 1 : -1;
    const double g = 0.35 * T;
    AddLine(LayerKote, xRef + 0.3 * s * T, yA, xDim + 0.4 * s * T, yA);
    AddLine(LayerKote, xRef + 0.3 * s * T, yB, xDim + 0.4 * s * T, yB);
    AddLine(LayerKote, xDim, std::min(yA, yB) - 0.5 * T, xDim, std::max(yA, yB) + 0.5 * T);
    AddLine(LayerKote, xDim - g, yA - g, xDim + g, yA + g);
    AddLine(LayerKote, xDim - g, yB - g, xDim + g, yB + g);
    const std::string figure = text.empty() ? FormatCm(yB - yA) : text;
    const double h = DimLetters();
    if (TextWidth(figure, h) + 0.6 * T <= std::fabs(yB - yA))
        AddText(figure, AlignCenter, xDim - 0.3 * T, (yA + yB) / 2, h, LayerKote, 90);
    else
        AddText(figure, AlignLeft, xDim + 0.5 * CapHeightPerEm * h, std::max(yA, yB) + 0.8 * T, h, LayerKote,
                90);
}

void TCrtez::AddBreakLine(double xA, double xB, double y) {
    const double m = (xA + xB) / 2;
    const double s = 0.6 * TextHeight;
    // xA is taken as the left end, since the line is lengthened by s below xA and above xB. With
    // TextHeight 25, s is 15: the zigzag leaves y at m - 15, peaks at m - 7.5, dips at m + 7.5 and
    // is back at m + 15.
    const TPt2Arr pts = {{xA - s, y},        {m - s, y}, {m - s / 2, y + s},
                         {m + s / 2, y - s}, {m + s, y}, {xB + s, y}};
    AddPolyline(pts, false, LayerOsi);
}

double TextWidthEstimate(const std::string& markup, double height) {
    return 0.6 * static_cast<double>(Utf8Length(MarkupToPlain(markup))) * height;
}

double TextWidth(const std::string& markup, double height) {
    // Most texts hold no symbol: they are measured as they are, without a copy.
    const bool symbols = markup.find('{') != std::string::npos;
    // The view below points into this string, so it must live until the measuring is done.
    const std::string unicode = symbols ? MarkupToUnicode(markup) : std::string();
    const std::string_view text = symbols ? std::string_view(unicode) : std::string_view(markup);
    long advance = 0;
    // NextCodePoint moves i forward itself. Advances are in thousandths of the text height: a sum
    // of 1112 at height 25 gives 27.8 mm.
    for (std::size_t i = 0; i < text.size();) advance += ArialAdvance(NextCodePoint(text, i));
    return static_cast<double>(advance) / 1000.0 * height;
}

namespace {

// The pieces of a markup word that may not be split: a symbol token, or one character.
std::vector<std::string> WordUnits(const std::string& word) {
    std::vector<std::string> units;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t len = 1;
        if (word[i] == '{') {
            // A brace that opens no known token counts as a single character, so stray braces can
            // still be split off. Otherwise the unit takes in both braces.
            const std::size_t close = word.find('}', i + 1);
            if (close != std::string::npos &&
                FindToken(std::string_view(word).substr(i + 1, close - i - 1)) >= 0)
                len = close - i + 1;
        } else {
            while (i + len < word.size() && (static_cast<unsigned char>(word[i + len]) & 0xC0) == 0x80) ++len;
        }
        // Units are cut without loss: joined again they give the word back exactly, which WrapText
        // relies on.
        units.push_back(word.substr(i, len));
        i += len;
    }
    return units;
}

} // namespace

std::vector<std::string> WrapText(const std::string& markup, double height, double width, int maxLines) {
    std::vector<std::string> lines;
    std::string line;
    // Tells "no line yet" from a line that is empty, so that leading blanks survive.
    bool started = false;
    auto fits = [&](const std::string& text) { return TextWidth(text, height) <= width; };
    std::size_t from = 0;
    // The test includes the end itself, so an empty text still yields one empty word and thus one
    // empty line.
    while (from <= markup.size()) {
        std::size_t to = markup.find(' ', from);
        if (to == std::string::npos) to = markup.size();
        std::string word = markup.substr(from, to - from);
        from = to + 1;
        if (started && fits(line + " " + word)) {
            line += " " + word;
            continue;
        }
        if (started) lines.push_back(line);
        if (!fits(word)) { // broken between its characters
            std::string piece;
            for (const std::string& unit : WordUnits(word)) {
                // A piece takes at least one unit even if that alone is too wide; this keeps empty
                // lines out of the result.
                if (!piece.empty() && !fits(piece + unit)) {
                    lines.push_back(piece);
                    piece.clear();
                }
                piece += unit;
            }
            // The rest of a broken word becomes the current line, and the next words may still
            // join it.
            word = piece;
        }
        line = word;
        started = true;
    }
    lines.push_back(line);
    // At least one line must remain, because lines.back() is used after the cut.
    if (maxLines < 1) maxLines = 1;
    if (static_cast<int>(lines.size()) > maxLines) {
        lines.resize(static_cast<std::size_t>(maxLines));
        std::vector<std::string> units = WordUnits(lines.back());
        std::string cut;
        for (const std::string& u : units) cut += u;
        // Whole units are dropped from the end until the ellipsis fits, so a symbol token is never
        // cut in half. If none is left, the ellipsis stands alone, whatever its width.
        while (!units.empty() && !fits(cut + "…")) {
            units.pop_back();
            cut.clear();
            for (const std::string& u : units) cut += u;
        }
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        lines.back() = cut + "…";
    }
    return lines;
}

TExtents TCrtez::GetExtents() const {
    if (IsSheet()) {
        // The margin is in paper millimetres; at scale 50 its 2 mm become 100 model mm.
        const double m = SheetPaperMargin * Scale;
        return {Sheet.Left - m, Sheet.Bottom - m, Sheet.Left + Sheet.Width * Scale + m,
                Sheet.Bottom + Sheet.Height * Scale + m};
    }
    return EntityExtents();
}

TExtents TCrtez::EntityExtents() const {
    // The box starts inside out, so minX stays above maxX until a finite point is offered; the
    // test at the end relies on this.
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    auto offer = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const TEnt& e : Ents) {
        switch (e.Kind) {
        case ekLine:
        case ekPolyline:
            for (const TPt2& p : e.Pts) offer(p.X, p.Y);
            break;
        case ekCircle:
            if (!e.Pts.empty()) {
                offer(e.Pts[0].X - e.Radius, e.Pts[0].Y - e.Radius);
                offer(e.Pts[0].X + e.Radius, e.Pts[0].Y + e.Radius);
            }
            break;
        case ekText: {
            if (e.Pts.empty()) break;
            const double x = e.Pts[0].X, y = e.Pts[0].Y, h = e.Height;
            const double w = TextWidthEstimate(e.Text, h);
            // Past 45 degrees the width is laid along y. The letters of a text turned by 90
            // degrees rise towards smaller x, hence the full height on that side.
            if (std::fabs(e.Angle) > 45) {
                offer(x - h, y - w / 2);
                offer(x + 0.2 * h, y + w / 2);
                break;
            }
            // Each case offers the far corners, and the reference point lowered for descenders
            // completes the box. Five characters of height 10, left-aligned at (0, 0), give (0,
            // -2.5) to (30, 10).
            if (e.Align == AlignLeft) {
                offer(x + w, y + h);
            } else if (e.Align == AlignCenter) {
                offer(x - w / 2, y + h);
                offer(x + w / 2, y);
            } else if (e.Align == AlignRight) {
                offer(x - w, y + h);
            }
            offer(x, y - 0.25 * h);
            break;
        }
        default:
            break;
        }
    }
    if (minX > maxX) return TExtents{};
    return {minX, minY, maxX, maxY};
}

std::string FormatCm(double mm) {
    std::string s = FmtFixed(1, std::fabs(mm) / 10);
    // A trailing zero goes together with the separator before it, whichever character that is: 250
    // mm gives 25 and 25 mm keeps its decimal.
    if (s.size() >= 2 && s.back() == '0' && (s[s.size() - 2] < '0' || s[s.size() - 2] > '9'))
        s.resize(s.size() - 2);
    return s;
}

} // namespace tramvel
