#include "base/unicode_nfd.h"

#include <utf8proc.h>

#include <vector>

#include "base/utf8.h"

namespace tramvel {

namespace {

// The decomposition of well-formed UTF-8 as utf8proc makes it with these options (canonical
// order of the marks included).
std::u32string Decompose(const std::string& utf8, utf8proc_option_t options) {
    std::vector<utf8proc_int32_t> buffer(utf8.size() + 4);
    for (;;) {
        const utf8proc_ssize_t n =
            utf8proc_decompose(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                               static_cast<utf8proc_ssize_t>(utf8.size()), buffer.data(),
                               static_cast<utf8proc_ssize_t>(buffer.size()), options);
        if (n < 0) return Utf8ToCodePoints(utf8); // only for malformed input, which never comes here
        if (static_cast<std::size_t>(n) <= buffer.size()) return {buffer.begin(), buffer.begin() + n};
        buffer.resize(static_cast<std::size_t>(n));
    }
}

// The text as well-formed UTF-8: each code point that cannot be one becomes U+FFFD.
std::string WellFormed(std::u32string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char32_t cp : text) AppendUtf8(utf8, cp);
    return utf8;
}

} // namespace

std::u32string CanonicalDecomposition(std::u32string_view text) {
    return Decompose(WellFormed(text), static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
}

std::string CaselessDecomposition(std::string_view utf8) {
    const std::u32string folded =
        Decompose(WellFormed(Utf8ToCodePoints(utf8)),
                  static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE | UTF8PROC_CASEFOLD));
    std::string out;
    for (const char32_t cp : folded) AppendUtf8(out, cp);
    return out;
}

} // namespace tramvel
