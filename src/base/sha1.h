// SHA-1 (FIPS 180-4) of a byte string: the digest that name-based UUIDs (version 5) are made of.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tramvel {

using TSha1Digest = std::array<std::uint8_t, 20>;

TSha1Digest Sha1(std::string_view data);

} // namespace tramvel
