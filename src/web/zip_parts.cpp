// The browser build's ZipBytes: libzip is not built for the web, so the entries go to the page
// as a plain sequence of parts, which the page packs into the zip archive with its zip library
// (web/js/parts.js reads this layout):
//   "TRAMVEL-PARTS1\n", the time as 8 bytes (seconds since 1970, little-endian, two's
//   complement), then for each entry: the name's length (4 bytes, little-endian), the name,
//   the data's length (4 bytes), the data.
#include <cstdint>

#include "docx/zip_package.h"

namespace tramvel {

namespace {
void AppendLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
} // namespace

TZipResult ZipBytes(const std::vector<TZipEntry>& entries, std::time_t time) {
    TZipResult result;
    std::string out = "TRAMVEL-PARTS1\n";
    AppendLe(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(time)), 8);
    for (const TZipEntry& e : entries) {
        if (e.Name.size() > UINT32_MAX || e.Data.size() > UINT32_MAX) {
            result.Error = "dio paketa je prevelik";
            return result;
        }
        AppendLe(out, e.Name.size(), 4);
        out += e.Name;
        AppendLe(out, e.Data.size(), 4);
        out += e.Data;
    }
    result.Bytes = std::move(out);
    return result;
}

} // namespace tramvel
