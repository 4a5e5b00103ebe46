// Name-based UUIDs (version 5, SHA-1, RFC 4122): the same name in the same namespace always
// gives the same UUID. The one place that hashes; the native build takes it from libuuid, and a
// build without libuuid (the browser's) supplies its own definition of UuidV5.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tramvel {

// 16 bytes of a UUID in the byte order of RFC 4122 (as the UUID is written as text).
using TUuidBytes = std::array<std::uint8_t, 16>;

// The version 5 UUID of a name (any bytes) in a namespace.
TUuidBytes UuidV5(const TUuidBytes& nameSpace, std::string_view name);

} // namespace tramvel
