/*
 * Turns the bytes of a CSV file into a TSheet. The steps build on each other: decoding gives the
 * text, its header line the separator, the split gives the records, the header the keys, and keys
 * and rows together the decimal mark. Failure travels up as a message in the optional, and no
 * value means success. The sheet is built in a local object and handed over at the end, so a
 * failed read leaves the caller's sheet as it was.
 */
#include "batch/sheet_reader.h"

#include <algorithm>
#include <array>

#include "base/cp1250.h"
#include "base/file_io.h"
#include "base/utf8.h"
#include "input/fields.h"

namespace tramvel {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Cells are not trimmed here: a row whose cells hold blanks is not empty and stays in the sheet.
bool AllEmpty(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

// The decimal mark of the numbers: a sheet separated by commas writes points; otherwise the first
// number with a decimal mark tells, and a sheet without one follows the Croatian convention.
char DetectDecimal(char separator, const std::vector<std::string>& keys, const std::vector<TSheetRow>& rows) {
    if (separator == ',') return '.';
    for (const TSheetRow& row : rows)
        for (std::size_t c = 0; c < row.Cells.size() && c < keys.size(); ++c) {
            // A label such as "K1.2" holds a point that is no decimal mark, so the label column
            // must not decide.
            if (keys[c].empty() || keys[c] == "Naziv") continue;
            // The comma is tested first, so "1.234,5" is read as having a decimal comma.
            if (row.Cells[c].find(',') != std::string::npos) return ',';
            if (row.Cells[c].find('.') != std::string::npos) return '.';
        }
    return ',';
}

} // namespace

std::string DecodeSheetText(std::string_view bytes, TSheetEncoding& encoding) {
    // A byte-order mark does not settle the matter: if the bytes after it are not valid UTF-8,
    // they are decoded as code page 1250, with the mark already removed.
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) {
        bytes.remove_prefix(Utf8Bom.size());
        if (IsValidUtf8(bytes)) {
            encoding = TSheetEncoding::Utf8Bom;
            return std::string(bytes);
        }
    } else if (IsValidUtf8(bytes)) {
        encoding = TSheetEncoding::Utf8;
        return std::string(bytes);
    }
    encoding = TSheetEncoding::Cp1250;
    return Cp1250ToUtf8(std::string(bytes));
}

char DetectSeparator(std::string_view headerLine) {
    constexpr std::array<char, 3> candidates = {';', ',', '\t'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (char c : headerLine) {
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        // Reached outside quotes only, so a line break within a quoted header cell does not end
        // the count.
        if (c == '\r' || c == '\n') break;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (c == candidates[i]) ++counts[i];
    }
    std::size_t best = 0;
    // A tie keeps the earlier candidate: "a;b,c" counts one of each and gives ';'. With no
    // candidate found, all counts are zero and ';' stays too.
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    return candidates[best];
}

// One pass over the text with three nested loops: a record, its fields, and the quoted part of a
// field. The results are gathered in local vectors, so an unclosed quote leaves the caller's
// vectors untouched.
std::optional<std::string> SplitCsv(std::string_view text, char separator,
                                    std::vector<std::vector<std::string>>& records,
                                    std::vector<std::size_t>& lines) {
    std::vector<std::vector<std::string>> out;
    std::vector<std::size_t> starts;
    std::vector<std::string> record;
    std::string field;
    std::size_t line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Consumes one line end at i (CR LF, LF or CR) and counts it.
    auto lineEnd = [&]() {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        ++i;
        ++line;
    };
    // A line end closing the text starts no further record, while a blank line in between gives a
    // record with one empty field.
    while (i < n) {
        starts.push_back(line);
        record.clear();
        for (;;) {
            field.clear();
            if (i < n && text[i] == '"') {
                const std::size_t quoteLine = line;
                ++i;
                for (;;) {
                    if (i >= n)
                        return "navodnik otvoren u retku " + std::to_string(quoteLine) + " nije zatvoren";
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A line break within quotes belongs to the field and is copied as it stands,
                    // but it still counts, so that the line numbers of later records match the
                    // file.
                    if (text[i] == '\r' || text[i] == '\n') {
                        const std::size_t before = i;
                        lineEnd();
                        field.append(text.substr(before, i - before));
                        continue;
                    }
                    field += text[i++];
                }
            }
            // Unquoted text, or what stands after a closing quote, up to the separator or line end.
            while (i < n && text[i] != separator && text[i] != '\r' && text[i] != '\n') field += text[i++];
            record.push_back(field);
            if (i < n && text[i] == separator) {
                // The loop goes round even when the text ends here, so "a;" gives two fields, the
                // second one empty.
                ++i;
                continue;
            }
            if (i < n) lineEnd();
            break;
        }
        out.push_back(record);
    }
    records = std::move(out);
    lines = std::move(starts);
    return std::nullopt;
}

std::optional<std::string> ParseSheet(std::string_view bytes, TSheet& sheet) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return "Tablica je zapisana u UTF-16; spremite je kao CSV u UTF-8 ili u kodnoj stranici 1250";
    TSheet s;
    const std::string text = DecodeSheetText(bytes, s.Encoding);
    // Line ends before the header are skipped, as the count of separators would otherwise stop at
    // once. A text of nothing but line ends gives an empty view.
    s.Separator =
        DetectSeparator(std::string_view(text).substr(std::min(text.find_first_not_of("\r\n"), text.size())));

    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;
    if (auto error = SplitCsv(text, s.Separator, records, lines))
        return "Tablica se ne može pročitati: " + *error;
    std::size_t header = 0;
    while (header < records.size() && AllEmpty(records[header])) ++header;
    if (header == records.size()) return "Tablica je prazna";

    // Every column beside the empty ones at the end must name an input.
    const std::vector<std::string>& names = records[header];
    // The rows are gathered before the header is checked, because an unnamed column is judged by
    // its cells. Moving them is possible since the loop starts below the header, whose record
    // `names` still refers to.
    for (std::size_t r = header + 1; r < records.size(); ++r)
        if (!AllEmpty(records[r])) s.Rows.push_back({lines[r], std::move(records[r])});
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (TrimSpaces(names[c]).empty()) {
            // A row too short to reach the column counts as empty there.
            const bool columnEmpty = std::all_of(s.Rows.begin(), s.Rows.end(), [c](const TSheetRow& row) {
                return c >= row.Cells.size() || row.Cells[c].empty();
            });
            if (!columnEmpty) return "Stupac " + std::to_string(c + 1) + " tablice nema naziv";
            // The empty key holds the place, so that a key and its cells keep the same index.
            s.Keys.emplace_back();
            continue;
        }
        const std::optional<std::string> key = CanonicalInputKey(names[c]);
        if (!key && IsCaseTextKeyBeyondLimit(names[c]))
            return "Stupac tablice: " + CaseLimitMessage(names[c]);
        if (!key) return "Nepoznat stupac tablice: \"" + names[c] + "\"";
        // Canonical keys are compared, so "fed" and "FEd" count as the same column.
        if (std::find(s.Keys.begin(), s.Keys.end(), *key) != s.Keys.end())
            return "Stupac \"" + *key + "\" se u tablici pojavljuje dvaput";
        s.Keys.push_back(*key);
    }
    if (s.Rows.empty()) return "Tablica nema nijednog retka s konzolom";
    // A spreadsheet may end a row with a separator ("K1;400;"): empty cells beyond the header are
    // no cells, and cells missing under empty header cells at the end are empty.
    for (TSheetRow& row : s.Rows) {
        while (row.Cells.size() > s.Keys.size() && row.Cells.back().empty()) row.Cells.pop_back();
        // Padding starts only where every key from there on is empty. With the keys Naziv, FEd and
        // two empty ones, a row of two cells grows to four, but a row of one stays short, because
        // the cell of a named column is missing.
        while (row.Cells.size() < s.Keys.size() && s.Keys[row.Cells.size()].empty() &&
               std::all_of(s.Keys.begin() + static_cast<std::ptrdiff_t>(row.Cells.size()), s.Keys.end(),
                           [](const std::string& k) { return k.empty(); }))
            row.Cells.emplace_back();
    }
    s.Decimal = DetectDecimal(s.Separator, s.Keys, s.Rows);
    sheet = std::move(s);
    return std::nullopt;
}

std::optional<std::string> LoadSheet(const std::string& path, TSheet& sheet) {
    std::string bytes;
    const TReadStatus status = ReadFileLimited(path, MaxSheetFileSize, bytes);
    if (status != TReadStatus::Ok) return ReadStatusMessage(status, path, MaxSheetFileSize);
    if (auto error = ParseSheet(bytes, sheet)) return *error + ": " + path;
    return std::nullopt;
}

} // namespace tramvel
