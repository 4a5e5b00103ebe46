#include "docx/word_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/utf8.h"
#include "docx/zip_package.h"
#include "drawing/emf_canvas.h"

namespace tramvel {

namespace {

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kNsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kNsWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kNsPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// A4 in twentieths of a point, 2,5 cm margins.
constexpr int PageShort = 11906, PageLong = 16838, Margin = 1418;
constexpr int PortraitTextWidth = PageShort - 2 * Margin;
constexpr int LandscapeTextWidth = PageLong - 2 * Margin;
constexpr int CellMargin = 70;      // left and right padding of a table cell
constexpr int TableCharWidth = 100; // a character of 9 pt Arial, on average, with some air
constexpr int EmuPerPoint = 12700;
constexpr const char* HeaderShading = "E6E6E6";

bool XmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::int32_t ReadI32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

// A run of text; tabs become Word tabs and line breaks Word line breaks.
std::string Runs(const std::string& text, const char* runProperties) {
    std::string out;
    std::string piece;
    auto flush = [&] {
        if (piece.empty()) return;
        out += "<w:r>";
        out += runProperties;
        out += "<w:t xml:space=\"preserve\">" + XmlText(piece) + "</w:t></w:r>";
        piece.clear();
    };
    for (char c : text) {
        if (c == '\t' || c == '\n') {
            flush();
            out += "<w:r>";
            out += runProperties;
            out += c == '\t' ? "<w:tab/></w:r>" : "<w:br/></w:r>";
        } else if (c != '\r') {
            piece += c;
        }
    }
    flush();
    return out;
}

// A3 and A2 in twentieths of a point, and the margins of a sheet's page (18, 8 and 10 mm).
constexpr int A3Long = 23811, A3Short = 16838, A2Long = 33676, A2Short = 23811;
constexpr int SheetLeft = 1021, SheetRight = 454, SheetTopBottom = 567, SheetHeaderFooter = 227;

// The sides of a sheet's paper in twentieths of a point.
int LongSide(TSheetPaper paper) {
    return paper == TSheetPaper::A2 ? A2Long : paper == TSheetPaper::A3 ? A3Long : PageLong;
}
int ShortSide(TSheetPaper paper) {
    return paper == TSheetPaper::A2 ? A2Short : paper == TSheetPaper::A3 ? A3Short : PageShort;
}

struct TSectionKind {
    bool Landscape = false;
    bool Sheet = false;
    TSheetPaper Paper = TSheetPaper::A4;
};

std::string SectionProperties(TSectionKind kind, bool newPage) {
    std::string s = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>"
                    "<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>";
    if (newPage) s += "<w:type w:val=\"nextPage\"/>";
    const TSheetPaper paper = kind.Sheet ? kind.Paper : TSheetPaper::A4;
    const int longSide = LongSide(paper), shortSide = ShortSide(paper);
    if (kind.Landscape)
        s += "<w:pgSz w:w=\"" + std::to_string(longSide) + "\" w:h=\"" + std::to_string(shortSide) +
             "\" w:orient=\"landscape\"/>";
    else
        s += "<w:pgSz w:w=\"" + std::to_string(shortSide) + "\" w:h=\"" + std::to_string(longSide) + "\"/>";
    const std::string m = std::to_string(Margin);
    if (kind.Sheet)
        s += "<w:pgMar w:top=\"" + std::to_string(SheetTopBottom) + "\" w:right=\"" +
             std::to_string(SheetRight) + "\" w:bottom=\"" + std::to_string(SheetTopBottom) + "\" w:left=\"" +
             std::to_string(SheetLeft) + "\" w:header=\"" + std::to_string(SheetHeaderFooter) +
             "\" w:footer=\"" + std::to_string(SheetHeaderFooter) + "\" w:gutter=\"0\"/>";
    else
        s += "<w:pgMar w:top=\"" + m + "\" w:right=\"" + m + "\" w:bottom=\"" + m + "\" w:left=\"" + m +
             "\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>";
    return s + "</w:sectPr>";
}

// A header or footer: one borderless row over the whole width of the page's text, its cells'
// texts aligned left, centre or right; `fields` puts "Stranica N od M" with PAGE and NUMPAGES in
// the last cell. A line under the header, over the footer.
std::string RunningPart(const char* element, const std::vector<std::string>& cells, bool fields) {
    const char* rPr = "<w:rPr><w:sz w:val=\"16\"/><w:szCs w:val=\"16\"/></w:rPr>";
    const bool header = std::string_view(element) == "hdr";
    std::string s = kXmlHead;
    s += std::string("<w:") + element + " xmlns:w=\"" + kNsW + "\" xmlns:r=\"" + kNsR + "\">";
    s += "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders>";
    s += header ? "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                : "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    s += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/>"
         "<w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>";
    const std::size_t n = cells.size() + (fields ? 1 : 0);
    for (std::size_t i = 0; i < n; ++i)
        s += "<w:gridCol w:w=\"" + std::to_string(PortraitTextWidth / n) + "\"/>";
    s += "</w:tblGrid><w:tr>";
    for (std::size_t i = 0; i < n; ++i) {
        const char* align = i == 0 ? "left" : i + 1 == n ? "right" : "center";
        s += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(5000 / n) +
             "\" w:type=\"pct\"/></w:tcPr><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/><w:jc "
             "w:val=\"" +
             align + "\"/>" + rPr + "</w:pPr>";
        if (i < cells.size()) {
            s += Runs(cells[i], rPr);
        } else {
            s += Runs("Stranica ", rPr);
            s += std::string("<w:fldSimple w:instr=\" PAGE \"><w:r>") + rPr +
                 "<w:t>1</w:t></w:r></w:fldSimple>";
            s += Runs(" od ", rPr);
            s += std::string("<w:fldSimple w:instr=\" NUMPAGES \"><w:r>") + rPr +
                 "<w:t>1</w:t></w:r></w:fldSimple>";
        }
        s += "</w:p></w:tc>";
    }
    s += "</w:tr></w:tbl><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" "
         "w:lineRule=\"exact\"/>"
         "</w:pPr></w:p>";
    return s + "</w:" + element + ">";
}

// The width in twips of a text in 9 pt Arial (bold: a tenth wider), from the font's advances.
int TextTwips(std::string_view text, bool bold) {
    long advance = 0;
    for (const char32_t c : Utf8ToCodePoints(text)) advance += ArialAdvance(c);
    // 9 pt = 180 twips per em; advances in thousandths of the em.
    return static_cast<int>(static_cast<double>(advance) * 180 / 1000 * (bold ? 1.1 : 1.0)) + 1;
}

// Column widths from the content: each column as wide as its longest text when the page allows,
// never narrower than its longest word (so that no word breaks inside a cell) unless even the
// words do not fit the page; the room between the two shared in proportion.
std::vector<int> ColumnWidths(const std::vector<std::vector<std::string>>& rows, std::size_t columns,
                              int textWidth) {
    // Padding of a cell and some air for the differences between the programs that lay it out.
    constexpr int Air = 2 * CellMargin + 60;
    std::vector<int> longest(columns, Air + 3 * TableCharWidth), word(columns, Air + TableCharWidth);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns && c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            const bool bold = r == 0;
            longest[c] = std::max(longest[c], Air + TextTwips(text.substr(0, 2000), bold));
            for (std::size_t from = 0; from <= text.size();) {
                std::size_t to = text.find(' ', from);
                if (to == std::string::npos) to = text.size();
                word[c] = std::max(word[c], Air + TextTwips(std::string_view(text).substr(
                                                                from, std::min<std::size_t>(to - from, 200)),
                                                            bold));
                from = to + 1;
            }
            longest[c] = std::max(longest[c], word[c]);
        }
    long sumLongest = 0, sumWord = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        sumLongest += longest[c];
        sumWord += word[c];
    }
    if (sumLongest <= textWidth) return longest;
    std::vector<int> widths(columns);
    if (sumWord >= textWidth) {
        for (std::size_t c = 0; c < columns; ++c)
            widths[c] = std::max(200, static_cast<int>(static_cast<long>(word[c]) * textWidth / sumWord));
        return widths;
    }
    const double share = static_cast<double>(textWidth - sumWord) / static_cast<double>(sumLongest - sumWord);
    for (std::size_t c = 0; c < columns; ++c)
        widths[c] = word[c] + static_cast<int>((longest[c] - word[c]) * share);
    return widths;
}

const char* StyleId(TWordStyle style) {
    switch (style) {
    case TWordStyle::Heading1:
        return "Heading1";
    case TWordStyle::Heading2:
        return "Heading2";
    case TWordStyle::Normal:
        break;
    }
    return "Normal";
}

std::string Emu(double points) {
    const double emu = std::round(std::clamp(points, 1.0, 10000.0) * EmuPerPoint);
    return std::to_string(static_cast<long long>(emu));
}

std::string StylesXml() {
    std::string s = kXmlHead;
    s += "<w:styles xmlns:w=\"";
    s += kNsW;
    s +=
        "\"><w:docDefaults><w:rPrDefault><w:rPr>"
        "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:eastAsia=\"Arial\" w:cs=\"Arial\"/>"
        "<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/><w:lang w:val=\"hr-HR\"/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after=\"80\" w:line=\"259\" w:lineRule=\"auto\"/></w:pPr>"
        "</w:pPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:qFormat/><w:rPr><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:uiPriority w:val=\"9\"/><w:qFormat/>"
        "<w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before=\"240\" w:after=\"120\"/>"
        "<w:outlineLvl w:val=\"0\"/></w:pPr>"
        "<w:rPr><w:b/><w:bCs/><w:sz w:val=\"32\"/><w:szCs w:val=\"32\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:uiPriority w:val=\"9\"/>"
        "<w:unhideWhenUsed/><w:qFormat/>"
        "<w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before=\"200\" w:after=\"80\"/>"
        "<w:outlineLvl w:val=\"1\"/></w:pPr>"
        "<w:rPr><w:b/><w:bCs/><w:sz w:val=\"26\"/><w:szCs w:val=\"26\"/></w:rPr></w:style>"
        "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
        "<w:uiPriority w:val=\"99\"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr>"
        "<w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
        "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/>"
        "<w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
        "</w:styles>";
    return s;
}

std::string ContentTypesXml(bool hasPictures) {
    std::string s = kXmlHead;
    s += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    if (hasPictures) s += "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>";
    s += "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "<Override PartName=\"/word/settings.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
         "<Override PartName=\"/word/header1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
         "<Override PartName=\"/word/footer1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
         "<Override PartName=\"/docProps/app.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
         "</Types>";
    return s;
}

std::string PackageRelsXml() {
    std::string s = kXmlHead;
    s += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/>"
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
         "Target=\"docProps/core.xml\"/>"
         "<Relationship Id=\"rId3\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
         "Target=\"docProps/app.xml\"/>"
         "</Relationships>";
    return s;
}

// The document's settings: Word updates the fields (the table of contents) when it opens it.
std::string SettingsXml() {
    std::string s = kXmlHead;
    s += "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:updateFields w:val=\"true\"/></w:settings>";
    return s;
}

std::string DocumentRelsXml(std::size_t pictures) {
    std::string s = kXmlHead;
    s += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rIdStyles\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
         "Target=\"styles.xml\"/>"
         "<Relationship Id=\"rIdSettings\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
         "Target=\"settings.xml\"/>"
         "<Relationship Id=\"rIdHeader\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
         "Target=\"header1.xml\"/>"
         "<Relationship Id=\"rIdFooter\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" "
         "Target=\"footer1.xml\"/>";
    for (std::size_t i = 1; i <= pictures; ++i)
        s += "<Relationship Id=\"rIdImage" + std::to_string(i) +
             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
             "Target=\"media/image" +
             std::to_string(i) + ".emf\"/>";
    return s + "</Relationships>";
}

std::string W3cdtf(std::time_t time) {
    std::tm tm{};
    if (!gmtime_r(&time, &tm)) return "1980-01-01T00:00:00Z";
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string CoreXml(const TDocProperties& p, std::time_t time) {
    const std::string when = W3cdtf(time);
    std::string s = kXmlHead;
    s += "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    s += "<dc:title>" + XmlText(p.Title) + "</dc:title>";
    s += "<dc:creator>" + XmlText(p.Creator) + "</dc:creator>";
    if (!p.Subject.empty()) s += "<dc:subject>" + XmlText(p.Subject) + "</dc:subject>";
    s += "<cp:lastModifiedBy>" + XmlText(p.Creator) + "</cp:lastModifiedBy>";
    s += "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" + when + "</dcterms:created>";
    s += "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + when + "</dcterms:modified>";
    return s + "</cp:coreProperties>";
}

std::string AppXml() {
    std::string s = kXmlHead;
    s += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
         "<Application>Tramvel</Application></Properties>";
    return s;
}

} // namespace

TPictureSize FitPicture(TPictureSize size, double maxWidth, double maxHeight) {
    if (size.Width > maxWidth) {
        size.Height *= maxWidth / size.Width;
        size.Width = maxWidth;
    }
    if (size.Height > maxHeight) {
        size.Width *= maxHeight / size.Height;
        size.Height = maxHeight;
    }
    return size;
}

std::optional<TPictureSize> EmfFrameSize(std::string_view emf) {
    // ENHMETAHEADER: type 1 at 0, the frame (left, top, right, bottom in 0,01 mm) at 24, the
    // signature " EMF" at 40.
    if (emf.size() < 88 || ReadI32(emf, 0) != 1 || emf.substr(40, 4) != std::string_view(" EMF", 4))
        return std::nullopt;
    const double w = static_cast<double>(ReadI32(emf, 32)) - ReadI32(emf, 24);
    const double h = static_cast<double>(ReadI32(emf, 36)) - ReadI32(emf, 28);
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    constexpr double PointsPerHundredthMm = 72.0 / 2540.0;
    return TPictureSize{w * PointsPerHundredthMm, h * PointsPerHundredthMm};
}

std::string XmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char32_t c : Utf8ToCodePoints(utf8)) {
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
        case '\'':
            out += "&apos;";
            break;
        default:
            if (XmlChar(c)) AppendUtf8(out, c);
        }
    }
    return out;
}

void TWordDocument::TableOfContents(const std::string& caption, const std::string& placeholder) {
    body_ += "<w:p><w:pPr><w:keepNext/></w:pPr>" + Runs(caption, "<w:b/>") + "</w:p>";
    body_ += "<w:p><w:r><w:fldChar w:fldCharType=\"begin\" w:dirty=\"true\"/></w:r>"
             "<w:r><w:instrText xml:space=\"preserve\"> TOC \\o \"1-2\" \\h \\z \\u </w:instrText></w:r>"
             "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
             Runs(placeholder, "") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    last_ = TBlock::Paragraph;
}

void TWordDocument::Paragraph(TWordStyle style, const std::string& text) {
    body_ += "<w:p>";
    if (style != TWordStyle::Normal)
        body_ += std::string("<w:pPr><w:pStyle w:val=\"") + StyleId(style) + "\"/></w:pPr>";
    body_ += Runs(text, "");
    body_ += "</w:p>";
    last_ = TBlock::Paragraph;
}

void TWordDocument::Table(const std::vector<std::vector<std::string>>& rows, std::size_t columns) {
    if (rows.empty() || columns == 0) return;
    const std::vector<int> widths =
        ColumnWidths(rows, columns, landscape_ ? LandscapeTextWidth : PortraitTextWidth);
    const std::string border = "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    std::string& s = body_;
    s += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        s += std::string("<w:") + side + " " + border;
    s += "</w:tblBorders><w:tblLayout w:type=\"autofit\"/><w:tblCellMar>"
         "<w:left w:w=\"" +
         std::to_string(CellMargin) +
         "\" w:type=\"dxa\"/>"
         "<w:right w:w=\"" +
         std::to_string(CellMargin) +
         "\" w:type=\"dxa\"/></w:tblCellMar>"
         "<w:tblLook w:val=\"0000\" w:firstRow=\"0\" w:lastRow=\"0\" w:firstColumn=\"0\" w:lastColumn=\"0\" "
         "w:noHBand=\"0\" w:noVBand=\"0\"/></w:tblPr><w:tblGrid>";
    for (int w : widths) s += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    s += "</w:tblGrid>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool header = r == 0;
        const char* runProperties =
            header ? "<w:rPr><w:b/><w:bCs/><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr>"
                   : "<w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr>";
        s += "<w:tr>";
        if (header) s += "<w:trPr><w:tblHeader/></w:trPr>";
        for (std::size_t c = 0; c < columns; ++c) {
            s += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(widths[c]) + "\" w:type=\"dxa\"/>";
            if (header)
                s +=
                    std::string("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"") + HeaderShading + "\"/>";
            s += "</w:tcPr><w:p><w:pPr><w:spacing w:before=\"20\" w:after=\"20\" w:line=\"240\" "
                 "w:lineRule=\"auto\"/>";
            s += runProperties;
            s += "</w:pPr>";
            if (c < rows[r].size()) s += Runs(rows[r][c], runProperties);
            s += "</w:p></w:tc>";
        }
        s += "</w:tr>";
    }
    s += "</w:tbl>";
    last_ = TBlock::Table;
}

bool TWordDocument::Picture(std::string emf, double maxWidth, double maxHeight) {
    const std::optional<TPictureSize> natural = EmfFrameSize(emf);
    if (!natural) return false;
    return AddPicture(std::move(emf), FitPicture(*natural, maxWidth, maxHeight), "<w:jc w:val=\"center\"/>");
}

bool TWordDocument::SheetPicture(std::string emf) {
    const std::optional<TPictureSize> natural = EmfFrameSize(emf);
    if (!natural) return false;
    // A picture larger than the sheet's page (one that is no sheet) is brought within it.
    const double pageW = LongSide(sheetPaper_) - SheetLeft - SheetRight;
    const double pageH = ShortSide(sheetPaper_) - 2 * SheetTopBottom - 400;
    return AddPicture(std::move(emf), FitPicture(*natural, pageW / 20, pageH / 20),
                      "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>");
}

bool TWordDocument::AddPicture(std::string emf, TPictureSize size, const char* paragraphProperties) {
    pictures_.push_back(std::move(emf));
    const std::string n = std::to_string(pictures_.size());
    const std::string cx = Emu(size.Width), cy = Emu(size.Height);
    std::string& s = body_;
    s += std::string("<w:p><w:pPr>") + paragraphProperties +
         "</w:pPr><w:r><w:drawing>"
         "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">";
    s += "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/>";
    s += "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>";
    s += "<wp:docPr id=\"" + n + "\" name=\"Slika " + n + "\"/>";
    s += "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>";
    s += "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
         n + "\" name=\"image" + n +
         ".emf\"/><pic:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></pic:cNvPicPr>"
         "</pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage" +
         n +
         "\"/>"
         "<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
         "<a:ext cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
         "</pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    last_ = TBlock::Paragraph;
    return true;
}

void TWordDocument::SheetHeading(const std::string& text) {
    body_ += "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/><w:spacing w:before=\"0\" w:after=\"60\"/></w:pPr>";
    body_ += Runs(text, "");
    body_ += "</w:p>";
    last_ = TBlock::Paragraph;
}

void TWordDocument::EndSection() {
    // A section ends with the paragraph that carries its properties; after a table (or at the
    // very start) that is an empty paragraph of its own.
    const std::string properties = SectionProperties({landscape_, sheet_, sheetPaper_}, false);
    if (last_ == TBlock::Paragraph) {
        const std::size_t open = body_.rfind("<w:p>");
        const std::size_t afterOpen = open + 5;
        if (body_.compare(afterOpen, 7, "<w:pPr>") == 0)
            body_.insert(body_.find("</w:pPr>", afterOpen), properties);
        else
            body_.insert(afterOpen, "<w:pPr>" + properties + "</w:pPr>");
    } else {
        body_ += "<w:p><w:pPr>" + properties + "</w:pPr></w:p>";
    }
    last_ = TBlock::None;
}

void TWordDocument::LandscapeSection() {
    EndSection();
    landscape_ = true;
    sheet_ = false;
}

void TWordDocument::SheetSection(TSheetPaper paper) {
    EndSection();
    landscape_ = true;
    sheet_ = true;
    sheetPaper_ = paper;
}

std::string TWordDocument::DocumentXml() const {
    std::string s = kXmlHead;
    s += std::string("<w:document xmlns:w=\"") + kNsW + "\" xmlns:r=\"" + kNsR + "\" xmlns:wp=\"" + kNsWp +
         "\" xmlns:a=\"" + kNsA + "\" xmlns:pic=\"" + kNsPic + "\"><w:body>";
    s += body_;
    // A document ends with a paragraph, also after a table or a section break.
    if (last_ != TBlock::Paragraph) s += "<w:p/>";
    s += SectionProperties({landscape_, sheet_, sheetPaper_}, landscape_);
    return s + "</w:body></w:document>";
}

std::optional<std::string> TWordDocument::Package(const TDocProperties& properties, std::time_t time,
                                                  std::string& error) const {
    const std::string parts[] = {ContentTypesXml(!pictures_.empty()),
                                 PackageRelsXml(),
                                 CoreXml(properties, time),
                                 AppXml(),
                                 DocumentXml(),
                                 StylesXml(),
                                 DocumentRelsXml(pictures_.size()),
                                 RunningPart("hdr", {running_.HeaderLeft, running_.HeaderRight}, false),
                                 RunningPart("ftr", {running_.FooterLeft, running_.FooterCentre}, true),
                                 SettingsXml()};
    const char* names[] = {"[Content_Types].xml",
                           "_rels/.rels",
                           "docProps/core.xml",
                           "docProps/app.xml",
                           "word/document.xml",
                           "word/styles.xml",
                           "word/_rels/document.xml.rels",
                           "word/header1.xml",
                           "word/footer1.xml",
                           "word/settings.xml"};
    std::vector<TZipEntry> entries;
    for (std::size_t i = 0; i < std::size(parts); ++i) entries.push_back({names[i], parts[i]});
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        entries.push_back({"word/media/image" + std::to_string(i + 1) + ".emf", pictures_[i]});
    TZipResult zip = ZipBytes(entries, time);
    if (!zip.Bytes) error = zip.Error;
    return std::move(zip.Bytes);
}

} // namespace tramvel
