// UTF-8, the encoding of every text inside the program: appending a code point, decoding,
// validity and the length a reader counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tramvel {

// Appends the UTF-8 form of cp; a surrogate or a value above U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes UTF-8 into code points; invalid sequences become U+FFFD, one per bad byte.
std::u32string Utf8ToCodePoints(std::string_view utf8);
// The code point at utf8[i], i moved past it; the same decoding, one code point at a time.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF).
bool IsValidUtf8(std::string_view utf8);

// Number of code points of a UTF-8 text (what a reader counts as its length).
std::size_t Utf8Length(std::string_view utf8);

// The text as a message shows it, on a terminal or in a dialog: control characters (C0, DEL, C1),
// bytes that are not UTF-8 and the invisible characters that reorder or break a line (bidi
// overrides and isolates, the line and paragraph separators) are written as escapes ("\x1b",
// "\u202e"), so that text taken from a file or an argument can neither clear or retitle a
// terminal nor disguise what the user reads; a backslash is doubled, so that a typed "\x1b" reads
// "\\x1b" and never as an escape. Everything else stays. A message is escaped once, where it is
// shown (printed, put in a dialog or a summary), never where it is made.
std::string EscapeControls(std::string_view text);

} // namespace tramvel
