/*
 * Adds bookmarks to a finished PDF by appending a new revision after its last byte. AddPdfOutline
 * starts from the last trailer, follows /Root to the catalog and /Pages to the page objects, and
 * returns false if a link is missing. It then numbers the new objects from /Size, links them as a
 * two-level tree, and collects their text and byte offsets in one string, followed by a
 * cross-reference section and trailer. The helpers search the text for keys and do not parse PDF
 * in general. The file's bytes change in a single append at the end, after the checks.
 */
#include "qtpaint/pdf_outline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "base/utf8.h"

namespace tramvel {

namespace {

// Reads the number after the first occurrence of the key and stops at the first character that is
// not a digit, so for a reference such as "/Root 12 0 R" it gives the object number 12.
std::optional<long> NumberAfter(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t p = at + key.size();
    while (p < text.size() && (text[p] == ' ' || text[p] == '\n' || text[p] == '\r')) ++p;
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), v);
    if (ec != std::errc() || end == text.data() + p) return std::nullopt;
    return v;
}

// The body of object n ("n 0 obj" ... "endobj"), the last one in the file.
std::optional<std::string_view> ObjectBody(std::string_view pdf, long n) {
    // Searching from the end finds the newest revision, as later updates append an object again
    // under its number. The result is a view into pdf and becomes invalid once pdf changes.
    const std::string head = std::to_string(n) + " 0 obj";
    std::size_t at = pdf.rfind(head);
    // The match must start a line: looking for "1 0 obj" also hits the tail of "11 0 obj", and the
    // search then moves on towards the start.
    while (at != std::string_view::npos && at > 0 && pdf[at - 1] != '\n' && pdf[at - 1] != '\r')
        at = at == 0 ? std::string_view::npos : pdf.rfind(head, at - 1);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + head.size();
    const std::size_t end = pdf.find("endobj", start);
    if (end == std::string_view::npos) return std::nullopt;
    return pdf.substr(start, end - start);
}

// The page objects listed in /Kids of the page tree.
std::vector<long> PageObjects(std::string_view pages) {
    std::vector<long> kids;
    const std::size_t open = pages.find("/Kids");
    if (open == std::string_view::npos) return kids;
    const std::size_t from = pages.find('[', open), to = pages.find(']', open);
    if (from == std::string_view::npos || to == std::string_view::npos || to < from) return kids;
    std::string_view list = pages.substr(from + 1, to - from - 1);
    // For "[4 0 R 7 0 R]" this collects 4, 0, 7, 0, and the kids are 4 and 7. Each kid is taken as
    // a page, in page order.
    std::vector<long> numbers;
    const char* p = list.data();
    const char* end = list.data() + list.size();
    while (p < end) {
        if (*p >= '0' && *p <= '9') {
            long v = 0;
            p = std::from_chars(p, end, v).ptr;
            numbers.push_back(v);
        } else {
            ++p;
        }
    }
    // "n 0 R" triples: every other number is a generation.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) kids.push_back(numbers[i]);
    return kids;
}

// A PDF text string in UTF-16BE with its byte-order mark, as hexadecimal.
std::string TextString(const std::string& utf8) {
    // The hexadecimal form needs no escaping of brackets or backslashes in a title.
    static const char* hex = "0123456789ABCDEF";
    std::string s = "<FEFF";
    auto unit = [&](unsigned u) {
        for (int shift = 12; shift >= 0; shift -= 4) s += hex[(u >> shift) & 0xF];
    };
    for (char32_t c : Utf8ToCodePoints(utf8)) {
        if (c < 0x20) c = ' ';
        // Characters beyond U+FFFF take a surrogate pair: U+1F600 gives v = 0xF600, written as
        // D83D and DE00.
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(static_cast<unsigned>(c));
        }
    }
    return s + ">";
}

std::string Real(double v) {
    char buf[32];
    // PDF numbers have no form for infinity or NaN, so these become 0.00.
    std::snprintf(buf, sizeof buf, "%.2f", std::isfinite(v) ? v : 0.0);
    return buf;
}

} // namespace

namespace {

// The entry `key` of a dictionary with its value, when the value is a literal or hexadecimal
// string: "/Creator (Tramvel)"; empty when there is none.
std::string StringEntry(std::string_view dict, std::string_view key) {
    const std::size_t at = dict.find(key);
    if (at == std::string_view::npos) return {};
    std::size_t p = at + key.size();
    while (p < dict.size() && (dict[p] == ' ' || dict[p] == '\n' || dict[p] == '\r')) ++p;
    if (p >= dict.size()) return {};
    const char close = dict[p] == '(' ? ')' : dict[p] == '<' ? '>' : '\0';
    if (close == '\0') return {};
    std::size_t end = p + 1;
    // Brackets may nest in a literal string, so the end is where the depth returns to 0: in
    // "(a(b)c)" the inner pair raises it to 2 and lowers it to 1. After a backslash the next
    // character is skipped, so an escaped bracket does not count.
    for (int depth = 1; end < dict.size() && depth > 0; ++end) {
        if (close == ')' && dict[end] == '\\') {
            ++end;
            continue;
        }
        if (close == ')' && dict[end] == '(') ++depth;
        if (dict[end] == close) --depth;
    }
    if (end > dict.size()) return {};
    // The key is part of the result, so InfoBody can copy the entry as it stands.
    return std::string(dict.substr(at, end - at));
}

// The new dictionary replaces the old one as a whole, so whatever is not copied here is gone,
// including an old title when the new one is empty. With an empty `old` just the new texts are
// written.
std::string InfoBody(std::string_view old, const TPdfInfo& info) {
    std::string body = "<<\n";
    const std::pair<const char*, const std::string*> texts[] = {
        {"/Title ", &info.Title}, {"/Author ", &info.Author}, {"/Subject ", &info.Subject}};
    for (const auto& [key, text] : texts)
        if (!text->empty()) body += key + TextString(*text) + "\n";
    for (const char* key : {"/Creator", "/Producer", "/CreationDate"})
        if (std::string entry = StringEntry(old, key); !entry.empty()) body += entry + "\n";
    return body + ">>";
}

} // namespace

bool AddPdfOutline(std::string& pdf, const std::vector<TOutlineEntry>& entries, const TPdfInfo* newInfo) {
    // Without entries nothing is appended, not even newInfo.
    if (entries.empty()) return true;
    // The last occurrences belong to the newest revision. A file without the trailer keyword is
    // refused.
    const std::size_t startxref = pdf.rfind("startxref");
    const std::size_t trailerAt = pdf.rfind("trailer");
    if (startxref == std::string::npos || trailerAt == std::string::npos || trailerAt > startxref)
        return false;
    const std::string_view trailer = std::string_view(pdf).substr(trailerAt, startxref - trailerAt);
    const auto prev = NumberAfter(std::string_view(pdf).substr(startxref), "startxref");
    const auto size = NumberAfter(trailer, "/Size");
    const auto root = NumberAfter(trailer, "/Root");
    // /Info is optional: without it the outline is still added, but newInfo is not used.
    const auto info = NumberAfter(trailer, "/Info");
    if (!prev || !size || !root) return false;
    const auto catalog = ObjectBody(pdf, *root);
    if (!catalog) return false;
    const auto pagesRef = NumberAfter(*catalog, "/Pages");
    if (!pagesRef) return false;
    const auto pagesBody = ObjectBody(pdf, *pagesRef);
    if (!pagesBody) return false;
    const std::vector<long> pages = PageObjects(*pagesBody);
    if (pages.empty()) return false;
    // The last ">>" closes the catalog itself; an earlier one may close a dictionary nested in it.
    const std::size_t dictOpen = catalog->find("<<"), dictClose = catalog->rfind(">>");
    if (dictOpen == std::string_view::npos || dictClose == std::string_view::npos || dictClose < dictOpen)
        return false;
    if (catalog->find("/Outlines") != std::string_view::npos) return false;

    // Object numbers: the outline root, then one per entry.
    const long outlineRoot = *size;
    // /Size is one above the highest object number in use. With /Size 20 and four entries the
    // outline root becomes 20 and the entries 21 to 24.
    const long n = static_cast<long>(entries.size());
    auto item = [&](long i) { return outlineRoot + 1 + i; };
    // An entry below level 1 goes under the last top entry, however deep its level; one that comes
    // before any top entry stays at the root. Levels 1, 2, 2, 1 in the example give the parents
    // 20, 21, 21, 20.
    std::vector<long> parent(entries.size(), outlineRoot);
    long lastTop = -1;
    for (long i = 0; i < n; ++i) {
        if (entries[i].Level <= 1)
            lastTop = i;
        else if (lastTop >= 0)
            parent[i] = item(lastTop);
    }
    // Siblings and children, in order.
    std::vector<long> prevSib(entries.size(), -1), nextSib(entries.size(), -1), first(entries.size(), -1),
        last(entries.size(), -1), count(entries.size(), 0);
    // Links are entry indexes, with -1 for none. The first entry has the root as its parent in
    // either case, so rootFirst and rootLast are set once the loop ends.
    long rootFirst = -1, rootLast = -1, rootCount = 0;
    for (long i = 0; i < n; ++i) {
        // Subtracting outlineRoot + 1 undoes item(). In the example entries 1 and 2 become first
        // and last of entry 0, and entries 0 and 3 become siblings.
        long* lastOfParent = parent[i] == outlineRoot ? &rootLast : &last[parent[i] - outlineRoot - 1];
        long* firstOfParent = parent[i] == outlineRoot ? &rootFirst : &first[parent[i] - outlineRoot - 1];
        if (*lastOfParent >= 0) {
            prevSib[i] = *lastOfParent;
            nextSib[*lastOfParent] = i;
        } else {
            *firstOfParent = i;
        }
        *lastOfParent = i;
        if (parent[i] == outlineRoot)
            ++rootCount;
        else
            ++count[parent[i] - outlineRoot - 1];
    }

    // The line break makes the first new object start a line even if the file does not end with
    // one.
    std::string update = "\n";
    // The order of the object() calls matters, since the cross-reference section reads the offsets
    // by position: catalog, outline root, entries, then the information if rewritten.
    std::vector<std::pair<long, std::size_t>> offsets;
    auto object = [&](long number, const std::string& body) {
        // Offsets count from the start of the finished file, so pdf must keep its size until the
        // final append.
        offsets.push_back({number, pdf.size() + update.size()});
        update += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    // The catalog's entries are kept without the closing brackets, which are added again after the
    // new keys. Reusing its object number makes this the current revision.
    std::string newCatalog = std::string(catalog->substr(dictOpen, dictClose - dictOpen));
    newCatalog += "/Outlines " + std::to_string(outlineRoot) + " 0 R\n/PageMode /UseOutlines\n>>";
    object(*root, newCatalog);
    object(outlineRoot, "<<\n/Type /Outlines\n/First " + std::to_string(item(rootFirst)) + " 0 R\n/Last " +
                            std::to_string(item(rootLast)) + " 0 R\n/Count " + std::to_string(rootCount) +
                            "\n>>");
    for (long i = 0; i < n; ++i) {
        const TOutlineEntry& e = entries[i];
        // A page index out of range goes to the nearest page: with 5 pages, index 7 opens the last
        // one. The list is not empty, as checked above.
        const long page =
            pages[static_cast<std::size_t>(std::clamp<long>(e.Page, 0, long(pages.size()) - 1))];
        // The nulls leave the viewer's horizontal position and zoom unchanged; just the height is
        // set.
        std::string body = "<<\n/Title " + TextString(e.Title) + "\n/Parent " + std::to_string(parent[i]) +
                           " 0 R\n/Dest [" + std::to_string(page) + " 0 R /XYZ null " + Real(e.Top) +
                           " null]\n";
        if (prevSib[i] >= 0) body += "/Prev " + std::to_string(item(prevSib[i])) + " 0 R\n";
        if (nextSib[i] >= 0) body += "/Next " + std::to_string(item(nextSib[i])) + " 0 R\n";
        if (first[i] >= 0)
            body += "/First " + std::to_string(item(first[i])) + " 0 R\n/Last " +
                    std::to_string(item(last[i])) + " 0 R\n/Count " + std::to_string(count[i]) + "\n";
        object(item(i), body + ">>");
    }
    // The document information: a new revision of the writer's own object.
    const bool rewriteInfo = newInfo && info;
    // An information object that cannot be found is treated as empty, and the new one is still
    // written.
    const std::optional<std::string_view> oldInfo = rewriteInfo ? ObjectBody(pdf, *info) : std::nullopt;
    if (rewriteInfo) object(*info, InfoBody(oldInfo.value_or(std::string_view()), *newInfo));

    // Must be taken before "xref" is added, because startxref has to point at that word.
    const std::size_t xrefAt = pdf.size() + update.size();
    update += "xref\n";
    char line[32];
    // The catalog alone, then the new objects in one run.
    update += std::to_string(*root) + " 1\n";
    // An entry must be exactly 20 bytes, so the blank before the line break is needed: 10 digits,
    // 5 digits, the letter n, two separating blanks and a two-byte ending.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[0].second);
    update += line;
    // The root and the n entries have consecutive numbers and share one run: "20 5" in the
    // example.
    update += std::to_string(outlineRoot) + " " + std::to_string(n + 1) + "\n";
    for (std::size_t k = 1; k < static_cast<std::size_t>(n) + 2; ++k) {
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[k].second);
        update += line;
    }
    if (rewriteInfo) {
        update += std::to_string(*info) + " 1\n";
        // The information object was written last, so its offset is at the back.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets.back().second);
        update += line;
    }
    update += "trailer\n<<\n/Size " + std::to_string(outlineRoot + n + 1) + "\n/Root " +
              std::to_string(*root) + " 0 R\n";
    // Carried over even when the information was not rewritten, since readers start from this
    // newest trailer.
    if (info) update += "/Info " + std::to_string(*info) + " 0 R\n";
    const std::size_t id = trailer.find("/ID");
    if (id != std::string_view::npos) {
        const std::size_t close = trailer.find(']', id);
        if (close != std::string_view::npos) update += std::string(trailer.substr(id, close + 1 - id)) + "\n";
    }
    // /Prev leads to the former cross-reference table, through which the objects not rewritten are
    // still found.
    update += "/Prev " + std::to_string(*prev) + "\n>>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    // The views into pdf, such as trailer and catalog, must not be used after this append.
    pdf += update;
    return true;
}

} // namespace tramvel
