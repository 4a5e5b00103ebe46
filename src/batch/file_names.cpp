#include "batch/file_names.h"

#include <algorithm>
#include <array>

#include "base/unicode_nfd.h"
#include "base/utf8.h"

namespace tramvel {

namespace {

// Invisible format characters (Unicode category Cf): bidi overrides and isolates, zero-width
// characters, the soft hyphen, tags. In a file name they hide or reorder what is shown
// ("K1" + U+202E + "txt.exe.txt" reads as "K1txt.exe...").
bool IsFormatCharacter(char32_t c) {
    struct TRange {
        char32_t First, Last;
    };
    static constexpr TRange Ranges[] = {
        {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},
        {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    for (const TRange& r : Ranges)
        if (c >= r.First && c <= r.Last) return true;
    return false;
}

bool IsForbidden(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == U'/' || c == U'\\' || c == U':' ||
           c == U'*' || c == U'?' || c == U'"' || c == U'<' || c == U'>' || c == U'|' || c == 0xFFFD;
}

// The form in which two names are one file on every common file system: canonically decomposed
// (so that "Å" precomposed and "A" with a combining ring, one name on macOS, compare equal) and
// with the letters case-folded.
std::string Folded(std::string_view utf8) {
    return CaselessDecomposition(utf8);
}

bool IsReservedOnWindows(std::string_view stem) {
    // The device names are reserved with any extension too: "con.txt" is the console.
    const std::string base = Folded(stem.substr(0, stem.find('.')));
    constexpr std::array<std::string_view, 4> devices = {"con", "prn", "aux", "nul"};
    for (std::string_view d : devices)
        if (base == d) return true;
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

bool IsTrimmed(char32_t c) {
    return c == U' ' || c == U'.' || c == U'\t' || c == 0xA0;
}

} // namespace

std::string SafeFileStem(std::string_view label) {
    std::u32string cps = Utf8ToCodePoints(label);
    std::erase_if(cps, IsFormatCharacter);
    for (char32_t& c : cps)
        if (IsForbidden(c)) c = U'_';
    std::size_t begin = 0, end = cps.size();
    while (begin < end && IsTrimmed(cps[begin])) ++begin;
    while (end > begin && IsTrimmed(cps[end - 1])) --end;

    std::string stem;
    for (std::size_t i = begin; i < end; ++i) {
        std::string one;
        AppendUtf8(one, cps[i]);
        if (stem.size() + one.size() > MaxFileStemBytes) break;
        stem += one;
    }
    // Cutting may leave a blank or a dot at the end again.
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
    if (stem.empty()) return "konzola";
    if (IsReservedOnWindows(stem)) stem.insert(std::min(stem.find('.'), stem.size()), "_");
    return stem;
}

std::string PresetFileName(std::string_view label, std::string_view extension) {
    const bool blank = label.find_first_not_of(" \t") == std::string_view::npos;
    return (blank ? std::string("Konzola") : SafeFileStem(label)) + std::string(extension);
}

std::string TUniqueStems::Take(std::string_view label) {
    const std::string stem = SafeFileStem(label);
    const std::string folded = Folded(stem);
    if (used_.insert(folded).second) return stem;
    // The next number to try for this stem is kept, so that many equal labels cost one try each
    // (a number taken by a label of its own, "K1_2", is skipped once).
    std::size_t& next = nextNumber_.try_emplace(folded, 2).first->second;
    for (;; ++next) {
        const std::string suffix = "_" + std::to_string(next);
        if (used_.insert(folded + suffix).second) {
            ++next;
            return stem + suffix;
        }
    }
}

} // namespace tramvel
