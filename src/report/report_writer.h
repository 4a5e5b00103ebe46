// The writing routines of the calculation report: every report line goes through one of these.
// Each takes the pieces of its line (texts and numbers already formatted) and joins them with a
// single allocation.
#pragma once

#include <string>
#include <vector>

#include "base/concat.h"

namespace tramvel {

struct TReportWriter {
    std::vector<std::string>& Lines;

    // The text unchanged; no pieces or an empty text is a blank line.
    template <class... Pieces> void PutLine(const Pieces&... pieces) { Lines.push_back(Cat(pieces...)); }
    // "#1 " + title: the document title.
    template <class... Pieces> void PutHeading1(const Pieces&... title) {
        Lines.push_back(Cat("#1 ", title...));
    }
    // "#2 " + title: a section heading.
    template <class... Pieces> void PutHeading2(const Pieces&... title) {
        Lines.push_back(Cat("#2 ", title...));
    }
    // "|" + cells, the cells already joined with "|".
    template <class... Pieces> void PutRow(const Pieces&... cells) { Lines.push_back(Cat("|", cells...)); }
    // A row of the summary of checks: label, design value, capacity, utilisation in % with one
    // decimal, and the verdict (satisfied up to UtilTolerance).
    void PutCheckRow(std::string_view label, const std::string& design, const std::string& capacity,
                     double ratio);
};

} // namespace tramvel
