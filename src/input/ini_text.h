// An INI file held in memory as its lines, with the reads and writes of a classic INI reader
// and writer. Pure: bytes in, bytes out; the file itself is read and written elsewhere.
//
// - Lines end in LF or CR LF when read and in CR LF when written.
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

    // The value must hold no CR, LF or NUL (std::invalid_argument otherwise).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value); // "1" or "0"

    // Every line followed by CR LF.
    std::string Content() const;

private:
    struct TRange {
        std::size_t Header, End; // the header line and one past the section's last line
    };
    std::optional<TRange> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const TRange& range, std::string_view key) const;

    std::vector<std::string> Lines;
};

} // namespace tramvel
