// The browser build's comparison of names: utf8proc is not built for WebAssembly, and the
// browser has Unicode's decomposition and case mapping itself (String.prototype.normalize and
// toLowerCase), so the names are handed to it.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "base/unicode_nfd.h"
#include "base/utf8.h"

namespace tramvel {

namespace {

// NFD of a UTF-8 text, lower-cased when fold is set; a new UTF-8 string the caller frees.
EM_JS(char*, BrowserDecomposition, (const char* utf8, int fold), {
    let s = UTF8ToString(utf8).normalize('NFD');
    if (fold) s = s.toLowerCase().normalize('NFD');
    const size = lengthBytesUTF8(s) + 1;
    const out = _malloc(size);
    stringToUTF8(s, out, size);
    return out;
});

std::string Decompose(const std::string& utf8, bool fold) {
    char* out = BrowserDecomposition(utf8.c_str(), fold ? 1 : 0);
    std::string s(out);
    std::free(out);
    return s;
}

} // namespace

std::u32string CanonicalDecomposition(std::u32string_view text) {
    std::string utf8;
    for (char32_t cp : text) AppendUtf8(utf8, cp);
    return Utf8ToCodePoints(Decompose(utf8, false));
}

std::string CaselessDecomposition(std::string_view utf8) {
    // Bytes that are not UTF-8 count as U+FFFD, as in the native build.
    std::string valid;
    for (char32_t cp : Utf8ToCodePoints(utf8)) AppendUtf8(valid, cp);
    return Decompose(valid, true);
}

} // namespace tramvel
