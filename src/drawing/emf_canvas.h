// The enhanced-metafile canvas: a small writer of EMF records (the published Windows metafile
// format), portable and deterministic, and SaveEmf built on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "drawing/canvas.h"
#include "drawing/crtez.h"

namespace tramvel {

// EMF record types written here.
enum TEmfRecord : std::uint32_t {
    EMR_HEADER = 1,
    EMR_EOF = 14,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_LINETO = 54,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

// Records the painting of one picture of width x height pixels; Finish returns the file.
// The reference device is a fixed 96 DPI screen, so the bytes are the same on every machine.
class TEmfCanvas final : public TCanvas {
public:
    TEmfCanvas(int width, int height);

    void FillRect(int x1, int y1, int x2, int y2, TRgb color) override;
    void SetPen(TRgb color, int width) override;
    void SetBrush(bool solid, TRgb color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Text(int x, int y, const std::string& utf8, int pixelHeight, int angleTenths, int align,
              TRgb color) override;

    // The picture's width on paper, which the header's frame states (programs that insert the
    // picture use it); by default that of a 96 DPI screen. Call it before painting.
    void SetPaperSize(double widthMm);

    // The complete metafile: header, the recorded records, EOF.
    std::string Finish();

private:
    struct TRec {
        std::string Bytes;
        void U32(std::uint32_t v);
        void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
        void U16(std::uint16_t v);
        void U8(std::uint8_t v) { Bytes += static_cast<char>(v); }
        void F32(float v);
    };
    TRec Begin(TEmfRecord type);
    static void Seal(TRec& r); // pads to 4 bytes and writes the size
    void End(TRec& r);
    void Simple(TEmfRecord type, std::initializer_list<std::int32_t> values);
    std::uint32_t NewHandle();
    // A solid brush of that colour under a new handle.
    std::uint32_t CreateSolidBrush(TRgb color);
    void FreeHandle(std::uint32_t h);
    void SelectNew(std::uint32_t& current, std::uint32_t created);

    int width_, height_;
    double hundredthsMmPerPixel_ = 2540.0 / 96;
    double HundredthsMmPerPixel() const { return hundredthsMmPerPixel_; }
    std::string body_;
    std::uint32_t records_ = 0;
    std::vector<bool> used_;            // handle table; index 0 is the metafile itself
    std::uint32_t pen_ = 0, brush_ = 0; // selected created objects, 0 = a stock object
    bool hasPen_ = false, hasBrush_ = false, hasTextColor_ = false, hasAlign_ = false;
    TRgb penColor_, brushColor_, textColor_;
    int penWidth_ = 0, align_ = 0;
    bool brushSolid_ = false;
};

// The metafile of the drawing `width` pixels wide (height by PictureHeight), rendered with pen
// width 2; nothing for a width outside 31..MaxPictureSide. A sheet is drawn without a margin
// and its frame states its paper size, so that it is inserted at its scale.
std::optional<std::string> EmfBytes(TCrtez& drawing, int width);

// Writes EmfBytes to the file, completely or not at all.
TFileError SaveEmf(TCrtez& drawing, const std::string& fileName, int width);

// Advance width of a character of Arial (Liberation Sans) in thousandths of the em.
int ArialAdvance(char32_t cp);

} // namespace tramvel
