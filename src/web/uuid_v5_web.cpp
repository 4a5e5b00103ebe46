// The browser build's name-based UUIDs: neither libuuid nor OpenSSL exists for WebAssembly, and
// the browser's own SHA-1 (WebCrypto) answers only asynchronously, so the digest is computed
// here (FIPS 180-4); the native build takes it from libuuid. The ids are the same on both: the
// page's IFC and the command line's are compared in the browser tests.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/uuid_v5.h"

namespace tramvel {

namespace {

using TSha1Digest = std::array<std::uint8_t, 20>;

std::uint32_t Rotl(std::uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}

void Compress(std::uint32_t h[5], const std::uint8_t* block) {
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 80; ++i) w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        std::uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t t = Rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

TSha1Digest Sha1(std::string_view data) {
    std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    std::size_t n = data.size();
    for (; n >= 64; n -= 64, bytes += 64) Compress(h, bytes);
    // The tail, a one bit, zeros and the length in bits as a 64-bit big-endian number.
    std::uint8_t tail[128] = {};
    if (n > 0) std::memcpy(tail, bytes, n);
    tail[n] = 0x80;
    const std::size_t tailSize = n + 1 + 8 <= 64 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
    for (int i = 0; i < 8; ++i) tail[tailSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Compress(h, tail);
    if (tailSize == 128) Compress(h, tail + 64);
    TSha1Digest digest{};
    for (int i = 0; i < 20; ++i) digest[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

} // namespace

TUuidBytes UuidV5(const TUuidBytes& nameSpace, std::string_view name) {
    std::string data(reinterpret_cast<const char*>(nameSpace.data()), nameSpace.size());
    data += name;
    const TSha1Digest digest = Sha1(data);
    TUuidBytes u{};
    std::copy_n(digest.begin(), u.size(), u.begin());
    u[6] = static_cast<std::uint8_t>((u[6] & 0x0F) | 0x50); // version 5
    u[8] = static_cast<std::uint8_t>((u[8] & 0x3F) | 0x80); // RFC 4122 variant
    return u;
}

} // namespace tramvel
