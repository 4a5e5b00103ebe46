#include "batch/file_names.h"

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

} // namespace
} // namespace tramvel
