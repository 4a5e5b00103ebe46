/*
 * Converts between UTF-8 bytes and code points and makes text fit to show in messages. DecodeOne
 * holds the rules of a well-formed sequence; NextCodePoint, IsValidUtf8 and EscapeControls call it
 * at their current index and differ in what they do when it returns 0: give U+FFFD, return false,
 * or write the byte as an escape. Utf8ToCodePoints loops over NextCodePoint, while Utf8Length
 * looks only at the top bits of the bytes.
 */
#include "base/utf8.h"

namespace tramvel {

namespace {
// Length of the well-formed sequence at s[i] and its code point, or 0 when the bytes there
// are not one (a stray continuation byte, a cut sequence, an overlong form, a surrogate or a
// value above U+10FFFF).
std::size_t DecodeOne(std::string_view s, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The bit patterns alone let these through: C0 80 has the right form but yields 0, which fits
    // one byte, so it is refused as overlong.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}
} // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced first, so that the branches see only encodable values; U+20AC takes the third and
    // gives E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs i < s.size(), as DecodeOne reads s[i] before it checks bounds. A bad sequence moves i by
// one byte only: E2 82 41 gives U+FFFD, U+FFFD, A.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    char32_t cp = 0;
    const std::size_t len = DecodeOne(s, i, cp);
    if (len == 0) {
        ++i;
        return U'\uFFFD';
    }
    i += len;
    return cp;
}

std::u32string Utf8ToCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out += NextCodePoint(s, i);
    return out;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        const std::size_t len = DecodeOne(s, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

namespace {
constexpr char HexDigits[] = "0123456789abcdef";

void AppendByteEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0xF];
}

// The characters that a message shows escaped besides the C0 controls and DEL.
bool IsHiddenControl(char32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F || cp == 0x2028 ||
           cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}
} // namespace

std::string EscapeControls(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        const std::size_t len = DecodeOne(s, i, cp);
        // C0 controls and DEL are one byte long, so a single escape of s[i] covers them whole.
        if (len == 0 || cp < 0x20 || cp == 0x7F) {
            AppendByteEscape(out, static_cast<unsigned char>(s[i]));
            ++i;
            continue;
        }
        if (cp == '\\') {
            out += "\\\\";
        } else if (IsHiddenControl(cp)) {
            out += "\\u";
            // Four digits suffice, since IsHiddenControl accepts nothing above U+2069.
            for (int shift = 12; shift >= 0; shift -= 4) out += HexDigits[(cp >> shift) & 0xF];
        } else {
            out.append(s.substr(i, len));
        }
        i += len;
    }
    return out;
}

// Continuation bytes add nothing, so malformed text can count differently from Utf8ToCodePoints: a
// lone 80 is 0 here, 1 there.
std::size_t Utf8Length(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace tramvel
