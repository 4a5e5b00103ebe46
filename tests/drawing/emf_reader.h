// A small reader of enhanced metafiles for the tests: checks the header and the record chain,
// follows the object handles and collects the texts, independently of the writer's code.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tramvel::test {

// Filled by ReadEmf; an empty Errors means that every check passed. Bounds and Frame run left,
// top, right, bottom. Records and Handles are the header's claims, while CountOf holds what was
// found.
struct TEmfSummary {
    std::vector<std::string> Errors;
    std::int32_t Bounds[4] = {}, Frame[4] = {};
    std::uint32_t Records = 0, Handles = 0;
    std::map<std::uint32_t, int> CountOf; // record type -> count
    std::vector<std::u16string> Texts;
    std::vector<std::int32_t> FontHeights, Escapements;
};

// Builds a little-endian value from its highest byte down. The unsigned cast stops bytes from 0x80
// up from spreading their sign. The four bytes from at must lie inside b.
inline std::uint32_t EmfU32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}
// Two's complement: 0xFFFFFFFA reads as -6.
inline std::int32_t EmfI32(const std::string& b, std::size_t at) {
    return static_cast<std::int32_t>(EmfU32(b, at));
}

inline TEmfSummary ReadEmf(const std::string& b) {
    TEmfSummary s;
    auto fail = [&](const std::string& m) { s.Errors.push_back(m); };
    // The header fields below are read at fixed offsets, so shorter input has to return here.
    if (b.size() < 108) {
        fail("shorter than a header");
        return s;
    }
    if (EmfU32(b, 0) != 1) fail("first record is not a header");
    const std::uint32_t headerSize = EmfU32(b, 4);
    for (int i = 0; i < 4; ++i) {
        s.Bounds[i] = EmfI32(b, 8 + 4 * i);
        s.Frame[i] = EmfI32(b, 24 + 4 * i);
    }
    if (EmfU32(b, 40) != 0x464D4520) fail("no EMF signature");
    if (EmfU32(b, 44) != 0x10000) fail("version");
    if (EmfU32(b, 48) != b.size()) fail("nBytes differs from the file size");
    s.Records = EmfU32(b, 52);
    // The handle count has 16 bits; the upper half is a separate reserved field.
    s.Handles = EmfU32(b, 56) & 0xFFFF;
    if (headerSize < 88 || headerSize % 4) fail("header size");

    // Handles created and not yet deleted; it must be empty at the end.
    std::set<std::uint32_t> live;
    std::uint32_t count = 0;
    std::size_t at = 0;
    std::uint32_t lastType = 0;
    // The walk starts at offset 0, so the header counts as a record too.
    while (at < b.size()) {
        if (at + 8 > b.size()) {
            fail("record header past the end");
            break;
        }
        const std::uint32_t type = EmfU32(b, at), size = EmfU32(b, at + 4);
        // A size of at least 8 also makes the loop advance; a zero size would repeat forever.
        if (size < 8 || size % 4 || at + size > b.size()) {
            fail("bad record size at " + std::to_string(at));
            break;
        }
        ++count;
        ++s.CountOf[type];
        lastType = type;
        auto handle = [&](std::size_t off) { return EmfU32(b, at + off); };
        switch (type) {
        case 38: // CREATEPEN
        case 39: // CREATEBRUSHINDIRECT
        case 82: // EXTCREATEFONTINDIRECTW
            // Entry 0 is reserved for the metafile itself: a table of 5 allows handles 1 to 4.
            if (handle(8) == 0 || handle(8) >= s.Handles) fail("handle out of the table");
            if (!live.insert(handle(8)).second) fail("handle created twice");
            if (type == 82) {
                // The LOGFONTW of 92 bytes follows type, size and handle; its height is at 12 and
                // its escapement at 20.
                if (size < 12 + 92) fail("font record too short");
                s.FontHeights.push_back(EmfI32(b, at + 12));
                s.Escapements.push_back(EmfI32(b, at + 20));
            }
            break;
        case 37: // SELECTOBJECT
            // The high bit marks a stock object, which no record creates.
            if (!(handle(8) & 0x80000000u) && !live.count(handle(8))) fail("selects a dead object");
            break;
        case 40: // DELETEOBJECT
            if (!live.erase(handle(8))) fail("deletes a dead object");
            break;
        case 84: { // EXTTEXTOUTW
            // Offsets count from the record's start and n counts UTF-16 units: 5 units at offset
            // 76 end at 86, and their spacings take 20 bytes more.
            const std::uint32_t n = EmfU32(b, at + 44), offString = EmfU32(b, at + 48),
                                offDx = EmfU32(b, at + 72);
            if (offString + 2 * n > size || (offDx != 0 && offDx + 4 * n > size))
                fail("text past its record");
            std::u16string t;
            // fail() only notes the error, so the loop keeps its own limit at the record's end.
            for (std::uint32_t i = 0; i < n && offString + 2 * i + 1 < size; ++i)
                t += static_cast<char16_t>(static_cast<unsigned char>(b[at + offString + 2 * i]) |
                                           static_cast<unsigned char>(b[at + offString + 2 * i + 1]) << 8);
            s.Texts.push_back(t);
            break;
        }
        default:
            break;
        }
        at += size;
    }
    if (count != s.Records) fail("nRecords differs from the records found");
    if (lastType != 14) fail("last record is not EOF");
    if (!live.empty()) fail("objects left undeleted");
    return s;
}

} // namespace tramvel::test
