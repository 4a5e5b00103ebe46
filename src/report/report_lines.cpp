/*
 * Sorts one stored report line by its first characters and cuts it into views, copying and
 * converting nothing. No line is refused: what matches no mark becomes Text, so "#1" without the
 * blank after it, or "@MODEL" with something behind it, is a paragraph.
 */
#include "report/report_lines.h"

namespace tramvel {

TReportLine ParseReportLine(std::string_view line) {
    TReportLine parsed;
    // Kind is Blank by default; returning here also keeps line[0] below within range.
    if (line.empty()) return parsed;
    if (line.starts_with("#1 ")) {
        parsed.Kind = TReportLineKind::Heading1;
        parsed.Text = line.substr(3);
    } else if (line.starts_with("#2 ")) {
        parsed.Kind = TReportLineKind::Heading2;
        parsed.Text = line.substr(3);
    } else if (line[0] == '|') {
        parsed.Kind = TReportLineKind::TableRow;
        parsed.Text = line.substr(1);
        std::size_t start = 1;
        for (;;) {
            const std::size_t bar = line.find('|', start);
            if (bar == std::string_view::npos) {
                // After a trailing "|" start equals the length, where substr gives an empty view
                // and does not throw.
                parsed.Cells.push_back(line.substr(start));
                break;
            }
            parsed.Cells.push_back(line.substr(start, bar - start));
            start = bar + 1;
        }
    } else if (line == "@MODEL") {
        parsed.Kind = TReportLineKind::ModelPicture;
    } else if (line == "@NACRT") {
        parsed.Kind = TReportLineKind::DrawingPicture;
    } else if (line.starts_with(ReportCaptionPrefix)) {
        parsed.Kind = TReportLineKind::Caption;
        parsed.Text = line.substr(ReportCaptionPrefix.size());
    } else {
        parsed.Kind = TReportLineKind::Text;
        parsed.Text = line;
    }
    return parsed;
}

} // namespace tramvel
