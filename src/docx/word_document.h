// A Word document (Office Open XML, .docx) assembled from the operations that a report needs:
// paragraphs in the built-in styles Normal, Heading 1 and Heading 2, bordered tables with a
// bold, shaded header row, centred inline metafile pictures scaled within limits in points, and
// a section break that starts a landscape page. All texts are UTF-8 with their symbols already
// converted; they are escaped here, and characters that XML 1.0 cannot hold are left out.
// Texts are written with xml:space="preserve", so leading, trailing and repeated spaces stay.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramvel {

enum class TWordStyle { Normal, Heading1, Heading2 };

struct TPictureSize {
    double Width = 0, Height = 0; // points
    bool operator==(const TPictureSize&) const = default;
};

// The size of a picture with fixed proportions: first the width is brought down to maxWidth,
// then the height (after that change) to maxHeight.
TPictureSize FitPicture(TPictureSize size, double maxWidth, double maxHeight);

// The natural size of an enhanced metafile in points, from the frame of its header; nothing
// when the bytes are no metafile or the frame is empty.
std::optional<TPictureSize> EmfFrameSize(std::string_view emf);

// Text for an XML element or attribute: &, <, >, " and ' escaped, the characters outside XML 1.0
// (control characters but tab, line feed and carriage return, U+FFFE, U+FFFF) left out, and each
// byte of broken UTF-8 replaced by U+FFFD.
std::string XmlText(std::string_view utf8);

struct TDocProperties {
    std::string Title;
    std::string Creator = "Tramvel"; // the author
    std::string Subject;             // empty: none
};

// The running header and footer of every page: texts on the left and right of the header,
// on the left and in the middle of the footer, whose right holds "Stranica N od M" with Word's
// PAGE and NUMPAGES fields. Empty texts are left out.
struct TRunningTexts {
    std::string HeaderLeft, HeaderRight, FooterLeft, FooterCentre;
};

// The paper of the section that holds the reinforcement sheet, landscape.
enum class TSheetPaper { A4, A3, A2 };

class TWordDocument {
public:
    // One paragraph; an empty text gives an empty paragraph.
    void Paragraph(TWordStyle style, const std::string& text);
    // A table of contents of the headings of levels 1 and 2 under the caption: a TOC field that
    // Word fills when the document opens (the settings ask it to update the fields), showing
    // `placeholder` until then.
    void TableOfContents(const std::string& caption, const std::string& placeholder);
    // A table with all borders, 9 pt text and a bold header row on E6E6E6. The column count is
    // `columns`; longer rows are cut, shorter ones padded with empty cells. No rows: nothing.
    void Table(const std::vector<std::vector<std::string>>& rows, std::size_t columns);
    // A centred Normal paragraph holding the metafile in line, at its natural size brought
    // within the limits (points) with locked proportions. False (and nothing added) when the
    // bytes are no metafile.
    bool Picture(std::string emf, double maxWidth, double maxHeight);
    // Ends the current section; what follows starts on a new landscape page.
    void LandscapeSection();
    // Ends the current section; what follows starts on a landscape page of that paper whose
    // margins are those of a drawing sheet: 18 mm on the left, 8 mm on the right and 10 mm at
    // top and bottom, so that the sheet's picture (its frame with 2 mm of paper around it) takes
    // the page's width.
    void SheetSection(TSheetPaper paper);
    // The heading above a sheet: Heading 2 without the space before it.
    void SheetHeading(const std::string& text);
    // The sheet's picture at its natural size (its scale), in a paragraph of single line
    // spacing without space after it. False (and nothing added) when the bytes are no metafile.
    bool SheetPicture(std::string emf);
    void SetRunningTexts(TRunningTexts texts) { running_ = std::move(texts); }

    // The main part, word/document.xml.
    std::string DocumentXml() const;
    // The whole package; nothing with libzip's message in `error` when it cannot be built.
    std::optional<std::string> Package(const TDocProperties& properties, std::time_t time,
                                       std::string& error) const;

    // What was added, for the report of what the document holds.
    std::size_t PictureCount() const { return pictures_.size(); }

private:
    enum class TBlock { None, Paragraph, Table };
    std::string body_;
    TBlock last_ = TBlock::None;
    bool landscape_ = false;
    TSheetPaper sheetPaper_ = TSheetPaper::A4;
    bool sheet_ = false;                // the current section is a sheet's
    std::vector<std::string> pictures_; // metafile bytes, media/image<n>.emf
    TRunningTexts running_;

    void EndSection();
    bool AddPicture(std::string emf, TPictureSize size, const char* paragraphProperties);
};

} // namespace tramvel
