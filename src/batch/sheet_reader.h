// The corbel sheet: a CSV file as spreadsheet programs save it, one corbel per row, the first
// row holding the input keys.
//
// The encoding is read from the bytes: UTF-8 with or without a byte-order mark when the bytes
// are well-formed UTF-8, else Windows code page 1250. The separator is the one of ";", "," and
// tab that occurs most often in the header row. Fields follow RFC 4180: a field in double quotes
// may hold the separator, line breaks and doubled quotes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramvel {

enum class TSheetEncoding { Utf8, Utf8Bom, Cp1250 };

// One row of the sheet below the header: its cells as UTF-8 texts and the line of the file where
// it starts (1 = the header).
struct TSheetRow {
    std::size_t Line = 0;
    std::vector<std::string> Cells;
};

struct TSheet {
    TSheetEncoding Encoding = TSheetEncoding::Utf8;
    char Separator = ';';
    char Decimal = ','; // decimal mark of the numbers in the sheet, used for the summary too
    // The input key of every column in the spelling of the input fields ("FEd", not "fed"); an
    // empty key for an empty header cell whose column holds nothing.
    std::vector<std::string> Keys;
    std::vector<TSheetRow> Rows; // rows that are wholly empty are left out
};

// A sheet is a few hundred kilobytes; anything above this is not one.
inline constexpr std::size_t MaxSheetFileSize = 16 * 1024 * 1024;

// The bytes as UTF-8 text without a byte-order mark, and the encoding they were found in.
std::string DecodeSheetText(std::string_view bytes, TSheetEncoding& encoding);

// The separator of a header line: the most frequent of ';', ',' and tab outside quotes; ';' when
// there is none (a sheet of one column).
char DetectSeparator(std::string_view headerLine);

// Splits the text into records of fields (RFC 4180; CR LF, LF or CR end a record). `lines`
// receives the line where each record starts. Returns a message when a quoted field is not
// closed before the end of the text.
std::optional<std::string> SplitCsv(std::string_view text, char separator,
                                    std::vector<std::vector<std::string>>& records,
                                    std::vector<std::size_t>& lines);

// Reads a sheet from its bytes. Empty cells of a row beyond the header (a trailing separator)
// are dropped, and a row that stops before empty header cells at the end gets empty cells
// there. Returns a Croatian message, and leaves `sheet` unchanged, for a sheet that is empty or
// holds no corbel, a quote that is not closed, an encoding that is not supported, and a header
// cell that is not an input key (naming it) or that repeats one.
std::optional<std::string> ParseSheet(std::string_view bytes, TSheet& sheet);

// ParseSheet of a file; a file that cannot be read gives its message.
std::optional<std::string> LoadSheet(const std::string& path, TSheet& sheet);

} // namespace tramvel
