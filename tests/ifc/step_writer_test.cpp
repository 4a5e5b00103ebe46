/*
 * Pins down the text a STEP file is built from, starting with real numbers, string literals and
 * GlobalIds, then the writer that numbers entities and frames them as a file. Results are compared
 * with literal texts, or for reals also with a second conversion through std::to_chars. Strings
 * and ids are expected with their enclosing apostrophes, ready to stand in an entity. The tests
 * are independent of each other except for the process locale, which one of them changes and puts
 * back.
 */
#include "ifc/step_writer.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace tramvel;

namespace {

struct TRealCase {
    double x;
    const char* text;
};

// A value that rounds to zero loses its sign, and large values are written without an exponent.
// 201.0619298 rounds to 201.061930, and dropping the trailing zero leaves 201.06193; a whole
// number keeps one zero after the point.
const TRealCase RealCases[] = {
    {0, "0.0"},
    {1e-7, "0.0"},
    {-1e-7, "0.0"},
    {400, "400.0"},
    {0.5, "0.5"},
    {2.5, "2.5"},
    {201.0619298, "201.06193"},
    {-1, "-1.0"},
    {1234567.125, "1234567.125"},
    {1e15, "1000000000000000.0"},
    {1e20, "100000000000000000000.0"},
    {0.1234567, "0.123457"},
    {-0.0, "0.0"},
};

TEST(FormatReal, WritesAFullStopAndAtMostSixDecimals) {
    for (const auto& c : RealCases) EXPECT_EQ(FormatReal(c.x), c.text) << c.x;
}

// The digits of the exact value correctly rounded to six decimals, trailing zeros dropped.
std::string ReferenceReal(double x) {
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 characters, so the conversion cannot run out of room.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 6);
    // to_chars writes no terminating null, so the length comes from the returned pointer.
    std::string s(buf, res.ptr);
    while (s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s == "-0.0" ? "0.0" : s;
}

// Over many magnitudes, near ties and far from them, the short path gives the exact digits.
TEST(FormatReal, AgreesWithCorrectRoundingEverywhere) {
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 200000; ++i) {
        // The exponent runs from -7 to 8: the smallest values all round to zero, the largest come
        // near 1e8.
        const double x = unit(random) * std::pow(10.0, i % 16 - 7);
        ASSERT_EQ(FormatReal(x), ReferenceReal(x)) << std::hexfloat << x;
    }
    // These decimals have no exact binary form, so each double lies slightly above or below the
    // tie, and that side decides the last digit. Scaling by a million can round the difference
    // away.
    for (double tie : {0.0000005, 2.5000005, -17.1234565, 999999.9999995, 0.0000015})
        EXPECT_EQ(FormatReal(tie), ReferenceReal(tie)) << tie;
}

// A process locale with a decimal comma must not leak into the file.
TEST(FormatReal, IgnoresACommaLocale) {
    // Copied at once, because a later setlocale call may overwrite the returned text.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* got = std::setlocale(LC_NUMERIC, "hr_HR.UTF-8");
    if (!got) got = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!got) GTEST_SKIP() << "no locale with a decimal comma installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    const std::string commaProbe = probe;
    const std::string a = FormatReal(2.5), b = FormatReal(-1234.5678);
    // Restored before the first assertion: a failing ASSERT leaves the function and would pass the
    // comma locale on to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(commaProbe, "2,5"); // the locale really has a decimal comma
    EXPECT_EQ(a, "2.5");
    EXPECT_EQ(b, "-1234.5678");
}

TEST(FormatReal, RefusesNonFiniteNumbers) {
    EXPECT_THROW(FormatReal(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(FormatReal(std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_THROW(FormatReal(-std::numeric_limits<double>::infinity()), std::domain_error);
}

struct TStringCase {
    std::string text;
    std::string encoded;
};

TEST(EncodeString, GivesSevenBitStepLiterals) {
    const TStringCase cases[] = {
        {"", "''"},
        {"Konzola K1", "'Konzola K1'"},
        {"a\r\nb", "'a\\X2\\000D\\X0\\\\X2\\000A\\X0\\b'"},
        {"\t", "'\\X2\\0009\\X0\\'"},
        {"\x7F", "'\\X2\\007F\\X0\\'"},
        {" ~", "' ~'"},
        {"O'Neil", "'O''Neil'"},
        {"a\\b", "'a\\\\b'"},
        {"Etaža", "'Eta\\X2\\017E\\X0\\a'"},
        {"Građevina", "'Gra\\X2\\0111\\X0\\evina'"},
        {"ČĆŠŽĐ", "'\\X2\\010C\\X0\\\\X2\\0106\\X0\\\\X2\\0160\\X0\\\\X2\\017D\\X0\\\\X2\\0110\\X0\\'"},
        {"\u00D816", "'\\X2\\00D8\\X0\\16'"},
        {"{fi}16", "'{fi}16'"}, // markup is the caller's business
        {"{abc}", "'{abc}'"},
        {"\xF0\x9F\x98\x80", "'\\X4\\0001F600\\X0\\'"}, // U+1F600: the 32-bit form
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeString(c.text), c.encoded) << c.text;
}

TEST(EncodeString, TurnsBrokenUtf8IntoAReplacementCharacter) {
    // 0xC3 opens a two-byte sequence that the end of the text cuts off.
    EXPECT_EQ(EncodeString("a\xC3"), "'a\\X2\\FFFD\\X0\\'");
}

// Twenty-two characters of six bits hold 132 bits, so the first carries just two of the 128. Bytes
// are taken in array order: 0x33 splits into 00 and 110011, giving 0 and p (51).
TEST(GlobalId, FollowsTheBitLayoutOfTheGuidBytes) {
    const struct {
        TGuidBytes bytes;
        const char* id;
    } cases[] = {
        {{}, "'0000000000000000000000'"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "'3$$$$$$$$$$$$$$$$$$$$$'"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "'000G8310K61mW92WiC3GuF'"},
        // {00112233-4455-6677-8899-AABBCCDDEEFF} in memory order
        {{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
         "'0p8X40LKHtPeYPghlCtUx$'"},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalIdFromBytes(c.bytes), c.id);
}

TEST(GlobalId, NameBasedIdsAreWellFormedStableAndDistinct) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
    TStepWriter w;
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string key = "Konzola/bar/" + std::to_string(i);
        const std::string id = w.NewGlobalId(key);
        // A fresh writer gives the same id, so it depends on the key and not on what was written
        // before.
        EXPECT_EQ(TStepWriter().NewGlobalId(key), id);
        ASSERT_EQ(id.size(), 24u);
        EXPECT_EQ(id.front(), '\'');
        EXPECT_EQ(id.back(), '\'');
        EXPECT_NE(std::string("0123").find(id[1]), std::string::npos) << id;
        for (std::size_t k = 1; k < 23; ++k) EXPECT_NE(alphabet.find(id[k]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

// The GlobalIds of names are fixed for good: a model exported again, by any build, keeps them.
// The expected ids come from Python's uuid.uuid5 in Tramvel's namespace, independently of ours.
TEST(GlobalId, NameBasedIdsAreFixed) {
    const struct {
        std::string Key;
        const char* Id;
    } cases[] = {
        {"Konzola K1/column/0", "'1ni0ze3SZELRLGo6d3$BNA'"},
        {"", "'0n6imYDygIL8jgJudcalk1'"},
        {[] {
             std::string s;
             // Two bytes each in UTF-8, so the name is 400 bytes long.
             for (int i = 0; i < 200; ++i) s += "č";
             return s;
         }(),
         "'3bi9ZUHDmeLv608Pc7DuVm'"}, // longer than one hash block
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalIdFromBytes(NameBasedGuid(c.Key)), c.Id) << c.Key.size();
    // In memory order the version sits in byte 7 and the variant in byte 8.
    const TGuidBytes g = NameBasedGuid("Konzola K1/column/0");
    // The version is in the high half of the third field, whose low byte comes first in memory.
    EXPECT_EQ(g[7] & 0xF0, 0x50);
    EXPECT_EQ(g[8] & 0xC0, 0x80);
}

TEST(StepWriter, NumbersEntitiesFromOneAndBuildsShortcuts) {
    TStepWriter w;
    EXPECT_EQ(w.AddEntity("IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)"), 1);
    EXPECT_EQ(w.AddPoint3(1, -2.5, 1e-7), 2);
    EXPECT_EQ(w.AddDirection(0, 0, 1), 3);
    EXPECT_EQ(w.Count(), 3);
    // The four corners take #4 to #7 and the polyline #8, the number returned; the ring closes by
    // naming #4 again, not by a fifth point.
    EXPECT_EQ(w.AddClosedPolyline2({{0, 0}, {400, 0}, {400, 550}, {0, 550}}), 8);
    EXPECT_EQ(w.AddProperty("FEd", "IFCFORCEMEASURE(400.0)"), 9);
    EXPECT_EQ(w.Properties(), std::vector<int>{9});
    // Taking the collected property numbers also empties the list, so the next set starts clean.
    EXPECT_EQ(w.TakeProperties(), std::vector<int>{9});
    EXPECT_TRUE(w.Properties().empty());
    const std::vector<std::string> expected = {
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);",
        "#2=IFCCARTESIANPOINT((1.0,-2.5,0.0));",
        "#3=IFCDIRECTION((0.0,0.0,1.0));",
        "#4=IFCCARTESIANPOINT((0.0,0.0));",
        "#5=IFCCARTESIANPOINT((400.0,0.0));",
        "#6=IFCCARTESIANPOINT((400.0,550.0));",
        "#7=IFCCARTESIANPOINT((0.0,550.0));",
        "#8=IFCPOLYLINE((#4,#5,#6,#7,#4));",
        "#9=IFCPROPERTYSINGLEVALUE('FEd',$,IFCFORCEMEASURE(400.0),$);",
    };
    EXPECT_EQ(w.Lines(), expected);
    EXPECT_EQ(Ref(12), "#12");
}

// The line ends matter to readers of the text: TStepFile in the reader test finds an entity only
// when CR LF follows its semicolon.
TEST(StepWriter, FramesTheFileWithCrLfLines) {
    TStepWriter w;
    w.AddDirection(1, 0, 0);
    EXPECT_EQ(
        w.StepText({"H1;", "H2;"}),
        "ISO-10303-21;\r\nHEADER;\r\nH1;\r\nH2;\r\nENDSEC;\r\nDATA;\r\n#1=IFCDIRECTION((1.0,0.0,0.0));\r\n"
        "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

} // namespace
