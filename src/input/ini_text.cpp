#include "input/ini_text.h"

#include <stdexcept>

#include "input/number_syntax.h"

namespace tramvel {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Blanks removed from both ends, without copying (files may hold many lines).
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// The name of a section header line ("[name]", blanks allowed around it), or nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed[0] != '[') return std::nullopt;
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimView(trimmed.substr(1, close - 1));
}

bool IsEmptyLine(std::string_view line) {
    return TrimView(line).empty();
}

} // namespace

TIniText::TIniText(std::string_view content) {
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!lastLine && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        Lines.emplace_back(line);
        start = end + 1;
    }
}

std::optional<TIniText::TRange> TIniText::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::optional<std::string_view> name = SectionName(Lines[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < Lines.size() && !SectionName(Lines[end])) ++end;
        return TRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> TIniText::FindKey(const TRange& range, std::string_view key) const {
    for (std::size_t i = range.Header + 1; i < range.End; ++i) {
        const std::size_t eq = Lines[i].find('=');
        if (eq == std::string::npos) continue;
        if (SameName(TrimView(std::string_view(Lines[i]).substr(0, eq)), key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> TIniText::ReadString(std::string_view section, std::string_view key) const {
    const std::optional<TRange> range = FindSection(section);
    if (!range) return std::nullopt;
    const std::optional<std::size_t> line = FindKey(*range, key);
    if (!line) return std::nullopt;
    std::string_view value = std::string_view(Lines[*line]).substr(Lines[*line].find('=') + 1);
    value = value.substr(0, value.find('\0'));
    return std::string(TrimView(value));
}

std::string TIniText::ReadString(std::string_view section, std::string_view key,
                                 const std::string& def) const {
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

void TIniText::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw std::invalid_argument("INI value with a line break or NUL");
    std::string line = std::string(key) + "=" + std::string(value);

    const std::optional<TRange> range = FindSection(section);
    if (!range) {
        Lines.push_back("[" + std::string(section) + "]");
        Lines.push_back(std::move(line));
        return;
    }
    if (const std::optional<std::size_t> at = FindKey(*range, key)) {
        Lines[*at] = std::move(line);
        return;
    }
    std::size_t insertAt = range->Header + 1;
    for (std::size_t i = range->End; i > range->Header + 1; --i) {
        if (!IsEmptyLine(Lines[i - 1])) {
            insertAt = i;
            break;
        }
    }
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

void TIniText::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniText::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string TIniText::Content() const {
    std::string out;
    for (const std::string& line : Lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace tramvel
