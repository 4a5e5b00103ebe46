// An INI file held in memory as its lines, with the reads and writes of a classic INI reader
// and writer. Pure: bytes in, bytes out; the file itself is read and written elsewhere.
//
// - Lines end in CR LF, LF or a lone CR (old Mac editors, some exports) when read, and in CR LF
//   when written.
// - Section and key names are matched regardless of ASCII letter case; the first section of a
//   name and the first key of a name in it count.
// - A value is the text after the first "=", cut at a NUL byte, without blanks at either end.
// - Writing replaces the line of a key that is there, in place; a missing key goes after the
//   last non-empty line of its section; a missing section is appended at the end of the file.
//   Every other line stays as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tramvel {

class TIniText {
public:
    TIniText() = default;
    explicit TIniText(std::string_view content);

    // The value, or nothing when the section or the key is missing.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, const std::string& def) const;
    // A value that is not a 32-bit decimal integer (also an empty one) counts as missing.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;
    // An integer; any value other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // Whether the section is there (an empty one counts).
    bool HasSection(std::string_view section) const;
    // The key names of the first section of that name, in file order, as written.
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Every section of the text in file order, repeated ones included, with the lines before the
    // first header as a section without a name.
    struct TSectionSummary {
        std::string Name;         // as written, without the brackets; empty for the lines before
        std::size_t Line = 0;     // line of the header (1 = the first), 0 for the lines before
        std::size_t KeyCount = 0; // lines of the form key=value
        bool Repeated = false;    // an earlier section has the same name (letter case ignored)
    };
    std::vector<TSectionSummary> SectionSummaries() const;

    // The value must hold no CR, LF or NUL (std::invalid_argument otherwise).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value); // "1" or "0"
    // Removes every line of the key from the first section of that name (nothing when absent).
    void DeleteKey(std::string_view section, std::string_view key);

    // Every line followed by CR LF.
    std::string Content() const;

private:
    // A section: its header line and the lines after it up to the next header. Keys added by
    // writes are kept apart and written after the last non-empty line of the section, so that
    // the positions in the key index never move.
    struct TSection {
        std::string Header;   // empty for the lines before the first header
        std::size_t Line = 0; // line of the header in the text read, 0 otherwise
        std::vector<std::string> Lines;
        std::size_t AppendAt = 0;
        std::vector<std::string> Appended;
        // Lower-case key -> its first line: an index into Lines, or Lines.size() + an index into
        // Appended.
        std::unordered_map<std::string, std::size_t> Keys;
    };

    const std::string* FindLine(std::string_view section, std::string_view key) const;
    TSection& SectionForWriting(std::string_view section);

    std::vector<TSection> Sections;                            // in file order
    std::unordered_map<std::string, std::size_t> SectionIndex; // lower-case name -> first section
};

} // namespace tramvel
