#include "base/unicode_nfd.h"

#include <algorithm>

#include "base/unicode_tables.h"

namespace tramvel {

namespace {

// Hangul syllables decompose by arithmetic, not by table.
constexpr char32_t HangulFirst = 0xAC00, HangulLast = 0xD7A3;
constexpr char32_t LeadFirst = 0x1100, VowelFirst = 0x1161, TrailFirst = 0x11A7;
constexpr char32_t VowelCount = 21, TrailCount = 28;

int CombiningClass(char32_t cp) {
    const TCombiningClassRange* end = CombiningClasses + CombiningClassCount;
    const TCombiningClassRange* r =
        std::upper_bound(CombiningClasses, end, cp,
                         [](char32_t c, const TCombiningClassRange& range) { return c < range.First; });
    if (r == CombiningClasses) return 0;
    --r;
    return cp <= r->Last ? r->Class : 0;
}

void AppendDecomposed(std::u32string& out, char32_t cp) {
    if (cp >= HangulFirst && cp <= HangulLast) {
        const char32_t s = cp - HangulFirst;
        out += LeadFirst + s / (VowelCount * TrailCount);
        out += VowelFirst + (s % (VowelCount * TrailCount)) / TrailCount;
        if (s % TrailCount != 0) out += TrailFirst + s % TrailCount;
        return;
    }
    const TDecomposition* end = CanonicalDecompositions + CanonicalDecompositionCount;
    const TDecomposition* d = std::lower_bound(CanonicalDecompositions, end, cp,
                                               [](const TDecomposition& e, char32_t c) { return e.Cp < c; });
    if (d == end || d->Cp != cp) {
        out += cp;
        return;
    }
    for (char32_t part : d->Parts)
        if (part != 0) out += part;
}

} // namespace

std::u32string CanonicalDecomposition(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendDecomposed(out, cp);
    // Canonical ordering: within each run of marks (class above 0), a stable sort by class.
    std::size_t i = 0;
    while (i < out.size()) {
        if (CombiningClass(out[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < out.size() && CombiningClass(out[end]) != 0) ++end;
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(i),
                         out.begin() + static_cast<std::ptrdiff_t>(end),
                         [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
        i = end;
    }
    return out;
}

} // namespace tramvel
