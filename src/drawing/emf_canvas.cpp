/*
 * Turns drawing calls into a byte string of Windows metafile records. Each call builds a record
 * with Begin and End, mostly through Simple, and appends it to body_; pens, brushes and fonts get
 * handle numbers from used_. The canvas remembers the selected pen and brush, the text colour and
 * the alignment, so that a repeated setting records nothing, and FillRect relies on the same
 * memory to restore what it changed. Finish must come last: it deletes the remaining objects and
 * puts in front a header that needs the final size and counts. EmfBytes runs the whole sequence
 * and SaveEmf writes its result to disk.
 */
#include "drawing/emf_canvas.h"

#include <cmath>
#include <cstring>

#include "base/utf8.h"
#include "drawing/render.h"

namespace tramvel {

namespace {

// Stock objects of the Windows graphics interface (high bit set).
constexpr std::uint32_t StockNullBrush = 0x80000005;
constexpr std::uint32_t StockWhiteBrush = 0x80000000;
constexpr std::uint32_t StockBlackPen = 0x80000007;
constexpr std::uint32_t StockNullPen = 0x80000008;
constexpr std::uint32_t StockDeviceDefaultFont = 0x8000000E;

constexpr std::uint32_t MapModeAnisotropic = 8;
constexpr std::uint32_t BkModeTransparent = 1;
constexpr std::uint32_t PenStyleSolid = 0;
constexpr std::uint32_t BrushStyleSolid = 0;
// Center (6) contains the bit of right (2), so the two are alternatives and not flags to combine;
// either is OR-ed with the baseline value.
constexpr std::uint32_t TextAlignBaseline = 24, TextAlignCenter = 6, TextAlignRight = 2;
constexpr std::uint32_t GraphicsModeCompatible = 1;
constexpr std::uint8_t DefaultCharset = 1;
constexpr std::int32_t FontWeightNormal = 400;

// The fixed reference device: a 1920 x 1440 pixel screen at 96 DPI (508 x 381 mm).
constexpr std::int32_t RefPixelsX = 1920, RefPixelsY = 1440;

// Red goes into the lowest byte and the top byte stays zero: R 255, G 128, B 0 gives 0x000080FF.
std::uint32_t ColorRef(TRgb c) {
    return std::uint32_t(c.R) | std::uint32_t(c.G) << 8 | std::uint32_t(c.B) << 16;
}

std::u16string ToUtf16(const std::string& utf8) {
    std::u16string out;
    for (char32_t cp : Utf8ToCodePoints(utf8)) {
        // Code points past the 16-bit range become a surrogate pair. U+1F600 less 0x10000 is
        // 0xF600: its upper ten bits 0x3D give 0xD83D, its lower ten 0x200 give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// Advances of the printable ASCII characters 32..126 (metric-compatible with Helvetica).
constexpr short AsciiAdvance[95] = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // ' '../
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @..O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // P.._
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // `..o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,      // p..~
};

} // namespace

int ArialAdvance(char32_t cp) {
    if (cp >= 32 && cp <= 126) return AsciiAdvance[cp - 32];
    switch (cp) {
    case U'č':
    case U'ć':
        return 500;
    case U'Č':
    case U'Ć':
        return 722;
    case U'š':
    case U'ž':
        return 500;
    case U'Š':
        return 667;
    case U'Ž':
        return 611;
    case U'đ':
        return 556;
    case U'Đ':
        return 722;
    case U'Ø':
        return 778;
    case U'ø':
        return 611;
    case U'°':
        return 400;
    case U'³':
    case U'²':
        return 333;
    case U'·':
        return 333;
    case U'α':
        return 578;
    case U'β':
        return 575;
    case U'γ':
    case U'ν':
        return 500;
    case U'σ':
        return 617;
    case U'ρ':
        return 569;
    case U'φ':
        return 648;
    case U'×':
        return 584;
    case U'≤':
    case U'≥':
    case U'±':
        return 549;
    // Any character without an entry, control characters included, counts as wide as a digit, so
    // every character gets a positive advance.
    default:
        return 556;
    }
}

// Bytes are split off by shifting, lowest first, so the output does not depend on the byte order
// of the machine.
void TEmfCanvas::TRec::U32(std::uint32_t v) {
    const char b[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    Bytes.append(b, 4);
}
void TEmfCanvas::TRec::U16(std::uint16_t v) {
    const char b[2] = {char(v & 0xFF), char(v >> 8 & 0xFF)};
    Bytes.append(b, 2);
}
// Copies the bit pattern of the float; a cast to an integer would convert the value instead.
void TEmfCanvas::TRec::F32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    U32(u);
}

// used_ starts with index 0 taken, so NewHandle never returns 0 and pen_ and brush_ can use 0 for
// "none created". The map mode comes before the extents, because the default mode ignores them.
// Window and viewport extents are equal, which makes one logical unit one pixel.
TEmfCanvas::TEmfCanvas(int width, int height) : width_(width), height_(height), used_(1, true) {
    Simple(EMR_SETMAPMODE, {MapModeAnisotropic});
    Simple(EMR_SETWINDOWORGEX, {0, 0});
    Simple(EMR_SETWINDOWEXTEX, {width, height});
    Simple(EMR_SETVIEWPORTORGEX, {0, 0});
    Simple(EMR_SETVIEWPORTEXTEX, {width, height});
    Simple(EMR_SETBKMODE, {BkModeTransparent});
}

TEmfCanvas::TRec TEmfCanvas::Begin(TEmfRecord type) {
    TRec r;
    r.U32(type);
    r.U32(0); // size, set by End
    return r;
}

// The size is written over the placeholder at bytes 4 to 7, after padding so that it counts the
// padding too. It stands apart from End because the header is sealed but must not be appended to
// body_ or counted in records_.
void TEmfCanvas::Seal(TRec& r) {
    while (r.Bytes.size() % 4) r.Bytes += '\0';
    const auto size = static_cast<std::uint32_t>(r.Bytes.size());
    for (int i = 0; i < 4; ++i) r.Bytes[4 + i] = char(size >> (8 * i) & 0xFF);
}

void TEmfCanvas::End(TRec& r) {
    Seal(r);
    body_ += r.Bytes;
    ++records_;
}

void TEmfCanvas::Simple(TEmfRecord type, std::initializer_list<std::int32_t> values) {
    TRec r = Begin(type);
    for (const std::int32_t v : values) r.I32(v);
    End(r);
}

// Gives out the lowest free index and grows the table only when none is free. With a pen at 1 and
// a brush at 2, successive fills and texts all reuse 3. The table never shrinks, so its size is
// the highest index used plus one, which the header needs.
std::uint32_t TEmfCanvas::NewHandle() {
    for (std::uint32_t i = 1; i < used_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            return i;
        }
    used_.push_back(true);
    return static_cast<std::uint32_t>(used_.size() - 1);
}

// Select another object before calling this, since an object should not be deleted while it is
// selected. Never pass 0 or a stock object: h indexes used_ directly.
void TEmfCanvas::FreeHandle(std::uint32_t h) {
    Simple(EMR_DELETEOBJECT, {static_cast<std::int32_t>(h)});
    used_[h] = false;
}

// Selects `created` (or a stock object) in place of `current`, deleting the object it replaces.
void TEmfCanvas::SelectNew(std::uint32_t& current, std::uint32_t created) {
    Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(created)});
    if (current != 0) FreeHandle(current);
    // Stock objects have the high bit set and own no handle, so they are remembered as 0 and never
    // deleted.
    current = created & 0x80000000u ? 0 : created;
}

std::uint32_t TEmfCanvas::CreateSolidBrush(TRgb color) {
    const std::uint32_t brush = NewHandle();
    TRec r = Begin(EMR_CREATEBRUSHINDIRECT);
    r.U32(brush);
    r.U32(BrushStyleSolid);
    r.U32(ColorRef(color));
    r.U32(0); // lbHatch
    End(r);
    return brush;
}

// Uses a temporary brush and leaves pen_, brush_ and their cached settings alone. Pen and brush
// are therefore selected again afterwards; otherwise a later SetPen or SetBrush with unchanged
// values would record nothing and the wrong object would stay in use.
void TEmfCanvas::FillRect(int x1, int y1, int x2, int y2, TRgb color) {
    const std::uint32_t brush = CreateSolidBrush(color);
    Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(StockNullPen)});
    Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(brush)});
    // Without a pen the rectangle leaves out its right and bottom edge: one more pixel each way.
    Simple(EMR_RECTANGLE, {x1, y1, x2 + 1, y2 + 1});
    // With brush_ at 0, either SetBrush last asked for no fill (null brush) or it was never called
    // (white brush, the default of a device context).
    Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(brush_                      ? brush_
                                                        : hasBrush_ && !brushSolid_ ? StockNullBrush
                                                                                    : StockWhiteBrush)});
    Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(pen_ ? pen_ : StockBlackPen)});
    FreeHandle(brush);
}

void TEmfCanvas::SetPen(TRgb color, int width) {
    // hasPen_ makes the first call record a pen even if its values equal the initial members.
    if (hasPen_ && color == penColor_ && width == penWidth_) return;
    hasPen_ = true;
    penColor_ = color;
    penWidth_ = width;
    const std::uint32_t pen = NewHandle();
    TRec r = Begin(EMR_CREATEPEN);
    r.U32(pen);
    r.U32(PenStyleSolid);
    r.I32(width); // lopnWidth.x; .y is unused
    r.I32(0);
    r.U32(ColorRef(color));
    End(r);
    SelectNew(pen_, pen);
}

void TEmfCanvas::SetBrush(bool solid, TRgb color) {
    // The colour matters only for a solid brush: two hollow requests in a row are the same
    // whatever their colours.
    if (hasBrush_ && solid == brushSolid_ && (!solid || color == brushColor_)) return;
    hasBrush_ = true;
    brushSolid_ = solid;
    brushColor_ = color;
    if (!solid) {
        SelectNew(brush_, StockNullBrush);
        return;
    }
    const std::uint32_t brush = CreateSolidBrush(color);
    SelectNew(brush_, brush);
}

void TEmfCanvas::MoveTo(int x, int y) {
    Simple(EMR_MOVETOEX, {x, y});
}

void TEmfCanvas::LineTo(int x, int y) {
    Simple(EMR_LINETO, {x, y});
}

void TEmfCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Simple(EMR_ELLIPSE, {x1, y1, x2, y2});
}

void TEmfCanvas::Text(int x, int y, const std::string& utf8, int pixelHeight, int angleTenths, int align,
                      TRgb color) {
    const std::u16string text = ToUtf16(utf8);
    // Leaves before a handle is taken, so an empty text records nothing at all.
    if (text.empty()) return;
    const std::uint32_t font = NewHandle();
    {
        TRec r = Begin(EMR_EXTCREATEFONTINDIRECTW);
        r.U32(font);
        r.I32(-pixelHeight); // negative: the height of the characters, not of the cell
        r.I32(0);
        r.I32(angleTenths); // escapement
        r.I32(angleTenths); // orientation
        r.I32(FontWeightNormal);
        r.U8(0); // italic
        r.U8(0); // underline
        r.U8(0); // strike-out
        r.U8(DefaultCharset);
        r.U8(0); // output precision
        r.U8(0); // clip precision
        r.U8(0); // quality
        r.U8(0); // pitch and family
        // The face name field has a fixed length of 32 units; the array initializer fills the rest
        // with zeros.
        const char16_t face[32] = u"Arial";
        for (const char16_t c : face) r.U16(c);
        End(r);
    }
    Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(font)});
    if (!hasTextColor_ || color != textColor_) {
        Simple(EMR_SETTEXTCOLOR, {static_cast<std::int32_t>(ColorRef(color))});
        hasTextColor_ = true;
        textColor_ = color;
    }
    const std::uint32_t alignFlags = TextAlignBaseline | (align == 1   ? TextAlignCenter
                                                          : align == 2 ? TextAlignRight
                                                                       : 0);
    if (!hasAlign_ || static_cast<int>(alignFlags) != align_) {
        Simple(EMR_SETTEXTALIGN, {static_cast<std::int32_t>(alignFlags)});
        hasAlign_ = true;
        align_ = static_cast<int>(alignFlags);
    }
    const auto n = static_cast<std::uint32_t>(text.size());
    // The fixed part of the record: 8 bytes of type and size, 16 of bounds, 4 of mode, 8 of
    // scales, 8 of position, 12 of count, offset and options, 16 of clipping rectangle and 4 for
    // offDx. A field added or removed below must change this number.
    const std::uint32_t offString = 76;
    // The advances start on a 4-byte boundary: 5 units take 10 bytes, rounded up to 12, so offDx
    // is 88.
    const std::uint32_t offDx = offString + (2 * n + 3) / 4 * 4;
    TRec r = Begin(EMR_EXTTEXTOUTW);
    r.I32(0); // bounds not computed: (0, 0)-(-1, -1)
    r.I32(0);
    r.I32(-1);
    r.I32(-1);
    r.U32(GraphicsModeCompatible);
    r.F32(static_cast<float>(HundredthsMmPerPixel())); // exScale, eyScale: .01 mm per pixel
    r.F32(static_cast<float>(HundredthsMmPerPixel()));
    r.I32(x);
    r.I32(y);
    r.U32(n);
    r.U32(offString);
    r.U32(0);                             // options
    for (int i = 0; i < 4; ++i) r.I32(0); // no clipping rectangle
    r.U32(offDx);
    for (const char16_t c : text) r.U16(c);
    while (r.Bytes.size() < offDx) r.U8(0);
    // Character advances from the font's metrics, rounded without drift along the string.
    double pos = 0;
    // The rounded position reached so far. Each advance is the difference of two rounded totals:
    // "iii" at height 12 has totals 2.664, 5.328 and 7.992, giving 3, 2 and 3, in sum 8; rounding
    // each letter alone would give 9.
    long placed = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The record needs one advance per UTF-16 unit. The first unit of a surrogate pair carries
        // the advance of the whole character, the second gets zero.
        if (c >= 0xDC00 && c <= 0xDFFF) {
            r.U32(0);
            continue;
        }
        char32_t cp = c;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            cp = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        pos += ArialAdvance(cp) * pixelHeight / 1000.0;
        const long next = std::lround(pos);
        r.I32(static_cast<std::int32_t>(next - placed));
        placed = next;
    }
    End(r);
    Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(StockDeviceDefaultFont)});
    FreeHandle(font);
}

void TEmfCanvas::SetPaperSize(double widthMm) {
    // Written as a negated test so that NaN is refused as well; a refused width keeps the scale
    // already set.
    if (!(widthMm > 0 && widthMm < 1e5) || width_ <= 0) return;
    // 210 mm over 1000 pixels gives 21 hundredths of a millimetre per pixel. Text copies this
    // value into each record, which is why it has to be set before painting.
    hundredthsMmPerPixel_ = widthMm * 100 / width_;
}

// Call it once: it empties body_ but does not reset records_ or the cached settings.
std::string TEmfCanvas::Finish() {
    // Leave no created object behind: select stock objects and delete ours.
    if (pen_ != 0) {
        Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(StockBlackPen)});
        FreeHandle(pen_);
        pen_ = 0;
    }
    if (brush_ != 0) {
        Simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(StockWhiteBrush)});
        FreeHandle(brush_);
        brush_ = 0;
    }
    TRec eof = Begin(EMR_EOF);
    eof.U32(0);  // palette entries
    eof.U32(16); // offset of the (empty) palette
    eof.U32(20); // this record's size
    End(eof);

    // The length in bytes of the fields written below; the total size in the header is computed
    // from it before the record is complete.
    constexpr std::uint32_t headerSize = 108;
    TRec h = Begin(EMR_HEADER);
    h.I32(0); // bounds, inclusive, pixels
    h.I32(0);
    h.I32(width_ - 1);
    h.I32(height_ - 1);
    h.I32(0); // frame, inclusive, .01 mm
    h.I32(0);
    const double frameW = width_ * HundredthsMmPerPixel();
    const double frameH = height_ * HundredthsMmPerPixel();
    // The last position is inclusive: 960 pixels at 96 DPI are 25400 hundredths of a millimetre,
    // so 25399 is written.
    h.I32(static_cast<std::int32_t>(std::lround(frameW)) - 1);
    h.I32(static_cast<std::int32_t>(std::lround(frameH)) - 1);
    h.U32(0x464D4520); // " EMF"
    h.U32(0x00010000); // version
    h.U32(static_cast<std::uint32_t>(headerSize + body_.size()));
    // The header itself is the one added; the EOF record was already counted by End.
    h.U32(records_ + 1);
    h.U16(static_cast<std::uint16_t>(used_.size()));
    h.U16(0);
    h.U32(0); // description: none
    h.U32(0);
    h.U32(0); // palette entries
    // The reference device: a fixed screen, whose millimetres follow the picture's paper size so
    // that every reader maps the pixels onto the frame alike.
    const double mmPerPixel = HundredthsMmPerPixel() / 100;
    h.I32(RefPixelsX);
    h.I32(RefPixelsY);
    h.I32(static_cast<std::int32_t>(std::lround(RefPixelsX * mmPerPixel)));
    h.I32(static_cast<std::int32_t>(std::lround(RefPixelsY * mmPerPixel)));
    h.U32(0); // pixel format: none
    h.U32(0);
    h.U32(0); // not OpenGL
    // The same size in micrometres, which keeps what whole millimetres lose: at 0.21 mm per pixel
    // the width is 403.2 mm, written above as 403 and here as 403200.
    h.I32(static_cast<std::int32_t>(std::lround(RefPixelsX * mmPerPixel * 1000)));
    h.I32(static_cast<std::int32_t>(std::lround(RefPixelsY * mmPerPixel * 1000)));
    Seal(h);
    std::string out = std::move(h.Bytes);
    out += body_;
    body_.clear();
    return out;
}

std::optional<std::string> EmfBytes(TCrtez& drawing, int width) {
    const int margin = drawing.IsSheet() ? 0 : RenderMargin;
    const std::optional<int> height = PictureHeight(drawing, width, margin);
    if (!height) return std::nullopt;
    TEmfCanvas canvas(width, *height);
    // Only the paper's width is used, as one scale serves both directions. Without a paper size
    // the 96 DPI default stays.
    if (const auto paper = SheetPaperSize(drawing, width, *height, margin)) canvas.SetPaperSize(paper->Width);
    Render(drawing, canvas, width, *height, 2, margin);
    return canvas.Finish();
}

TFileError SaveEmf(TCrtez& drawing, const std::string& fileName, int width) {
    const std::optional<std::string> bytes = EmfBytes(drawing, width);
    // No bytes means the picture size was refused; the file is not touched then.
    if (!bytes) return PictureSizeError(width);
    return WriteFileAtomically(fileName, *bytes);
}

} // namespace tramvel
