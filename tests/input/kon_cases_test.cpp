// The load cases of the .kon file: the section [Opterecenja] written and read back, older files
// without it, cases removed on saving, and texts that are not a case.
#include "input/kon_cases.h"

#include <gtest/gtest.h>

#include "engine/konzola.h"
#include "input/fields.h"
#include "input/ini_text.h"
#include "input/kon_file.h"

namespace tramvel {
namespace {

std::string Content(const TFieldTexts& fields, std::string_view existing = {},
                    TKonEncoding encoding = TKonEncoding::Cp1250) {
    std::string content;
    EXPECT_EQ(BuildKonContent(fields, existing, content, encoding), std::nullopt);
    return content;
}

TFieldTexts ThreeCases() {
    TFieldTexts f;
    f.Naziv1 = "max FEd";
    f.Cases = {{"kočenje; max HEd", "320,5", "190"}, {"Trenje", "250", "75,25"}};
    return f;
}

TEST(KonCases, RoundTripInBothEncodingsAfterUlaz) {
    for (const TKonEncoding encoding : {TKonEncoding::Cp1250, TKonEncoding::Utf8WithBom}) {
        const TFieldTexts saved = ThreeCases();
        const std::string content = Content(saved, {}, encoding);
        EXPECT_LT(content.find("[Ulaz]"), content.find("[Opterecenja]\r\nNaziv1=max FEd\r\n"));
        EXPECT_NE(content.find("\r\nSlucaj3=Trenje;250;75,25\r\n"), std::string::npos) << content;
        TFieldTexts read;
        const TKonInfo info = ApplyKonContent(content, read);
        EXPECT_EQ(read.Naziv1, "max FEd");
        EXPECT_EQ(read.Cases, saved.Cases); // the name's own semicolon survives
        EXPECT_TRUE(info.UnknownKeys.empty());
        EXPECT_TRUE(info.UnreadSections.empty());
    }
}

TEST(KonCases, OneCaseWritesNoSectionAndAnOlderFileHasOneCase) {
    const TFieldTexts one;
    const std::string content = Content(one);
    EXPECT_EQ(content.find("[Opterecenja]"), std::string::npos);
    TFieldTexts read = ThreeCases(); // the file's cases replace those of the window
    ApplyKonContent(content, read);
    EXPECT_EQ(read.Naziv1, "1");
    EXPECT_TRUE(read.Cases.empty());
}

TEST(KonCases, SavingRemovesCasesThatAreGoneAndKeepsOtherLines) {
    const std::string old = Content(ThreeCases()) + "; napomena\r\n";
    TFieldTexts fewer = ThreeCases();
    fewer.Cases.pop_back();
    const std::string saved = Content(fewer, old);
    EXPECT_NE(saved.find("Slucaj2="), std::string::npos);
    EXPECT_EQ(saved.find("Slucaj3"), std::string::npos) << saved;
    EXPECT_NE(saved.find("; napomena"), std::string::npos);
    TFieldTexts read;
    ApplyKonContent(saved, read);
    EXPECT_EQ(read.Cases, fewer.Cases);
    // Down to one case: the section stays, holding case 1's name.
    TFieldTexts one;
    const std::string none = Content(one, saved);
    EXPECT_EQ(none.find("Slucaj"), std::string::npos);
    EXPECT_NE(none.find("[Opterecenja]\r\nNaziv1=1\r\n"), std::string::npos) << none;
}

TEST(KonCases, ReadsInNumberOrderKeepsBadTextsAndReportsOtherKeys) {
    const std::string file = "[Ulaz]\r\nFEd=400\r\n[Opterecenja]\r\nslucaj10=B;1;2\r\nSlucaj2=A;3;4\r\n"
                             "Slucaj4=bez sila\r\nSlucaj02=x;1;1\r\nOpis=nešto\r\n";
    TFieldTexts read;
    const TKonInfo info = ApplyKonContent(file, read);
    const std::vector<TCaseTexts> expected = {{"A", "3", "4"}, {"bez sila", "", ""}, {"B", "1", "2"}};
    EXPECT_EQ(read.Cases, expected);
    EXPECT_EQ(info.UnknownKeys, (std::vector<std::string>{"Opterecenja/Slucaj02", "Opterecenja/Opis"}));
    // A case kept without forces is named when calculating.
    TUlaz input;
    EXPECT_EQ(ReadCases(read.Naziv1, read.Cases, input), "Neispravan broj u slučaju opterećenja 3: FEd.");
}

// A field too many never becomes part of the name: a name may hold a ";" only before a piece
// that cannot be a force. The same rule for the one-text form (--case, .kon) and for the name
// typed apart (the window's table, a batch's column).
TEST(LoadCaseText, AFieldTooManyIsRefusedNotReadIntoTheName) {
    const std::string rule = ", a \";\" u nazivu ne smije biti ispred broja ni na kraju naziva.";
    const struct {
        const char* Text;
        TCaseTexts Read; // or the message
        std::string Refused;
    } cases[] = {
        {"Kocenje;600;200", {"Kocenje", "600", "200"}, ""},
        {"kran; sjever;600;5", {"kran; sjever", "600", "5"}, ""},
        {"a;b;c;d", {"a;b", "c", "d"}, ""}, // c is then no number
        {";1;2", {"", "1", "2"}, ""},
        {"Kocenje;600;200;0",
         {},
         "Slučaj opterećenja \"Kocenje;600;200;0\" ima polje previše: oblik je naziv;FEd;HEd" + rule},
        {"kran; 1;600;5",
         {},
         "Slučaj opterećenja \"kran; 1;600;5\" ima polje previše: oblik je naziv;FEd;HEd" + rule},
        {"x;1,5e2;1;2",
         {},
         "Slučaj opterećenja \"x;1,5e2;1;2\" ima polje previše: oblik je naziv;FEd;HEd" + rule},
        {"x;;1;2", {}, "Slučaj opterećenja \"x;;1;2\" ima polje previše: oblik je naziv;FEd;HEd" + rule},
        {"x;1.000;1;2",
         {},
         "Slučaj opterećenja \"x;1.000;1;2\" ima polje previše: oblik je naziv;FEd;HEd" + rule},
        {"x;1", {}, "Slučaj opterećenja traži oblik naziv;FEd;HEd: \"x;1\"."},
    };
    for (const auto& c : cases) {
        TCaseTexts read;
        const auto error = ParseCaseText(c.Text, read);
        if (c.Refused.empty()) {
            EXPECT_EQ(error, std::nullopt) << c.Text;
            EXPECT_EQ(read, c.Read) << c.Text;
        } else {
            EXPECT_EQ(error, c.Refused) << c.Text;
        }
    }
    // Typed apart, a name that would not read back is refused with the case named; the .kon
    // file's text with a field too many is kept whole as the name and refused so.
    TUlaz input;
    EXPECT_EQ(ReadCases("1", {{"a", "1", "1"}, {"Kocenje;600", "200", "0"}}, input),
              "Naziv u slučaju opterećenja 3 (\"Kocenje;600\") završava poljem: oblik je naziv;FEd;HEd" +
                  rule);
    TFieldTexts fields;
    ApplyKonContent("[Ulaz]\nFEd=400\n[Opterecenja]\nSlucaj2=Kocenje;600;200;0\n", fields);
    EXPECT_EQ(
        ReadCases(fields.Naziv1, fields.Cases, input),
        "Naziv u slučaju opterećenja 2 (\"Kocenje;600;200;0\") završava poljem: oblik je naziv;FEd;HEd" +
            rule);
    EXPECT_EQ(ReadCases("1", {{"kran; sjever", "600", "5"}}, input), std::nullopt);
}

TEST(KonCases, TextsTheFileCannotHoldAreRefusedNamingTheCase) {
    TFieldTexts f;
    f.Cases = {{"A", "1", "2"}, {"Ω", "1", "2"}};
    std::string content = "unchanged";
    EXPECT_EQ(BuildKonContent(f, {}, content),
              "Slučaj opterećenja 3 sadrži znak koji se ne može zapisati u datoteku (kodna stranica 1250).");
    EXPECT_EQ(content, "unchanged");
    EXPECT_EQ(BuildKonContent(f, {}, content, TKonEncoding::Utf8), std::nullopt);
    f.Cases[0].Naziv = "A\nB";
    EXPECT_EQ(
        BuildKonContent(f, {}, content, TKonEncoding::Utf8),
        "Slučaj opterećenja 2 sadrži prijelom retka ili znak NUL, koji se ne mogu zapisati u datoteku.");
}

TEST(KonCases, CaseKeysSetTheCasesAndBlankCasesAreNoCases) {
    // --set and batch columns: NazivN, FEdN, HEdN in any letter case; Naziv1 names case 1.
    TFieldTexts f;
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"naziv1", "stalno"}, {"FEd3", "500"}, {"hed3", "50"}, {"Naziv3", "kran"}, {"FEd2", " "}})
        EXPECT_EQ(SetFieldText(f, key, text), std::nullopt) << key;
    EXPECT_EQ(f.Naziv1, "stalno");
    EXPECT_EQ(f.Cases, (std::vector<TCaseTexts>{{"", " ", ""}, {"kran", "500", "50"}}));
    EXPECT_EQ(CanonicalInputKey(" hed20 "), "HEd20");
    for (const char* notAKey : {"FEd1", "HEd1", "FEd21", "Naziv0", "FEd02", "FEdx", "Naziv21"})
        EXPECT_EQ(CanonicalInputKey(notAKey), std::nullopt) << notAKey;
    // Case 2's texts are blank: it is left out, and case 3 becomes the second case.
    TUlaz input;
    EXPECT_EQ(ReadCases(f.Naziv1, f.Cases, input), std::nullopt);
    ASSERT_EQ(input.Slucajevi.size(), 1u);
    EXPECT_EQ(input.Slucajevi[0].Naziv, "kran");
    EXPECT_EQ(input.Slucajevi[0].FEd, 500);
    EXPECT_EQ(input.Naziv1, "stalno");
}

TEST(IniText, DeleteKeyRemovesEveryLineOfTheKeyAndKeepsTheRest) {
    TIniText ini("[A]\r\nx=1\r\ny=2\r\nX=3\r\n\r\n[B]\r\nx=4\r\n");
    ini.WriteString("A", "z", "5");
    ini.DeleteKey("A", "x");
    ini.DeleteKey("A", "missing");
    ini.WriteString("A", "y", "6");
    EXPECT_EQ(ini.Content(), "[A]\r\ny=6\r\nz=5\r\n\r\n[B]\r\nx=4\r\n");
    EXPECT_EQ(ini.ReadString("B", "x"), "4");
}

} // namespace
} // namespace tramvel
