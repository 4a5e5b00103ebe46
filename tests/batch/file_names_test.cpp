#include "batch/file_names.h"

#include "base/unicode_nfd.h"

#include <gtest/gtest.h>

#include <string>

namespace tramvel {
namespace {

TEST(FileNames, LabelsBecomeNamesThatEveryFileSystemTakes) {
    struct Case {
        std::string label;
        std::string stem;
    } cases[] = {
        {"Konzola K1", "Konzola K1"},
        {"K/1", "K_1"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", "konzola"},
        {".", "konzola"},
        {"", "konzola"},
        {"  . K1 .  ", "K1"},
        {"C:\\K1", "C__K1"},
        {"K*1?<>|\"", "K_1_____"},
        {"K1\r\nK2\t", "K1__K2_"},
        {"Š-č ž", "Š-č ž"},
        {"CON", "CON_"},
        {"nul.txt", "nul_.txt"},
        {"com7", "com7_"},
        {"COM10", "COM10"},
        {"Konzola", "Konzola"},
        {std::string(200, 'a'), std::string(100, 'a')},
        {std::string(99, 'a') + "Š", std::string(99, 'a')}, // never cut inside a character
        {std::string(99, 'a') + ". x", std::string(99, 'a')},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeFileStem(c.label), c.stem) << c.label;
}

TEST(FileNames, PresetNameOfASaveDialog) {
    const struct {
        const char* Label;
        const char* Name;
    } cases[] = {{"Konzola K1", "Konzola K1.dxf"},
                 {"", "Konzola.dxf"},
                 {"   ", "Konzola.dxf"},
                 {"K1/2: \"a\"", "K1_2_ _a_.dxf"},
                 {"a\tb", "a_b.dxf"}};
    for (const auto& c : cases) EXPECT_EQ(PresetFileName(c.Label, ".dxf"), c.Name) << c.Label;
}

TEST(FileNames, StemsAreUniqueEvenWhereCaseIsNotToldApart) {
    TUniqueStems stems;
    const char* labels[] = {"K1", "K1", "k1", "K1_2", "Š", "š", "K/1", "K:1", ""};
    const char* expected[] = {"K1", "K1_2", "k1_3", "K1_2_2", "Š", "š_2", "K_1", "K_1_2", "konzola"};
    for (std::size_t i = 0; i < std::size(labels); ++i) EXPECT_EQ(stems.Take(labels[i]), expected[i]) << i;
}

// The same letter precomposed (NFC) or as a base with a combining mark (NFD) is one name on
// some file systems (macOS): the second becomes unique, in its own spelling.
TEST(FileNames, StemsAreUniqueWhateverTheUnicodeNormalisation) {
    TUniqueStems stems;
    const char* labels[] = {"\u00C5s", "A\u030As", "a\u030As", "\u0106evap", "C\u0301evap", "Ö", "O\u0308"};
    const char* expected[] = {"\u00C5s",       "A\u030As_2", "a\u030As_3", "\u0106evap",
                              "C\u0301evap_2", "Ö",          "O\u0308_2"};
    for (std::size_t i = 0; i < std::size(labels); ++i) EXPECT_EQ(stems.Take(labels[i]), expected[i]) << i;
}

TEST(CanonicalDecomposition, SplitsPrecomposedLettersAndOrdersTheMarks) {
    const struct {
        std::u32string Text, Decomposed;
    } cases[] = {
        {U"Čvor Å", U"C\u030Cvor A\u030A"},
        {U"\u212B", U"A\u030A"},              // the angstrom sign is an A with a ring
        {U"\u1EC7", U"e\u0323\u0302"},        // two marks, in canonical order
        {U"e\u0302\u0323", U"e\u0323\u0302"}, // the same marks typed the other way round
        {U"\uD55C", U"\u1112\u1161\u11AB"},   // a Hangul syllable into its jamo
        {U"abc Ø đ", U"abc Ø đ"},             // nothing to split
    };
    for (const auto& c : cases) EXPECT_EQ(CanonicalDecomposition(c.Text), c.Decomposed);
}

} // namespace
} // namespace tramvel
