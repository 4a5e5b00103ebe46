// The code page 1250 table checked byte by byte against glibc's converter.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/cp1250.h"

using namespace tramvel;

namespace {
// The code point glibc gives for one byte, or 0 when it has no character for it.
char32_t IconvCodePoint(iconv_t cd, unsigned char byte) {
    char in[1] = {static_cast<char>(byte)};
    unsigned char outBuf[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(outBuf);
    std::size_t inLeft = 1, outLeft = sizeof outBuf;
    // The call with null buffers puts the converter back in its initial state, so a byte that
    // failed earlier cannot affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return 0;
    // UTF-32 takes four bytes for a character, so any other output length counts as no character.
    if (sizeof outBuf - outLeft != 4) return 0;
    // Lowest byte first: 0x8A (Š) comes out as 60 01 00 00, which gives 0x0160. The top byte is
    // widened to unsigned before its shift, so it cannot reach an int's sign bit.
    return static_cast<char32_t>(outBuf[0] | (outBuf[1] << 8) | (outBuf[2] << 16) |
                                 (static_cast<std::uint32_t>(outBuf[3]) << 24));
}
} // namespace

TEST(Cp1250Table, MatchesIconvForAllHighBytes) {
    // Naming the byte order keeps a byte order mark out of the output, which would break the
    // four-byte check.
    iconv_t cd = iconv_open("UTF-32LE", "CP1250");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << std::strerror(errno);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_EQ(static_cast<std::uint32_t>(Cp1250ToCodePoint(b)),
                  static_cast<std::uint32_t>(IconvCodePoint(cd, b)))
            << "byte 0x" << std::hex << byte;
    }
    iconv_close(cd);
}

TEST(Cp1250Table, RoundTripsEveryMappedByte) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const char32_t cp = Cp1250ToCodePoint(b);
        // Zero stands for a byte without a character, so there is nothing to convert back.
        if (cp == 0) continue;
        ASSERT_TRUE(CodePointToCp1250(cp).has_value()) << std::hex << byte;
        EXPECT_EQ(*CodePointToCp1250(cp), b);
    }
}
