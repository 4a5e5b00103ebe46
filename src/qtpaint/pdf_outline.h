// The document outline (bookmarks) of a finished PDF, added as an incremental update: new
// outline objects, a new catalog that points to them and a cross-reference section for them,
// appended to the file, as any PDF editor does. QPdfWriter writes no outline of its own.
#pragma once

#include <string>
#include <vector>

namespace tramvel {

struct TOutlineEntry {
    std::string Title; // UTF-8
    int Level = 1;     // 1 top level, 2 under the last level-1 entry before it
    int Page = 0;      // 0-based
    double Top = 0;    // PDF user space: points from the bottom edge of the page
};

// The document information that the outline's update writes over the writer's own: the title,
// the author, the subject (UTF-8; an empty text is left out).
struct TPdfInfo {
    std::string Title, Author, Subject;
};

// Appends the outline to the PDF in `pdf`, and with `info` a new document information
// dictionary (the writer's creator, producer and creation date kept). False (and `pdf` unchanged) when the
// file's structure is not the one understood here (a classic cross-reference table, a trailer naming the
// catalog, one page tree with the pages as its kids).
bool AddPdfOutline(std::string& pdf, const std::vector<TOutlineEntry>& entries,
                   const TPdfInfo* info = nullptr);

} // namespace tramvel
