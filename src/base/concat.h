// Joining pieces of text into one string with a single allocation: the lengths are summed
// first, then every piece is appended once.
#pragma once

#include <string>
#include <string_view>

namespace tramvel {

// Appends every piece (anything a std::string_view can be made from) to out.
template <class... Pieces> void AppendPieces(std::string& out, const Pieces&... pieces) {
    const std::string_view views[] = {std::string_view(pieces)...};
    std::size_t size = out.size();
    for (std::string_view v : views) size += v.size();
    out.reserve(size);
    for (std::string_view v : views) out.append(v);
}

// The pieces joined into one string.
template <class... Pieces> std::string Cat(const Pieces&... pieces) {
    std::string out;
    AppendPieces(out, pieces...);
    return out;
}

} // namespace tramvel
