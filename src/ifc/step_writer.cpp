/*
 * Builds the text of a STEP file in memory, from escaped strings and rounded reals up to numbered
 * entity lines. AddEntity appends each line to Data and returns the number that Ref turns into a
 * reference, so a caller normally adds the parts before the entity that names them. NewGlobalId
 * passes a key through the GUID source and packs the resulting bytes into a literal. StepText
 * frames Data with the header and leaves the writer unchanged, so entities can still be added
 * afterwards.
 */
#include "ifc/step_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "base/utf8.h"
#include "base/uuid_v5.h"

namespace tramvel {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr char GlobalIdAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// std::to_chars writes no terminating zero, so the appended range ends at res.ptr. Sixteen
// characters hold any 32-bit number with its sign.
void AppendNumber(std::string& out, int n) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, res.ptr);
}

void AppendCodeUnit(std::string& out, char16_t c) {
    // The apostrophe and the backslash lie within 32..126, so they must be tested before the
    // range: K'1 becomes K''1.
    if (c == u'\'') {
        out += "''";
    } else if (c == u'\\') {
        out += "\\\\";
    } else if (c < 32 || c > 126) {
        out += "\\X2\\";
        // Four digits from the top half-byte down: đ, U+0111, gives \X2\0111\X0\. Each character
        // opens and closes its own escape, so no state passes to the next one.
        for (int shift = 12; shift >= 0; shift -= 4) out += HexDigits[(c >> shift) & 0xF];
        out += "\\X0\\";
    } else {
        out += static_cast<char>(c);
    }
}

} // namespace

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
    std::string s = "#";
    AppendNumber(s, id);
    return s;
}

namespace {

// x rounded to six decimals through a 64-bit integer, when that gives the correctly rounded
// digits: x * 1e6 below 1e12 carries an error far under 1e-3, so only values within 1e-3 of
// a tie in the seventh decimal are left to the exact path (false).
bool AppendRealFast(std::string& out, double x) {
    const double scaled = std::fabs(x) * 1e6;
    // Magnitudes of a million and more go to the exact path; the negated test would send a NaN
    // there as well.
    if (!(scaled < 1e12)) return false;
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    if (std::fabs(frac - 0.5) < 1e-3) return false;
    // The magnitude in millionths: 201.0619298 scales to 201061929.8 and rounds up to 201061930,
    // which splits into 201 and 061930.
    const auto n = static_cast<std::uint64_t>(frac > 0.5 ? whole + 1 : whole);
    char buf[32];
    char* p = buf;
    // The sign depends on the rounded value, so -0.0000001 reads 0.0 and not -0.0.
    if (x < 0 && n != 0) *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, n / 1000000).ptr;
    *p++ = '.';
    std::uint64_t f = n % 1000000;
    int digits = 6;
    // At least one decimal stays: 400 has the fraction 0 and ends as 400.0, while 061930 drops one
    // zero and keeps five digits.
    while (digits > 1 && f % 10 == 0) {
        f /= 10;
        --digits;
    }
    // Filling from the right restores the leading zeros that the integer lost: 6193 over five
    // digits gives 06193.
    for (int i = digits - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + f % 10);
        f /= 10;
    }
    out.append(buf, p + digits);
    return true;
}

} // namespace

void AppendReal(std::string& out, double x) {
    // Thrown before anything is appended, so out is unchanged on failure.
    if (!std::isfinite(x)) throw std::domain_error("Neispravan broj za IFC datoteku (nije konačan).");
    if (AppendRealFast(out, x)) return;
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, so nothing is cut off.
    char buf[400];
    const auto res = fmt::format_to_n(buf, sizeof buf, "{:.6f}", x);
    // Drop the trailing zeros beyond the first decimal.
    const char* end = res.out;
    while (end[-1] == '0' && end[-2] != '.') --end;
    const std::string_view s(buf, static_cast<std::size_t>(end - buf));
    // A tiny negative value near a tie comes here and can round to -0.000000, which the trimming
    // shortens to -0.0.
    out += s == "-0.0" ? std::string_view("0.0") : s;
}

std::string FormatReal(double x) {
    std::string s;
    AppendReal(s, x);
    return s;
}

std::string EncodeString(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) { // ASCII, the common case, without decoding
            AppendCodeUnit(out, byte);
            ++i;
            continue;
        }
        // Every byte of a multi-byte UTF-8 character is 0x80 or above, so a run that ends at an
        // ASCII byte never cuts a character in two.
        std::size_t end = i + 1;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
        for (char32_t cp : Utf8ToCodePoints(std::string_view(text).substr(i, end - i))) {
            if (cp > 0xFFFF) {
                // Beyond the basic plane the 32-bit form, not two surrogate halves (which
                // readers decode as two broken characters).
                out += "\\X4\\";
                for (int shift = 28; shift >= 0; shift -= 4) out += HexDigits[(cp >> shift) & 0xF];
                out += "\\X0\\";
            } else {
                AppendCodeUnit(out, static_cast<char16_t>(cp));
            }
        }
        i = end;
    }
    out += '\'';
    return out;
}

std::string GlobalIdFromBytes(const TGuidBytes& bytes) {
    std::uint64_t hi = 0, lo = 0;
    for (std::size_t i = 0; i < 8; ++i) hi = hi << 8 | bytes[i];
    for (std::size_t i = 8; i < 16; ++i) lo = lo << 8 | bytes[i];
    char id[24];
    id[0] = id[23] = '\'';
    // From the last character back: each takes the lowest 6 bits left, the first the top 2.
    for (int i = 22; i >= 1; --i) {
        id[i] = GlobalIdAlphabet[lo & 0x3F];
        // The lowest 6 bits of hi move into the top of lo (58 = 64 - 6), so the two halves shift
        // as one 128-bit number: 21 characters of 6 bits and one of 2.
        lo = lo >> 6 | hi << 58;
        hi >>= 6;
    }
    return std::string(id, sizeof id);
}

// An empty source is replaced by NameBasedGuid, because calling an empty std::function in
// NewGlobalId would throw.
TStepWriter::TStepWriter(TGuidSource guid) : Guid(guid ? std::move(guid) : TGuidSource(NameBasedGuid)) {}

int TStepWriter::AddEntity(std::string_view text) {
    // Counting up before use makes the first entity #1, which leaves 0 free to mean "none", as
    // AddClosedPolyline2 relies on.
    ++Counter;
    if (Data.empty()) Data.reserve(16384);
    Data += '#';
    AppendNumber(Data, Counter);
    Data += '=';
    // The text goes in as given. A CR LF inside it would make Lines() split the entity in two;
    // EncodeString prevents that for string literals by escaping control characters.
    Data += text;
    Data += ";\r\n";
    return Counter;
}

std::vector<std::string> TStepWriter::Lines() const {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = Data.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(Data.substr(start, end - start));
    return lines;
}

std::string TStepWriter::NewGlobalId(std::string_view key) {
    return GlobalIdFromBytes(Guid(key));
}

int TStepWriter::AddTriple(std::string_view entity, double x, double y, double z) {
    // The shared buffer keeps its capacity from one point to the next. AddEntity copies it into
    // Data before it is used again.
    std::string& t = Scratch;
    t.assign(entity);
    t += "((";
    AppendReal(t, x);
    t += ',';
    AppendReal(t, y);
    t += ',';
    AppendReal(t, z);
    t += "))";
    return AddEntity(t);
}

int TStepWriter::AddPoint3(double x, double y, double z) {
    return AddTriple("IFCCARTESIANPOINT", x, y, z);
}

int TStepWriter::AddPoint2(double x, double y) {
    std::string& t = Scratch;
    t.assign("IFCCARTESIANPOINT((");
    AppendReal(t, x);
    t += ',';
    AppendReal(t, y);
    t += "))";
    return AddEntity(t);
}

int TStepWriter::AddDirection(double x, double y, double z) {
    return AddTriple("IFCDIRECTION", x, y, z);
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
    // The ring is closed by repeating the reference, not by adding a second point: points 5, 6 and
    // 7 give (#5,#6,#7,#5).
    if (first != 0) refs += Ref(first);
    return AddEntity("IFCPOLYLINE((" + refs + "))");
}

int TStepWriter::AddProperty(const std::string& name, const std::string& typedValue) {
    // Only the name is encoded here; typedValue must already be a complete STEP value.
    const int id = AddEntity("IFCPROPERTYSINGLEVALUE(" + EncodeString(name) + ",$," + typedValue + ",$)");
    PropertyIds.push_back(id);
    return id;
}

std::vector<int> TStepWriter::TakeProperties() {
    std::vector<int> ids;
    // The swap empties the list, so the next group of properties starts without the numbers handed
    // out here.
    ids.swap(PropertyIds);
    return ids;
}

std::string TStepWriter::StepText(const std::vector<std::string>& headerLines) const {
    std::size_t size = Data.size() + 64;
    for (const auto& l : headerLines) size += l.size() + 2;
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
    out += Data;
    line("ENDSEC;");
    line("END-ISO-10303-21;");
    return out;
}

} // namespace tramvel
