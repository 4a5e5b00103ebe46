// The project data: the section [Projekt] of the .kon file, the keys of --set and batch columns,
// and the texts read for the documents.
#include "input/project_data.h"

#include <gtest/gtest.h>

#include "input/fields.h"
#include "input/kon_file.h"

namespace tramvel {
namespace {

// Position and storey height are raw texts with both decimal marks, as a user may type them. The
// date is filled in, so reading does not supply one, and the column option is 0, the opposite of
// what an empty text gives. Tests also use this value to recognise an output left unchanged.
TProjekt FullProject() {
    TProjekt p;
    p.Projekt = "Hala Čakovec {fi}";
    p.Gradevina = "Skladište, Čakovec";
    p.Investitor = "Investitor d.o.o.";
    p.BrojProjekta = "T-12/2026";
    p.Izradio = "Ivana Horvat, dipl. ing. građ.";
    p.Kontrolirao = "Marko Kovač";
    p.Datum = "01.02.2026.";
    p.Revizija = "B";
    p.PolozajX = "12,5";
    p.PolozajY = "-3.25";
    p.PolozajZ = "4,2";
    p.Smjer = "90";
    p.Etaza = "Kat 1";
    p.KotaEtaze = "3,9";
    p.IfcStupText = "0";
    return p;
}

// Returns the text a save would write; existing is the content being saved over, whose other lines
// are carried along.
std::string ProjectKonContent(const TFieldTexts& fields, std::string_view existing = {},
                              TKonEncoding encoding = TKonEncoding::Cp1250) {
    std::string content;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function returning a string.
    EXPECT_EQ(BuildKonContent(fields, existing, content, encoding), std::nullopt);
    return content;
}

TEST(ProjectData, SectionRoundTripsInBothEncodingsAfterUlaz) {
    for (const TKonEncoding encoding : {TKonEncoding::Cp1250, TKonEncoding::Utf8WithBom}) {
        TFieldTexts saved;
        saved.Project = FullProject();
        const std::string content = ProjectKonContent(saved, {}, encoding);
        EXPECT_LT(content.find("[Ulaz]"), content.find("[Projekt]\r\nProjekt="));
        // The line breaks on both sides show that the slash in the number is written as it is,
        // with nothing added to the line.
        EXPECT_NE(content.find("\r\nBrojProjekta=T-12/2026\r\n"), std::string::npos);
        TFieldTexts read;
        const TKonInfo info = ApplyKonContent(content, read);
        EXPECT_EQ(read.Project, saved.Project);
        // No unknown keys means that the reader recognises every key the writer puts out.
        EXPECT_TRUE(info.UnknownKeys.empty());
    }
}

TEST(ProjectData, AFileWithoutTheSectionReadsAndSavesAsBefore) {
    const std::string old = "[Ulaz]\r\nFEd=500\r\n";
    TFieldTexts fields;
    ApplyKonContent(old, fields);
    EXPECT_EQ(fields.Project, TProjekt{});
    // With no project texts and no section in the old content, saving adds none.
    EXPECT_EQ(ProjectKonContent(fields, old).find("[Projekt]"), std::string::npos);
    // A section that is there survives saving, also when its texts were cleared, and keeps its
    // other lines.
    const std::string withSection = old + "[Projekt]\r\nIzradio=A\r\n; napomena\r\n";
    fields = TFieldTexts{};
    ApplyKonContent(withSection, fields);
    EXPECT_EQ(fields.Project.Izradio, "A");
    fields.Project.Izradio.clear();
    // The old content is passed in again: the cleared Izradio stays as an empty line and the
    // remark below it keeps its place.
    const std::string saved = ProjectKonContent(fields, withSection);
    EXPECT_NE(saved.find("[Projekt]\r\nIzradio=\r\n; napomena\r\n"), std::string::npos) << saved;
}

TEST(ProjectData, KeysInAnyLetterCaseUnknownKeysNamedAndTextsTheFileCannotHoldRefused) {
    TFieldTexts fields;
    const TKonInfo info = ApplyKonContent("[Ulaz]\r\n[projekt]\r\nizradio=B\r\nAutor=C\r\n", fields);
    EXPECT_EQ(fields.Project.Izradio, "B");
    // The section is reported as Projekt although the file spells it in lower case, while the key
    // appears as written.
    EXPECT_EQ(info.UnknownKeys, std::vector<std::string>{"Projekt/Autor"});

    fields.Project.Kontrolirao = "Ζ"; // not in code page 1250
    std::string content = "unchanged";
    const auto error = BuildKonContent(fields, "", content);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("\"Kontrolirao\""), std::string::npos) << *error;
    // The output string is written only on success, so a caller still holds its earlier content
    // after a refusal.
    EXPECT_EQ(content, "unchanged");
}

TEST(ProjectData, SetFieldTextTakesTheProjectKeys) {
    TFieldTexts fields;
    // Pairs each key, in varying letter case, with the member it must reach. The stored text
    // contains the key itself, so a key wired to another member would show.
    const struct {
        const char* Key;
        std::string TProjekt::*Text;
    } cases[] = {{"Projekt", &TProjekt::Projekt},
                 {"gradevina", &TProjekt::Gradevina},
                 {"INVESTITOR", &TProjekt::Investitor},
                 {"BrojProjekta", &TProjekt::BrojProjekta},
                 {"Izradio", &TProjekt::Izradio},
                 {"Kontrolirao", &TProjekt::Kontrolirao},
                 {"Datum", &TProjekt::Datum},
                 {"Revizija", &TProjekt::Revizija},
                 {"polozajx", &TProjekt::PolozajX},
                 {"PolozajY", &TProjekt::PolozajY},
                 {"PolozajZ", &TProjekt::PolozajZ},
                 {"SMJER", &TProjekt::Smjer},
                 {"Etaza", &TProjekt::Etaza},
                 {"KotaEtaze", &TProjekt::KotaEtaze},
                 {"ifcstup", &TProjekt::IfcStupText},
                 {"BrojNacrta", &TProjekt::BrojNacrta},
                 {"projektant", &TProjekt::Projektant},
                 {"RazinaRazrade", &TProjekt::RazinaRazrade},
                 {"zop", &TProjekt::ZOP}};
    for (const auto& c : cases) {
        // Even the keys of numbers, such as polozajx, take any text here; ReadProject is what
        // judges them.
        ASSERT_EQ(SetFieldText(fields, c.Key, std::string("tekst ") + c.Key), std::nullopt) << c.Key;
        // The dot binds tighter than the pointer-to-member operator, so this picks the member
        // c.Text out of fields.Project.
        EXPECT_EQ(fields.Project.*c.Text, std::string("tekst ") + c.Key);
    }
    EXPECT_EQ(fields.Text("Naziv"), "Konzola K1"); // no input touched
}

TEST(ProjectData, ReadProjectTrimsRefusesControlCharactersAndDatesAnEmptyDate) {
    constexpr std::time_t noon = 1797422400; // 2026-12-16 12:00 UTC
    // The zone is fixed so that the expected calendar day does not depend on the machine. tzset
    // makes the C library take up the new value, which then stays in force for the rest of the
    // process.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(DocumentDate(noon), "16.12.2026.");

    TProjekt typed = FullProject();
    typed.Izradio = "  I. Horvat  ";
    typed.Datum = "";
    TProjekt read;
    // The time passed in is used only because Datum is empty; a typed date is kept.
    ASSERT_EQ(ReadProject(typed, read, noon), std::nullopt);
    EXPECT_EQ(read.Izradio, "I. Horvat");
    EXPECT_EQ(read.Datum, "16.12.2026.");
    EXPECT_EQ(read.Projekt, "Hala Čakovec {fi}"); // braces stay: plain text

    // The escape character is what gets refused; the hex escape ends at the bracket, which is no
    // hex digit.
    typed.Revizija = "A\x1b[2J";
    std::string key;
    // The output is filled with a known value first, so the last check can tell that a refusal
    // stores nothing, not even the fields that were fine.
    read = FullProject();
    const auto error = ReadProject(typed, read, noon, &key);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Neispravan tekst u polju: Revizija");
    // The message is for the user, while key receives the bare field key for the caller.
    EXPECT_EQ(key, "Revizija");
    EXPECT_EQ(read, FullProject()); // unchanged
}

// The place in the building: numbers with a decimal comma or point in metres and degrees, empty
// for none; the column option an integer. A text that does not read names its field.
TEST(ProjectData, ReadProjectReadsThePlaceInTheBuildingAndTheColumnOption) {
    TProjekt read;
    ASSERT_EQ(ReadProject(FullProject(), read, 0), std::nullopt);
    // Both marks read alike: 12,5 gives 12.5 and -3.25 stays -3.25.
    EXPECT_EQ(read.Polozaj, (TPolozaj{true, 12.5, -3.25, 4.2, 90, "Kat 1", 3.9}));
    EXPECT_FALSE(read.IfcStup);

    // read still holds the place from above, so this also shows that empty texts reset it instead
    // of leaving old values behind.
    ASSERT_EQ(ReadProject(TProjekt{}, read, 0), std::nullopt);
    EXPECT_EQ(read.Polozaj, TPolozaj{}) << "nothing given: the model stays at the origin";
    EXPECT_TRUE(read.IfcStup);
    TProjekt storeyOnly;
    storeyOnly.Etaza = "Prizemlje";
    ASSERT_EQ(ReadProject(storeyOnly, read, 0), std::nullopt);
    // A storey name alone counts as a given place, without any coordinate.
    EXPECT_TRUE(read.Polozaj.Zadan);

    // Three kinds of refusal: a text that is no number, a number just outside its range, such as
    // -361 against a limit of -360, and an option that is no integer. 1e999 belongs to the first
    // kind, because it does not fit a double.
    const struct {
        std::string TProjekt::*Text;
        const char* Typed;
        const char* Message;
    } refused[] = {
        {&TProjekt::PolozajX, "12 m", "Neispravan broj u polju: Položaj X"},
        {&TProjekt::PolozajY, "1e999", "Neispravan broj u polju: Položaj Y"},
        {&TProjekt::PolozajZ, "nan", "Neispravan broj u polju: Položaj Z"},
        {&TProjekt::KotaEtaze, "100000,5", "Kota etaže mora biti između -100000 i 100000 m."},
        {&TProjekt::Smjer, "-361", "Smjer mora biti između -360 i 360°."},
        {&TProjekt::IfcStupText, "da", "Neispravan cijeli broj u polju: Stup u IFC modelu"},
    };
    for (const auto& c : refused) {
        // Each row starts from an empty project, which reads without error, so the one typed text
        // is the only cause of the refusal.
        TProjekt typed;
        typed.*c.Text = c.Typed;
        read = FullProject();
        const auto error = ReadProject(typed, read, 0);
        ASSERT_TRUE(error) << c.Typed;
        EXPECT_EQ(*error, c.Message);
        EXPECT_EQ(read, FullProject()) << "unchanged";
    }
}

} // namespace
} // namespace tramvel
