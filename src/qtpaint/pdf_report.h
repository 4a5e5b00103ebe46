// The calculation report as a PDF: A4 pages with the report's headings, paragraphs and tables,
// the strut-and-tie picture at "@MODEL" and the reinforcement drawing on a landscape page at
// "@NACRT", both painted as vector graphics; page numbers in the footer and an outline
// (bookmarks) of the headings. No office program is involved.
#pragma once

#include <optional>
#include <string>

#include "base/file_io.h"

class QPagedPaintDevice;

namespace tramvel {

class TKonzola;

// The PDF of a successful design, or nothing with the message in `error`.
std::optional<std::string> PdfReportBytes(const TKonzola& konzola, std::string& error);

// Prints the same pages as the PDF (the same layout and painting) onto a printer or any paged
// device set to 72 units per inch: every page on the device's paper, the reinforcement sheet
// scaled down when that paper is smaller than the sheet's format. A message when it cannot.
TFileError PrintReport(const TKonzola& konzola, QPagedPaintDevice& device);

// Writes the PDF completely or not at all.
TFileError SavePdfReport(const TKonzola& konzola, const std::string& fileName);

} // namespace tramvel
