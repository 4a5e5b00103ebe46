#include "input/read_input.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "input/kon_file.h"

namespace tramvel {
namespace {

// A count is a whole number: "2,5" is refused with the field named rather than designed as 2.
TEST(ReadInput, BrKomIsAWholeNumber) {
    const struct {
        const char* Text;
        std::optional<int> Expected; // nothing: refused
    } cases[] = {
        {"7", 7},
        {"2,0", 2},
        {"4e0", 4},
        {"10000", 10000},
        {"0", 0},
        {"-3", -3},            // below 1: for the validation to name
        {"2147483647", 10001}, // above the range: held just above it
        {"-2147483648", -2147483647 - 1},
        {"2,5", std::nullopt},
        {"3,5", std::nullopt},
        {"0,5", std::nullopt},
        {"2,4999", std::nullopt},
        {"10000,5", std::nullopt},
        {"-2,5", std::nullopt},
    };
    for (const auto& c : cases) {
        TFieldTexts fields;
        fields.Text("BrKom") = c.Text;
        fields.Text("FEd") = "500";
        TUlaz input;
        std::string key;
        const std::optional<std::string> err = ReadInput(fields, input, &key);
        if (c.Expected) {
            ASSERT_EQ(err, std::nullopt) << c.Text;
            EXPECT_EQ(input.BrKom, *c.Expected) << c.Text;
        } else {
            EXPECT_EQ(err, std::optional<std::string>(
                               "Broj komada nije cijeli broj u polju: Broj istih konzola (BrKom)"))
                << c.Text;
            EXPECT_EQ(key, "BrKom");
            EXPECT_EQ(input.BrKom, TUlaz().BrKom) << c.Text << ": nothing stored";
            EXPECT_EQ(input.FEd, TUlaz().FEd) << c.Text << ": reading stopped there";
        }
    }
}

TEST(ReadInput, BrKomRoundingIgnoresTheFloatingPointRoundingMode) {
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    const std::optional<std::int32_t> r = RoundBrKom(2.5);
    std::fesetround(saved);
    EXPECT_EQ(r, 2);
}

// Checked on the double, before the conversion to an integer: no count wraps around.
TEST(ReadInput, BrKomOutsideInt32StaysOutsideTheRange) {
    const struct {
        const char* Text;
        std::int32_t Expected;
    } cases[] = {
        {"2147483648", 10001},       {"1e10", 10001}, {"1e300", 10001}, {"-2147483649", -2147483647 - 1},
        {"-1e300", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        TFieldTexts fields;
        fields.Text("BrKom") = c.Text;
        TUlaz input;
        ASSERT_EQ(ReadInput(fields, input), std::nullopt) << c.Text;
        EXPECT_EQ(input.BrKom, c.Expected) << c.Text;
    }
}

TEST(ReadInput, NazivWithAControlCharacterOrBrokenUtf8IsRefused) {
    for (const char* text :
         {"K1\n#2 99. Lažni naslov\n@MODEL", "K1\r", "K\t1", "K\x7F", "\xE8vor", "a\xC4"}) {
        TFieldTexts fields;
        fields.Text("Naziv") = text;
        TUlaz input;
        std::string key;
        EXPECT_EQ(ReadInput(fields, input, &key),
                  std::optional<std::string>("Neispravan tekst u polju: Oznaka elementa (Naziv)"))
            << text;
        EXPECT_EQ(key, "Naziv");
        EXPECT_EQ(input.Naziv, "Konzola K1") << "nothing stored";
    }
}

TEST(ReadInput, MessageNamesTheFieldsCaption) {
    const struct {
        const char* Key;
        const char* Message;
    } cases[] = {
        {"FEd", "Neispravan broj u polju: Vertikalna sila FEd"},
        {"HEd", "Neispravan broj u polju: Horizontalna sila HEd"},
        // The key beside a caption that does not name it.
        {"gc", "Neispravan broj u polju: Parcijalni koef. betona gama,c (gc)"},
        {"acc", "Neispravan broj u polju: Koeficijent alfa,cc (acc)"},
        {"HDolje", "Neispravan broj u polju: Prikazani dio stupa ispod (HDolje)"},
        {"b", "Neispravan broj u polju: Širina konzole b (= širina stupa)"},
        {"BrKom", "Neispravan broj u polju: Broj istih konzola (BrKom)"},
    };
    for (const auto& c : cases) {
        TFieldTexts fields;
        fields.Text(c.Key) = "abc";
        TUlaz input;
        std::string key;
        EXPECT_EQ(ReadInput(fields, input, &key), std::optional<std::string>(c.Message));
        EXPECT_EQ(key, c.Key);
    }
}

// A bad field stops the reading there; everything read before it is already stored, in the
// window's order: Naziv, BrKom, FEd, HEd, HMin, Beton, fyk, gc, gs, acc, cnom, dg, b ... HDolje.
TEST(ReadInput, StopsAtTheFirstBadFieldWithEarlierValuesStored) {
    TFieldTexts fields;
    fields.Text("Naziv") = "  K2  ";
    fields.Text("BrKom") = "3";
    fields.Text("FEd") = "500";
    fields.Text("HEd") = "70";
    fields.HMin = false;
    fields.Beton = 5;
    fields.Text("fyk") = "550";
    fields.Text("gc") = "1.4";
    fields.Text("gs") = "1,2,"; // bad
    fields.Text("acc") = "0,85";
    fields.Text("b") = ""; // bad too, never reached

    TUlaz input;
    input.gs = input.acc = input.b = -7;
    EXPECT_EQ(ReadInput(fields, input),
              std::optional<std::string>("Neispravan broj u polju: Parcijalni koef. čelika gama,s (gs)"));
    EXPECT_EQ(input.Naziv, "K2");
    EXPECT_EQ(input.BrKom, 3);
    EXPECT_EQ(input.FEd, 500);
    EXPECT_EQ(input.HEd, 70);
    EXPECT_FALSE(input.HMin);
    EXPECT_EQ(input.Beton, 5);
    EXPECT_EQ(input.fyk, 550);
    EXPECT_EQ(input.gc, 1.4);
    EXPECT_EQ(input.gs, -7);
    EXPECT_EQ(input.acc, -7);
    EXPECT_EQ(input.b, -7);
}

TEST(ReadInput, HMinAndBetonAreStoredOnlyAfterHEd) {
    TFieldTexts fields;
    fields.Text("HEd") = "x";
    fields.HMin = false;
    fields.Beton = -1;
    TUlaz input;
    ASSERT_TRUE(ReadInput(fields, input).has_value());
    EXPECT_TRUE(input.HMin);
    EXPECT_EQ(input.Beton, 2);

    fields.Text("HEd") = "60";
    fields.Text("fyk") = "x";
    ASSERT_TRUE(ReadInput(fields, input).has_value());
    EXPECT_FALSE(input.HMin);
    EXPECT_EQ(input.Beton, -1);
}

TEST(ReadInput, NazivIsAnyTextTrimmed) {
    for (const auto& [text, expected] :
         {std::pair{"", ""}, {"   ", ""}, {" Konzola Š-č ", "Konzola Š-č"}, {"123", "123"}}) {
        TFieldTexts fields;
        fields.Text("Naziv") = text;
        TUlaz input;
        ASSERT_EQ(ReadInput(fields, input), std::nullopt);
        EXPECT_EQ(input.Naziv, expected);
    }
}

// The exposure class: a name of the list in any letter case, blanks around it; anything else is
// refused with the list, and the field is named.
TEST(ReadInput, ExposureClassIsANameOfTheList) {
    const struct {
        const char* Text;
        int Index; // -1: refused
    } cases[] = {{"XC1", 0}, {" xs3 ", 9}, {"XD2", 5}, {"XC4", 3}, {"XA1", -1}, {"", -1}, {"XC", -1}};
    for (const auto& c : cases) {
        TFieldTexts fields;
        fields.Text("RazredIzlozenosti") = c.Text;
        TUlaz input;
        std::string key;
        const auto error = ReadInput(fields, input, &key);
        if (c.Index < 0) {
            ASSERT_TRUE(error) << c.Text;
            EXPECT_EQ(*error,
                      "Razred izloženosti (RazredIzlozenosti) mora biti jedan od: XC1, XC2, XC3, XC4, "
                      "XD1, XD2, XD3, XS1, XS2, XS3.");
            EXPECT_EQ(key, "RazredIzlozenosti");
        } else {
            ASSERT_EQ(error, std::nullopt) << c.Text;
            EXPECT_EQ(input.RazredIzlozenosti, c.Index) << c.Text;
        }
    }
    TFieldTexts set;
    ASSERT_EQ(SetFieldText(set, "razredizlozenosti", "XS1"), std::nullopt); // --set and batch columns
    EXPECT_EQ(set.Text("RazredIzlozenosti"), "XS1");
}

} // namespace
} // namespace tramvel

namespace tramvel {
namespace {

// A file with only FEd loads that value, keeps the rest and the design runs on it.
TEST(ReadInput, PartialKonFileCalculates) {
    TFieldTexts fields;
    ApplyKonContent("[Ulaz]\r\nFEd=450,5\r\n", fields);
    TKonzola design;
    ASSERT_EQ(ReadInput(fields, design.Input), std::nullopt);
    EXPECT_EQ(design.Input.FEd, 450.5);
    EXPECT_EQ(design.Input.HEd, 60);
    design.Run();
    EXPECT_TRUE(design.Done);
}

} // namespace
} // namespace tramvel

namespace tramvel {
namespace {

// The tooltips read the one range table: meaning, unit and the values allowed.
TEST(FieldHint, MeaningUnitAndRange) {
    const struct {
        const char* Key;
        const char* Hint;
    } cases[] = {
        {"FEd", "Vertikalna sila FEd\nJedinica: kN\nDopušteno: 0 < FEd ≤ 100000 kN"},
        {"gc", "Parcijalni koef. betona gama,c\nBez jedinice\nDopušteno: 1 ≤ γc ≤ 3"},
        {"BrKom", "Broj istih konzola\nJedinica: kom\nDopušteno: cijeli broj, 1 ≤ BrKom ≤ 10000"},
        {"cnom", "Zaštitni sloj cnom\nJedinica: mm"}, // checked by the validation's own rules only
    };
    for (const auto& c : cases) EXPECT_EQ(FieldHint(InputFields[FindField(c.Key)]), c.Hint) << c.Key;
    EXPECT_EQ(FieldHint(InputFields[FindField("Naziv")]).rfind("Oznaka elementa\nTekst", 0), 0u);
}

} // namespace
} // namespace tramvel
