/*
 * Checks the table of input fields and the texts that a window holds for them. Most tests start
 * from a default TFieldTexts, change it by key with SetFieldText or read it with ReadInput, and
 * compare the result with the defaults or with a table of cases. Two kinds of lookup are kept
 * apart: FindField wants the exact spelling of a key, while SetFieldText and CanonicalInputKey
 * take any letter case. Beton and HMin are members of their own beside the texts, so they are
 * checked separately.
 */
#include "input/fields.h"

#include <gtest/gtest.h>

#include "input/read_input.h"

namespace tramvel {
namespace {

TEST(Fields, RegistryOrderAndDefaults) {
    const TFieldTexts fields;
    std::string keys;
    // Each key is followed by a blank, the last one too, so the expected string ends in one. A
    // field added, removed or moved in InputFields changes this string.
    for (const TFieldDef& f : InputFields) keys += std::string(f.Key) + " ";
    EXPECT_EQ(keys, "Naziv BrKom FEd HEd fyk gc gs acc cnom dg b hcol hc hf lc ac ap bp hb HGore HDolje "
                    "RazredIzlozenosti ");
    EXPECT_EQ(fields.Text("Naziv"), "Konzola K1");
    EXPECT_EQ(fields.Text("gc"), "1,5");
    EXPECT_EQ(fields.Text("acc"), "1,0");
    EXPECT_EQ(fields.Beton, 2);
    EXPECT_TRUE(fields.HMin);
    EXPECT_EQ(InputFields[FindField("FEd")].Caption, "Vertikalna sila FEd");
    EXPECT_EQ(InputFields[FindField("b")].Caption, "Širina konzole b (= širina stupa)");
}

// The texts of a new window read into the defaults of a new design object.
TEST(Fields, DefaultTextsReadAsTheDefaultInput) {
    TUlaz read;
    // These members start away from their defaults, so one that ReadInput left unread would fail
    // the comparisons below.
    read.Naziv = "x";
    read.FEd = read.gc = read.HDolje = -1;
    read.BrKom = 99;
    read.Beton = 0;
    read.HMin = false;
    ASSERT_EQ(ReadInput(TFieldTexts{}, read), std::nullopt);
    const TUlaz def;
    EXPECT_EQ(read.Naziv, def.Naziv);
    EXPECT_EQ(read.BrKom, def.BrKom);
    EXPECT_EQ(read.Beton, def.Beton);
    EXPECT_EQ(read.HMin, def.HMin);
    // Pointers to members let one loop compare all these numbers. The comparison is exact: the
    // text "1,15" must give the very same double as the default of gs.
    const double TUlaz::*numbers[] = {&TUlaz::FEd,  &TUlaz::HEd, &TUlaz::b,     &TUlaz::hcol,  &TUlaz::hc,
                                      &TUlaz::hf,   &TUlaz::lc,  &TUlaz::ac,    &TUlaz::ap,    &TUlaz::bp,
                                      &TUlaz::hb,   &TUlaz::fyk, &TUlaz::gc,    &TUlaz::gs,    &TUlaz::acc,
                                      &TUlaz::cnom, &TUlaz::dg,  &TUlaz::HGore, &TUlaz::HDolje};
    for (const auto member : numbers) EXPECT_EQ(read.*member, def.*member);
}

// The window and the page show captions with symbols; messages keep the plain spelling.
TEST(Fields, ShownCaptionWritesSymbols) {
    // The comma goes only together with the spelt-out Greek letter: "gama,c" becomes "γc", but
    // "0,2" keeps its comma. The row with a, b, c and d shows that every comparison sign in a
    // caption is replaced, not just the first.
    const std::pair<std::string_view, std::string> cases[] = {
        {"Parcijalni koef. betona gama,c", "Parcijalni koef. betona γc"},
        {"Parcijalni koef. čelika gama,s", "Parcijalni koef. čelika γs"},
        {"Koeficijent alfa,cc", "Koeficijent αcc"},
        {"Primijeni HEd >= 0,2·FEd (preporuka za ležajeve)",
         "Primijeni HEd ≥ 0,2·FEd (preporuka za ležajeve)"},
        {"a <= b >= c <= d", "a ≤ b ≥ c ≤ d"},
        {"Vertikalna sila FEd", "Vertikalna sila FEd"},
        {"", ""},
    };
    for (const auto& [plain, shown] : cases) EXPECT_EQ(ShownCaption(plain), shown) << plain;
}

TEST(Fields, FindFieldIsCaseSensitive) {
    // The index counts from 0 in the order of InputFields: Naziv is 0, BrKom 1, FEd 2.
    EXPECT_EQ(FindField("FEd"), 2);
    EXPECT_EQ(FindField("fed"), -1);
    // Beton and HMin have no entry in InputFields, so a caller that gets -1 here cannot conclude
    // that SetFieldText refuses the key.
    EXPECT_EQ(FindField("Beton"), -1);
    EXPECT_EQ(FindField("HMin"), -1);
}

TEST(Fields, SetFieldTextLikeTyping) {
    // Beton takes 0 to 6; another whole number is no error but selects nothing, which is -1. HMin
    // is cleared by 0 and set by other whole numbers, negative ones too. The member that a row
    // does not set is expected at its default, 2 or true.
    const struct {
        const char* Key;
        const char* Text;
        int Beton;
        bool HMin;
    } cases[] = {
        {"Beton", "3", 3, true},   {"Beton", "0", 0, true},  {"Beton", "6", 6, true},
        {"Beton", "7", -1, true},  {"Beton", "9", -1, true}, {"Beton", "-1", -1, true},
        {"Beton", " 4 ", 4, true}, {"HMin", "0", 2, false},  {"HMin", "1", 2, true},
        {"HMin", "5", 2, true},    {"HMin", "-3", 2, true},
    };
    for (const auto& c : cases) {
        TFieldTexts fields;
        EXPECT_EQ(SetFieldText(fields, c.Key, c.Text), std::nullopt) << c.Key << "=" << c.Text;
        EXPECT_EQ(fields.Beton, c.Beton) << c.Key << "=" << c.Text;
        EXPECT_EQ(fields.HMin, c.HMin) << c.Key << "=" << c.Text;
    }

    TFieldTexts fields;
    EXPECT_EQ(SetFieldText(fields, "gc", " 1.5 "), std::nullopt);
    EXPECT_EQ(fields.Text("gc"), " 1.5 "); // kept as typed
    EXPECT_EQ(SetFieldText(fields, "FEd", "abc"), std::nullopt);
    EXPECT_EQ(fields.Text("FEd"), "abc"); // not a number is only found when calculating
}

// Keys are read in any letter case, as in a sheet's header and a .kon file.
TEST(Fields, KeysInAnyLetterCase) {
    TFieldTexts fields;
    EXPECT_EQ(SetFieldText(fields, "fed", "500"), std::nullopt);
    // Blanks around the key are dropped, while those around a field's text stay, as " 1.5 " above
    // shows.
    EXPECT_EQ(SetFieldText(fields, " GC ", "1,4"), std::nullopt);
    EXPECT_EQ(SetFieldText(fields, "hmin", "0"), std::nullopt);
    EXPECT_EQ(SetFieldText(fields, "BETON", "4"), std::nullopt);
    EXPECT_EQ(fields.Text("FEd"), "500");
    EXPECT_EQ(fields.Text("gc"), "1,4");
    EXPECT_FALSE(fields.HMin);
    EXPECT_EQ(fields.Beton, 4);
    EXPECT_EQ(CanonicalInputKey("hdolje"), "HDolje");
    EXPECT_EQ(CanonicalInputKey("Fedx"), std::nullopt);
    EXPECT_EQ(CanonicalInputKey("Fed2"), "FEd2"); // the force of load case 2
}

TEST(Fields, SetFieldTextRefusesAndChangesNothing) {
    // An unknown key is quoted as it was given, but a bad number is reported under the registered
    // spelling, so "beton" comes back as Beton. Text that is no whole number is refused, "1,0"
    // included, unlike Beton=9, which is accepted and selects nothing.
    const struct {
        const char* Key;
        const char* Text;
        const char* Message;
    } cases[] = {
        {"Xyz", "1", "Nepoznat ključ ulaznog podatka: \"Xyz\""},
        {"", "1", "Nepoznat ključ ulaznog podatka: \"\""},
        {"F\x1b[2JEd", "1", "Nepoznat ključ ulaznog podatka: \"F\x1b[2JEd\""},    // escaped where shown
        {"beton", "C30/37", "Neispravan cijeli broj za ključ Beton: \"C30/37\""}, // the key as spelt
        {"HMin", "\x07", "Neispravan cijeli broj za ključ HMin: \"\x07\""},
        {"Beton", "", "Neispravan cijeli broj za ključ Beton: \"\""},
        {"HMin", "true", "Neispravan cijeli broj za ključ HMin: \"true\""},
        {"HMin", "1,0", "Neispravan cijeli broj za ključ HMin: \"1,0\""},
    };
    for (const auto& c : cases) {
        TFieldTexts fields;
        EXPECT_EQ(SetFieldText(fields, c.Key, c.Text), std::optional<std::string>(c.Message));
        // Comparing with a fresh object shows that a refused call left every text alone, not only
        // the one it was aimed at.
        const TFieldTexts untouched;
        EXPECT_EQ(fields.Texts, untouched.Texts);
        EXPECT_EQ(fields.Beton, 2);
        EXPECT_TRUE(fields.HMin);
    }
}

} // namespace
} // namespace tramvel
