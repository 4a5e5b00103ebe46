// The Unicode data behind the canonical decomposition (unicode_nfd.h), generated into
// unicode_tables.cpp by scripts/gen-unicode-tables.py.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tramvel {

// A code point and its full canonical decomposition (applied recursively), padded with 0.
struct TDecomposition {
    char32_t Cp;
    char32_t Parts[4];
};
// Sorted by Cp.
extern const TDecomposition CanonicalDecompositions[];
extern const std::size_t CanonicalDecompositionCount;

// A run of code points with the same canonical combining class (above 0).
struct TCombiningClassRange {
    char32_t First, Last;
    std::uint8_t Class;
};
// Sorted by First; code points in no range have class 0.
extern const TCombiningClassRange CombiningClasses[];
extern const std::size_t CombiningClassCount;

} // namespace tramvel
