// The calculation report as a Word document: the report lines of a successful design become
// headings, paragraphs and tables, with the strut-and-tie picture at "@MODEL" and the
// reinforcement drawing on a landscape page of its own at "@NACRT".
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "base/file_io.h"
#include "docx/word_document.h"

namespace tramvel {

class TKonzola;

// Limits of the model picture in points, on the portrait pages (A4 less 2,5 cm margins is
// 453 x 700 points). The reinforcement sheet goes in at its natural size, its scale, on a
// landscape page of its paper.
inline constexpr double ModelPictureMaxWidth = 430, ModelPictureMaxHeight = 600;
inline constexpr double SketchPictureMaxHeight = 300; // the input sketch, a smaller figure

// Widths in pixels of the two metafiles.
inline constexpr int ModelMetafileWidth = 1600, SheetMetafileWidth = 2400;

// The heading of the reinforcement drawing's page.
inline constexpr const char* SheetHeading = "12. Nacrt armature";

// The document of konzola's report with the two metafiles (bytes); the title of the report is
// the document's title. Picture bytes that are no metafile are an error (in `error`).
std::optional<std::string> WordReportBytes(const TKonzola& konzola, const std::string& modelPicture,
                                           const std::string& drawingPicture, std::time_t time,
                                           std::string& error);

// Builds the document and writes it to fileName at once, or not at all.
TFileError ExportToWord(const TKonzola& konzola, const std::string& fileName, const std::string& modelPicture,
                        const std::string& drawingPicture, std::time_t time);

// The whole export of a successful design: both drawings built and recorded as metafiles in
// memory, then the document. A design that did not go through, a picture that cannot be made
// or a file that cannot be written is refused with its message, and nothing is written.
TFileError ExportReport(const TKonzola& konzola, const std::string& fileName, std::time_t time);
// The same into memory.
std::optional<std::string> ReportDocxBytes(const TKonzola& konzola, std::time_t time, std::string& error);

} // namespace tramvel
