// The writing routines of the calculation report: every report line goes through one of these.
#pragma once

#include <string>
#include <vector>

namespace tramvel {

struct TReportWriter {
    std::vector<std::string>& Lines;

    // The text unchanged; an empty text is a blank line.
    void PutLine(const std::string& text);
    // "#1 " + title: the document title.
    void PutHeading1(const std::string& title);
    // "#2 " + title: a section heading.
    void PutHeading2(const std::string& title);
    // "|" + cells, the cells already joined with "|".
    void PutRow(const std::string& cells);
    // A row of the summary of checks: label, design value, capacity, utilisation in % with one
    // decimal, and the verdict (satisfied up to UtilTolerance).
    void PutCheckRow(const std::string& label, const std::string& design, const std::string& capacity,
                     double ratio);
};

} // namespace tramvel
