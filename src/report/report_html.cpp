/*
 * Builds one HTML string from the report lines in a single pass. ParseReportLine tells the kind of
 * a line and ReportHtml writes the matching element, its text through Escaped or its image through
 * Picture. Rows carry no mark for the start or end of their table, so inTable remembers whether
 * one is open: the first row opens it, and a line of another kind or the end of the report closes
 * it.
 */
#include "report/report_html.h"

#include "base/markup.h"
#include "report/report_lines.h"

namespace tramvel {

namespace {

std::string Escaped(std::string_view markup) {
    // The markup is converted first and escaped second, so the conversion sees the text as stored
    // and not the entities. Going byte by byte suits UTF-8, where the four escaped ASCII
    // characters do not occur inside a longer sequence.
    const std::string text = MarkupToUnicode(markup);
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) switch (c) {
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
            out += c;
        }
    return out;
}

std::string Picture(std::string_view name, int width, int height) {
    std::string size = "width=\"" + std::to_string(width) + "\"";
    if (height > 0) size += " height=\"" + std::to_string(height) + "\"";
    return "<p align=\"center\"><img src=\"" + std::string(name) + "\" " + size + "></p>\n";
}

} // namespace

std::string ReportHtml(const std::vector<std::string>& report, int modelWidth, int drawingWidth,
                       int modelHeight, int drawingHeight) {
    std::string html = "<html><body>\n";
    bool inTable = false, headerRow = false;
    for (const std::string& raw : report) {
        const TReportLine line = ParseReportLine(raw);
        // Done before the switch so that the closing tag precedes the element that ends the table.
        // A blank line writes nothing itself but still ends the table here, which keeps two tables
        // apart.
        if (line.Kind != TReportLineKind::TableRow && inTable) {
            html += "</table>\n";
            inTable = false;
        }
        switch (line.Kind) {
        case TReportLineKind::Heading1:
            html += "<h2>" + Escaped(line.Text) + "</h2>\n";
            break;
        case TReportLineKind::Heading2:
            html += "<h3>" + Escaped(line.Text) + "</h3>\n";
            break;
        case TReportLineKind::TableRow: {
            if (!inTable) {
                // Plain attributes: a style on the table costs the view a third more layout time.
                html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
                inTable = headerRow = true;
            }
            // A copy, because the last cell may be dropped: "|a|b|" is parsed into "a", "b" and ""
            // and shown as two cells.
            std::vector<std::string_view> cells = line.Cells;
            // A trailing "|" closes the row; it does not open an empty last cell.
            if (raw.ends_with('|') && !cells.empty()) cells.pop_back();
            const char* tag = headerRow ? "th" : "td";
            html += headerRow ? "<tr bgcolor=\"#e8e8e8\">" : "<tr>";
            for (std::string_view cell : cells)
                html += std::string("<") + tag + ">" + Escaped(cell) + "</" + tag + ">";
            html += "</tr>\n";
            headerRow = false;
            break;
        }
        case TReportLineKind::ModelPicture:
            html += Picture(ModelPictureName, modelWidth, modelHeight);
            break;
        case TReportLineKind::DrawingPicture:
            // The drawing's marker comes without a heading line in the report, so the heading is
            // added here.
            html += "<h3>" + Escaped(DrawingSheetHeading) + "</h3>\n";
            html += Picture(DrawingPictureName, drawingWidth, drawingHeight);
            break;
        case TReportLineKind::Caption:
            html += "<p><i>" + Escaped(line.Text) + "</i></p>\n";
            break;
        case TReportLineKind::Blank:
            break; // the paragraphs and headings keep their own spacing
        case TReportLineKind::Text:
            // Blanks as written (indented lines of a derivation), wrapped to the width.
            html += "<p style=\"white-space: pre-wrap;\">" + Escaped(line.Text) + "</p>\n";
            break;
        }
    }
    // Needed when the last report line is itself a table row.
    if (inTable) html += "</table>\n";
    return html + "</body></html>\n";
}

} // namespace tramvel
