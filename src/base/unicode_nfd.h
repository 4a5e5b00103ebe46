// Canonical equivalence of Unicode texts, for comparing names. The same letter may come
// precomposed ("Å", U+00C5, as most systems write it: NFC) or as a base letter with a combining
// mark ("A" + U+030A, as macOS file systems and some programs write it: NFD); a file system that
// normalises names takes both for one file. The Unicode data comes from utf8proc, used here
// only.
#pragma once

#include <string>
#include <string_view>

namespace tramvel {

// The canonical decomposition (NFD): every precomposed character split into its base and
// combining marks, Hangul syllables into their jamo, and each run of combining marks put in
// canonical order. Two texts are canonically equivalent, and so equal in NFC, exactly when
// their decompositions are equal.
std::u32string CanonicalDecomposition(std::u32string_view text);

// The canonical decomposition of a UTF-8 text with its letters case-folded: two names are one
// file on a file system that ignores case and normalisation exactly when these are equal. Bytes
// that are not UTF-8 count as U+FFFD.
std::string CaselessDecomposition(std::string_view utf8);

} // namespace tramvel
