// The grammar of a stored report line, read by every consumer of the report (the text view,
// the Word and the PDF report):
//   "#1 " + title       the document title
//   "#2 " + title       a section heading
//   "|" + cells         a table row, cells separated by "|"; consecutive rows form one table
//                       whose first row is its header
//   "@MODEL", "@NACRT"  the places of the strut-and-tie picture and of the reinforcement drawing
//   "@SLIKA " + caption the caption of the picture above it; a document without the picture
//                       (the plain text) leaves it out
//   ""                  a blank line (vertical space; it also ends a table)
//   anything else       a paragraph of text
// Texts keep their symbol markup; the consumer converts it.
#pragma once

#include <string_view>
#include <vector>

namespace tramvel {

enum class TReportLineKind {
    Heading1,
    Heading2,
    TableRow,
    ModelPicture,
    DrawingPicture,
    Caption,
    Blank,
    Text
};

inline constexpr std::string_view ReportCaptionPrefix = "@SLIKA ";

struct TReportLine {
    TReportLineKind Kind = TReportLineKind::Blank;
    // The title of a heading or the caption (without its prefix), the text of a paragraph, or the row after
    // its leading "|"; empty for a blank line and a picture marker.
    std::string_view Text;
    // The raw cells of a table row: the text after the leading "|" cut at every "|", so a
    // trailing "|" gives an empty last cell and "|" alone one empty cell. Empty for other kinds.
    std::vector<std::string_view> Cells;
};

// The kind and parts of one line. The views point into `line`, which must outlive the result.
TReportLine ParseReportLine(std::string_view line);

} // namespace tramvel
