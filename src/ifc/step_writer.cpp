#include "ifc/step_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <stdexcept>

#include "base/sha1.h"
#include "base/utf8.h"

namespace tramvel {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr char GlobalIdAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// `count` bits of the 128-bit string starting at bit `first` (byte 0 first, most significant
// bit first within each byte).
unsigned Bits(const TGuidBytes& bytes, int first, int count) {
    unsigned v = 0;
    for (int i = first; i < first + count; ++i) {
        const unsigned bit = (bytes[static_cast<std::size_t>(i / 8)] >> (7 - i % 8)) & 1u;
        v = (v << 1) | bit;
    }
    return v;
}

void AppendCodeUnit(std::string& out, char16_t c) {
    if (c == u'\'') {
        out += "''";
    } else if (c == u'\\') {
        out += "\\\\";
    } else if (c < 32 || c > 126) {
        out += "\\X2\\";
        for (int shift = 12; shift >= 0; shift -= 4) out += HexDigits[(c >> shift) & 0xF];
        out += "\\X0\\";
    } else {
        out += static_cast<char>(c);
    }
}

} // namespace

TGuidBytes RandomGuid() {
    static std::random_device device;
    TGuidBytes g{};
    for (std::size_t i = 0; i < g.size(); i += 4) {
        const unsigned r = device();
        for (std::size_t k = 0; k < 4; ++k) g[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    // Version 4 lives in the high nibble of the third field, stored least significant byte
    // first, hence byte 7; the variant bits 10 in byte 8.
    g[7] = static_cast<std::uint8_t>((g[7] & 0x0F) | 0x40);
    g[8] = static_cast<std::uint8_t>((g[8] & 0x3F) | 0x80);
    return g;
}

TGuidBytes UuidV5(const TGuidBytes& nameSpace, std::string_view name) {
    std::string data(nameSpace.begin(), nameSpace.end());
    data += name;
    const TSha1Digest digest = Sha1(data);
    TGuidBytes g{};
    std::copy_n(digest.begin(), g.size(), g.begin());
    g[6] = static_cast<std::uint8_t>((g[6] & 0x0F) | 0x50);
    g[8] = static_cast<std::uint8_t>((g[8] & 0x3F) | 0x80);
    return g;
}

TGuidBytes NameBasedGuid(std::string_view key) {
    // e5924a57-c460-4b69-8686-04034993b03d, Tramvel's namespace.
    static constexpr TGuidBytes Namespace = {0xe5, 0x92, 0x4a, 0x57, 0xc4, 0x60, 0x4b, 0x69,
                                             0x86, 0x86, 0x04, 0x03, 0x49, 0x93, 0xb0, 0x3d};
    TGuidBytes g = UuidV5(Namespace, key);
    // Text order to memory order: the first three fields least significant byte first.
    std::reverse(g.begin(), g.begin() + 4);
    std::reverse(g.begin() + 4, g.begin() + 6);
    std::reverse(g.begin() + 6, g.begin() + 8);
    return g;
}

std::string Ref(int id) {
    return "#" + std::to_string(id);
}

std::string FormatReal(double x) {
    if (!std::isfinite(x)) throw std::domain_error("Neispravan broj za IFC datoteku (nije konačan).");
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 6);
    std::string s(buf, res.ptr);
    // Drop the trailing zeros beyond the first decimal.
    const std::size_t point = s.find('.');
    std::size_t end = s.size();
    while (end > point + 2 && s[end - 1] == '0') --end;
    s.resize(end);
    if (s == "-0.0") s = "0.0";
    return s;
}

std::string EncodeString(const std::string& text) {
    const std::u32string cps = Utf8ToCodePoints(text);
    std::string out;
    out.reserve(cps.size() + 2);
    out += '\'';
    for (char32_t cp : cps) {
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            AppendCodeUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)));
            AppendCodeUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            AppendCodeUnit(out, static_cast<char16_t>(cp));
        }
    }
    out += '\'';
    return out;
}

std::string GlobalIdFromBytes(const TGuidBytes& bytes) {
    std::string id;
    id.reserve(24);
    id += '\'';
    id += GlobalIdAlphabet[Bits(bytes, 0, 2)];
    for (int i = 0; i < 21; ++i) id += GlobalIdAlphabet[Bits(bytes, 2 + 6 * i, 6)];
    id += '\'';
    return id;
}

TStepWriter::TStepWriter(TGuidSource guid) : Guid(guid ? std::move(guid) : TGuidSource(NameBasedGuid)) {}

int TStepWriter::AddEntity(std::string_view text) {
    ++Counter;
    std::string line;
    line.reserve(text.size() + 10);
    line += '#';
    line += std::to_string(Counter);
    line += '=';
    line += text;
    line += ';';
    EntityLines.push_back(std::move(line));
    return Counter;
}

std::string TStepWriter::NewGlobalId(std::string_view key) {
    return GlobalIdFromBytes(Guid(key));
}

int TStepWriter::AddPoint3(double x, double y, double z) {
    return AddEntity("IFCCARTESIANPOINT((" + FormatReal(x) + "," + FormatReal(y) + "," + FormatReal(z) +
                     "))");
}

int TStepWriter::AddPoint2(double x, double y) {
    return AddEntity("IFCCARTESIANPOINT((" + FormatReal(x) + "," + FormatReal(y) + "))");
}

int TStepWriter::AddDirection(double x, double y, double z) {
    return AddEntity("IFCDIRECTION((" + FormatReal(x) + "," + FormatReal(y) + "," + FormatReal(z) + "))");
}

int TStepWriter::AddClosedPolyline2(const TPt2Arr& points) {
    std::string refs;
    int first = 0;
    for (const TPt2& p : points) {
        const int id = AddPoint2(p.X, p.Y);
        if (first == 0) first = id;
        refs += Ref(id);
        refs += ',';
    }
    if (first != 0) refs += Ref(first);
    return AddEntity("IFCPOLYLINE((" + refs + "))");
}

int TStepWriter::AddProperty(const std::string& name, const std::string& typedValue) {
    const int id = AddEntity("IFCPROPERTYSINGLEVALUE(" + EncodeString(name) + ",$," + typedValue + ",$)");
    PropertyIds.push_back(id);
    return id;
}

std::vector<int> TStepWriter::TakeProperties() {
    std::vector<int> ids;
    ids.swap(PropertyIds);
    return ids;
}

std::string TStepWriter::StepText(const std::vector<std::string>& headerLines) const {
    std::size_t size = 64;
    for (const auto& l : headerLines) size += l.size() + 2;
    for (const auto& l : EntityLines) size += l.size() + 2;
    std::string out;
    out.reserve(size);
    auto line = [&out](std::string_view l) {
        out += l;
        out += "\r\n";
    };
    line("ISO-10303-21;");
    line("HEADER;");
    for (const auto& l : headerLines) line(l);
    line("ENDSEC;");
    line("DATA;");
    for (const auto& l : EntityLines) line(l);
    line("ENDSEC;");
    line("END-ISO-10303-21;");
    return out;
}

} // namespace tramvel
