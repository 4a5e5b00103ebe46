// A zip archive built in memory with libzip, with every entry's time fixed by the caller so
// that the same entries always give the same bytes.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramvel {

struct TZipEntry {
    std::string Name;
    std::string_view Data; // must outlive the call
};

// The archive of the entries in their order, each deflated and stamped with `time` (UTC); or the
// reason why libzip could not build it.
struct TZipResult {
    std::optional<std::string> Bytes;
    std::string Error;
};
TZipResult ZipBytes(const std::vector<TZipEntry>& entries, std::time_t time);

} // namespace tramvel
