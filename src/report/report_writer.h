// The writing routines of the calculation report: every report line goes through one of these.
// Each takes the pieces of its line (texts and numbers already formatted) and joins them with a
// single allocation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/concat.h"
#include "base/number_text.h"

namespace tramvel {

// A text written with decimal commas in its constants ("0,30{.}fck", "fctk,0,05") in the
// document's decimal separator: with a full stop, every comma between two digits becomes one.
std::string LocalDecimals(std::string_view text);

// A string literal of the writer in the document's separator: the literal itself, or its copy
// with full stops when the separator is one and the literal holds a decimal comma.
struct TLiteralPiece {
    std::string_view Literal;
    std::string Local; // empty: the literal as it is
    operator std::string_view() const { return Local.empty() ? Literal : std::string_view(Local); }
};
TLiteralPiece LiteralPiece(std::string_view literal);

// The pieces of a report line: a string literal of the writer in the document's separator
// (its constants are written with commas), every other piece (a formatted number, a text typed
// by the user) as it is.
template <std::size_t N> TLiteralPiece ReportPiece(const char (&literal)[N]) {
    return LiteralPiece(std::string_view(literal, N - 1));
}
template <class Piece> const Piece& ReportPiece(const Piece& piece) {
    return piece;
}

struct TReportWriter {
    std::vector<std::string>& Lines;

    // The text unchanged; no pieces or an empty text is a blank line.
    template <class... Pieces> void PutLine(const Pieces&... pieces) {
        Lines.push_back(Cat(ReportPiece(pieces)...));
    }
    // "#1 " + title: the document title.
    template <class... Pieces> void PutHeading1(const Pieces&... title) {
        Lines.push_back(Cat("#1 ", ReportPiece(title)...));
    }
    // "#2 " + title: a section heading.
    template <class... Pieces> void PutHeading2(const Pieces&... title) {
        Lines.push_back(Cat("#2 ", ReportPiece(title)...));
    }
    // "|" + cells, the cells already joined with "|".
    template <class... Pieces> void PutRow(const Pieces&... cells) {
        Lines.push_back(Cat("|", ReportPiece(cells)...));
    }
    // A row of the summary of checks: label, design value, capacity, utilisation in % with one
    // decimal, and the verdict (satisfied up to UtilTolerance).
    void PutCheckRow(std::string_view label, const std::string& design, const std::string& capacity,
                     double ratio);
};

} // namespace tramvel
