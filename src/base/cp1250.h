// Windows code page 1250 (Central European), used only at the edges whose file formats ask
// for it: the .kon input file and the DXF drawing. Everything inside the program is UTF-8.
#pragma once

#include <optional>
#include <string>

namespace tramvel {

// The Unicode code point of a code page 1250 byte; 0 for the five bytes that have none.
char32_t Cp1250ToCodePoint(unsigned char byte);

// The code page 1250 byte of a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> CodePointToCp1250(char32_t cp);

// Code page 1250 bytes to UTF-8. Bytes without a character become U+FFFD.
std::string Cp1250ToUtf8(const std::string& bytes);

// UTF-8 to code page 1250; nothing when a character cannot be held or the UTF-8 is broken.
std::optional<std::string> Utf8ToCp1250(const std::string& utf8);

} // namespace tramvel
