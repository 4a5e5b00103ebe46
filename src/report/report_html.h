// The report as rich text for the window's report tab, read with the same report-line parser
// as the PDF and the Word report: headings, paragraphs, tables with a header row, the symbols
// as Unicode characters and the two pictures in their places.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tramvel {

// Names under which the view supplies the pictures ("@MODEL" and "@NACRT").
inline constexpr std::string_view ModelPictureName = "tramvel:model";
inline constexpr std::string_view DrawingPictureName = "tramvel:nacrt";

// The heading over the reinforcement drawing, numbered after the report's last section as the
// PDF and the Word report number it.
inline constexpr std::string_view DrawingSheetHeading = "12. Nacrt armature";

// The HTML of the report lines (Qt's rich-text subset): every text escaped, so that a label
// such as "<K1>" shows as typed. The pictures are <img> elements of the given widths in pixels,
// and of the given heights where they are above 0 (the view then lays them out before it has them).
std::string ReportHtml(const std::vector<std::string>& report, int modelWidth, int drawingWidth,
                       int modelHeight = 0, int drawingHeight = 0);

} // namespace tramvel
