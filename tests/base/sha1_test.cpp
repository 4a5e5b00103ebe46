#include "base/sha1.h"

#include <string>

#include <gtest/gtest.h>

using namespace tramvel;

namespace {

std::string Hex(const TSha1Digest& d) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (auto b : d) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Digests from FIPS 180 and Python's hashlib, around the block and padding boundaries.
TEST(Sha1, MatchesKnownDigests) {
    const struct {
        std::string data;
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"}, // padding fits one block
        {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"}, // padding needs a second
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(1000, 'a'), "291e9a6c66994949b57ba5e650361e98fc36b1ba"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(Sha1(c.data)), c.digest) << c.data.size();
}

} // namespace
