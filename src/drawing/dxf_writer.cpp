/*
 * Turns a drawing into the text of a DXF file, a sequence of group codes and values. DxfText
 * appends header, tables and entities to one TDxfOut, in that order, so the layers are defined
 * before entities name them. Coordinates and sizes pass through FormatDxfNumber and texts through
 * DxfTextValue. SaveDxf hands the finished string to the file writer, and DxfWarnings repeats the
 * text conversion just to count replaced characters.
 */
#include "drawing/dxf_writer.h"

#include <cmath>
#include <cstdio>

#include "base/cp1250.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "base/utf8.h"

namespace tramvel {

std::string FormatDxfNumber(double x) {
    // A NaN or infinity has no DXF notation, so a plain zero keeps the file readable.
    if (!std::isfinite(x)) return "0.0";
    // FmtFixed writes the user's separator; it is the only non-digit besides the minus sign.
    std::string s = FmtFixed(4, x);
    const char sep = DecimalSeparator();
    // This must come before the trimming, which looks for the full stop. 12.5 goes from 12.5000 to
    // 12.5, and 3 from 3.0000 to 3.0, as the zero right after the stop is kept.
    for (char& c : s)
        if (c == sep) c = '.';
    while (s.size() >= 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    // Tested after trimming, when a tiny negative such as -0.00001, rounded to four decimals, has
    // been reduced to this form.
    if (s == "-0.0") s = "0.0";
    return s;
}

std::string DxfTextValue(const std::string& markup, std::size_t* replaced) {
    std::string out;
    // Working on code points rather than bytes lets the escape test look ahead by whole
    // characters.
    const std::u32string cps = Utf8ToCodePoints(MarkupToDxf(markup));
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        // A typed "\U+0041" stays text: its backslash is written as an escape of its own, which
        // readers turn back into a backslash without reading what follows as a code.
        const bool startsEscape = cp == U'\\' && i + 2 < cps.size() &&
                                  (cps[i + 1] == U'U' || cps[i + 1] == U'u') && cps[i + 2] == U'+';
        if (cp < 0x20 || cp == 0x7F) {
            out += ' ';
        } else if (startsEscape) {
            // Only the backslash is replaced and the rest follows as typed: \U+0041 becomes
            // \U+005CU+0041.
            out += "\\U+005C";
        } else if (cp > 0xFFFF) {
            // \U+ takes four hex digits: a character beyond them (an emoji) would be read as
            // another one followed by a digit. It becomes the replacement character.
            out += "\\U+FFFD";
            if (replaced) ++*replaced;
        } else if (const auto b = CodePointToCp1250(cp)) {
            // One byte in the code page that the header declares.
            out += static_cast<char>(*b);
        } else {
            // At most 0xFFFF gets this far, so the escape has exactly four digits and fits the
            // buffer: 0x2265 gives \U+2265.
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
            out += buf;
        }
    }
    return out;
}

namespace {

// Collects the file as pairs of lines, the group code and then its value. A value must hold no
// line break, or every later pair would be read out of step; DxfTextValue sees to that for texts.
class TDxfOut {
public:
    std::string Text;
    void Group(int code, const std::string& value) {
        Text += std::to_string(code);
        Text += "\r\n";
        Text += value;
        Text += "\r\n";
    }
    void Num(int code, double v) { Group(code, FormatDxfNumber(v)); }
};

// An unknown layer number falls back to the first layer, so an entity names only layers that the
// LAYER table defines.
const char* LayerName(std::int32_t layer) {
    return layer >= 0 && layer < LayerCount ? LayerNames[layer] : LayerNames[0];
}

void WriteHeader(TDxfOut& o, const TExtents& ext) {
    o.Group(0, "SECTION");
    o.Group(2, "HEADER");
    o.Group(9, "$ACADVER");
    o.Group(1, "AC1009");
    o.Group(9, "$DWGCODEPAGE");
    // Must agree with the bytes DxfTextValue writes, or letters outside ASCII would be read
    // wrongly.
    o.Group(3, "ANSI_1250");
    o.Group(9, "$EXTMIN");
    o.Num(10, ext.MinX);
    o.Num(20, ext.MinY);
    o.Group(30, "0.0");
    o.Group(9, "$EXTMAX");
    o.Num(10, ext.MaxX);
    o.Num(20, ext.MaxY);
    o.Group(30, "0.0");
    o.Group(9, "$LUNITS");
    o.Group(70, "2");
    o.Group(0, "ENDSEC");
}

// The line type comes first because each layer refers to CONTINUOUS by name.
void WriteTables(TDxfOut& o) {
    o.Group(0, "SECTION");
    o.Group(2, "TABLES");
    o.Group(0, "TABLE");
    o.Group(2, "LTYPE");
    o.Group(70, "1");
    o.Group(0, "LTYPE");
    o.Group(2, "CONTINUOUS");
    o.Group(70, "0");
    o.Group(3, "Solid line");
    o.Group(72, "65");
    o.Group(73, "0");
    o.Group(40, "0.0");
    o.Group(0, "ENDTAB");
    o.Group(0, "TABLE");
    o.Group(2, "LAYER");
    o.Group(70, std::to_string(LayerCount));
    for (int i = 0; i < LayerCount; ++i) {
        o.Group(0, "LAYER");
        o.Group(2, LayerNames[i]);
        o.Group(70, "0");
        o.Group(62, std::to_string(LayerDxfColors[i]));
        o.Group(6, "CONTINUOUS");
    }
    o.Group(0, "ENDTAB");
    // WriteText names no style, so its texts take STANDARD, the DXF default.
    o.Group(0, "TABLE");
    o.Group(2, "STYLE");
    o.Group(70, "1");
    o.Group(0, "STYLE");
    o.Group(2, "STANDARD");
    o.Group(70, "0");
    o.Group(40, "0.0");
    o.Group(41, "0.8");
    o.Group(50, "0.0");
    o.Group(71, "0");
    o.Group(42, "2.5");
    o.Group(3, "txt");
    o.Group(4, "");
    o.Group(0, "ENDTAB");
    o.Group(0, "ENDSEC");
}

void WriteLine(TDxfOut& o, const char* layer, const TPt2& a, const TPt2& b) {
    o.Group(0, "LINE");
    o.Group(8, layer);
    o.Num(10, a.X);
    o.Num(20, a.Y);
    o.Group(30, "0.0");
    o.Num(11, b.X);
    o.Num(21, b.Y);
    o.Group(31, "0.0");
}

// A filled circle is drawn as a closed polyline of two half circles with a wide stroke. The path
// has radius r / 2 and the stroke width r, so the ink reaches from the centre out to r: for r = 10
// the vertices lie 5 either side of the centre and the stroke covers 0 to 10.
void WriteDisc(TDxfOut& o, const char* layer, const TPt2& c, double r) {
    o.Group(0, "POLYLINE");
    o.Group(8, layer);
    o.Group(66, "1");
    o.Group(10, "0.0");
    o.Group(20, "0.0");
    o.Group(30, "0.0");
    o.Group(70, "1");
    o.Num(40, r);
    o.Num(41, r);
    for (const double x : {c.X - r / 2, c.X + r / 2}) {
        o.Group(0, "VERTEX");
        o.Group(8, layer);
        o.Num(10, x);
        o.Num(20, c.Y);
        o.Group(30, "0.0");
        o.Num(40, r);
        o.Num(41, r);
        // The bulge is the tangent of a quarter of the arc's angle; 1 means a half circle.
        o.Group(42, "1.0");
    }
    o.Group(0, "SEQEND");
    o.Group(8, layer);
}

// Needs a reference point; WriteEntity checks for one before calling.
void WriteText(TDxfOut& o, const char* layer, const TEnt& e) {
    const TPt2 p = e.Pts[0];
    o.Group(0, "TEXT");
    o.Group(8, layer);
    o.Num(10, p.X);
    o.Num(20, p.Y);
    o.Group(30, "0.0");
    o.Num(40, e.Height * CapHeightPerEm); // a DXF text's height is that of its capitals
    o.Group(1, DxfTextValue(e.Text));
    if (e.Angle != 0) o.Num(50, e.Angle);
    o.Group(41, "0.8");
    // A text that is not left-aligned is positioned by its second point, codes 11 and 21, so the
    // reference point is written again there. AlignCenter and AlignRight have the same values as
    // DXF's code 72; other values are written as 0.
    if (e.Align != 0) {
        o.Group(72, std::to_string(e.Align == AlignCenter || e.Align == AlignRight ? e.Align : 0));
        o.Num(11, p.X);
        o.Num(21, p.Y);
        o.Group(31, "0.0");
    }
}

void WriteEntity(TDxfOut& o, const TEnt& e) {
    const char* layer = LayerName(e.Layer);
    switch (e.Kind) {
    case ekLine:
    case ekPolyline:
        // Written as i + 1 < size so that an empty list does not wrap round below zero.
        for (std::size_t i = 0; i + 1 < e.Pts.size(); ++i) WriteLine(o, layer, e.Pts[i], e.Pts[i + 1]);
        // The closing side is not among the points: a rectangle's four vertices give three lines
        // above and the fourth here.
        if (e.Kind == ekPolyline && e.Closed && e.Pts.size() >= 2)
            WriteLine(o, layer, e.Pts.back(), e.Pts[0]);
        break;
    case ekCircle:
        if (e.Pts.empty()) break;
        if (e.Filled) {
            WriteDisc(o, layer, e.Pts[0], e.Radius);
        } else {
            o.Group(0, "CIRCLE");
            o.Group(8, layer);
            o.Num(10, e.Pts[0].X);
            o.Num(20, e.Pts[0].Y);
            o.Group(30, "0.0");
            o.Num(40, e.Radius);
        }
        break;
    case ekText:
        if (!e.Pts.empty()) WriteText(o, layer, e);
        break;
    default:
        break;
    }
}

} // namespace

std::string DxfText(const TCrtez& d) {
    TDxfOut o;
    // Only a guess at the size to spare reallocations; the string grows past it if needed.
    o.Text.reserve(64 + d.Ents.size() * 160);
    // For a sheet these are the frame and its margin, not the bounds of the entities.
    WriteHeader(o, d.GetExtents());
    WriteTables(o);
    o.Group(0, "SECTION");
    o.Group(2, "ENTITIES");
    for (const TEnt& e : d.Ents) WriteEntity(o, e);
    o.Group(0, "ENDSEC");
    o.Group(0, "EOF");
    return o.Text;
}

TFileError SaveDxf(const TCrtez& d, const std::string& fileName) {
    return WriteFileAtomically(fileName, DxfText(d));
}

std::vector<std::string> DxfWarnings(const TCrtez& d) {
    // The texts WriteEntity writes, counted by the same conversion.
    std::size_t replaced = 0;
    // The converted text is thrown away; only the count matters. The condition matches
    // WriteEntity's, so a text that is not written raises no warning.
    for (const TEnt& e : d.Ents)
        if (e.Kind == ekText && !e.Pts.empty()) DxfTextValue(e.Text, &replaced);
    // However many characters were replaced, the user gets a single message.
    if (replaced == 0) return {};
    return {"Nacrt DXF: znakovi izvan U+FFFF (npr. emotikoni) ne mogu se zapisati u DXF i zapisani su kao "
            "zamjenski znak U+FFFD."};
}

} // namespace tramvel
