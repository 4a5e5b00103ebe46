// The summary table of a batch: one row per corbel, in the separator and decimal mark of the
// sheet it came from, UTF-8 with a byte-order mark and CR LF line ends, so that the spreadsheet
// program that wrote the sheet opens it as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"

namespace tramvel {

// One field as RFC 4180 writes it: in double quotes, with quotes doubled, when it holds the
// separator, a quote, a line break or blanks at either end.
std::string CsvField(std::string_view text, char separator);

// A cell as a spreadsheet must not evaluate it: a text that begins with "=", "+", "-", "@", a tab
// or a CR would be read as a formula (=cmd|'/C calc'!A0), so it gets a leading apostrophe, which
// spreadsheets take as "text follows". Numbers in the given decimal mark ("-2,5") and the lone
// "-" that stands for "none" stay as they are: neither is a formula.
std::string SpreadsheetText(std::string_view cell, char decimal);

// x with `decimals` digits after the given decimal mark; "-" for a value that is not finite.
std::string FixedWithMark(int decimals, double x, char decimal);

// The whole summary file, byte-order mark and header row included. Every cell goes through
// SpreadsheetText; the message, and a label with control characters, also through EscapeControls.
std::string BatchSummaryCsv(const std::vector<TBatchRowResult>& rows, char separator, char decimal);

} // namespace tramvel
