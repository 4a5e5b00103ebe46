/*
 * Splits INI bytes into sections of raw lines, looks up and changes single lines, and joins
 * everything into bytes again. The constructor fills two lower-case indexes, section name to
 * section and key to line, and lookups by name go through them, while KeyNames and
 * SectionSummaries walk the lines themselves. Values are not stored apart but cut out of their
 * line on each read. A write replaces a line or queues it in Appended, which Content puts out at
 * AppendAt. Code that changes Lines or Appended must therefore keep Keys and AppendAt in step with
 * them.
 */
#include "input/ini_text.h"

#include <stdexcept>

#include "base/ascii_case.h"
#include "input/number_syntax.h"

namespace tramvel {

namespace {

bool IsIniBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Blanks removed from both ends, without copying (files may hold many lines).
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && IsIniBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsIniBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The name of a section header line ("[name]", blanks allowed around it), or nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed[0] != '[') return std::nullopt;
    // Text after the first "]" is ignored, so "[a] b" names the section "a". A line with "[" but
    // no "]" is no header and stays an ordinary line of the current section.
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimView(trimmed.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> KeyOf(std::string_view line) {
    // Splitting at the first "=" gives "a=b=c" the key "a". There is no comment syntax here:
    // ";x=1" has the key ";x".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return TrimView(line.substr(0, eq));
}

} // namespace

TIniText::TIniText(std::string_view content) {
    Sections.emplace_back(); // the lines before the first header
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    while (start < content.size()) {
        // CR LF, LF and a lone CR each end a line.
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        // On the last line end equals content.size(), where substr gives an empty view instead of
        // throwing, and start then passes the size and ends the loop. A line break at the very end
        // adds no empty line.
        start = end + (content.substr(end, 2) == "\r\n" ? 2 : 1);
        ++lineNumber;

        if (const std::optional<std::string_view> name = SectionName(line)) {
            // emplace keeps an earlier entry, so a repeated section is stored and written back,
            // but lookups by name reach the first. The size is taken before the section is added
            // and so is its index.
            SectionIndex.emplace(LowerAscii(*name), Sections.size());
            TSection& added = Sections.emplace_back();
            added.Header = std::string(line);
            added.Line = lineNumber;
            continue;
        }
        TSection& section = Sections.back();
        // Here too the first line of a name keeps its entry, and the size is the position the line
        // takes just below.
        if (const std::optional<std::string_view> key = KeyOf(line))
            section.Keys.emplace(LowerAscii(*key), section.Lines.size());
        section.Lines.emplace_back(line);
        // AppendAt stops just past the last line that is not blank: for "a=1", "b=2", "" it is 2,
        // so a new key lands before the blank line.
        if (!TrimView(line).empty()) section.AppendAt = section.Lines.size();
    }
}

const std::string* TIniText::FindLine(std::string_view section, std::string_view key) const {
    const auto s = SectionIndex.find(LowerAscii(section));
    if (s == SectionIndex.end()) return nullptr;
    const TSection& sec = Sections[s->second];
    const auto k = sec.Keys.find(LowerAscii(key));
    if (k == sec.Keys.end()) return nullptr;
    // One index covers two vectors: with 3 entries in Lines, index 4 means Appended[1]. The
    // pointer refers into them, so use it before the next write or delete.
    return k->second < sec.Lines.size() ? &sec.Lines[k->second] : &sec.Appended[k->second - sec.Lines.size()];
}

std::optional<std::string> TIniText::ReadString(std::string_view section, std::string_view key) const {
    const std::string* line = FindLine(section, key);
    if (!line) return std::nullopt;
    // Keys holds only lines with a "=", so find succeeds here.
    std::string_view value = std::string_view(*line).substr(line->find('=') + 1);
    value = value.substr(0, value.find('\0'));
    return std::string(TrimView(value));
}

std::string TIniText::ReadString(std::string_view section, std::string_view key,
                                 const std::string& def) const {
    // A key that is there with an empty value gives the empty text, not def.
    return ReadString(section, key).value_or(def);
}

std::int32_t TIniText::ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const {
    const std::optional<std::string> text = ReadString(section, key);
    if (!text) return def;
    return ParseInteger(*text).value_or(def);
}

bool TIniText::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniText::HasSection(std::string_view section) const {
    return SectionIndex.count(LowerAscii(section)) != 0;
}

std::vector<std::string> TIniText::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const auto s = SectionIndex.find(LowerAscii(section));
    if (s == SectionIndex.end()) return names;
    const TSection& sec = Sections[s->second];
    for (const std::string& line : sec.Lines)
        if (const std::optional<std::string_view> key = KeyOf(line)) names.emplace_back(*key);
    for (const std::string& line : sec.Appended)
        if (const std::optional<std::string_view> key = KeyOf(line)) names.emplace_back(*key);
    return names;
}

std::vector<TIniText::TSectionSummary> TIniText::SectionSummaries() const {
    std::vector<TSectionSummary> out;
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        const TSection& sec = Sections[i];
        TSectionSummary& s = out.emplace_back();
        if (!sec.Header.empty()) {
            s.Name = std::string(SectionName(sec.Header).value_or(""));
            // The index holds the first section of a name, so a different position marks a repeat:
            // with the same name at 1 and 3, only the one at 3 is Repeated.
            const auto first = SectionIndex.find(LowerAscii(s.Name));
            s.Repeated = first != SectionIndex.end() && first->second != i;
        }
        s.Line = sec.Line;
        for (const std::string& line : sec.Lines)
            if (KeyOf(line)) ++s.KeyCount;
        s.KeyCount += sec.Appended.size();
    }
    return out;
}

TIniText::TSection& TIniText::SectionForWriting(std::string_view section) {
    // The size serves as the index only if the name is new; otherwise the existing entry stays.
    // The returned reference lasts until another section is added.
    const auto [it, added] = SectionIndex.emplace(LowerAscii(section), Sections.size());
    if (added) Sections.emplace_back().Header = "[" + std::string(section) + "]";
    return Sections[it->second];
}

void TIniText::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // The explicit length 3 keeps the NUL in the search set. The check comes before
    // SectionForWriting, so a refused value does not leave an empty section behind.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw std::invalid_argument("INI value with a line break or NUL");
    std::string line = std::string(key) + "=" + std::string(value);

    TSection& sec = SectionForWriting(section);
    // A new key gets the position after both vectors. An existing one keeps its position, but its
    // whole line is rebuilt, so "fed = 1" becomes "FEd=2" when written under "FEd".
    const auto [it, added] = sec.Keys.emplace(LowerAscii(key), sec.Lines.size() + sec.Appended.size());
    if (added)
        sec.Appended.push_back(std::move(line));
    else if (it->second < sec.Lines.size())
        sec.Lines[it->second] = std::move(line);
    else
        sec.Appended[it->second - sec.Lines.size()] = std::move(line);
}

void TIniText::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniText::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniText::DeleteKey(std::string_view section, std::string_view key) {
    const auto s = SectionIndex.find(LowerAscii(section));
    if (s == SectionIndex.end()) return;
    TSection& sec = Sections[s->second];
    const std::string lower = LowerAscii(key);
    if (!sec.Keys.count(lower)) return;
    const auto named = [&lower](const std::string& line) {
        const std::optional<std::string_view> k = KeyOf(line);
        return k && LowerAscii(*k) == lower;
    };
    // The append position counts the lines before it that stay.
    std::size_t appendAt = 0;
    // This has to run before the erase, while AppendAt still matches Lines. With "a=1", "b=2", ""
    // and AppendAt 2, deleting "a" gives 1, which is just past "b=2".
    for (std::size_t i = 0; i < sec.AppendAt; ++i)
        if (!named(sec.Lines[i])) ++appendAt;
    std::erase_if(sec.Lines, named);
    std::erase_if(sec.Appended, named);
    sec.AppendAt = appendAt;
    // Line indices moved: index the keys again, the first line of a name counting.
    sec.Keys.clear();
    for (std::size_t i = 0; i < sec.Lines.size(); ++i)
        if (const std::optional<std::string_view> k = KeyOf(sec.Lines[i]))
            sec.Keys.emplace(LowerAscii(*k), i);
    // Positions in Appended count from Lines.size(), so they shift when Lines shrinks, even if no
    // appended line was removed.
    for (std::size_t i = 0; i < sec.Appended.size(); ++i)
        if (const std::optional<std::string_view> k = KeyOf(sec.Appended[i]))
            sec.Keys.emplace(LowerAscii(*k), sec.Lines.size() + i);
}

std::string TIniText::Content() const {
    std::string out;
    const auto put = [&out](const std::string& line) {
        out += line;
        out += "\r\n";
    };
    for (const TSection& sec : Sections) {
        if (!sec.Header.empty()) put(sec.Header);
        // Queued lines go between the two parts of Lines, which keeps trailing blank lines at the
        // end of the section.
        for (std::size_t i = 0; i < sec.AppendAt; ++i) put(sec.Lines[i]);
        for (const std::string& line : sec.Appended) put(line);
        for (std::size_t i = sec.AppendAt; i < sec.Lines.size(); ++i) put(sec.Lines[i]);
    }
    return out;
}

} // namespace tramvel
